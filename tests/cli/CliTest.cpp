// tardo-macro run as a user runs it, on small fixture files, each test in a
// fresh scratch folder.

#include "ProcessRun.h"
#include "Version.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <stdexcept>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace velquin {
namespace {

using test::ProcessOptions;
using test::ProcessResult;
using test::RunProcess;

namespace fs = std::filesystem;

// Fixtures are read from here; what the tests write goes to a scratch folder, so one run cannot
// change the input of the next.
const fs::path kData = VELQUIN_TEST_DATA;

// Binary mode keeps CR LF and NUL bytes as they are. A file that cannot be opened gives an empty
// string and no error, so a comparison with expected bytes then fails as a mismatch.
std::string readFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Replaces what the file held. The length comes from the view, so NUL bytes inside `bytes` are
// written too.
void writeFile(const fs::path& path, std::string_view bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The search goes on behind the inserted text, so a replacement that contains `from` is not
// replaced again: "a" to "aa" turns "ab" into "aab" and stops. `from` must not be empty, as an
// empty string is found at each position and the loop would not end.
std::string replaceAll(std::string text, std::string_view from, std::string_view to)
{
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// The image that kExampleList encodes to, and that decodes back to it. The length 14 is passed
// because the bytes contain NULs; without it the string would end after "EQ3".
const std::string kExampleEq3("EQ3\0\x02\x00\x01\x00\x00\x10\x02\x00\x61\x00", 14);
const std::string kExampleList = "start\ncmdid EEID_FILE_NEW\nput \"a\"\n";
// The last line of a usage error, after the line that names the fault.
const std::string kTry = "Try 'tardo-macro --help'.\n";

// A fresh folder per test: the registry file, targets and inputs live there.
class ScratchFolder {
public:
    // mkdtemp() creates the folder and writes its unique name over the six X's in place, which is
    // why the pattern is a modifiable string and is stored only after the call. A failure throws,
    // so no test goes on without a folder.
    ScratchFolder()
    {
        std::string pattern = (fs::temp_directory_path() / "velquin-cli-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("mkdtemp failed");
        m_path = pattern;
    }
    // The error_code overload is used so that a failed removal does not throw out of a destructor,
    // which would end the whole test program.
    ~ScratchFolder()
    {
        std::error_code error;
        fs::remove_all(m_path, error);
    }
    // A copy would share the path, and the first of the two to be destroyed would delete the
    // folder under the other.
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const fs::path& path() const { return m_path; }

private:
    fs::path m_path;
};

// Not derived from ::testing::Test on purpose of use: it is mixed into both plain and
// parameterised test classes, which bring their own Test base, and a second one would make the
// class ambiguous.
class CliFixture {
protected:
    // Runs tardo-macro with `input` on standard input. The registry file is pointed into the
    // scratch folder, so saving or showing the recorded macro does not touch the file of the
    // person running the tests.
    ProcessResult run(const std::vector<std::string>& args, const std::string& input = {}) const
    {
        ProcessOptions options;
        options.input = input;
        options.env["VELQUIN_REGISTRY"] = registry().string();
        return RunProcess(TARDO_MACRO, args, options);
    }

    static std::string data(const char* name) { return (kData / name).string(); }
    std::string scratch(const char* name) const { return (m_folder.path() / name).string(); }
    // The fixture names this file but does not create it, and some tests rely on its absence at
    // the start.
    fs::path registry() const { return m_folder.path() / "user.reg"; }

    // googletest builds a new fixture object for each test, so each one gets its own folder and
    // leaves nothing for the next.
    ScratchFolder m_folder;
};

class TardoMacroTest : public ::testing::Test, public CliFixture { };

TEST_F(TardoMacroTest, DecodePrintsTheCommandListOfAFile)
{
    ProcessResult r = run({"decode", data("example.eq3")});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, kExampleList);
    EXPECT_EQ(r.err, "");

    // The other macro format goes through the same command without an option, and gives the same
    // kind of list.
    r = run({"decode", data("old.eqm")});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out,
              "start\ncmdid EEID_SHIFT_END\nput \"A\"\nfind \"ab\" 1 0 1 0 0 0\n"
              "conv 1 1 0 0 0 0 3\ninput \"ソ\"\n");
}

TEST_F(TardoMacroTest, DecodeRefusesAsTheWindowDoesNamingTheFile)
{
    struct Case {
        std::string file;
        std::string message;
    };
    // /dev/zero has no end, so a decoder that tried to read to the end of the file would never
    // come back from that row.
    const std::vector<Case> cases = {
        {scratch("missing.eq3"), "このファイルは存在しません。"},
        {data("wrong-marker.eq3"), "このファイルは開けません。"},
        {data("example.txt"), "このファイルは開けません。"},
        {"/dev/zero", "このファイルは開けません。"},
    };
    for (const Case& c : cases) {
        const ProcessResult r = run({"decode", c.file});
        EXPECT_EQ(r.exitCode, 1) << c.file;
        // The message is compared whole, including the file name just as it was given on the
        // command line.
        EXPECT_EQ(r.err, "tardo-macro: " + c.file + ": " + c.message + "\n") << c.file;
        EXPECT_EQ(r.out, "") << c.file;
    }
}

TEST_F(TardoMacroTest, StandardInputAndOutputBothWays)
{
    // text on standard input, image on standard output
    ProcessResult r = run({"encode"}, kExampleList);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, kExampleEq3);
    // The first "-" belongs to -o and means standard output, the second is the operand and means
    // standard input. The result must equal that of the bare command.
    r = run({"encode", "-o", "-", "-"}, kExampleList);
    EXPECT_EQ(r.out, kExampleEq3);

    // image on standard input, text on standard output; *.eqm told by its header
    for (const std::vector<std::string>& args : {std::vector<std::string>{"decode"}, {"decode", "-"}}) {
        r = run(args, kExampleEq3);
        EXPECT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(r.out, kExampleList);
    }
    r = run({"decode", "--output=-"}, readFile(data("old.eqm")));
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out,
              "start\ncmdid EEID_SHIFT_END\nput \"A\"\nfind \"ab\" 1 0 1 0 0 0\n"
              "conv 1 1 0 0 0 0 3\ninput \"ソ\"\n");

    // what is not a macro file on standard input is refused as a file would be
    for (const std::string& input : {std::string(), std::string("start\n"), std::string("EQ3\0\x01\x00", 6)}) {
        // Three kinds of refusal: no bytes at all, plain text, and six bytes that begin with the
        // EQ3 marker but end too soon. The last needs its length, as it contains NULs.
        r = run({"decode"}, input);
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_EQ(r.err, "tardo-macro: <stdin>: このファイルは開けません。\n");
        EXPECT_EQ(r.out, "");
    }
}

TEST_F(TardoMacroTest, EncodeWritesTheFileAndDecodeGivesTheLinesBack)
{
    // CR LF text, to a file, with each spelling of the output option
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"encode", "-o", scratch("out.eq3"), data("example.txt")},
          {"encode", data("example.txt"), "--output=" + scratch("out.eq3")},
          {"encode", "--output", scratch("out.eq3"), "--", data("example.txt")}}) {
        // Each round starts without the file, so the bytes compared below come from this round's
        // spelling of the option and not from the one before. In the first round there is nothing
        // to remove, which is no error.
        fs::remove(scratch("out.eq3"));
        const ProcessResult r = run(args);
        EXPECT_EQ(r.exitCode, 0) << r.err;
        // Joined to check both streams at once: a successful write to a file says nothing.
        EXPECT_EQ(r.out + r.err, "");
        EXPECT_EQ(readFile(scratch("out.eq3")), kExampleEq3);
    }
    // The source text had CR LF line ends; the list comes back with LF, since the image does not
    // keep how lines ended.
    const ProcessResult r = run({"decode", scratch("out.eq3")});
    EXPECT_EQ(r.out, kExampleList);
}

TEST_F(TardoMacroTest, DecodeThenEncodeGivesBackTheSameBytes)
{
    // Every kind of record, texts beyond the BMP, lone surrogates, a put of 0.
    const ProcessResult decoded = run({"decode", data("storable.eq3")});
    // Stops here on failure, because encoding an empty or partial list would add a second,
    // misleading failure.
    ASSERT_EQ(decoded.exitCode, 0) << decoded.err;
    const ProcessResult encoded = run({"encode", "-"}, decoded.out);
    ASSERT_EQ(encoded.exitCode, 0) << encoded.err;
    // Compares bytes and not text, so a change that two lists would hide, such as an altered
    // surrogate, still shows.
    EXPECT_EQ(encoded.out, readFile(data("storable.eq3")));
}

TEST_F(TardoMacroTest, TidyTextIsRead)
{
    // A byte order mark, CR LF, blank lines of spaces and tabs, a first line
    // `start` after them, capitals in a keyword.
    const ProcessResult r = run({"encode"}, "\xEF\xBB\xBF \t\r\n\nStart\r\nCMDID  eeid_file_new\r\n\t\nput \"a\"");
    // The input also has two spaces after CMDID, the command name in lower case and no line break
    // at the end. None of this may change the image.
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, kExampleEq3);
    EXPECT_EQ(r.err, "");
}

TEST_F(TardoMacroTest, LossyStoresAnywayWithTheSameNotice)
{
    // The doubled backslash is C++ spelling; the program receives the six characters \x0000 and
    // interprets them itself. Each of the two lines loses its b, for a different reason.
    const std::string text = "input \"a\\x0000b\"\nput \"ab\"\n";
    const std::string notice =
        "tardo-macro: <stdin>:1: 文字列は \\x0000 までしか保存されないため、\"\\x0000b\" は保存されません。\n"
        "tardo-macro: <stdin>:2: 【put】には 1 文字しか保存されないため、\"b\" は保存されません。\n";
    // With --lossy the losses are still reported on standard error, but the exit code is 0 and the
    // file is written. The same notice is expected from each of the three commands below.
    ProcessResult r = run({"encode", "--lossy", "-o", scratch("out.eq3")}, text);
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.err, notice);
    EXPECT_EQ(readFile(scratch("out.eq3")), std::string("EQ3\0\x02\x00\x03\x00\x61\x00\x00\x00\x02\x00\x61\x00", 16));

    r = run({"check", "--lossy"}, text);
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.err, notice);

    r = run({"recorded", "save", "--lossy"}, text);
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.err, notice);
    // Reading the stored macro back shows what was kept: the b is gone from both lines.
    r = run({"recorded", "show"});
    EXPECT_EQ(r.out, "start\ninput \"a\"\nput \"a\"\n");

    // past the mark: the lines before it are stored, and a file too large to open is named
    std::string big;
    for (int i = 0; i < 700; ++i)
        big += "input \"" + std::string(98, 'a') + "\"\n";
    r = run({"encode", "--lossy", "-o", scratch("big.eq3")}, big);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(
        r.err,
        "tardo-macro: <stdin>:651: マクロデータの上限（65000 単位）に達したため、この行から後の 50 行は保存されません。\n"
        "tardo-macro: <stdin>: 注意: 出力は 130006 バイトで 65535 バイトを超えるため、"
        "このファイルは開くことも挿入することもできません。\n");
    // Four bytes of marker and two bytes for each of the 65,001 units make the 130,006 bytes that
    // the notice names.
    EXPECT_EQ(fs::file_size(scratch("big.eq3")), 4u + 2u * 65001u);
}

TEST_F(TardoMacroTest, OutputsOnlyReplaceRegularFiles)
{
    // a symbolic link to a regular file: the file it names is replaced, the link stays
    writeFile(scratch("real.eq3"), "old");
    // The link holds a bare name, which is resolved against the folder the link lies in, so it
    // points to real.eq3 beside it.
    fs::create_symlink("real.eq3", scratch("link.eq3"));
    ProcessResult r = run({"encode", "-o", scratch("link.eq3"), data("example.txt")});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    // Writing a new file and renaming it over the given name would turn the link into a regular
    // file; this catches that.
    EXPECT_TRUE(fs::is_symlink(scratch("link.eq3")));
    EXPECT_EQ(readFile(scratch("real.eq3")), kExampleEq3);

    // a fifo (nobody reads it: opening it would hang), a socket, a folder
    ASSERT_EQ(::mkfifo(scratch("fifo").c_str(), 0600), 0);
    const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(sock, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string socketPath = scratch("sock");
    // The path must be shorter than the fixed array. The copy below adds no terminator; the strict
    // comparison leaves at least one byte of the zeroed structure behind the path to serve as one.
    ASSERT_LT(socketPath.size(), sizeof address.sun_path);
    socketPath.copy(address.sun_path, socketPath.size());
    // Binding is what creates the socket's entry in the folder. The entry stays after the
    // descriptor is closed, so its type can still be checked at the end.
    ASSERT_EQ(::bind(sock, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    fs::create_directory(scratch("folder"));
    // The refusal must look at what a link leads to: this one is a link by itself, but writing
    // through it would reach the fifo.
    fs::create_symlink("fifo", scratch("link-to-fifo"));

    struct Case {
        std::string target;
        std::string message;
    };
    const std::vector<Case> cases = {
        {scratch("fifo"), "通常のファイルではないため書き込みません。"},
        {scratch("link-to-fifo"), "通常のファイルではないため書き込みません。"},
        {socketPath, "通常のファイルではないため書き込みません。"},
        {scratch("folder"), "フォルダーには書き込みません。"},
    };
    // Each of the four targets is tried with each of the three commands that take -o here, twelve
    // runs in all, since the refusal must not depend on whether the output is an image or text.
    for (const Case& c : cases) {
        for (const std::vector<std::string>& args :
             {std::vector<std::string>{"encode", "-o", c.target, data("example.txt")},
              {"decode", "-o", c.target, data("example.eq3")},
              {"export", "--target=plugin", "-o", c.target, data("example.txt")}}) {
            r = run(args);
            EXPECT_EQ(r.exitCode, 1) << args[0] << ' ' << c.target;
            EXPECT_EQ(r.err, "tardo-macro: " + c.target + ": " + c.message + "\n") << args[0];
        }
    }
    ::close(sock);
    // The kinds are looked at again after the runs, because a command could report the refusal and
    // still have replaced the entry by a regular file.
    EXPECT_EQ(fs::status(scratch("fifo")).type(), fs::file_type::fifo);
    EXPECT_EQ(fs::symlink_status(scratch("sock")).type(), fs::file_type::socket);
    EXPECT_TRUE(fs::is_empty(scratch("folder")));

    // a folder that does not exist
    const std::string missing = scratch("no-such-folder/out.eq3");
    r = run({"encode", "-o", missing, data("example.txt")});
    EXPECT_EQ(r.exitCode, 1);
    // The comparison stops at the opening bracket, so the test does not depend on the wording of
    // the reason inside it.
    EXPECT_TRUE(r.err.starts_with("tardo-macro: " + missing + ": このファイルは作成できません（")) << r.err;
}

TEST_F(TardoMacroTest, BinaryOutputToATerminalIsRefused)
{
    // Standard output is reached both by leaving out -o and by naming "-"; both must be refused
    // when it is a terminal, where the image's bytes would garble the screen.
    for (const std::vector<std::string>& args : {std::vector<std::string>{"encode"}, {"encode", "-o", "-"}}) {
        ProcessOptions options;
        options.input = kExampleList;
        options.outToTerminal = true;
        const ProcessResult r = RunProcess(TARDO_MACRO, args, options);
        EXPECT_EQ(r.exitCode, 1);
        // The message names no file, as the fault lies with the output and not with the input.
        EXPECT_EQ(r.err,
                  "tardo-macro: 端末にはバイナリデータを出力しません。-o OUT で出力ファイルを指定するか、"
                  "出力をリダイレクトしてください。\n");
    }
}

TEST_F(TardoMacroTest, ExportWritesTheClipboardText)
{
    // The two runs use the two spellings of the option, with a space and with an equals sign, and
    // the two targets.
    ProcessResult r = run({"export", "--target", "plugin", data("example.eq3")});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    // The exported text ends its lines with CR LF, although the list that decode prints uses LF.
    EXPECT_EQ(r.out, "Editor_ExecCommand(hwnd,EEID_FILE_NEW);\r\nEditor_InsertStringW(hwnd,L\"a\");\r\n");

    r = run({"export", "--target=orvantic", "-o", scratch("out.txt")}, "put \"\\r\"\nfind \"abc\" 1 0 0 0 0 0\n");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "");
    // A put of a carriage return becomes a command of its own instead of inserted text, and the
    // list came from standard input while the result went to a file.
    EXPECT_EQ(readFile(scratch("out.txt")), "EReturn\r\nEFindW Null \"abc\" 1\r\n");
}

TEST_F(TardoMacroTest, ConvertRewritesAndPrintsTheList)
{
    ProcessResult r = run({"convert", "put-to-input", data("puts.txt")});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    // The neighbouring puts of a and b join into one input, while the put of \r stays a put and
    // ends the run. The inputs x and y are left apart, as this conversion does not merge inputs.
    EXPECT_EQ(r.out, "start\ninput \"ab\"\nput \"\\r\"\ninput \"x\"\ninput \"y\"\n");

    r = run({"convert", "merge-input", "-o", scratch("out.txt"), data("puts.txt")});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    // The opposite division of work: inputs x and y become "xy", and the puts stay one by one.
    EXPECT_EQ(readFile(scratch("out.txt")), "start\nput \"a\"\nput \"b\"\nput \"\\r\"\ninput \"xy\"\n");
}

TEST_F(TardoMacroTest, RecordedMacroSaveAndShow)
{
    // show only reads: no file is made, and a file without the key is left as it is
    ProcessResult r = run({"recorded", "show"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, "tardo-macro: " + registry().string() + ": クイックマクロが記録されていません。\n");
    EXPECT_FALSE(fs::exists(registry()));
    // A well-formed registry file that lacks the recorded macro. It must give a failure like the
    // missing file does, and come out byte for byte unchanged.
    const std::string other = "WINE REGISTRY Version 2\n\n[Software\\\\Other] 1\n\"a\"=dword:00000001\n";
    writeFile(registry(), other);
    r = run({"recorded", "show"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(readFile(registry()), other);

    r = run({"recorded", "save", data("example.txt")});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    // The value holds the ten bytes that follow the four marker bytes in kExampleEq3. It is
    // searched for within the file, so the rest of the file's layout is left open.
    EXPECT_NE(readFile(registry()).find("\"QuickMacro\"=hex:02,00,01,00,00,10,02,00,61,00"), std::string::npos);

    r = run({"recorded", "show"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, kExampleList);
    // With -o the list goes to the file in the same form as on standard output.
    r = run({"recorded", "show", "-o", scratch("shown.txt")});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(readFile(scratch("shown.txt")), kExampleList);
}

TEST_F(TardoMacroTest, RecordedWhereNamesTheFileAndWhy)
{
    const ProcessResult r = run({"recorded", "where"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    // The path comes first and on a line of its own, the reason after it. The file itself does not
    // exist here, and that is no failure.
    EXPECT_EQ(r.out, registry().string() + "\n理由: 環境変数 VELQUIN_REGISTRY が指すファイル\n");
    // A surplus argument is a usage error, so the exit code is 2; the refusals of files in these
    // tests give 1.
    EXPECT_EQ(run({"recorded", "where", "extra"}).exitCode, 2);
}

TEST_F(TardoMacroTest, HelpAndVersion)
{
    ProcessResult r = run({"--version"});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out, std::string("tardo-macro (Velquin) ") + kVersion + "\nLicense: MIT\n");

    // Help is answered with exit code 0 and on standard output also after a command name, and even
    // after `recorded`, which without its second word would be a usage error.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--help"}, {"-h"}, {"encode", "--help"}, {"recorded", "--help"}}) {
        r = run(args);
        EXPECT_EQ(r.exitCode, 0);
        EXPECT_TRUE(r.out.starts_with("使い方: tardo-macro")) << r.out;
        EXPECT_NE(r.out.find("16 MiB"), std::string::npos);
        EXPECT_NE(r.out.find("git config diff.tardo-macro.textconv"), std::string::npos);
        EXPECT_EQ(r.err, "");
    }
}

TEST_F(TardoMacroTest, GitDiffShowsMacroLinesThroughDecode)
{
    const std::string git = "/usr/bin/git";
    // A machine without git fails this test instead of skipping it, so the gap does not pass
    // unnoticed.
    ASSERT_TRUE(fs::exists(git)) << "git is needed";
    const fs::path repo = m_folder.path() / "repo";
    fs::create_directory(repo);
    ProcessOptions options;
    // The repository, HOME and the system-wide switch keep the user's own git settings out of the
    // result. The pager is set to cat so that no interactive pager can wait for a key.
    options.workingFolder = repo.string();
    options.env["HOME"] = m_folder.path().string();
    options.env["GIT_CONFIG_NOSYSTEM"] = "1";
    options.env["GIT_PAGER"] = "cat";
    // A failing git command is recorded together with its arguments but does not stop the test;
    // the result is returned so that the diff can be looked at.
    const auto gitRun = [&](const std::vector<std::string>& args) {
        const ProcessResult r = RunProcess(git, args, options);
        EXPECT_EQ(r.exitCode, 0) << ::testing::PrintToString(args) << r.err;
        return r;
    };
    gitRun({"init", "-q"});
    // HOME is an empty folder, so git knows no author; it needs one to commit.
    gitRun({"config", "user.email", "test@example.invalid"});
    gitRun({"config", "user.name", "test"});
    // The two lines a user adds.
    writeFile(repo / ".gitattributes", "*.eq3 diff=tardo-macro\n");
    // git appends the name of a file to this command and compares what it prints, in place of the
    // binary content. The attribute written above ties *.eq3 files to it.
    gitRun({"config", "diff.tardo-macro.textconv", std::string(TARDO_MACRO) + " decode"});

    fs::copy_file(data("example.eq3"), repo / "macro.eq3");
    gitRun({"add", "."});
    gitRun({"commit", "-q", "-m", "first"});
    // Overwrites the committed file in the working folder with a macro whose second command
    // differs. The input has no `start` line, which the list may leave out.
    const ProcessResult encoded = run({"encode", "-o", (repo / "macro.eq3").string()},
                                      "cmdid EEID_FILE_NEW\ninput \"b\"\n");
    ASSERT_EQ(encoded.exitCode, 0) << encoded.err;

    const ProcessResult diff = gitRun({"diff", "--no-color", "macro.eq3"});
    // The blank before cmdid marks an unchanged line. One line removed and one added shows that
    // git compared the decoded lists.
    EXPECT_NE(diff.out.find("\n cmdid EEID_FILE_NEW\n-put \"a\"\n+input \"b\"\n"), std::string::npos) << diff.out;
    // This is what git would print for files with NUL bytes if the conversion had not been
    // applied.
    EXPECT_EQ(diff.out.find("Binary files"), std::string::npos) << diff.out;
}

TEST(TardoProgram, HelpAndVersionAreAnsweredAndAFileNameIsStillAFile)
{
    ProcessOptions options;
    // The offscreen platform lets Qt start without a screen. The nullopt for DISPLAY stands for a
    // variable that is not set, as opposed to an empty one.
    options.env["QT_QPA_PLATFORM"] = "offscreen";
    options.env["DISPLAY"] = std::nullopt;
    ProcessResult r = RunProcess(TARDO, {"--help"}, options);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("[FILE]"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("--version"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("ライセンス: MIT"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("使い方: tardo [オプション] [FILE]"), std::string::npos) << "the name users type: " << r.out;
    EXPECT_EQ(r.out.find("Displays"), std::string::npos) << "Qt's English option texts: " << r.out;
    EXPECT_EQ(r.out.find("platform"), std::string::npos) << "Qt's options stay out of the help: " << r.out;
}

// A command line that tardo answers on the console, with no display at all
// (neither DISPLAY nor a Qt platform is set).
struct TardoConsoleCase {
    const char* name;
    std::vector<std::string> args;
    int exitCode;
    std::string out;       // exact; "@version" is the version's two lines
    std::string errPrefix; // what standard error begins with
};

// googletest finds this function by its name and argument type and calls it to print a case in
// messages; otherwise it would print the bytes of the object.
void PrintTo(const TardoConsoleCase& c, std::ostream* os)
{
    *os << c.name;
}

const std::string kTardoVersion = std::string("tardo (Velquin) ") + kVersion + "\nLicense: MIT\n";
const std::string kTardoTryHelp = "Try 'tardo --help'.\n";

// The first five rows must succeed with Qt's own options around them: a value given as the next
// argument or after an equals sign, names with one dash or two, and -reverse without a value. The
// misspelt -platfrom must not slip through as a Qt option, and an unknown option is a fault even
// when --version stands before it.
const TardoConsoleCase kTardoConsoleCases[] = {
    {"Version", {"--version"}, 0, kTardoVersion, ""},
    {"ShortVersion", {"-v"}, 0, kTardoVersion, ""},
    {"QtPlatformWithVersion", {"-platform", "offscreen", "--version"}, 0, kTardoVersion, ""},
    {"QtOptionsWithDoubleDash", {"--platform=offscreen", "--style", "Fusion", "-v"}, 0, kTardoVersion, ""},
    {"QtOptionsWithHelp", {"-style=Fusion", "-reverse", "-h"}, 0, "@help", ""},
    {"UnknownLongOption", {"--frob"}, 2, "", "tardo: "},
    {"UnknownQtLookalike", {"-platfrom", "offscreen"}, 2, "", "tardo: "},
    {"QtOptionWithoutItsValue", {"-platform"}, 2, "", "tardo: "},
    {"UnknownOptionBesideVersion", {"--version", "--frob"}, 2, "", "tardo: "},
};

class TardoConsoleTest : public ::testing::TestWithParam<TardoConsoleCase> { };

TEST_P(TardoConsoleTest, AnswersWithoutADisplay)
{
    const TardoConsoleCase& c = GetParam();
    ProcessOptions options;
    // With all three variables removed, a program that tried to open a window before answering
    // would fail, and the exit code would give it away.
    options.env["QT_QPA_PLATFORM"] = std::nullopt;
    options.env["DISPLAY"] = std::nullopt;
    options.env["WAYLAND_DISPLAY"] = std::nullopt;
    const ProcessResult r = RunProcess(TARDO, c.args, options);
    EXPECT_EQ(r.exitCode, c.exitCode) << r.err;
    // The help is too long to repeat in the table, so its rows carry the mark "@help" and only its
    // beginning is compared.
    if (c.out == "@help")
        EXPECT_TRUE(r.out.starts_with("使い方: tardo")) << r.out;
    else
        EXPECT_EQ(r.out, c.out);
    // For the rows that succeed the prefix is empty and this holds for any output; the exact
    // comparison with "" below is what checks them.
    EXPECT_TRUE(r.err.starts_with(c.errPrefix)) << r.err;
    if (c.exitCode == 2) {
        // One line naming the fault, then where the help is, as tardo-macro says it.
        EXPECT_TRUE(r.err.ends_with("\n" + kTardoTryHelp)) << r.err;
        // Two line breaks mean exactly two lines, so Qt must not add a warning of its own.
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 2) << r.err;
    } else {
        EXPECT_EQ(r.err, "");
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, TardoConsoleTest, ::testing::ValuesIn(kTardoConsoleCases),
                         [](const ::testing::TestParamInfo<TardoConsoleCase>& param) {
                             // The name becomes part of the test's name, so it has to be unique in
                             // its table and made of letters and digits, without blanks or
                             // hyphens.
                             return std::string(param.param.name);
                         });

TEST(TardoProgram, UsageErrorNamesTheOptionInEnglishToo)
{
    ProcessOptions options;
    options.env["DISPLAY"] = std::nullopt;
    options.env["LANG"] = "en_US.UTF-8";
    const ProcessResult r = RunProcess(TARDO, {"--frob"}, options);
    EXPECT_EQ(r.exitCode, 2);
    // Here the whole message is compared, where the table above checks its beginning and end. The
    // option is named without its dashes.
    EXPECT_EQ(r.err, "tardo: Unknown option 'frob'.\n" + kTardoTryHelp);
}

// A second file is not opened, and the user is told so; the window still
// opens the first (it runs until it is ended here).
TEST(TardoProgram, ASecondFileIsNamedInAWarning)
{
    ProcessOptions options;
    options.env["QT_QPA_PLATFORM"] = "offscreen";
    options.env["LANG"] = "en_US.UTF-8";
    const ScratchFolder folder;
    // Settings and runtime files of the program go to the scratch folder too, so the window
    // neither reads nor changes those of the user.
    options.env["XDG_CONFIG_HOME"] = (folder.path() / "config").string();
    options.env["HOME"] = folder.path().string();
    options.env["XDG_RUNTIME_DIR"] = folder.path().string();
    const std::string example = (kData / "example.eq3").string();
    // The program opens a window and would run on, so `timeout` ends it after three seconds. The
    // option and its value stand between the file names to show that "Fusion" is not taken for a
    // file.
    const ProcessResult r = RunProcess("/usr/bin/timeout",
                                       {"3", TARDO, example, "second.eq3", "-style", "Fusion", "third.eq3"}, options);
    // timeout returns 124 when it had to end the program. Another code would mean that the program
    // left by itself, for instance by failing at the start.
    EXPECT_EQ(r.exitCode, 124) << "the window was still open: " << r.err;
    // Both further names appear in their order and without the option. Neither exists on disk, as
    // they are not opened.
    EXPECT_EQ(r.err, "tardo: only the first file is opened; not opened: second.eq3, third.eq3\n");
}

// --- the locale's language -------------------------------------------------

// Locale variables and the language tardo-macro must speak under them.
struct LocaleCase {
    const char* name;
    // A variable with nullopt is removed from the environment of the program, and one with a value
    // is set.
    std::map<std::string, std::optional<std::string>> env;
    bool english;
};

// Which variable wins is tested here: LANGUAGE goes before LANG, and LC_ALL set to C overrules an
// English LANG. With C, or with LANG unset, the program speaks Japanese, so English has to be
// asked for.
const LocaleCase kLocales[] = {
    {"en_US", {{"LANG", "en_US.UTF-8"}}, true},
    {"LanguageEnOverJapanese", {{"LANG", "ja_JP.UTF-8"}, {"LANGUAGE", "en"}}, true},
    {"C.UTF-8", {{"LANG", "C.UTF-8"}}, false},
    {"ja_JP", {{"LANG", "ja_JP.UTF-8"}}, false},
    {"LangUnset", {{"LANG", std::nullopt}}, false},
    {"LcAllCOverEnglish", {{"LANG", "en_US.UTF-8"}, {"LC_ALL", "C"}}, false},
};

// One run of tardo-macro and what it says in each language. In args and
// texts: @in is a scratch file holding `input`, @reg the registry file (holding
// `registry` when that is not empty), @missing a name that is not there,
// @data/ the fixture folder.
struct LocaleRun {
    const char* name;
    std::vector<std::string> args;
    std::string input;
    std::string registry;
    // The exit code has one field for both languages, since it must not depend on the locale.
    int exitCode;
    std::string japaneseErr;
    std::string englishErr;
    // Empty by default, so a row that prints nothing on standard output can leave the last two
    // fields out.
    std::string japaneseOut = {};
    std::string englishOut = {};
};

void PrintTo(const LocaleRun& c, std::ostream* os)
{
    *os << c.name;
}

const LocaleRun kLocaleRuns[] = {
    {"UsageError",
     {"convert", "sideways"},
     "",
     "",
     2,
     "tardo-macro: convert は put-to-input か merge-input です: sideways\n" + kTry,
     "tardo-macro: convert takes put-to-input or merge-input, not sideways\n" + kTry},
    {"NoCommand",
     {},
     "",
     "",
     2,
     "tardo-macro: コマンドがありません\n" + kTry,
     "tardo-macro: no command given\n" + kTry},
    {"FaultyLine",
     {"check", "@in"},
     "cmdid EEID_FILE_NEW\nbogus 1\n",
     "",
     1,
     "tardo-macro: @in:2: 「bogus」は命令ではありません（行は cmdid, put, input, find, rep, repal, conv のどれかで始まります）。\n",
     "tardo-macro: @in:2: \"bogus\" is not a command (a line begins with cmdid, put, input, find, rep, repal or conv).\n"},
    {"CommandFault",
     {"check", "@in"},
     "put \"\"\n",
     "",
     1,
     "tardo-macro: @in:1: 【put】命令のエラー 文字が入力されていません。\n",
     "tardo-macro: @in:1: Error in the [put] command: No character has been entered.\n"},
    {"BadEscape",
     {"check", "@in"},
     "\ninput \"\\xZZ\"\n",
     "",
     1,
     "tardo-macro: @in:2: 'Z' は整数ではありません\n",
     "tardo-macro: @in:2: 'Z' is not an integer\n"},
    {"Loss",
     {"check", "@in"},
     "put \"ab\"\n",
     "",
     1,
     "tardo-macro: @in:1: 【put】には 1 文字しか保存されないため、\"b\" は保存されません。\n"
     "tardo-macro: @in: 保存すると失われる部分があるため何も書きません（それでも保存するには --lossy）。\n",
     "tardo-macro: @in:1: [put] saves only one character, so \"b\" is not saved.\n"
     "tardo-macro: @in: Nothing is written, as saving would lose part of the macro (to save anyway, use --lossy).\n"},
    {"MissingFile",
     {"decode", "@missing"},
     "",
     "",
     1,
     "tardo-macro: @missing: このファイルは存在しません。\n",
     "tardo-macro: @missing: This file does not exist.\n"},
    {"RefusedFile",
     {"decode", "@data/wrong-marker.eq3"},
     "",
     "",
     1,
     "tardo-macro: @data/wrong-marker.eq3: このファイルは開けません。\n",
     "tardo-macro: @data/wrong-marker.eq3: This file cannot be opened.\n"},
    {"NotARegularFile",
     {"check", "/dev/zero"},
     "",
     "",
     1,
     "tardo-macro: /dev/zero: 通常のファイルではないため読みません。\n",
     "tardo-macro: /dev/zero: Not read, as it is not a regular file.\n"},
    {"NotRecorded",
     {"recorded", "show"},
     "",
     "",
     1,
     "tardo-macro: @reg: クイックマクロが記録されていません。\n",
     "tardo-macro: @reg: No quick macro has been recorded.\n"},
    {"UnreadableRegistry",
     {"recorded", "show"},
     "",
     "garbage\n",
     1,
     "tardo-macro: レジストリファイル @reg の形式が正しくありません（1 行目が「WINE REGISTRY Version 2」ではありません）\n",
     "tardo-macro: The registry file @reg is not in the right format (line 1 is not \"WINE REGISTRY Version 2\")\n"},
    {"RecordedWhere",
     {"recorded", "where"},
     "",
     "",
     0,
     "",
     "",
     "@reg\n理由: 環境変数 VELQUIN_REGISTRY が指すファイル\n",
     "@reg\nReason: the file named by the environment variable VELQUIN_REGISTRY\n"},
};

class LocaleRunTest : public ::testing::TestWithParam<LocaleRun>, public CliFixture { };

TEST_P(LocaleRunTest, SpeaksTheLanguageOfTheLocale)
{
    const LocaleRun& c = GetParam();
    // Written for each row, also for those that do not name it, which is harmless as the program
    // is told its files by name.
    writeFile(scratch("in.txt"), c.input);
    // A row without registry text runs with no registry file at all, which differs from an empty
    // file.
    if (!c.registry.empty())
        writeFile(registry(), c.registry);
    // Used for the arguments and for the expected texts alike, so that the paths in the messages
    // match those passed in. None of the marks is the beginning of another, so the order of the
    // replacements does not matter.
    const auto expand = [&](std::string text) {
        text = replaceAll(std::move(text), "@in", scratch("in.txt"));
        text = replaceAll(std::move(text), "@reg", registry().string());
        text = replaceAll(std::move(text), "@missing", scratch("missing.eq3"));
        // Joining with an empty name gives the folder with a slash at its end, to match the slash
        // that is part of the mark.
        return replaceAll(std::move(text), "@data/", (kData / "").string());
    };
    std::vector<std::string> args;
    for (const std::string& arg : c.args)
        args.push_back(expand(arg));
    // One scratch folder serves all six locales. That works because the commands in the table only
    // read, so a run leaves the next one the same files.
    for (const LocaleCase& locale : kLocales) {
        ProcessOptions options;
        options.env = locale.env;
        // Set after the assignment above, which replaces the whole map and would drop the entry if
        // it came first.
        options.env["VELQUIN_REGISTRY"] = registry().string();
        const ProcessResult r = RunProcess(TARDO_MACRO, args, options);
        EXPECT_EQ(r.exitCode, c.exitCode) << locale.name;
        EXPECT_EQ(r.err, expand(locale.english ? c.englishErr : c.japaneseErr)) << locale.name;
        EXPECT_EQ(r.out, expand(locale.english ? c.englishOut : c.japaneseOut)) << locale.name;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, LocaleRunTest, ::testing::ValuesIn(kLocaleRuns),
                         [](const ::testing::TestParamInfo<LocaleRun>& param) {
                             return std::string(param.param.name);
                         });

TEST_F(TardoMacroTest, HelpFollowsTheLocale)
{
    // The help printed without a locale setting of the test's own is the reference for the
    // Japanese locales below.
    const std::string japanese = run({"--help"}).out;
    ASSERT_TRUE(japanese.starts_with("使い方: tardo-macro COMMAND [OPTION]... [FILE]\n")) << japanese;
    for (const LocaleCase& locale : kLocales) {
        ProcessOptions options;
        options.env = locale.env;
        const ProcessResult r = RunProcess(TARDO_MACRO, {"encode", "--help"}, options);
        EXPECT_EQ(r.exitCode, 0) << locale.name;
        EXPECT_EQ(r.err, "") << locale.name;
        if (!locale.english) {
            // The two command lines differ, `--help` alone and after `encode`, but the text must
            // be the same to the last byte.
            EXPECT_EQ(r.out, japanese) << locale.name;
            continue;
        }
        EXPECT_TRUE(r.out.starts_with("Usage: tardo-macro COMMAND [OPTION]... [FILE]\n")) << r.out;
        // The facts an English reader needs, checked by their key words so that the sentences
        // around them can change.
        for (const char* part : {"recorded where", "--lossy", "16 MiB", "65535 bytes", "65000 units",
                                 "git config diff.tardo-macro.textconv 'tardo-macro decode'", "Exit status: 0"})
            EXPECT_NE(r.out.find(part), std::string::npos) << part;
        // A byte of UTF-8 beyond ASCII has its top bit set. Testing that bit with a mask gives the
        // same answer whether char is signed or not. Any Japanese text left in the English help is
        // caught this way.
        EXPECT_TRUE(std::all_of(r.out.begin(), r.out.end(), [](char ch) { return (ch & 0x80) == 0; }))
            << "English help holds only ASCII: " << r.out;
    }
}

// --- bad input: one table for every command --------------------------------

// In args and messages: @target is an existing *.eq3 file given as output,
// @in a scratch file holding `file`, @fifo a fifo, @dir a folder, @missing a
// name that is not there, @big a file beyond the text limit, @data/ the
// fixture folder.
struct BadInput {
    const char* name;
    std::vector<std::string> args;
    std::string input; // standard input, or the bytes of @in
    int exitCode;
    std::string err; // exact, "tardo-macro: " not included for usage errors
};

void PrintTo(const BadInput& c, std::ostream* os)
{
    *os << c.name;
}

// Expected for input that begins with a marker: the message names the kind of file it found, and
// points to decode. This text is for the EQ3 marker, the next one for the other.
const std::string kNotMacroLines =
    "命令リストのテキストではなく *.eq3 のマクロファイルです（命令リストにするのは tardo-macro decode です）。";
const std::string kNotMacroLinesEqm =
    "命令リストのテキストではなく *.eqm のマクロファイルです（命令リストにするのは tardo-macro decode です）。";
// For input that contains a NUL byte but begins with neither marker, where the kind of file cannot
// be named.
const std::string kNul =
    "NUL バイトを含むため命令リストのテキストではありません（*.eq3 / *.eqm のマクロファイルを読むのは tardo-macro decode です）。";
// Follows the notices of the single losses, as a line of its own with the source in front.
const std::string kNoLossy = "保存すると失われる部分があるため何も書きません（それでも保存するには --lossy）。";
const std::string kNotRegular = "通常のファイルではないため読みません。";

// The word is quoted as it was written, so a keyword in full-width letters comes back in
// full-width letters.
std::string notCommand(const std::string& word)
{
    return "「" + word
        + "」は命令ではありません（行は cmdid, put, input, find, rep, repal, conv のどれかで始まります）。";
}

std::string pastMarkText()
{
    std::string text;
    for (int i = 0; i < 700; ++i)
        text += "input \"" + std::string(98, 'a') + "\"\n";
    return text;
}

// Builds the complete output of a usage error, with the program's name in front and the hint
// behind. The test therefore compares it as it is and adds nothing.
std::string usage(const std::string& message)
{
    return "tardo-macro: " + message + "\n" + kTry;
}

// Where a message has two lines, the second carries its own "tardo-macro: ", as the test adds just
// the first. Byte positions count from 1 within the line: in input "a the quote is byte 7 and the
// a byte 8, so the bad byte after them is byte 9. Literals are split after a \x escape because a
// following a or b would be read as one more hex digit. The too large inputs hold 16 MiB plus one
// byte, the smallest size beyond the limit.
const BadInput kBadInputs[] = {
    // a macro file where macro lines belong
    {"EncodeOfItsOwnTarget", {"encode", "-o", "@target", "@target"}, "", 1, "@target: " + kNotMacroLines},
    {"RecordedSaveOfAnEq3", {"recorded", "save", "@data/storable.eq3"}, "", 1, "@data/storable.eq3: " + kNotMacroLines},
    {"CheckOfAnEq3OnInput", {"check"}, std::string("EQ3\0\x02\x00", 6), 1, "<stdin>: " + kNotMacroLines},
    {"EncodeOfAnEqmInAText",
     {"encode", "-o", "@target", "@in"},
     std::string("QMD\0\x01\x03"
                 "a\0",
                 8),
     1,
     "@in: " + kNotMacroLinesEqm},
    {"ConvertOfANulByte", {"convert", "merge-input", "@in"}, std::string("input \"a\"\0\n", 11), 1, "@in: " + kNul},
    // lines that are no command
    {"CheckOfWordsThatAreNoCommand",
     {"check"},
     "putx \"a\"\nhello\ninput \"ok\"\n",
     1,
     "<stdin>:1: " + notCommand("putx")},
    {"EncodeOfALineOfNoKind",
     {"encode", "-o", "@target"},
     "input \"ok\"\n\nhello world\n",
     1,
     "<stdin>:3: " + notCommand("hello")},
    {"ExportOfALineOfNoKind",
     {"export", "--target=plugin", "-o", "@target"},
     "note\n",
     1,
     "<stdin>:1: " + notCommand("note")},
    {"ConvertOfALineOfNoKind",
     {"convert", "put-to-input", "-o", "@target", "@in"},
     "put \"a\"\n \t\nnote x\n",
     1,
     "@in:3: " + notCommand("note")},
    {"RecordedSaveOfFullWidthKeyword", {"recorded", "save"}, "ｐｕｔ \"a\"\n", 1, "<stdin>:1: " + notCommand("ｐｕｔ")},
    {"CheckOfALaterStart", {"check"}, "put \"a\"\nstart\n", 1, "<stdin>:2: start は最初の行にだけ書けます。"},
    {"CheckOfALoneCr",
     {"check"},
     "put \"a\"\rput \"b\"\n",
     1,
     "<stdin>:1: 行の途中に CR があります（改行は LF か CR LF です）。"},
    {"RecordedSaveOfInvalidUtf8",
     {"recorded", "save"},
     "input \"a\xFF"
     "b\"\n",
     1,
     "<stdin>:1: UTF-8 として正しくないバイトがあります（9 バイト目）。"},
    {"EncodeOfASurrogateInUtf8",
     {"encode", "-o", "@target"},
     "put \"a\"\ninput \"\xED\xA0\x80\"\n",
     1,
     "<stdin>:2: UTF-8 として正しくないバイトがあります（8 バイト目）。"},
    // faults of the lines themselves
    {"EncodeOfAFaultyFind",
     {"encode", "-o", "@target", "@data/faulty.txt"},
     "",
     1,
     "@data/faulty.txt:6: 【find】命令のエラー 検索文字列の入力がされていません。"},
    {"RecordedSaveOfCmdid0",
     {"recorded", "save"},
     "\ncmdid 0\n",
     1,
     "<stdin>:2: 【cmdid】命令のエラー コマンドIDの設定が正しくありません。"},
    {"CheckOfABadHexDigit", {"check", "-"}, "input \"\\xAG00\"\n", 1, "<stdin>:1: 'G' は整数ではありません"},
    {"EncodeOfNothing", {"encode", "-o", "@target"}, "\n  \n", 1, "<stdin>: 保存する命令がありません。"},
    {"RecordedSaveOfStartAlone", {"recorded", "save"}, "start\n", 1, "<stdin>: 保存する命令がありません。"},
    // what the image would lose
    {"EncodeOfATextCutAtZero",
     {"encode", "-o", "@target"},
     "input \"a\\x0000b\"\n",
     1,
     "<stdin>:1: 文字列は \\x0000 までしか保存されないため、\"\\x0000b\" は保存されません。\ntardo-macro: <stdin>: "
         + kNoLossy},
    {"RecordedSaveOfAReplacementCutAtZero",
     {"recorded", "save"},
     "rep \"a\" \"b\\x0000c\" 0 0 0\n",
     1,
     "<stdin>:1: 文字列は \\x0000 までしか保存されないため、\"\\x0000c\" は保存されません。\ntardo-macro: <stdin>: "
         + kNoLossy},
    {"RecordedSaveOfAPutOfTwo",
     {"recorded", "save"},
     "put \"ab\"\n",
     1,
     "<stdin>:1: 【put】には 1 文字しか保存されないため、\"b\" は保存されません。\ntardo-macro: <stdin>: " + kNoLossy},
    {"CheckOfAPutBeyondFFFF",
     {"check"},
     "put \"\xF0\x9F\x98\x80\"\n",
     1,
     "<stdin>:1: 【put】には U+FFFF を超える文字 \"\xF0\x9F\x98\x80\" は保存されません（1 単位目の \"\\xD83D\" だけが保存されます）。"
     "\ntardo-macro: <stdin>: "
         + kNoLossy},
    {"EncodeOfLinesPastTheMark",
     {"encode", "-o", "@target"},
     pastMarkText(),
     1,
     "<stdin>:651: マクロデータの上限（65000 単位）に達したため、この行から後の 50 行は保存されません。\ntardo-macro: <stdin>: "
         + kNoLossy},
    // files that are no regular file, or too large
    {"CheckOfDevZero", {"check", "/dev/zero"}, "", 1, "/dev/zero: " + kNotRegular},
    {"CheckOfAFifo", {"check", "@fifo"}, "", 1, "@fifo: " + kNotRegular},
    {"EncodeOfAFolder", {"encode", "-o", "@target", "@dir"}, "", 1, "@dir: " + kNotRegular},
    {"ExportOfAMissingFile",
     {"export", "--target=orvantic", "@missing"},
     "",
     1,
     "@missing: このファイルは存在しません。"},
    {"CheckOfATooLargeFile", {"check", "@big"}, "", 1, "@big: 16 MiB を超えるため読みません。"},
    {"CheckOfTooLargeInput",
     {"check"},
     std::string(16u * 1024u * 1024u + 1u, '\n'),
     1,
     "<stdin>: 16 MiB を超えるため読みません。"},
    {"EncodeOntoAFifo",
     {"encode", "-o", "@fifo", "@data/example.txt"},
     "",
     1,
     "@fifo: 通常のファイルではないため書き込みません。"},
    // usage errors: one line and where help is
    {"NoCommand", {}, "", 2, usage("コマンドがありません")},
    {"UnknownCommand", {"frobnicate"}, "", 2, usage("不明なコマンドです: frobnicate")},
    {"UnknownLongOption", {"encode", "--bogus", "-o", "@target"}, "", 2, usage("不明なオプションです: --bogus")},
    {"UnknownShortOption", {"encode", "-x", "-o", "@target"}, "", 2, usage("不明なオプションです: -x")},
    {"OutputOptionOfCheck", {"check", "-o", "@target"}, "", 2, usage("不明なオプションです: -o")},
    {"LossyOptionOfExport", {"export", "--lossy", "--target=plugin"}, "", 2, usage("不明なオプションです: --lossy")},
    {"OutputWithoutName", {"encode", "-o"}, "", 2, usage("-o には出力ファイルの指定が必要です")},
    {"TwoFiles", {"decode", "a.eq3", "b.eq3"}, "", 2, usage("引数が多すぎます: b.eq3")},
    // an option given twice is refused, not "the last one wins", whatever the spelling
    {"OutputTwice", {"encode", "-o", "@target", "--output=@target"}, "", 2, usage("-o は一度だけ指定できます")},
    {"OutputTwiceEvenTheSame", {"decode", "-o", "-", "-o", "-"}, "", 2, usage("-o は一度だけ指定できます")},
    {"TargetTwice",
     {"export", "--target=plugin", "--target", "orvantic", "@data/example.eq3"},
     "",
     2,
     usage("--target は一度だけ指定できます")},
    {"ExportWithoutTarget",
     {"export", "@data/example.eq3"},
     "",
     2,
     usage("export には --target=plugin か --target=orvantic の指定が必要です")},
    {"ExportToAnUnknownTarget",
     {"export", "--target", "basic"},
     "",
     2,
     usage("--target は plugin か orvantic です: basic")},
    {"TargetWithoutName", {"export", "--target"}, "", 2, usage("--target には plugin か orvantic の指定が必要です")},
    {"ConvertSideways", {"convert", "sideways"}, "", 2, usage("convert は put-to-input か merge-input です: sideways")},
    {"RecordedAlone", {"recorded"}, "", 2, usage("recorded には show, save, where のどれかの指定が必要です")},
    {"RecordedErase",
     {"recorded", "erase"},
     "",
     2,
     usage("不明なコマンドです: recorded erase（recorded の後は show, save, where）")},
    {"RecordedShowWithAFile", {"recorded", "show", "extra"}, "", 2, usage("引数が多すぎます: extra")},
    {"RecordedSaveWithOutput", {"recorded", "save", "-o", "@target"}, "", 2, usage("不明なオプションです: -o")},
};

class BadInputTest : public ::testing::TestWithParam<BadInput>, public CliFixture { };

TEST_P(BadInputTest, ExitsWithTheMessageAndWritesNothing)
{
    const BadInput& c = GetParam();
    // The recorded macro and an existing output file, to see that neither changes.
    const ProcessResult saved = run({"recorded", "save", data("example.txt")});
    // Without a stored macro, the check at the end that the registry has not changed would compare
    // nothing with nothing.
    ASSERT_EQ(saved.exitCode, 0) << saved.err;
    // Holds a valid macro file, because one row also reads it as its input and must find the
    // marker there.
    writeFile(scratch("target.eq3"), kExampleEq3);
    // Opening a fifo waits for a partner at the other end. A command that opened it before looking
    // at its kind would hang.
    ASSERT_EQ(::mkfifo(scratch("fifo").c_str(), 0600), 0);
    fs::create_directory(scratch("dir"));
    {
        // The inner block closes the stream, so the empty file exists before it is resized.
        std::ofstream big(scratch("big.txt"));
    }
    fs::resize_file(scratch("big.txt"), 16u * 1024u * 1024u + 1u); // sparse: no room taken
    // The bytes of a row go to one place: into the file if an argument is exactly "@in", otherwise
    // to standard input, which is then not left empty by the call below.
    const bool inputIsFile = std::find(c.args.begin(), c.args.end(), "@in") != c.args.end();
    if (inputIsFile)
        writeFile(scratch("in.txt"), c.input);

    const auto expand = [&](std::string text) {
        text = replaceAll(std::move(text), "@target", scratch("target.eq3"));
        text = replaceAll(std::move(text), "@in", scratch("in.txt"));
        text = replaceAll(std::move(text), "@fifo", scratch("fifo"));
        text = replaceAll(std::move(text), "@dir", scratch("dir"));
        text = replaceAll(std::move(text), "@missing", scratch("missing.txt"));
        text = replaceAll(std::move(text), "@big", scratch("big.txt"));
        return replaceAll(std::move(text), "@data/", (kData / "").string());
    };
    std::vector<std::string> args;
    for (const std::string& arg : c.args)
        args.push_back(expand(arg));
    // Taken after the macro was saved, so it includes that macro and a command that rewrites or
    // removes it is noticed.
    const std::string registryBefore = readFile(registry());

    const ProcessResult r = run(args, inputIsFile ? std::string() : c.input);
    EXPECT_EQ(r.exitCode, c.exitCode);
    // Rows with exit code 2 hold the full text from usage(). The others hold the message alone,
    // and get the program's name and the line break here.
    EXPECT_EQ(r.err, c.exitCode == 2 ? expand(c.err) : "tardo-macro: " + expand(c.err) + "\n");
    EXPECT_EQ(r.out, "");
    // From here on it is checked that the refused command changed nothing: the output file, the
    // registry, the fifo and the folder are as they were. An output emptied before the input was
    // examined would show up here.
    EXPECT_EQ(readFile(scratch("target.eq3")), kExampleEq3);
    EXPECT_EQ(readFile(registry()), registryBefore);
    EXPECT_EQ(fs::status(scratch("fifo")).type(), fs::file_type::fifo);
    EXPECT_TRUE(fs::is_empty(scratch("dir")));
}

INSTANTIATE_TEST_SUITE_P(EveryCommand, BadInputTest, ::testing::ValuesIn(kBadInputs),
                         [](const ::testing::TestParamInfo<BadInput>& param) { return std::string(param.param.name); });

// --- lines that would be stored other than written --------------------------

struct MalformedLine {
    const char* name;
    std::string line;   // as written, the text's second line
    std::string stored; // the line decoding gives for what is stored
};

void PrintTo(const MalformedLine& c, std::ostream* os)
{
    *os << c.name;
}

// The pattern behind the rows: a flag counts as set only if it is written exactly 1, so 2, yes, 01
// and -1 all become 0, and a missing flag is 0 as well. A conv mode of 9, 02 or none becomes 3. \x
// takes up to four hex digits: \x41bc is the one character U+41BC, and the short \x41 is filled up
// on the right to U+4100. A backslash before an unknown letter or before the closing quote is kept
// as a backslash.
const MalformedLine kMalformedLines[] = {
    {"ConvModeNine", "conv 0 0 0 0 0 0 9", "conv 0 0 0 0 0 0 3"},
    {"ConvModeMissing", "conv 1 0 0 0 0 0", "conv 1 0 0 0 0 0 3"},
    {"ConvModeWithLeadingZero", "conv 0 0 0 0 0 0 02", "conv 0 0 0 0 0 0 3"},
    {"UnclosedQuote", "input \"abc", "input \"abc\""},
    {"FlagsSwallowedIntoTheText", "find \"abc 1 1 0 0 0 0", "find \"abc 1 1 0 0 0 0\" 0 0 0 0 0 0"},
    {"NoQuotedReplacement", "rep \"a\" 0 0 0", "rep \"a\" \"\" 0 0 0"},
    {"TooFewFlags", "find \"x\" 1", "find \"x\" 1 0 0 0 0 0"},
    {"TooManyFlags", "rep \"a\" \"b\" 1 0 0 1", "rep \"a\" \"b\" 1 0 0"},
    {"FlagTwo", "find \"x\" 2 1 1 1 1 1", "find \"x\" 0 1 1 1 1 1"},
    {"FlagYes", "repal \"a\" \"b\" yes 0 0 0", "repal \"a\" \"b\" 0 0 0 0"},
    {"FlagWithLeadingZero", "conv 01 0 0 0 0 0 2", "conv 0 0 0 0 0 0 2"},
    {"FlagMinusOne", "find \"x\" 1 -1 0 0 0 0", "find \"x\" 1 0 0 0 0 0"},
    {"HexEatsLetters", "input \"\\x41bc\"", "input \"\xE4\x86\xBC\""},
    {"HexTooShort", "put \"\\x41\"", "put \"\xE4\x84\x80\""},
    {"UnknownEscape", "input \"\\q\"", "input \"\\\\q\""},
    {"ExtraText", "input \"a\" \"b\"", "input \"a\""},
    {"ExtraCmdidArgument", "cmdid 4096 extra", "cmdid EEID_FILE_NEW"},
    {"StrayQuote", "input \"a\"b\"", "input \"a\\\"b\""},
    {"EscapedClosingQuote", "input \"a\\\"", "input \"a\\\\\""},
};

class MalformedLineTest : public ::testing::TestWithParam<MalformedLine>, public CliFixture {
protected:
    static std::string text(const MalformedLine& c) { return "put \"a\"\n" + c.line + "\n"; }
    static std::string notice(const MalformedLine& c)
    {
        // Tells the user the line that would be stored, in the spelling that decode would give it.
        return "tardo-macro: <stdin>:2: この行は書かれたとおりには保存されず、" + c.stored + " として保存されます。\n";
    }
};

// Refused with a message naming the line stored, nothing written; with
// --lossy stored as the window stores it, which is what the named line
// stores.
TEST_P(MalformedLineTest, IsRefusedUnlessLossy)
{
    const MalformedLine& c = GetParam();
    const std::string refused = notice(c) + "tardo-macro: <stdin>: " + kNoLossy + "\n";
    // One command that writes a file, one that writes nothing and one that writes the registry.
    // All three must judge a line alike.
    const std::vector<std::vector<std::string>> commands = {
        {"encode", "-o", scratch("out.eq3")}, {"check"}, {"recorded", "save"}};
    for (const std::vector<std::string>& command : commands) {
        const ProcessResult r = run(command, text(c));
        EXPECT_EQ(r.exitCode, 1) << command[0];
        EXPECT_EQ(r.err, refused) << command[0];
        // Checked after each command. Neither file existed before, so either one appearing means
        // that something was written in spite of the refusal.
        EXPECT_FALSE(fs::exists(scratch("out.eq3")));
        EXPECT_FALSE(fs::exists(registry()));
    }

    // Encodes the line that the notice names, without --lossy. It has to be accepted, which shows
    // that the advice in the notice leads to a line the program takes as written.
    const ProcessResult named = run({"encode", "-o", scratch("named.eq3")}, "put \"a\"\n" + c.stored + "\n");
    ASSERT_EQ(named.exitCode, 0) << named.err;
    // Taken by value, since the option is inserted into the copy.
    for (std::vector<std::string> command : commands) {
        // The option goes behind the command's words, which are two for `recorded save` and one
        // otherwise: this gives recorded save --lossy and encode --lossy -o.
        command.insert(command.begin() + (command[0] == "recorded" ? 2 : 1), "--lossy");
        const ProcessResult r = run(command, text(c));
        EXPECT_EQ(r.exitCode, 0) << command[0];
        // The same notice as before, but without the line saying that nothing is written.
        EXPECT_EQ(r.err, notice(c)) << command[0];
    }
    // The faulty line and the line named in its notice must produce the same image, byte for byte.
    EXPECT_EQ(readFile(scratch("out.eq3")), readFile(scratch("named.eq3")));
    // Reads what the last of the three commands stored in the registry, so that path is checked
    // against the named line too.
    EXPECT_EQ(run({"recorded", "show"}).out, "start\nput \"a\"\n" + c.stored + "\n");
}

INSTANTIATE_TEST_SUITE_P(Kinds, MalformedLineTest, ::testing::ValuesIn(kMalformedLines),
                         [](const ::testing::TestParamInfo<MalformedLine>& param) {
                             return std::string(param.param.name);
                         });

// What decode writes is never refused: every image of the fuzz corpus and
// the fixture with every kind of record.
TEST_F(TardoMacroTest, DecodedTextAlwaysPassesCheck)
{
    std::vector<fs::path> files = {kData / "storable.eq3", kData / "example.eq3"};
    // The corpus files hold images without the marker. Each is copied to the scratch folder with
    // the four marker bytes in front, which makes it a file that decode accepts; the corpus itself
    // is left alone.
    for (const auto& entry : fs::directory_iterator(fs::path(VELQUIN_FUZZ_CORPUS) / "decode-image")) {
        const fs::path file = m_folder.path() / (entry.path().filename().string() + ".eq3");
        writeFile(file, std::string("EQ3\0", 4) + readFile(entry.path()));
        files.push_back(file);
    }
    for (const fs::path& file : files) {
        const ProcessResult decoded = run({"decode", file.string()});
        // Ends the test at the first image that does not decode, as there would be no list to
        // check.
        ASSERT_EQ(decoded.exitCode, 0) << file << decoded.err;
        // Runs without --lossy, so a list that would lose something when stored again gives exit
        // code 1 here.
        const ProcessResult checked = run({"check"}, decoded.out);
        EXPECT_EQ(checked.exitCode, 0) << file << checked.err;
        // A notice alone would also be a fault, even with exit code 0: the decoded list has to be
        // stored exactly as it is written.
        EXPECT_EQ(checked.err, "") << file;
    }
}

// A file too large to open again is refused like a loss, and written only
// with --lossy.
TEST_F(TardoMacroTest, OutputTooLargeToOpenIsRefusedUnlessLossy)
{
    std::string text;
    // At 100 units a line and one more for the image, 400 lines stay well below 65,000 units. Two
    // bytes a unit and four of marker are still more than the 65,535 bytes a file may have to be
    // opened, so this limit is met without the other.
    for (int i = 0; i < 400; ++i) // 40,001 units: under the mark, 80,006 bytes
        text += "input \"" + std::string(98, 'a') + "\"\n";
    const std::string note = "tardo-macro: <stdin>: 注意: 出力は 80006 バイトで 65535 バイトを超えるため、"
                             "このファイルは開くことも挿入することもできません。\n";
    ProcessResult r = run({"encode", "-o", scratch("big.eq3")}, text);
    EXPECT_EQ(r.exitCode, 1);
    // The note about the size comes in both runs; the refusal after it comes only without --lossy.
    EXPECT_EQ(
        r.err,
        note + "tardo-macro: <stdin>: このファイルは開き直せないため何も書きません（それでも書くには --lossy）。\n");
    EXPECT_FALSE(fs::exists(scratch("big.eq3")));
    r = run({"encode", "--lossy", "-o", scratch("big.eq3")}, text);
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.err, note);
    // The whole image is written, with no line left out: 4 + 2 × 40,001 bytes.
    EXPECT_EQ(fs::file_size(scratch("big.eq3")), 80006u);
}

} // namespace
} // namespace velquin
