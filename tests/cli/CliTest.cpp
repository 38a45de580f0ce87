// tardo-macro run as a user runs it, on small fixture files.

#include "ProcessRun.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace velquin {
namespace {

using test::ProcessOptions;
using test::ProcessResult;
using test::RunProcess;

const std::filesystem::path kData = VELQUIN_TEST_DATA;

std::string readFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class TardoMacroTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        m_folder = std::filesystem::temp_directory_path() / (std::string("velquin-cli-") + info->name());
        std::filesystem::remove_all(m_folder);
        std::filesystem::create_directories(m_folder);
    }
    void TearDown() override { std::filesystem::remove_all(m_folder); }

    ProcessResult run(const std::vector<std::string>& args, const std::string& input = {})
    {
        ProcessOptions options;
        options.input = input;
        options.env["VELQUIN_REGISTRY"] = (m_folder / "user.reg").string();
        return RunProcess(TARDO_MACRO, args, options);
    }

    std::string data(const char* name) const { return (kData / name).string(); }
    std::string scratch(const char* name) const { return (m_folder / name).string(); }

    std::filesystem::path m_folder;
};

const std::string kExampleEq3("EQ3\0\x02\x00\x01\x00\x00\x10\x02\x00\x61\x00", 14);
const std::string kExampleList = "start\ncmdid EEID_FILE_NEW\nput \"a\"\n";

TEST_F(TardoMacroTest, DecodePrintsTheCommandListOfAFile)
{
    ProcessResult r = run({"decode", data("example.eq3")});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, kExampleList);
    EXPECT_EQ(r.err, "");

    r = run({"decode", data("old.eqm")});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "start\ncmdid EEID_SHIFT_END\nput \"A\"\nfind \"ab\" 1 0 1 0 0 0\n"
                     "conv 1 1 0 0 0 0 3\ninput \"ソ\"\n");
}

TEST_F(TardoMacroTest, DecodeRefusesAsTheWindowDoes)
{
    struct Case {
        std::string file;
        std::string message;
    };
    const std::vector<Case> cases = {
        {scratch("missing.eq3"), "このファイルは存在しません。\n"},
        {data("wrong-marker.eq3"), "このファイルは開けません。\n"},
        {data("example.txt"), "このファイルは開けません。\n"},
    };
    for (const Case& c : cases) {
        const ProcessResult r = run({"decode", c.file});
        EXPECT_EQ(r.exitCode, 1) << c.file;
        EXPECT_EQ(r.err, c.message) << c.file;
        EXPECT_EQ(r.out, "") << c.file;
    }
}

TEST_F(TardoMacroTest, EncodeWritesTheFileAndDecodeGivesTheLinesBack)
{
    // CR LF text, to a file through -o
    ProcessResult r = run({"encode", "-o", scratch("out.eq3"), data("example.txt")});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(readFile(scratch("out.eq3")), kExampleEq3);

    // standard input, with start as its first line, to standard output
    r = run({"encode"}, kExampleList);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, kExampleEq3);

    r = run({"decode", scratch("out.eq3")});
    EXPECT_EQ(r.out, kExampleList);
}

TEST_F(TardoMacroTest, DecodeThenEncodeGivesBackTheSameBytes)
{
    // Every kind of record, texts beyond the BMP, lone surrogates, a put of 0.
    const ProcessResult decoded = run({"decode", data("storable.eq3")});
    ASSERT_EQ(decoded.exitCode, 0) << decoded.err;
    const ProcessResult encoded = run({"encode", "-"}, decoded.out);
    ASSERT_EQ(encoded.exitCode, 0) << encoded.err;
    EXPECT_EQ(encoded.out, readFile(data("storable.eq3")));
}

TEST_F(TardoMacroTest, AnOutputFileThatCannotBeCreatedIsReported)
{
    const std::string target = scratch("no-such-folder/out.eq3");
    const ProcessResult r = run({"encode", "-o", target, data("example.txt")});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.starts_with("tardo-macro: ファイル " + target + " を作成できません")) << r.err;
}

TEST_F(TardoMacroTest, EncodeTakesUntidyTextAsItStands)
{
    // A byte order mark, an invalid UTF-8 byte, a closing quote missing, a
    // blank line and a line of no kind.
    const ProcessResult r = run({"encode"}, "\xEF\xBB\xBF" "CMDID  eeid_file_new\r\ninput \"a\xFF" "b\n\nnote\ninput \"abc");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, std::string("EQ3\0\x02\x00\x01\x00\x00\x10"
                                 "\x03\x00\x61\x00\xFD\xFF\x62\x00\x00\x00"
                                 "\x03\x00\x61\x00\x62\x00\x63\x00\x00\x00",
                                 30));
    EXPECT_EQ(r.err, "");
}

TEST_F(TardoMacroTest, FirstFaultIsReportedWithItsInputLineAndNothingIsWritten)
{
    ProcessResult r = run({"encode", "-o", scratch("out.eq3"), data("faulty.txt")});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, data("faulty.txt") + ":6: 【find】命令のエラー 検索文字列の入力がされていません。\n");
    EXPECT_FALSE(std::filesystem::exists(scratch("out.eq3")));

    r = run({"check"}, "put \"a\"\ncmdid 4217\n");
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, "<stdin>:2: 【cmdid】命令のエラー コマンドIDの設定が正しくありません。\n");

    r = run({"check", "-"}, "input \"\\xAG00\"\n");
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, "<stdin>:1: 'G' は整数ではありません\n");

    r = run({"check", data("example.txt")});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out + r.err, "");
}

TEST_F(TardoMacroTest, LinesPastTheMarkAreNamedOnStandardError)
{
    std::string text;
    for (int i = 0; i < 700; ++i)
        text += "input \"" + std::string(98, 'a') + "\"\n";
    const ProcessResult r = run({"encode", "-o", scratch("big.eq3")}, text);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err, "<stdin>:651: マクロデータの上限（65000 単位）に達したため、この行から後の 50 行は保存されません。\n"
                     "<stdin>: 注意: 出力は 130006 バイトで 65535 バイトを超えるため、このファイルは開くことも挿入することもできません。\n");
    EXPECT_EQ(std::filesystem::file_size(scratch("big.eq3")), 4u + 2u * 65001u);
}

TEST_F(TardoMacroTest, BinaryOutputToATerminalIsRefused)
{
    ProcessOptions options;
    options.input = kExampleList;
    options.outToTerminal = true;
    const ProcessResult r = RunProcess(TARDO_MACRO, {"encode"}, options);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("-o OUT"), std::string::npos) << r.err;
}

TEST_F(TardoMacroTest, ExportWritesTheClipboardText)
{
    ProcessResult r = run({"export", "--target", "plugin", data("example.eq3")});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "Editor_ExecCommand(hwnd,EEID_FILE_NEW);\r\nEditor_InsertStringW(hwnd,L\"a\");\r\n");

    r = run({"export", "--target=orvantic"}, "put \"\\r\"\nfind \"abc\" 1 0 0 0 0 0\n");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "EReturn\r\nEFindW Null \"abc\" 1\r\n");
}

TEST_F(TardoMacroTest, ConvertRewritesAndPrintsTheList)
{
    ProcessResult r = run({"convert", "put-to-input", data("puts.txt")});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "start\ninput \"ab\"\nput \"\\r\"\ninput \"x\"\ninput \"y\"\n");

    r = run({"convert", "merge-input", data("puts.txt")});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "start\nput \"a\"\nput \"b\"\nput \"\\r\"\ninput \"xy\"\n");
}

TEST_F(TardoMacroTest, RecordedMacroSaveAndShow)
{
    ProcessResult r = run({"recorded", "show"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, "クイックマクロが記録されていません。\n");
    EXPECT_FALSE(std::filesystem::exists(scratch("user.reg"))) << "reading never writes";

    r = run({"recorded", "save"}, "cmdid 0\n");
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, "<stdin>:1: 【cmdid】命令のエラー コマンドIDの設定が正しくありません。\n");

    r = run({"recorded", "save", data("example.txt")});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(readFile(scratch("user.reg")).find("\"QuickMacro\"=hex:02,00,01,00,00,10,02,00,61,00"),
              std::string::npos);

    r = run({"recorded", "show"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, kExampleList);
}

TEST_F(TardoMacroTest, RecordedWhereNamesTheFileAndWhy)
{
    const ProcessResult r = run({"recorded", "where"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, scratch("user.reg") + "\n理由: 環境変数 VELQUIN_REGISTRY が指すファイル\n");
}

TEST_F(TardoMacroTest, UsageErrorsExit2WithTheUsage)
{
    const std::vector<std::vector<std::string>> calls = {
        {},
        {"frobnicate"},
        {"decode"},
        {"decode", "a.eq3", "b.eq3"},
        {"encode", "-o"},
        {"encode", "--bogus"},
        {"export", data("example.eq3")},
        {"export", "--target", "basic"},
        {"convert", "sideways"},
        {"recorded"},
        {"recorded", "show", "extra"},
        {"recorded", "where", "extra"},
    };
    for (const auto& args : calls) {
        const ProcessResult r = run(args);
        EXPECT_EQ(r.exitCode, 2) << ::testing::PrintToString(args);
        EXPECT_NE(r.err.find("使い方: tardo-macro"), std::string::npos) << ::testing::PrintToString(args);
        EXPECT_EQ(r.out, "");
    }
}

TEST_F(TardoMacroTest, HelpAndVersion)
{
    ProcessResult r = run({"--version"});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out, "tardo-macro 1.03\n");

    r = run({"--help"});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_TRUE(r.out.starts_with("使い方: tardo-macro")) << r.out;
    EXPECT_EQ(r.err, "");
}

} // namespace
} // namespace velquin
