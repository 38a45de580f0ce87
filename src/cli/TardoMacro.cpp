#include "cli/TardoMacro.h"

#include "cli/MacroText.h"
#include "platform/RegistryLocation.h"
#include "platform/RegistryStore.h"
#include "platform/WineServer.h"
#include "platform/SafeFile.h"
#include "storage/Eq3File.h"
#include "storage/ImageCodec.h"
#include "storage/RecordedMacro.h"
#include "storage/V2Import.h"
#include "tools/ExportMacro.h"
#include "tools/MergeInputRuns.h"
#include "tools/PutRunsToInput.h"

#include <filesystem>
#include <iostream>
#include <iterator>
#include <optional>
#include <span>

#ifndef VELQUIN_VERSION
#define VELQUIN_VERSION "1.03"
#endif

namespace velquin {

namespace {

constexpr const char* kProgram = "tardo-macro";
constexpr const char* kStdinName = "<stdin>";

const char* const kUsage =
    "使い方: tardo-macro COMMAND [ARGS]\n"
    "\n"
    "  decode FILE                         *.eq3 / *.eqm ファイルの命令リストを表示する\n"
    "  encode [-o OUT] [FILE]              命令リストを *.eq3 ファイルにする（OUT または標準出力へ）\n"
    "  check [FILE]                        命令リストが保存できるか調べる\n"
    "  export --target plugin|orvantic [FILE]\n"
    "                                      EmEditor プラグイン用 / Orvantic 用のコードを出力する\n"
    "  convert put-to-input|merge-input [FILE]\n"
    "                                      【put】の連続を【input】に / 【input】の連続を一つにまとめる\n"
    "  recorded show                       EmEditor 記録のクイックマクロを表示する\n"
    "  recorded save [FILE]                命令リストを EmEditor 記録のクイックマクロとして保存する\n"
    "  recorded where                      読み書きするレジストリファイルとその理由を表示する\n"
    "  --help                              この説明を表示する\n"
    "  --version                           バージョンを表示する\n"
    "\n"
    "FILE は命令リストのテキスト（UTF-8、改行は LF または CR LF）です。FILE を省略するか - と\n"
    "すると標準入力から読みます。export と convert は *.eq3 / *.eqm ファイルも読みます。\n"
    "EmEditor 記録のクイックマクロは、VELQUIN_REGISTRY、WINEPREFIX、EmEditor のキーがある Wine\n"
    "環境の user.reg の順に選んだレジストリファイルにあります（なければ ~/.config/velquin/user.reg）。\n"
    "\n"
    "終了コード: 0 成功、1 ファイルや命令の誤り、2 使い方の誤り\n";

struct UsageError {
    std::string message;
};

// Options and operands after the command word.
struct Arguments {
    std::vector<std::string> operands;
    std::optional<std::string> output; // -o
    std::optional<std::string> target; // --target
};

Arguments parseArguments(std::span<const std::string> args, bool outputAllowed, bool targetAllowed)
{
    Arguments parsed;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (optionsEnded || arg == "-" || !arg.starts_with('-')) {
            parsed.operands.push_back(arg);
        } else if (arg == "--") {
            optionsEnded = true;
        } else if (outputAllowed && (arg == "-o" || arg == "--output")) {
            if (i + 1 >= args.size())
                throw UsageError{"-o には出力ファイルの指定が必要です"};
            parsed.output = args[++i];
        } else if (targetAllowed && arg == "--target") {
            if (i + 1 >= args.size())
                throw UsageError{"--target には plugin か orvantic の指定が必要です"};
            parsed.target = args[++i];
        } else if (targetAllowed && arg.starts_with("--target=")) {
            parsed.target = arg.substr(9);
        } else {
            throw UsageError{"不明なオプションです: " + arg};
        }
    }
    return parsed;
}

// Where macro lines come from: a named file or standard input.
struct Source {
    std::string name;                // as messages show it
    std::optional<std::string> path; // none for standard input
};

Source sourceOf(const std::vector<std::string>& operands, std::size_t index)
{
    if (operands.size() > index + 1)
        throw UsageError{"引数が多すぎます: " + operands[index + 1]};
    if (operands.size() <= index || operands[index] == "-")
        return Source{kStdinName, std::nullopt};
    return Source{operands[index], operands[index]};
}

// A message on one line: every run of line breaks becomes one space.
std::string oneLine(std::string_view message)
{
    std::string result;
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

class Tool {
public:
    explicit Tool(CliStreams& streams) : m_io(streams) {}

    int run(const std::vector<std::string>& args)
    {
        for (const std::string& arg : args) {
            if (arg == "--")
                break;
            if (arg == "--help" || arg == "-h") {
                m_io.out << kUsage;
                return finishOutput();
            }
            if (arg == "--version") {
                m_io.out << kProgram << ' ' << VELQUIN_VERSION << '\n';
                return finishOutput();
            }
        }
        if (args.empty())
            throw UsageError{"コマンドがありません"};

        const std::string& command = args.front();
        const std::span<const std::string> rest(args.begin() + 1, args.end());
        if (command == "decode")
            return decode(parseArguments(rest, false, false));
        if (command == "encode")
            return encode(parseArguments(rest, true, false));
        if (command == "check")
            return check(parseArguments(rest, false, false));
        if (command == "export")
            return exportCode(parseArguments(rest, false, true));
        if (command == "convert")
            return convert(parseArguments(rest, false, false));
        if (command == "recorded")
            return recorded(parseArguments(rest, false, false));
        throw UsageError{"不明なコマンドです: " + command};
    }

private:
    int decode(const Arguments& args)
    {
        if (args.operands.empty() || args.operands.front() == "-")
            throw UsageError{"decode には *.eq3 か *.eqm のファイルの指定が必要です"};
        const Source source = sourceOf(args.operands, 0);
        const auto lines = readMacroFile(*source.path);
        if (!lines)
            return kExitFailed;
        printList(*lines);
        return finishOutput();
    }

    int encode(const Arguments& args)
    {
        const Source source = sourceOf(args.operands, 0);
        if (!args.output && m_io.outIsTerminal) {
            m_io.err << kProgram
                     << ": 端末にはバイナリデータを出力しません。-o OUT で出力ファイルを指定するか、"
                        "出力をリダイレクトしてください。\n";
            return kExitFailed;
        }
        const auto image = encodeSource(source);
        if (!image)
            return kExitFailed;
        const std::string bytes = Eq3FileBytes(*image);
        if (bytes.size() > kMacroFileMaxSize) {
            m_io.err << source.name << ": 注意: 出力は " << bytes.size()
                     << " バイトで 65535 バイトを超えるため、このファイルは開くことも挿入することもできません。\n";
        }
        if (args.output) {
            try {
                ReplaceFileContents(*args.output, bytes);
            } catch (const FileWriteError& error) {
                m_io.err << kProgram << ": " << error.what() << "（" << error.reason() << "）\n";
                return kExitFailed;
            }
            return kExitOk;
        }
        m_io.out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return finishOutput();
    }

    int check(const Arguments& args)
    {
        const Source source = sourceOf(args.operands, 0);
        return encodeSource(source) ? kExitOk : kExitFailed;
    }

    int exportCode(const Arguments& args)
    {
        if (!args.target)
            throw UsageError{"export には --target plugin か --target orvantic の指定が必要です"};
        ExportTarget target;
        if (*args.target == "plugin")
            target = ExportTarget::Plugin;
        else if (*args.target == "orvantic")
            target = ExportTarget::Orvantic;
        else
            throw UsageError{"--target は plugin か orvantic です: " + *args.target};
        const auto lines = readList(sourceOf(args.operands, 0));
        if (!lines)
            return kExitFailed;
        m_io.out << ExportMacro(*lines, target);
        return finishOutput();
    }

    int convert(const Arguments& args)
    {
        if (args.operands.empty())
            throw UsageError{"convert には put-to-input か merge-input の指定が必要です"};
        const std::string& rewrite = args.operands.front();
        if (rewrite != "put-to-input" && rewrite != "merge-input")
            throw UsageError{"convert は put-to-input か merge-input です: " + rewrite};
        const auto lines = readList(sourceOf(args.operands, 1));
        if (!lines)
            return kExitFailed;
        printList(rewrite == "put-to-input" ? PutRunsToInput(*lines) : MergeInputRuns(*lines));
        return finishOutput();
    }

    int recorded(const Arguments& args)
    {
        if (args.operands.empty())
            throw UsageError{"recorded には show か save か where の指定が必要です"};
        const std::string& action = args.operands.front();
        if (action == "show") {
            if (args.operands.size() > 1)
                throw UsageError{"引数が多すぎます: " + args.operands[1]};
            return recordedShow();
        }
        if (action == "where") {
            if (args.operands.size() > 1)
                throw UsageError{"引数が多すぎます: " + args.operands[1]};
            return recordedWhere();
        }
        if (action == "save")
            return recordedSave(sourceOf(args.operands, 1));
        throw UsageError{"recorded は show か save か where です: " + action};
    }

    int recordedShow()
    {
        std::vector<std::uint16_t> image;
        try {
            // Reading only: a missing key is not created.
            const RegistryStore store;
            image = PeekRecordedMacro(store);
        } catch (const std::exception& error) {
            m_io.err << error.what() << '\n';
            return kExitFailed;
        }
        std::vector<std::string> lines = {"start"};
        std::vector<std::string> decoded = DecodeImage(image);
        lines.insert(lines.end(), std::make_move_iterator(decoded.begin()), std::make_move_iterator(decoded.end()));
        printList(lines);
        return finishOutput();
    }

    int recordedWhere()
    {
        const RegistryLocation location = ChooseRegistryLocation();
        m_io.out << location.file.string() << '\n' << "理由: " << location.reason << '\n';
        if (location.winePrefix)
            m_io.out << "Wine サーバー: "
                     << (WineServerRunning(*location.winePrefix) ? "動作中（Wine を通して読み書きします）"
                                                                 : "停止中（ファイルを直接読み書きします）")
                     << '\n';
        return finishOutput();
    }

    int recordedSave(const Source& source)
    {
        const auto image = encodeSource(source);
        if (!image)
            return kExitFailed;
        try {
            RegistryStore store;
            WriteRecordedMacro(store, *image);
        } catch (const std::exception& error) {
            m_io.err << error.what() << '\n';
            return kExitFailed;
        }
        return kExitOk;
    }

    // --- reading ------------------------------------------------------------

    std::optional<std::string> readText(const Source& source)
    {
        if (!source.path) {
            std::string text(std::istreambuf_iterator<char>(m_io.in), {});
            if (m_io.in.bad()) {
                m_io.err << kProgram << ": 標準入力を読み込めません。\n";
                return std::nullopt;
            }
            return text;
        }
        std::error_code error;
        std::optional<std::string> text;
        if (!std::filesystem::is_directory(*source.path, error))
            text = ReadWholeFile(*source.path, &error);
        if (!text) {
            m_io.err << source.name << ": "
                     << (error == std::errc::no_such_file_or_directory ? kFileMissingMessage : kFileUnusableMessage)
                     << '\n';
        }
        return text;
    }

    // The command list of an *.eq3 or *.eqm file, as opening or importing it
    // gives it; the window's message on refusal.
    std::optional<std::vector<std::string>> readMacroFile(const std::string& path)
    {
        std::vector<std::string> lines = {"start"};
        std::vector<std::string> decoded;
        if (HasExtension(path, ".eqm")) {
            const auto file = ReadV2File(path);
            if (!file) {
                m_io.err << file.refusal << '\n';
                return std::nullopt;
            }
            decoded = DecodeV2Image(file.image);
        } else {
            const auto file = ReadEq3File(path);
            if (!file) {
                m_io.err << file.refusal << '\n';
                return std::nullopt;
            }
            decoded = DecodeImage(file.image);
        }
        lines.insert(lines.end(), std::make_move_iterator(decoded.begin()), std::make_move_iterator(decoded.end()));
        return lines;
    }

    // The command list of macro lines, or of an *.eq3 / *.eqm file.
    std::optional<std::vector<std::string>> readList(const Source& source)
    {
        if (source.path && (HasExtension(*source.path, ".eq3") || HasExtension(*source.path, ".eqm")))
            return readMacroFile(*source.path);
        const auto text = readText(source);
        if (!text)
            return std::nullopt;
        return CommandListOfText(*text).lines;
    }

    // Encodes macro lines as saving does; reports the first fault or the
    // lines left out at the mark.
    std::optional<std::vector<std::uint16_t>> encodeSource(const Source& source)
    {
        const auto text = readText(source);
        if (!text)
            return std::nullopt;
        const MacroTextList list = CommandListOfText(*text);
        EncodeResult result;
        try {
            result = EncodeMacro(list.lines);
        } catch (const EncodeHexDigitError& error) {
            m_io.err << source.name << ':' << list.textLine(error.line()) << ": " << error.what() << '\n';
            return std::nullopt;
        }
        if (result.fault) {
            m_io.err << source.name << ':' << list.textLine(result.fault->line) << ": "
                     << oneLine(result.fault->message) << '\n';
            return std::nullopt;
        }
        if (result.firstLeftOut) {
            m_io.err << source.name << ':' << list.textLine(*result.firstLeftOut)
                     << ": マクロデータの上限（65000 単位）に達したため、この行から後の "
                     << list.lines.size() - *result.firstLeftOut << " 行は保存されません。\n";
        }
        return std::move(result.image);
    }

    // --- writing ------------------------------------------------------------

    void printList(const std::vector<std::string>& lines)
    {
        for (const std::string& line : lines)
            m_io.out << line << '\n';
    }

    int finishOutput()
    {
        m_io.out.flush();
        if (!m_io.out) {
            m_io.err << kProgram << ": 標準出力に書き込めません。\n";
            return kExitFailed;
        }
        return kExitOk;
    }

    CliStreams& m_io;
};

} // namespace

const char* TardoMacroUsage()
{
    return kUsage;
}

int RunTardoMacro(const std::vector<std::string>& args, CliStreams& streams)
{
    try {
        return Tool(streams).run(args);
    } catch (const UsageError& error) {
        streams.err << kProgram << ": " << error.message << "\n\n" << kUsage;
        return kExitUsage;
    } catch (const std::exception& error) {
        streams.err << kProgram << ": " << error.what() << '\n';
        return kExitFailed;
    }
}

} // namespace velquin
