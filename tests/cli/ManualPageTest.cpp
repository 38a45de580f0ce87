// The manual pages against the programs' own --help, in English and in
// Japanese: every command form and every option the help names is in the
// page's synopsis and options, and the page names no option the program
// does not take. The environment and the files are listed in full.
#include "ProcessRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace velquin {
namespace {

using test::ProcessOptions;
using test::ProcessResult;
using test::RunProcess;

namespace fs = std::filesystem;

// A manual page as a reader sees it, in the parts compared here.
struct ManualPage {
    std::vector<std::string> synopsis;           // one entry per line of the synopsis
    std::vector<std::string> optionTags;         // the tags of the OPTIONS section
    std::map<std::string, std::string> sections; // the text of each section
};

std::string readFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The escapes the pages use, resolved: fonts dropped, \- a dash, \e a
// backslash, \& nothing.
std::string unescape(std::string text)
{
    static const std::regex fonts(R"(\\f[BIRP])");
    text = std::regex_replace(text, fonts, "");
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size()) {
            const char next = text[++i];
            if (next == '-')
                out += '-';
            else if (next == 'e')
                out += '\\';
            else if (next != '&')
                out += next;
            continue;
        }
        out += text[i];
    }
    return out;
}

// The arguments of a request line, with "quoted" arguments kept whole.
std::vector<std::string> requestArguments(const std::string& rest)
{
    std::vector<std::string> args;
    std::string current;
    bool quoted = false;
    bool inArgument = false;
    for (const char ch : rest) {
        if (ch == '"') {
            quoted = !quoted;
            inArgument = true;
        } else if (ch == ' ' && !quoted) {
            if (inArgument)
                args.push_back(current);
            current.clear();
            inArgument = false;
        } else {
            current += ch;
            inArgument = true;
        }
    }
    if (inArgument)
        args.push_back(current);
    return args;
}

std::string collapseBlanks(const std::string& text)
{
    std::istringstream words(text);
    std::string word;
    std::string out;
    while (words >> word)
        out += (out.empty() ? "" : " ") + word;
    return out;
}

ManualPage readManualPage(const fs::path& path)
{
    ManualPage page;
    std::istringstream in(readFile(path));
    std::string section;
    std::string subsection;
    std::string synopsisLine;
    bool tagNext = false;
    const auto endSynopsisLine = [&] {
        if (section == "SYNOPSIS" || section == "書式") {
            if (!collapseBlanks(synopsisLine).empty())
                page.synopsis.push_back(collapseBlanks(synopsisLine));
        }
        synopsisLine.clear();
    };
    for (std::string line; std::getline(in, line);) {
        std::string text;
        if (line.starts_with(".")) {
            const std::size_t space = line.find(' ');
            const std::string request = line.substr(1, space == std::string::npos ? std::string::npos : space - 1);
            const std::vector<std::string> args = requestArguments(space == std::string::npos ? std::string()
                                                                                              : line.substr(space + 1));
            if (request == "SH" || request == "SS") {
                endSynopsisLine();
                std::string title;
                for (const std::string& arg : args)
                    title += (title.empty() ? "" : " ") + arg;
                if (request == "SH") {
                    section = title;
                    subsection.clear();
                } else {
                    subsection = title;
                }
                tagNext = false;
                continue;
            }
            if (request == "br") {
                endSynopsisLine();
                continue;
            }
            if (request == "TP") {
                tagNext = true;
                continue;
            }
            if (request == "B" || request == "I") {
                for (const std::string& arg : args)
                    text += (text.empty() ? "" : " ") + arg;
            } else if (request == "BR" || request == "RB" || request == "BI" || request == "IB" || request == "IR"
                       || request == "RI") {
                for (const std::string& arg : args)
                    text += arg; // alternating fonts, no blank between
            } else {
                continue; // layout only: .TH, .PP, .RS, .nf and the like
            }
        } else {
            text = line;
        }
        text = unescape(text);
        if (tagNext) {
            if ((section == "OPTIONS" || section == "オプション") && subsection.empty())
                page.optionTags.push_back(text);
            tagNext = false;
        }
        synopsisLine += " " + text;
        page.sections[section] += text + "\n";
    }
    endSynopsisLine();
    return page;
}

// The option words in a text: -o, --output, --target and the like.
std::set<std::string> optionWords(const std::string& text)
{
    static const std::regex word(R"((?:^|[\s,\[(|])(--?[a-z0-9][a-z0-9-]*))");
    std::set<std::string> words;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), word); it != std::sregex_iterator(); ++it)
        words.insert((*it)[1]);
    return words;
}

// The help of a program as lines.
std::vector<std::string> helpLines(const std::string& help)
{
    std::vector<std::string> lines;
    std::istringstream in(help);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// The option lines of a help ("  -o, --output=OUT  …"), each as the set of
// its spellings.
std::vector<std::set<std::string>> helpOptions(const std::string& help)
{
    static const std::regex optionLine(R"(^ +(-[^ ]*(?:, -[^ ]*)*)(?: {2,}.*)?$)");
    std::vector<std::set<std::string>> options;
    for (const std::string& line : helpLines(help)) {
        std::smatch match;
        if (std::regex_match(line, match, optionLine))
            options.push_back(optionWords(match[1].str()));
    }
    return options;
}

// The command forms of a help: the indented lines of its first block after
// the usage line that begin with a word ("  decode [-o OUT] [FILE]   …").
std::vector<std::string> helpCommandForms(const std::string& help)
{
    static const std::regex commandLine(R"(^  ([a-z].*?)(?: {2,}.*)?$)");
    std::vector<std::string> forms;
    const std::vector<std::string> lines = helpLines(help);
    std::size_t i = 1;
    while (i < lines.size() && lines[i].empty())
        ++i;
    for (; i < lines.size() && !lines[i].empty(); ++i) {
        std::smatch match;
        if (std::regex_match(lines[i], match, commandLine))
            forms.push_back(collapseBlanks(match[1].str()));
    }
    return forms;
}

struct PageCase {
    const char* name;
    const char* program; // as its manual page names it
    std::string path;    // the executable
    const char* lang;    // LANG for its help
    const char* edition; // "" English, "ja/" Japanese
};

void PrintTo(const PageCase& c, std::ostream* os)
{
    *os << c.program << ' ' << c.name;
}

std::vector<PageCase> pageCases()
{
    const std::string pluginHost = TARDO_PLUGIN_HOST; // empty when the plug-in is not built
    std::vector<PageCase> cases;
    for (const auto& [name, lang, edition] :
         {std::tuple{"English", "en_US.UTF-8", ""}, std::tuple{"Japanese", "ja_JP.UTF-8", "ja/"}}) {
        cases.push_back({name, "tardo", TARDO, lang, edition});
        cases.push_back({name, "tardo-macro", TARDO_MACRO, lang, edition});
        if (!pluginHost.empty())
            cases.push_back({name, "tardo-plugin-host", pluginHost, lang, edition});
    }
    return cases;
}

class ManualPageTest : public ::testing::TestWithParam<PageCase> {
protected:
    std::string help() const
    {
        ProcessOptions options;
        options.env["LANG"] = GetParam().lang;
        options.env["DISPLAY"] = std::nullopt;
        options.env["QT_QPA_PLATFORM"] = std::nullopt;
        const ProcessResult r = RunProcess(GetParam().path, {"--help"}, options);
        EXPECT_EQ(r.exitCode, 0) << r.err;
        return r.out;
    }
    ManualPage page() const
    {
        const fs::path file = fs::path(VELQUIN_MAN_DIR) / GetParam().edition / (std::string(GetParam().program) + ".1");
        EXPECT_TRUE(fs::is_regular_file(file)) << file;
        return readManualPage(file);
    }
};

std::string joined(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}

TEST_P(ManualPageTest, TheSynopsisHoldsEveryCommandFormOfTheHelp)
{
    const ManualPage manual = page();
    const std::string program = GetParam().program;
    const std::vector<std::string> forms = helpCommandForms(help());
    for (const std::string& form : forms) {
        const std::string expected = program + " " + form;
        EXPECT_NE(std::find(manual.synopsis.begin(), manual.synopsis.end(), expected), manual.synopsis.end())
            << "the synopsis lacks \"" << expected << "\":\n"
            << joined(manual.synopsis);
    }
    // And no command of the page is missing from the help: every synopsis
    // line naming a command (a word after the program's name) is a form.
    for (const std::string& line : manual.synopsis) {
        const bool namesCommand = line.size() > program.size() + 1
            && std::islower(static_cast<unsigned char>(line[program.size() + 1])) != 0;
        if (!forms.empty() && namesCommand) {
            EXPECT_NE(std::find(forms.begin(), forms.end(), line.substr(program.size() + 1)), forms.end())
                << "the help lacks \"" << line << "\"";
        }
    }
}

TEST_P(ManualPageTest, EveryOptionOfTheHelpIsInTheSynopsisAndTheOptions)
{
    const ManualPage manual = page();
    const std::set<std::string> synopsisWords = optionWords(joined(manual.synopsis));
    const std::set<std::string> tagWords = optionWords(joined(manual.optionTags));
    const std::vector<std::set<std::string>> options = helpOptions(help());
    ASSERT_FALSE(options.empty()) << "no option found in the help";
    for (const std::set<std::string>& spellings : options) {
        EXPECT_TRUE(std::any_of(spellings.begin(), spellings.end(),
                                [&](const std::string& s) { return synopsisWords.contains(s); }))
            << *spellings.begin() << " is missing from the synopsis:\n"
            << joined(manual.synopsis);
        for (const std::string& spelling : spellings)
            EXPECT_TRUE(tagWords.contains(spelling)) << spelling << " is missing from OPTIONS:\n"
                                                     << joined(manual.optionTags);
    }
}

TEST_P(ManualPageTest, ThePageNamesNoOptionTheHelpLacks)
{
    std::set<std::string> helpWords;
    for (const std::set<std::string>& spellings : helpOptions(help()))
        helpWords.insert(spellings.begin(), spellings.end());
    const ManualPage manual = page();
    for (const std::string& word : optionWords(joined(manual.optionTags)))
        EXPECT_TRUE(helpWords.contains(word)) << word << " is in OPTIONS but not in --help";
    for (const std::string& word : optionWords(joined(manual.synopsis)))
        EXPECT_TRUE(helpWords.contains(word)) << word << " is in the synopsis but not in --help";
}

INSTANTIATE_TEST_SUITE_P(Pages, ManualPageTest, ::testing::ValuesIn(pageCases()),
                         [](const ::testing::TestParamInfo<PageCase>& param) {
                             std::string name = std::string(param.param.program) + "_" + param.param.name;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

// What the programs read and write outside their arguments, which the
// pages of tardo and tardo-macro must both name, in each language.
struct Mention {
    const char* section; // English title; the Japanese page's is looked up
    const char* text;
};

const Mention kMentions[] = {
    {"ENVIRONMENT", "VELQUIN_REGISTRY"},      {"ENVIRONMENT", "WINEPREFIX"}, {"ENVIRONMENT", "VELQUIN_WINE"},
    {"ENVIRONMENT", "XDG_CONFIG_HOME"},       {"ENVIRONMENT", "LANG"},       {"FILES", "~/.config/velquin/user.reg"},
    {"FILES", "~/.config/velquin/Tardo.ini"}, {"FILES", "[Recent]"},         {"FILES", "[Data]"},
};

TEST(ManualPages, NameTheWholeEnvironmentAndEveryFile)
{
    const std::map<std::string, std::string> japanese = {{"ENVIRONMENT", "環境変数"}, {"FILES", "ファイル"}};
    for (const char* edition : {"", "ja/"}) {
        for (const char* program : {"tardo", "tardo-macro"}) {
            const fs::path file = fs::path(VELQUIN_MAN_DIR) / edition / (std::string(program) + ".1");
            const ManualPage manual = readManualPage(file);
            for (const Mention& mention : kMentions) {
                const std::string section = *edition ? japanese.at(mention.section) : mention.section;
                const auto found = manual.sections.find(section);
                ASSERT_NE(found, manual.sections.end()) << file << " has no section " << section;
                EXPECT_NE(found->second.find(mention.text), std::string::npos)
                    << file << ": " << section << " does not name " << mention.text;
            }
        }
    }
}

} // namespace
} // namespace velquin
