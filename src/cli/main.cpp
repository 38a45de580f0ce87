/*
 * Prepares the streams, the display language and the arguments without the program name, then
 * returns the status of RunTardoMacro.
 */
#include "cli/TardoMacro.h"
#include "i18n/Language.h"

#include <iostream>
#include <unistd.h>

int main(int argc, char** argv)
{
    std::ios::sync_with_stdio(false);
    // Must precede the run, whose messages use this language.
    velquin::SetDisplayLanguage(velquin::LanguageFromEnvironment());
    std::vector<std::string> args(argv + 1, argv + argc);
    velquin::CliStreams streams{std::cin, std::cout, std::cerr, ::isatty(STDOUT_FILENO) == 1};
    return velquin::RunTardoMacro(args, streams);
}
