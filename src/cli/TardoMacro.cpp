/*
 * Turns a list of arguments into the work of one command and an exit status. Tool::run takes the
 * leading options, dispatch looks the command word up in a static table, parseOptions reads what
 * follows, and the handler named in the row then reads, converts and writes. A wrong command line
 * travels as a UsageError up to RunTardoMacro. A fault in the data is reported on the error stream
 * where it is found and comes back as an empty optional, which the handler turns into kExitFailed.
 * A handler writes its result only after its whole input has been read and accepted.
 */
#include "cli/TardoMacro.h"

#include "Version.h"
#include "cli/MacroText.h"
#include "i18n/Messages.h"
#include "model/Escapes.h"
#include "platform/BoundedRead.h"
#include "platform/RegistryLocation.h"
#include "platform/RegistryStore.h"
#include "platform/SafeFile.h"
#include "platform/WineServer.h"
#include "storage/Eq3File.h"
#include "storage/ImageCodec.h"
#include "storage/RecordedMacro.h"
#include "storage/StoreLoss.h"
#include "storage/V2Import.h"
#include "storage/WrittenAsStored.h"
#include "tools/ExportMacro.h"
#include "tools/MergeInputRuns.h"
#include "tools/PutRunsToInput.h"

#include <cstring>
#include <getopt.h>
#include <iostream>
#include <optional>
#include <span>
#include <sys/stat.h>

namespace velquin {

namespace {

// Starts the messages on the error stream and also fills argv[0], which getopt_long skips.
constexpr const char* kProgram = "tardo-macro";
constexpr const char* kStdinName = "<stdin>";
constexpr const char* kStdoutName = "<stdout>";

// Returns the help text in the display language.
std::string usage()
{
    // The limits are filled in from constants, so the wording in either language need not hold the
    // numbers itself.
    return Say(Message::CliUsage, kMacroTextMaxSizeText, kMacroFileMaxSize, kImageMarkUnits);
}

// Thrown for a command line that cannot be carried out. It does not derive from std::exception, so
// a handler for that type does not swallow it; RunTardoMacro catches it and returns kExitUsage.
struct UsageError {
    std::string message;
};

// The options a command takes.
enum OptionSet : unsigned {
    // The values are single bits, joined with | in the command tables and tested with & in
    // parseOptions.
    kNoOptions = 0,
    kOutputOption = 1u << 0, // -o, --output
    kTargetOption = 1u << 1, // --target
    kLossyOption = 1u << 2,  // --lossy
};

struct Options {
    std::vector<std::string> operands;
    // Unset and "-" both mean standard output.
    std::optional<std::string> output;
    // Holds the word as given; exportCode decides whether it names a target.
    std::optional<std::string> target;
    bool lossy = false;
    // Takes effect only when the whole parse succeeds: an unknown option after -h still throws.
    bool help = false;
};

// Codes for the long options that have no letter. They lie above every character value, so they
// cannot be mistaken for 'h', 'o', ':' or '?' in the switch.
constexpr int kTargetCode = 0x100;
constexpr int kLossyCode = 0x101;

// Parses the options and operands after the command word, in any order; "--"
// ends the options.
Options parseOptions(std::span<const std::string> args, unsigned allowed)
{
    // The tables are built for each command. An option the command does not take is left out of
    // them, so getopt_long reports it like a misspelt one: `check -o x` ends in the default branch
    // below.
    std::vector<::option> longOptions;
    std::string shortOptions = ":h"; // ':' first: a missing argument is told apart
    longOptions.push_back({"help", no_argument, nullptr, 'h'});
    if (allowed & kOutputOption) {
        shortOptions += "o:";
        longOptions.push_back({"output", required_argument, nullptr, 'o'});
    }
    if (allowed & kTargetOption)
        longOptions.push_back({"target", required_argument, nullptr, kTargetCode});
    if (allowed & kLossyOption)
        longOptions.push_back({"lossy", no_argument, nullptr, kLossyCode});
    // getopt_long is given no count for this array; the all-zero entry ends it.
    longOptions.push_back({nullptr, 0, nullptr, 0});

    // getopt_long wants writable pointers and reorders them, so it works on copies. Pointers into
    // these strings, optarg among them, are good only until this function returns, which is why
    // Options holds strings of its own.
    std::vector<std::string> storage;
    storage.reserve(args.size() + 1);
    storage.emplace_back(kProgram);
    storage.insert(storage.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& arg : storage)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    const int argc = static_cast<int>(storage.size());

    // A zero opterr keeps getopt from printing messages of its own beside ours. A zero optind
    // makes glibc set up its scan anew, which matters when the tool runs more than once in a
    // process. Both are process-wide, so two parses must not run at the same time.
    Options options;
    ::opterr = 0;
    ::optind = 0; // start afresh
    for (;;) {
        // Long names may be shortened as far as they stay unambiguous, so `--out x` counts as
        // --output.
        const int code = ::getopt_long(argc, argv.data(), shortOptions.c_str(), longOptions.data(), nullptr);
        if (code == -1)
            break;
        switch (code) {
        case 'h': options.help = true; break;
        // An option given twice would leave a doubt about which one counts.
        case 'o':
            // Only options with a value need this test; a second --lossy or -h changes nothing.
            if (options.output)
                throw UsageError{Say(Message::CliRepeatedOption, "-o")};
            options.output = ::optarg;
            break;
        case kTargetCode:
            if (options.target)
                throw UsageError{Say(Message::CliRepeatedOption, "--target")};
            options.target = ::optarg;
            break;
        case kLossyCode: options.lossy = true; break;
        case ':':
            // For a missing argument optopt holds the option's code, so -o and --output both
            // arrive here as 'o' and --target as kTargetCode.
            if (::optopt == 'o')
                throw UsageError{Say(Message::CliOutputNeedsFile)};
            if (::optopt == kTargetCode)
                throw UsageError{Say(Message::CliTargetNeedsValue)};
            throw UsageError{Say(Message::CliOptionNeedsArgument, argv[static_cast<std::size_t>(::optind) - 1])};
        default: {
            const std::string_view given = argv[static_cast<std::size_t>(::optind) - 1];
            // For `--colour=red` the message names only `--colour`.
            if (given.starts_with("--"))
                throw UsageError{Say(Message::CliUnknownOption, given.substr(0, given.find('=')))};
            throw UsageError{Say(Message::CliUnknownOption, "-" + std::string(1, static_cast<char>(::optopt)))};
        }
        }
    }
    // For `in.txt -o out` the array ends as program, -o, out, in.txt, with optind at 3.
    for (int i = ::optind; i < argc; ++i)
        options.operands.emplace_back(argv[static_cast<std::size_t>(i)]); // permuted: operands last
    return options;
}

// Where input comes from, a named file or standard input.
struct Source {
    std::string name;                // as messages show it
    std::optional<std::string> path; // none for standard input
};

// Takes the source as the last operand a command accepts; `index` is the number of operands before
// it, 0 for most commands and 1 for convert. With index 1, `merge-input a b` has three operands
// where two are allowed, and the message names `b`.
Source sourceOf(const std::vector<std::string>& operands, std::size_t index)
{
    if (operands.size() > index + 1)
        throw UsageError{Say(Message::CliTooManyArguments, operands[index + 1])};
    // A file that is really called "-" can still be named as "./-".
    if (operands.size() <= index || operands[index] == "-")
        return Source{kStdinName, std::nullopt};
    return Source{operands[index], operands[index]};
}

// For commands that read no source: a stray operand is refused rather than ignored.
void noOperands(const Options& options)
{
    if (!options.operands.empty())
        throw UsageError{Say(Message::CliTooManyArguments, options.operands.front())};
}

// Puts a message on one line: every run of line breaks becomes one space.
std::string oneLine(std::string_view message)
{
    std::string result;
    // Set while inside a run of breaks, so that only the first break of the run adds a space:
    // "a\r\n\nb" becomes "a b".
    bool inBreak = false;
    for (const char c : message) {
        if (c == '\r' || c == '\n') {
            if (!inBreak)
                result += ' ';
            inBreak = true;
        } else {
            result += c;
            inBreak = false;
        }
    }
    return result;
}

// Zero means that no system error is known. The result is then empty, so a caller can append it to
// its message without a test.
std::string systemReason(int error)
{
    return error != 0 ? Say(Message::CliSystemReason, std::strerror(error)) : std::string();
}

// Declared ahead because Command holds pointers to members of Tool, while Tool in turn holds
// tables of Command.
class Tool;
using Handler = int (Tool::*)(const Options&);

// A command word with its handler and options, or with the table of the
// words that follow it (`recorded show`).
struct Command {
    std::string_view name;
    // Has no effect in a row with actions, since dispatch goes on to the next word before it
    // parses options.
    unsigned options;
    // May be null only where `actions` is not empty, because dispatch calls it without a test.
    Handler run;
    // A view of another static table; empty for a word that runs a handler.
    std::span<const Command> actions;
};

// Carries out one command line. The handlers share nothing but the streams, and each returns the
// exit status of the run.
class Tool {
public:
    explicit Tool(CliStreams& streams)
        : m_io(streams)
    {
    }

    int run(const std::vector<std::string>& args);

    // The tables are members so that they can point to private handlers. kRecordedCommands must be
    // defined before kCommands, because a span over an array needs its size.
    static const Command kCommands[];
    static const Command kRecordedCommands[];

private:
    // Finds `word` in `table` and runs it, going one table deeper for a word with actions.
    // `recorded show -o x` first looks up "recorded", then calls itself with the action table,
    // "show", the rest `-o x` and the parent "recorded". The parent serves the messages and tells
    // the top level, where it is empty, from the action level.
    int dispatch(std::span<const Command> table, const std::string& word, std::span<const std::string> rest,
                 std::string_view parent)
    {
        const std::string prefix = parent.empty() ? std::string() : std::string(parent) + " ";
        for (const Command& command : table) {
            if (command.name != word)
                continue;
            // This test comes before the options are parsed, so the word right after `recorded`
            // must be an action or a request for help.
            if (!command.actions.empty()) {
                if (rest.empty())
                    throw UsageError{Say(Message::CliCommandNeedsAction, prefix + word, namesOf(command.actions))};
                return dispatch(command.actions, rest.front(), rest.subspan(1), prefix + word);
            }
            const Options options = parseOptions(rest, command.options);
            // Help is answered before the handler checks anything, so `export -h` works without
            // --target.
            if (options.help)
                return help();
            return (this->*command.run)(options);
        }
        // Reached when no row matched; this is what makes `recorded --help` work.
        if (word == "--help" || word == "-h")
            return help();
        if (parent.empty())
            throw UsageError{Say(Message::CliUnknownCommand, word)};
        throw UsageError{Say(Message::CliUnknownAction, prefix + word, parent, namesOf(table))};
    }

    static std::string namesOf(std::span<const Command> table)
    {
        std::string names;
        for (const Command& command : table)
            names += (names.empty() ? "" : ", ") + std::string(command.name);
        return names;
    }

    int help()
    {
        m_io.out << usage();
        return finishOutput();
    }

    int version()
    {
        m_io.out << kProgram << " (Velquin) " << kVersion << "\nLicense: " << kLicense << '\n';
        return finishOutput();
    }

    // --- commands -----------------------------------------------------------

    int decode(const Options& options)
    {
        const Source source = sourceOf(options.operands, 0);
        // A named file is told by its extension, .eqm or anything else, while standard input has
        // no name and is told by its first bytes.
        const auto lines = source.path ? readMacroFile(*source.path) : readMacroImageFromInput();
        if (!lines)
            return kExitFailed;
        return writeText(options, listText(*lines));
    }

    int encode(const Options& options)
    {
        const Source source = sourceOf(options.operands, 0);
        const bool toStandardOutput = !options.output || *options.output == "-";
        // Tested before the source is read, so nothing is read or encoded in vain. `-o -` counts
        // as standard output here too.
        if (toStandardOutput && m_io.outIsTerminal) {
            say(Say(Message::CliBinaryToTerminal));
            return kExitFailed;
        }
        const auto image = encodeSource(source, options.lossy);
        if (!image)
            return kExitFailed;
        const std::string bytes = Eq3FileBytes(*image);
        // Neither decoding nor the window opens a file this large again.
        if (bytes.size() > kMacroFileMaxSize) {
            // The size notice appears with --lossy as well, but then the file is still written;
            // without it the command stops. A file of exactly the limit passes.
            say(source.name, Say(Message::CliOutputTooLarge, bytes.size(), kMacroFileMaxSize));
            if (!options.lossy) {
                say(source.name, Say(Message::CliTooLargeRefused));
                return kExitFailed;
            }
        }
        return writeOutput(options, bytes);
    }

    // Takes the same path as encode up to the finished image, then drops it. The faults and losses
    // reported on the way are the result, and text without any prints nothing.
    int check(const Options& options)
    {
        return encodeSource(sourceOf(options.operands, 0), options.lossy) ? kExitOk : kExitFailed;
    }

    int exportCode(const Options& options)
    {
        // The target is settled before the source is read, so a wrong target is a usage error even
        // when the input could not be read either.
        if (!options.target)
            throw UsageError{Say(Message::CliExportNeedsTarget)};
        ExportTarget target;
        if (*options.target == "plugin")
            target = ExportTarget::Plugin;
        else if (*options.target == "orvantic")
            target = ExportTarget::Orvantic;
        else
            throw UsageError{Say(Message::CliBadTarget, *options.target)};
        const auto lines = readList(sourceOf(options.operands, 0));
        if (!lines)
            return kExitFailed;
        return writeText(options, ExportMacro(*lines, target));
    }

    int convert(const Options& options)
    {
        if (options.operands.empty())
            throw UsageError{Say(Message::CliConvertNeedsRewrite)};
        const std::string& rewrite = options.operands.front();
        // Only these two words get past here, so the choice further down can take anything but
        // put-to-input as merge-input.
        if (rewrite != "put-to-input" && rewrite != "merge-input")
            throw UsageError{Say(Message::CliBadRewrite, rewrite)};
        // Operand 0 is the rewrite, so the source is operand 1.
        const auto lines = readList(sourceOf(options.operands, 1));
        if (!lines)
            return kExitFailed;
        return writeText(options,
                         listText(rewrite == "put-to-input" ? PutRunsToInput(*lines) : MergeInputRuns(*lines)));
    }

    int recordedShow(const Options& options)
    {
        noOperands(options);
        // Both are declared outside the try block: the handler names the file in its message, and
        // the image is decoded and written after the store is closed.
        std::vector<std::uint16_t> image;
        std::string file;
        try {
            // The store is const because this command only looks at the macro; recordedSave opens
            // one it can write to.
            const RegistryStore store(ChooseRegistryLocation());
            file = store.file().string();
            image = PeekRecordedMacro(store);
        } catch (const RecordedMacroError& error) {
            say(file, error.what());
            return kExitFailed;
        } catch (const std::exception& error) {
            say(error.what());
            return kExitFailed;
        }
        return writeText(options, listText(DecodeImage(image)));
    }

    int recordedWhere(const Options& options)
    {
        noOperands(options);
        const RegistryLocation location = ChooseRegistryLocation();
        const std::string text = DescribeRegistryLocation(location);
        if (!location.unusable.empty()) {
            // Print the file and why it was chosen, then why it will not be used.
            const int written = writeText(options, text);
            say(location.unusable);
            // An unusable location fails the run even when the text was printed, so a script can
            // tell from the status alone.
            return written == kExitOk ? kExitFailed : written;
        }
        return writeText(options, text);
    }

    int recordedSave(const Options& options)
    {
        // The text is encoded in full before the registry is opened, so a faulty or refused text
        // leaves the recorded macro as it was.
        const auto image = encodeSource(sourceOf(options.operands, 0), options.lossy);
        if (!image)
            return kExitFailed;
        try {
            RegistryStore store(ChooseRegistryLocation());
            WriteRecordedMacro(store, *image);
        } catch (const std::exception& error) {
            say(error.what());
            return kExitFailed;
        }
        return kExitOk;
    }

    // --- messages -----------------------------------------------------------

    void say(std::string_view message) { m_io.err << kProgram << ": " << message << '\n'; }

    void say(std::string_view name, std::string_view message)
    {
        m_io.err << kProgram << ": " << name << ": " << message << '\n';
    }

    // Gives the form `tardo-macro: a.txt:3: message`, with the line counted from 1 in the text the
    // user wrote.
    void sayAtLine(std::string_view name, std::size_t line, std::string_view message)
    {
        m_io.err << kProgram << ": " << name << ':' << line << ": " << message << '\n';
    }

    // --- reading ------------------------------------------------------------

    // Reads at most `limit` bytes of standard input. Returns nullopt, after
    // reporting it, when the input holds more or cannot be read.
    std::optional<std::string> readInput(std::size_t limit, std::string_view limitText)
    {
        std::string bytes;
        char buffer[65536];
        // The limit is tested after each block, so the string grows past it by no more than one
        // buffer before the input is refused. The last block is usually short and makes the stream
        // fail, yet its bytes count; they are therefore appended before the stream is tested
        // again.
        while (m_io.in) {
            m_io.in.read(buffer, sizeof buffer);
            bytes.append(buffer, static_cast<std::size_t>(m_io.in.gcount()));
            if (bytes.size() > limit) {
                say(kStdinName, Say(Message::CliInputTooLarge, limitText));
                return std::nullopt;
            }
        }
        // Only bad() tells of a read error. Reaching the end also sets the fail state, and that is
        // the normal way out of the loop. Empty input gives an empty string, not nullopt.
        if (m_io.in.bad()) {
            say(kStdinName, Say(Message::CliInputUnreadable));
            return std::nullopt;
        }
        return bytes;
    }

    // Reads the bytes of a named file as macro text. Returns nullopt, after
    // reporting it, when the file is missing, not a regular file, too large
    // or unreadable.
    std::optional<std::string> readTextFile(const std::string& path)
    {
        std::string bytes;
        const BoundedRead read = ReadBoundedFile(path, kMacroTextMaxSize, bytes);
        // Only Ok returns the bytes; the other cases print their message and fall out to nullopt.
        switch (read.status) {
        case BoundedReadStatus::Ok: return bytes;
        case BoundedReadStatus::Missing: say(path, Say(Message::FileMissing)); break;
        case BoundedReadStatus::NotRegular: say(path, Say(Message::CliNotRegularInput)); break;
        case BoundedReadStatus::TooLarge: say(path, Say(Message::CliInputTooLarge, kMacroTextMaxSizeText)); break;
        case BoundedReadStatus::Unreadable: say(path, Say(Message::FileUnusable) + systemReason(read.error)); break;
        }
        return std::nullopt;
    }

    // Returns the command list of macro text, checked line by line, or
    // nullopt (after reporting it) when the text is refused or a line is
    // faulty.
    std::optional<MacroTextList> readMacroText(const Source& source)
    {
        const auto text = source.path ? readTextFile(*source.path)
                                      : readInput(kMacroTextMaxSize, kMacroTextMaxSizeText);
        if (!text)
            return std::nullopt;
        // This refusal concerns the text as a whole, so it is reported without a line number. It
        // must come before CommandListOfText, which may be called only on accepted text.
        if (const std::string refusal = MacroTextRefusal(*text); !refusal.empty()) {
            say(source.name, refusal);
            return std::nullopt;
        }
        MacroTextList list = CommandListOfText(*text);
        if (list.fault) {
            sayAtLine(source.name, list.fault->line, list.fault->message);
            return std::nullopt;
        }
        return list;
    }

    // Returns the command list of an *.eq3 or *.eqm file, as opening or
    // importing it gives it. A refusal reports the window's message.
    std::optional<std::vector<std::string>> readMacroFile(const std::string& path)
    {
        // The extension alone picks the reader here; the contents are then checked by the reader
        // picked.
        if (HasExtension(path, ".eqm")) {
            const auto file = ReadV2File(path);
            if (!file) {
                say(path, file.refusal);
                return std::nullopt;
            }
            return DecodeV2Image(file.image);
        }
        const auto file = ReadEq3File(path);
        if (!file) {
            say(path, file.refusal);
            return std::nullopt;
        }
        return DecodeImage(file.image);
    }

    // Returns the command list of an *.eq3 or *.eqm image on standard input,
    // telling the two apart by the header, with the checks of opening a file
    // of that kind.
    std::optional<std::vector<std::string>> readMacroImageFromInput()
    {
        const auto bytes = readInput(kMacroFileMaxSize, Say(Message::CliBytes, kMacroFileMaxSize));
        if (!bytes)
            return std::nullopt;
        // The length is given because the mark ends in a NUL byte; without it the view would stop
        // after three characters.
        static constexpr std::string_view kEqmStart("QMD\0", 4);
        if (bytes->starts_with(kEqmStart)) {
            // The checks include the name's extension, and input has no name.
            if (const std::string refusal = CheckV2Bytes("input.eqm", *bytes); !refusal.empty()) {
                say(kStdinName, refusal);
                return std::nullopt;
            }
            // The image starts behind the four bytes matched above, which also keeps the
            // subtraction from wrapping. The span only views `bytes`, so it must not outlive it.
            const std::span<const std::uint8_t> image(reinterpret_cast<const std::uint8_t*>(bytes->data()) + 4,
                                                      bytes->size() - 4);
            return DecodeV2Image(image);
        }
        // Whatever lacks the other mark is checked as an *.eq3 file. The check must come first,
        // since substr below throws when the input is shorter than the header.
        if (const std::string refusal = CheckEq3Bytes("input.eq3", *bytes); !refusal.empty()) {
            say(kStdinName, refusal);
            return std::nullopt;
        }
        return DecodeImage(BytesToImage(std::string_view(*bytes).substr(kEq3Header.size())));
    }

    // Returns the command list of macro text, or of an *.eq3 / *.eqm file
    // named so.
    std::optional<std::vector<std::string>> readList(const Source& source)
    {
        // Only a named file can be an image here. Standard input is read as macro text, and so is
        // a file with any other extension.
        if (source.path && (HasExtension(*source.path, ".eq3") || HasExtension(*source.path, ".eqm")))
            return readMacroFile(*source.path);
        auto list = readMacroText(source);
        if (!list)
            return std::nullopt;
        // The line numbers of the text are dropped, because no later message of export or convert
        // refers to them.
        return std::move(list->lines);
    }

    // Encodes macro text as saving does. Reports the first fault; reports
    // what the image would lose and, unless `lossy`, refuses it then. An
    // empty list is refused: there is nothing to store.
    std::optional<std::vector<std::uint16_t>> encodeSource(const Source& source, bool lossy)
    {
        const auto list = readMacroText(source);
        if (!list)
            return std::nullopt;
        // The list holds `start` even for an empty text, so a size of 1 means that there are no
        // commands.
        if (list->lines.size() <= 1) {
            say(source.name, Say(Message::CliNothingToSave));
            return std::nullopt;
        }
        // Declared outside the try block because both are used after it.
        EncodeResult result;
        std::vector<StoreLoss> losses;
        try {
            result = EncodeMacro(list->lines);
            losses = FindStoreLosses(list->lines, result);
        } catch (const EncodeHexDigitError& error) {
            sayAtLine(source.name, list->textLine(error.line()), error.what());
            return std::nullopt;
        }
        // A fault goes before losses: the losses found above are dropped unreported.
        if (result.fault) {
            sayAtLine(source.name, list->textLine(result.fault->line), oneLine(result.fault->message));
            return std::nullopt;
        }
        // Every loss is printed, with --lossy or without, before the refusal is decided, so one
        // run shows them all.
        for (const StoreLoss& loss : losses)
            sayAtLine(source.name, list->textLine(loss.line), lossMessage(loss));
        if (!losses.empty() && !lossy) {
            say(source.name, Say(Message::CliLossRefused));
            return std::nullopt;
        }
        // The image is a member of a local, which a plain return would copy, hence the move.
        return std::move(result.image);
    }

    // Returns the notice of one loss, which is the same with --lossy and
    // without.
    static std::string lossMessage(const StoreLoss& loss)
    {
        // The units are escaped so that unprintable ones show in the message.
        const std::string lost = "\"" + EscapeUnits(loss.lost) + "\"";
        switch (loss.kind) {
        case StoreLossKind::PastMark: return Say(Message::CliLossPastMark, kImageMarkUnits, loss.linesLeftOut);
        case StoreLossKind::TextCutAtZero: return Say(Message::CliLossTextCutAtZero, lost);
        case StoreLossKind::PutFirstUnit:
            // When the cut falls inside a character, the message shows it whole, as the kept part
            // followed by the lost one, and then the kept part alone.
            if (loss.splitsCharacter)
                return Say(Message::CliLossPutSplitsCharacter, EscapeUnits(loss.kept + loss.lost),
                           EscapeUnits(loss.kept));
            return Say(Message::CliLossPutFirstUnit, lost);
        case StoreLossKind::NotAsWritten: return StoredOtherThanWrittenMessage(loss.stored);
        }
        // Each kind returns above. There is no default case, so compilers can warn when a kind is
        // added without a message.
        return {};
    }

    // --- writing ------------------------------------------------------------

    static std::string listText(const std::vector<std::string>& lines)
    {
        // Each line is ended by LF, the last one too. SplitMacroText adds no empty line for a
        // final break, so the text splits into the same lines again.
        std::string text;
        for (const std::string& line : lines) {
            text += line;
            text += '\n';
        }
        return text;
    }

    int writeText(const Options& options, std::string_view text) { return writeOutput(options, text); }

    // Writes to -o OUT (replacing a regular file or making a new one, never
    // writing into anything else) or to standard output for none or "-".
    int writeOutput(const Options& options, std::string_view bytes)
    {
        if (!options.output || *options.output == "-") {
            m_io.out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
            return finishOutput();
        }
        const std::string& target = *options.output;
        struct stat status { };
        // stat follows links, so a link to a folder is refused and a link to a regular file
        // passes. When stat fails, usually because nothing is there yet, the write goes ahead and
        // reports its own error.
        if (::stat(target.c_str(), &status) == 0 && !S_ISREG(status.st_mode)) {
            say(target, Say(S_ISDIR(status.st_mode) ? Message::CliOutputIsFolder : Message::CliOutputNotRegular));
            return kExitFailed;
        }
        try {
            ReplaceFileContents(target, bytes);
        } catch (const FileWriteError& error) {
            say(target, Say(Message::CliOutputCannotCreate, error.reason()));
            return kExitFailed;
        }
        return kExitOk;
    }

    // Output is buffered, so a full disk may show only at the flush. Without this test such a run
    // would end with kExitOk. The stream keeps its failed state, so earlier failed writes are
    // caught here too.
    int finishOutput()
    {
        m_io.out.flush();
        if (!m_io.out) {
            say(kStdoutName, Say(Message::CliOutputUnwritable));
            return kExitFailed;
        }
        return kExitOk;
    }

    // Belongs to the caller and must outlive the tool.
    CliStreams& m_io;
};

// The actions of `recorded`.
const Command Tool::kRecordedCommands[] = {
    {"show", kOutputOption, &Tool::recordedShow, {}},
    {"save", kLossyOption, &Tool::recordedSave, {}},
    {"where", kNoOptions, &Tool::recordedWhere, {}},
};

// The commands and the options each takes.
const Command Tool::kCommands[] = {
    {"decode", kOutputOption, &Tool::decode, {}},   {"encode", kOutputOption | kLossyOption, &Tool::encode, {}},
    {"check", kLossyOption, &Tool::check, {}},      {"export", kOutputOption | kTargetOption, &Tool::exportCode, {}},
    {"convert", kOutputOption, &Tool::convert, {}}, {"recorded", kNoOptions, nullptr, Tool::kRecordedCommands},
};

// Handles what stands before the command word, then hands over to dispatch. The first option
// decides: `--version encode` prints the version and never looks at the command.
int Tool::run(const std::vector<std::string>& args)
{
    // Only --help and --version may come before the command word.
    std::size_t first = 0;
    // A lone "-" is no option, so it is taken as the command word and refused there.
    for (; first < args.size() && args[first].starts_with('-') && args[first] != "-"; ++first) {
        const std::string& arg = args[first];
        if (arg == "--help" || arg == "-h")
            return help();
        if (arg == "--version")
            return version();
        // The next argument is the command word even if it begins with a dash.
        if (arg == "--") {
            ++first;
            break;
        }
        throw UsageError{Say(Message::CliUnknownOption, arg.substr(0, arg.find('=')))};
    }
    if (first >= args.size())
        throw UsageError{Say(Message::CliNoCommand)};
    // When the command word is the last argument, first + 1 equals the size and the rest is an
    // empty span.
    return dispatch(kCommands, args[first], std::span(args).subspan(first + 1), "");
}

} // namespace

std::string TardoMacroUsage()
{
    return usage();
}

int RunTardoMacro(const std::vector<std::string>& args, CliStreams& streams)
{
    // Only a usage error adds the hint about help. The second handler takes what the commands let
    // through, such as exceptions from decoding.
    try {
        return Tool(streams).run(args);
    } catch (const UsageError& error) {
        streams.err << kProgram << ": " << error.message << '\n' << Say(Message::CliTryHelp) << '\n';
        return kExitUsage;
    } catch (const std::exception& error) {
        streams.err << kProgram << ": " << error.what() << '\n';
        return kExitFailed;
    }
}

} // namespace velquin
