#pragma once
// The catalogue of the core's messages. It holds every text that the model,
// storage, platform and command-line layers show the user, in Japanese and
// English. The window and tardo-macro both take their texts from here, so they
// say the same thing.
//
// A text may hold numbered placeholders {1} … {9}: Say() puts its arguments
// there, in order of number, wherever the language's word order puts them.

#include "i18n/Language.h"

#include <concepts>
#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

namespace velquin {

enum class Message {
    // Opening, importing and saving macro files
    FileMissing,
    FileUnusable,
    V2ImportQuestion,
    NotAnInteger, // {1} the faulty character
    CommandFault, // {1} the keyword, {2} the reason
    CmdidFault,
    PutFault,
    InputFault,
    SearchFault,
    StoredOtherThanWritten, // {1} the line as it is stored
    // The recorded macro
    NotRecorded,
    WrongValueType,
    // The registry file
    RegistryUnreadable, // {1} the file, {2} the reason
    RegistryUnwritable, // {1} the file, {2} the reason
    RegistryMalformed,  // {1} the file, {2} the fault
    RegistryTooLarge,   // {1} the reason, {2} the limit in MiB
    OutOfMemory,
    RegistryBadValue,        // {1} the line number
    RegistryValueCutOff,     // {1} the line number
    RegistryBadHeader,       // {1} the header line expected
    RegistryBadKeyName,      // {1} the line number
    RegistryValueOutsideKey, // {1} the line number
    // Why the registry file was chosen
    RegistryNamedFile,
    RegistryWinePrefixVariable,
    RegistryRememberedPrefix,
    RegistryHostPrefix,
    RegistryNewestHostPrefix, // {1} how many prefixes hold the key
    RegistryOwnFile,
    // A registry file that must not be used
    WinePrefixMissing,          // {1} the prefix
    WinePrefixNotAPrefix,       // {1} the folder
    RegistryNamedFolderMissing, // {1} the file, {2} its folder
    // Wine
    WineServerBusy,       // {1} the prefix, {2} what went wrong
    WineNamedNotRunnable, // {1} the program
    WineNotFound,
    WineCannotRun,        // {1} the command's words after wine, {2} the system's reason
    WineTimedOut,         // {1} the command's words after wine, {2} seconds
    WineCrashed,          // {1} the command's words after wine
    WineNoScratchFolder,  // {1} the reason
    WineNoScratchFile,    // {1} the reason
    WineRegFailed,        // {1} export or import, {2} exit status, {3} Wine's first line
    WineExportUnreadable, // {1} the reason
    WineExportUnparsable,
    // Files in general, the settings file
    FileCannotCreate, // {1} the file
    DiskFull,
    FileSizeLimit,
    NotRegularFile,
    FileTooLarge,
    CannotRead,
    SettingsUnreadable, // {1} the file, {2} the reason
    SettingsMalformed,
    // tardo-macro: help and usage errors
    CliUsage, // {1} the text size limit, {2} the file size limit in bytes, {3} the image's unit limit
    CliTryHelp,
    CliOutputNeedsFile,
    CliTargetNeedsValue,
    CliOptionNeedsArgument, // {1} the option
    CliUnknownOption,       // {1} the option
    CliTooManyArguments,    // {1} the first one too many
    CliRepeatedOption,      // {1} the option
    CliCommandNeedsAction,  // {1} the command, {2} its actions
    CliUnknownCommand,      // {1} the word
    CliUnknownAction,       // {1} the words, {2} the command, {3} its actions
    CliNoCommand,
    CliExportNeedsTarget,
    CliBadTarget, // {1} the target given
    CliConvertNeedsRewrite,
    CliBadRewrite, // {1} the rewrite given
    // tardo-macro: reading and writing
    CliSystemReason, // {1} the system's message
    CliBinaryToTerminal,
    CliOutputTooLarge, // {1} the output's size, {2} the file size limit, both in bytes
    CliBytes,          // {1} a number of bytes
    CliInputTooLarge,  // {1} the limit
    CliInputUnreadable,
    CliNotRegularInput,
    CliNothingToSave,
    CliLossRefused,
    CliTooLargeRefused,
    CliLossPastMark,           // {1} the image's unit limit, {2} the lines left out
    CliLossTextCutAtZero,      // {1} the text lost, quoted
    CliLossPutSplitsCharacter, // {1} the character, {2} its first unit
    CliLossPutFirstUnit,       // {1} the text lost, quoted
    CliOutputIsFolder,
    CliOutputNotRegular,
    CliOutputCannotCreate, // {1} the reason
    CliOutputUnwritable,
    CliWhereReason, // {1} why the registry file was chosen
    CliWhereWineRunning,
    CliWhereWineStopped,
    // tardo-macro: macro text
    TextInvalidUtf8, // {1} the byte's column
    TextCarriageReturn,
    TextStartNotFirst,
    TextNotACommand, // {1} the first word
    TextIsEq3File,
    TextIsEqmFile,
    TextHasNul,
};

// The number of messages. Message values run from 0 to kMessageCount - 1.
inline constexpr std::size_t kMessageCount = static_cast<std::size_t>(Message::TextHasNul) + 1;

// One argument of a message. It is kept as text; a number is written out
// when the argument is made.
class MessageArg {
public:
    MessageArg(std::string_view text)
        : m_text(text)
    {
    }
    MessageArg(const std::string& text)
        : m_text(text)
    {
    }
    MessageArg(const char* text)
        : m_text(text)
    {
    }
    template <std::integral Number>
    requires(!std::same_as<Number, char> && !std::same_as<Number, bool>) MessageArg(Number number)
        : m_text(std::to_string(number))
    {
    }

    const std::string& text() const { return m_text; }

private:
    std::string m_text;
};

// Returns the text of a message with its placeholders, as the catalogue holds it.
std::string_view MessageText(Language language, Message message);

// Returns the message's name in code ("FileMissing"), for test reports.
std::string_view MessageName(Message message);

// Returns `text` with each {n} replaced by the n-th argument. A placeholder
// without an argument, and every other brace, stays as it is.
std::string FillPlaceholders(std::string_view text, std::initializer_list<MessageArg> args);

// Returns the message in the given language, with its placeholders filled.
template <typename... Args>
std::string SayIn(Language language, Message message, const Args&... args)
{
    return FillPlaceholders(MessageText(language, message), {MessageArg(args)...});
}

// Returns the message in DisplayLanguage().
template <typename... Args>
std::string Say(Message message, const Args&... args)
{
    return SayIn(DisplayLanguage(), message, args...);
}

} // namespace velquin
