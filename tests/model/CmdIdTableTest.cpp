/*
 * Pins down the table of command numbers and the functions that read, name and describe them. The
 * first tests walk the table itself for its runs of numbers, unique texts and agreement between
 * the two languages, and the ranges that cover numbers without a name of their own. The later ones
 * follow a typed text: ReadInteger and TextToCmdId turn it into a number, DescribeCmdId judges and
 * describes it, and UsableCmdId yields a number only when it can be used. Zero is the shared
 * answer for a text that gives no number. Descriptions asked for without a language follow the
 * program-wide display language, which these tests expect to be Japanese at the start.
 */
#include "model/CmdIdTable.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace velquin {
namespace {

// Sets the language the program shows for one test, and puts Japanese back.
class ShownLanguage {
public:
    explicit ShownLanguage(Language language) { SetDisplayLanguage(language); }
    // Runs also when a failed ASSERT leaves the test early. The former language is not remembered,
    // so an object nested inside another would leave Japanese set for the rest of the outer scope.
    ~ShownLanguage() { SetDisplayLanguage(Language::Japanese); }
    // A copy would put Japanese back at the end of its own life, while the first object still
    // counts on its language.
    ShownLanguage(const ShownLanguage&) = delete;
    ShownLanguage& operator=(const ShownLanguage&) = delete;
};

// Plain ASCII text: printable, no control characters, no blank at either end.
bool isPlainAscii(std::string_view text)
{
    for (const char c : text) {
        // Bytes of a multi-byte UTF-8 character fail whether char is signed or not: they are
        // negative and so below 0x20, or at least 0x80 and so above 0x7E.
        if (c < 0x20 || c > 0x7E)
            return false;
    }
    // The test for an empty text must come first, since front() and back() need at least one
    // character.
    return !text.empty() && text.front() != ' ' && text.back() != ' ';
}

TEST(CmdIdEntries, FourRunsOfUniqueEntries)
{
    const auto entries = CmdIdEntries();
    ASSERT_EQ(entries.size(), 191u);

    // Runs of consecutive numbers, as first/last/count.
    struct Run {
        std::int32_t first;
        std::int32_t last;
    };
    std::vector<Run> runs;
    for (const CmdIdEntry& e : entries) {
        // A number one above the last extends the run, and anything else opens a new one. A
        // repeated number or one out of order would therefore raise the count above four. The
        // expected runs hold 129, 32, 15 and 15 numbers, 191 together.
        if (!runs.empty() && runs.back().last + 1 == e.number)
            runs.back().last = e.number;
        else
            runs.push_back({e.number, e.number});
    }
    // ASSERT, because the lines below index four runs.
    ASSERT_EQ(runs.size(), 4u);
    EXPECT_EQ(runs[0].first, 4096);
    EXPECT_EQ(runs[0].last, 4224);
    EXPECT_EQ(runs[1].first, 4238);
    EXPECT_EQ(runs[1].last, 4269);
    EXPECT_EQ(runs[2].first, 8704);
    EXPECT_EQ(runs[2].last, 8718);
    EXPECT_EQ(runs[3].first, 8960);
    EXPECT_EQ(runs[3].last, 8974);

    // A set drops repeats, so its size equals the number of entries only when no two share the
    // text.
    std::set<std::string_view> names;
    std::set<std::string_view> japanese;
    std::set<std::string_view> english;
    for (const CmdIdEntry& e : entries) {
        names.insert(e.name);
        japanese.insert(e.japanese);
        english.insert(e.english);
        EXPECT_TRUE(e.name.starts_with("EEID_")) << e.name;
        EXPECT_LE(e.name.size(), 34u) << e.name;
        EXPECT_EQ(e.name.find_first_of("abcdefghijklmnopqrstuvwxyz"), std::string_view::npos);
        EXPECT_FALSE(e.japanese.empty()) << e.number;
        // Compares addresses: the lookup must return the very entry that CmdIdEntries exposes, not
        // an equal copy.
        EXPECT_EQ(FindCmdIdEntry(e.number), &e);
    }
    EXPECT_EQ(names.size(), 191u);
    EXPECT_EQ(japanese.size(), 191u);
    EXPECT_EQ(english.size(), 191u);
}

// The Japanese descriptions are the host's own texts: every number, name and
// description, byte for byte, as one FNV-1a digest of "number name text\n".
TEST(CmdIdEntries, JapaneseTableUnchanged)
{
    // Number, name and text are joined in table order, so a changed order alters the digest as
    // well.
    std::string all;
    for (const CmdIdEntry& e : CmdIdEntries()) {
        all += std::to_string(e.number) + ' ';
        all += e.name;
        all += ' ';
        all += e.japanese;
        all += '\n';
    }
    // FNV-1a takes each byte in by XOR before it multiplies, and the unsigned 64-bit product wraps
    // by design. The cast to unsigned char keeps a byte from 0x80 up from being sign-extended into
    // the high bits.
    std::uint64_t digest = 0xcbf29ce484222325u;
    for (const char c : all)
        digest = (digest ^ static_cast<unsigned char>(c)) * 0x100000001b3u;
    // Any edit to a number, a name or a Japanese text needs a new digest, and a new size too if
    // the length changes. The English texts are not part of it.
    EXPECT_EQ(all.size(), 9412u);
    EXPECT_EQ(digest, 0x3b776b8af0755516u);
}

// Every entry and every range reads in plain English: no Japanese character
// (nothing but printable ASCII), no text left empty, none repeated, and the
// English one differs from the Japanese one.
TEST(CmdIdEntries, EveryEntryHasAnEnglishDescription)
{
    for (const CmdIdEntry& e : CmdIdEntries()) {
        EXPECT_TRUE(isPlainAscii(e.english)) << e.name << ": \"" << e.english << '"';
        EXPECT_NE(e.english, e.japanese) << e.name;
        // An English text has to describe the command, not repeat an identifier.
        EXPECT_EQ(e.english.find("EEID_"), std::string_view::npos) << e.name;
        EXPECT_EQ(e.description(Language::English), e.english) << e.name;
        EXPECT_EQ(e.description(Language::Japanese), e.japanese) << e.name;
    }
    std::set<std::string_view> prefixes;
    for (const CmdIdRange& r : CmdIdRanges()) {
        // A range holds only the start of its description; the position and the suffix follow the
        // bracket, as in "Recent File [" + "1" + "/16]".
        EXPECT_TRUE(r.english.ends_with(" [")) << r.first << ": \"" << r.english << '"';
        // The " [" is cut off so that the check sees where the words themselves end and refuses a
        // second blank before the bracket.
        EXPECT_TRUE(isPlainAscii(r.english.substr(0, r.english.size() - 2))) << r.first;
        prefixes.insert(r.english);
    }
    EXPECT_EQ(prefixes.size(), CmdIdRanges().size());
}

TEST(CmdIdEntries, DescriptionFollowsTheShownLanguage)
{
    // The pointer is taken once and used under both languages, which shows that description()
    // looks up the language at each call.
    const CmdIdEntry* entry = FindCmdIdEntry(4100);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->description(), "名前を付けて保存");
    {
        // The inner block bounds the life of this object, so Japanese is back for the two checks
        // after it.
        ShownLanguage english(Language::English);
        EXPECT_EQ(entry->description(), "Save As");
        EXPECT_EQ(DescribeCmdId("EEID_FILE_SAVE_AS").description, "Save As");
        // 4609 has no entry and is described by its range, and 4230 is in neither, so even the
        // text for an invalid value must follow the language.
        EXPECT_EQ(DescribeCmdId("4609").description, "Recent File [1/16]");
        EXPECT_EQ(DescribeCmdId("4230").description, "The value is not valid");
    }
    EXPECT_EQ(entry->description(), "名前を付けて保存");
    EXPECT_EQ(DescribeCmdId("EEID_FILE_SAVE_AS").description, "名前を付けて保存");
}

TEST(CmdIdEntries, SpotChecks)
{
    // A row with an empty name checks only that the number has an entry, as for 4224 and 4238,
    // which sit at the edges of their runs.
    struct Case {
        std::int32_t number;
        std::string_view name;
        std::string_view japanese;
        std::string_view english;
    } cases[] = {
        {4096, "EEID_FILE_NEW", "新規作成", "New"},
        {4097, "EEID_FILE_OPEN", "開く", "Open"},
        {4098, "EEID_FILE_CLOSE_OPEN", "閉じて開く", "Close and Open"},
        {4099, "EEID_FILE_SAVE", "上書き保存", "Save"},
        {4100, "EEID_FILE_SAVE_AS", "名前を付けて保存", "Save As"},
        {4116, "EEID_FILE_SAVE_EXIT", "保存して終了 （RELEASE命令と併用することで利用可）",
         "Save and Exit (usable together with the RELEASE command)"},
        {4118, "EEID_SAVE_EXIT_ALL", "すべて保存して終了 （RELEASE命令と併用することで完全な形で利用可）",
         "Save All and Exit (fully usable together with the RELEASE command)"},
        {4217, "EEID_QUICK_MACRO_RUN", "クイック マクロの実行 (使用できません)", "Run Quick Macro (not available)"},
        {4224, "", "", ""},
        {4238, "", "", ""},
        {4269, "EEID_PREV_LOGICAL_LINE", "前の論理行", "Previous Logical Line"},
        {8704, "EEID_CHARSET_DEFAULT", "標準のフォントで表示", "Display in Default Font"},
        {8718, "EEID_CHARSET_WESTERN_EUROPE", "西ヨーロッパ言語フォントで表示", "Display in Western European Font"},
        {8960, "EEID_PROPERTY_MARGIN", "現在の設定のプロパティの基本", "Current Configuration Properties: General"},
        {8974, "EEID_PROPERTY_KEYBOARD", "現在の設定のプロパティのキーボード",
         "Current Configuration Properties: Keyboard"},
    };
    for (const auto& c : cases) {
        const CmdIdEntry* entry = FindCmdIdEntry(c.number);
        ASSERT_NE(entry, nullptr) << c.number;
        if (!c.name.empty()) {
            EXPECT_EQ(entry->name, c.name);
            EXPECT_EQ(entry->japanese, c.japanese);
            EXPECT_EQ(entry->english, c.english);
        }
    }
    // Every note on the RELEASE command reads the same in English.
    for (const CmdIdEntry& e : CmdIdEntries()) {
        const bool note = e.japanese.find("RELEASE命令と併用することで") != std::string_view::npos;
        // Chooses between the two English endings: the note of 4118 contains these words and needs
        // "fully usable", the one of 4116 does not.
        const bool fully = e.japanese.find("完全な形で") != std::string_view::npos;
        // Comparing the two booleans checks both directions: an entry with the Japanese note must
        // have the English ending, and one without it must not.
        EXPECT_EQ(e.english.ends_with(fully ? " (fully usable together with the RELEASE command)"
                                            : " (usable together with the RELEASE command)"),
                  note)
            << e.name;
    }
    // These are the numbers just outside each run, some from the gap between the first two, zero,
    // and a negative one whose sign must not be dropped.
    for (const std::int32_t missing : {0, 4095, 4225, 4230, 4237, 4270, 8703, 8719, 8959, 8975, -4096})
        EXPECT_EQ(FindCmdIdEntry(missing), nullptr) << missing;
}

TEST(CmdIdRanges, EightRanges)
{
    const auto ranges = CmdIdRanges();
    ASSERT_EQ(ranges.size(), 8u);
    EXPECT_EQ(ranges[0].first, 4609);
    EXPECT_EQ(ranges[6].first, 6656);
    EXPECT_EQ(ranges[6].last, 6681);
    // The suffix need not match the length of the range: 6656 to 6681 are 26 numbers, yet the last
    // one reads [26/256].
    EXPECT_EQ(ranges[6].suffix, "/256]");
}

TEST(ReadInteger, TheReadingRule)
{
    // Blanks and tabs are skipped in front but not accepted behind. Decimal digits may have a
    // sign, while hexadecimal ones follow $, x or 0x and take none. Anything else reads as 0, so
    // the result alone does not tell "0" from a text that is no number.
    struct Case {
        std::string text;
        // Hexadecimal digits fill all 32 bits and are then taken as signed, so $FFFFFFFF gives -1,
        // while a decimal number has to fit the signed range and 2147483648 gives 0. The value
        // counts and not the number of digits: $000000001 gives 1, but $100000000 needs a 33rd bit
        // and gives 0.
        std::int32_t value;
    } cases[] = {
        {"4096", 4096},
        {"+4096", 4096},
        {"-4096", -4096},
        {" 4096", 4096},
        {" \t 4096", 4096},
        {"004096", 4096},
        {"$1000", 4096},
        {"x1000", 4096},
        {"X1000", 4096},
        {"0x1000", 4096},
        {"0X1000", 4096},
        {"0xabCD", 0xABCD},
        {" $10", 16},
        {"$FFFFFFFF", -1},
        {"$80000000", INT32_MIN},
        {"$000000001", 1},
        {"$100000000", 0},
        {"2147483647", INT32_MAX},
        {"-2147483648", INT32_MIN},
        {"2147483648", 0},
        {"-2147483649", 0},
        {"99999999999999999999", 0},
        {"4096 ", 0},
        {"40 96", 0},
        {"4096a", 0},
        {"", 0},
        {" ", 0},
        {"+", 0},
        {"-", 0},
        {"$", 0},
        {"0x", 0},
        {"-$10", 0},
        {"+0x10", 0},
        {"$1G", 0},
        {"0", 0},
        {"1e3", 0},
        {"\xEF\xBC\x91", 0}, // full-width 1
        {"EEID_FILE_NEW", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReadInteger(c.text), c.value) << '"' << c.text << '"';
}

TEST(CmdIdToText, NameOrDecimal)
{
    EXPECT_EQ(CmdIdToText(4096), "EEID_FILE_NEW");
    EXPECT_EQ(CmdIdToText(4230), "4230");
    // Only an entry supplies a name, so a number that lies in a range is still written in decimal.
    EXPECT_EQ(CmdIdToText(4609), "4609");
    EXPECT_EQ(CmdIdToText(65535), "65535");
    EXPECT_EQ(CmdIdToText(0), "0");
    EXPECT_EQ(CmdIdToText(-5), "-5");
}

TEST(TextToCmdId, NumbersAndNames)
{
    // A name must match whole, without blanks or quotation marks around it. A number is passed on
    // whether or not a command has it, so 4230 and 65535 come back unchanged; validity is judged
    // by DescribeCmdId and UsableCmdId.
    struct Case {
        std::string text;
        std::int32_t number;
    } cases[] = {
        {"EEID_FILE_NEW", 4096},
        {"eeid_file_new", 4096},
        {"Eeid_File_Open", 4097},
        {"4096", 4096},
        {"$1000", 4096},
        {"0x1000", 4096},
        {"-4096", -4096},
        {"4230", 4230},
        {"65535", 65535},
        {" EEID_FILE_NEW", 0},
        {"EEID_FILE_NEW ", 0},
        {"\"EEID_FILE_NEW\"", 0},
        {"EEID_NOTHING", 0},
        {"", 0},
        {"0", 0},
        {"4096 ", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TextToCmdId(c.text), c.number) << '"' << c.text << '"';
}

// Every name of the table reads as its number in any case of its letters;
// the name with a letter more or less, or with a character that is no
// ASCII letter, reads as none.
TEST(TextToCmdId, EveryNameInAnyCase)
{
    for (const CmdIdEntry& e : CmdIdEntries()) {
        const std::string name(e.name);
        std::string small = name;
        std::string mixed = name;
        for (std::size_t i = 0; i < name.size(); ++i) {
            if (name[i] >= 'A' && name[i] <= 'Z') {
                small[i] = static_cast<char>(name[i] - 'A' + 'a');
                // Letters at even positions become small and the others stay, so EEID_FILE_NEW
                // turns into eEiD_FiLe_nEw.
                if (i % 2 == 0)
                    mixed[i] = small[i];
            }
        }
        EXPECT_EQ(TextToCmdId(name), e.number) << name;
        EXPECT_EQ(TextToCmdId(small), e.number) << small;
        EXPECT_EQ(TextToCmdId(mixed), e.number) << mixed;
        EXPECT_EQ(TextToCmdId(name + "X"), 0) << name;
        // This check and the one above hold only while no name in the table equals another one
        // shortened by its last letter or lengthened by X.
        EXPECT_EQ(TextToCmdId(name.substr(0, name.size() - 1)), 0) << name;
        // Names have at most 34 characters, so 64 more make the text longer than every one of
        // them.
        EXPECT_EQ(TextToCmdId(name + std::string(64, 'X')), 0) << name;
        // The last letter gives way to é, which is two bytes in UTF-8 and matches no ASCII letter
        // in either case.
        EXPECT_EQ(TextToCmdId(name.substr(0, name.size() - 1) + "\xC3\xA9"), 0) << name;
    }
}

TEST(DescribeCmdId, VerdictAndDescription)
{
    // The empty text is valid and means that nothing is set, while "0" and a single blank are not
    // valid. Inside a range the position is the number less the first one plus 1: 4624 - 4609 + 1
    // gives [16/16]. The rows 4608, 4625, 6682 and 7936 lie just outside a range.
    struct Case {
        std::string text;
        bool valid;
        std::string japanese;
        std::string english;
    } cases[] = {
        {"eeid_file_new", true, "新規作成", "New"},
        {"4096", true, "新規作成", "New"},
        {" 4096", true, "新規作成", "New"},
        {"$1000", true, "新規作成", "New"},
        {"EEID_QUICK_MACRO_RUN", true, "クイック マクロの実行 (使用できません)", "Run Quick Macro (not available)"},
        {"", true, "値が設定されていません", "No value is set"},
        {" ", false, "値が不正です", "The value is not valid"},
        {"0", false, "値が不正です", "The value is not valid"},
        {"-4096", false, "値が不正です", "The value is not valid"},
        {"4096 ", false, "値が不正です", "The value is not valid"},
        {" EEID_FILE_NEW", false, "値が不正です", "The value is not valid"},
        {"4230", false, "値が不正です", "The value is not valid"},
        {"4609", true, "最近使ったファイル [1/16]", "Recent File [1/16]"},
        {"4624", true, "最近使ったファイル [16/16]", "Recent File [16/16]"},
        {"4608", false, "値が不正です", "The value is not valid"},
        {"4625", false, "値が不正です", "The value is not valid"},
        {"4864", true, "最近挿入したファイル [1/16]", "Recently Inserted File [1/16]"},
        {"5007", true, "最近使ったフォルダ [16/16]", "Recent Folder [16/16]"},
        {"5120", true, "設定の選択 [1/256]", "Select Configuration [1/256]"},
        {"5631", true, "開いているファイル [256/256]", "Open File [256/256]"},
        {"5632", true, "プラグイン [1/256]", "Plug-in [1/256]"},
        {"6681", true, "定義されたコード ページで読み直し [26/256]", "Reload with Defined Code Page [26/256]"},
        {"6682", false, "値が不正です", "The value is not valid"},
        {"7680", true, "定義されたコード ページで保存 [1/256]", "Save with Defined Code Page [1/256]"},
        {"7935", true, "定義されたコード ページで保存 [256/256]", "Save with Defined Code Page [256/256]"},
        {"7936", false, "値が不正です", "The value is not valid"},
        {"0x1201", true, "最近使ったファイル [1/16]", "Recent File [1/16]"},
    };
    for (const auto& c : cases) {
        // Japanese unless the program was told otherwise.
        const CmdIdDescription d = DescribeCmdId(c.text);
        // The verdict is checked again for English below, because it must not depend on the
        // language.
        EXPECT_EQ(d.valid, c.valid) << '"' << c.text << '"';
        EXPECT_EQ(d.description, c.japanese) << '"' << c.text << '"';
        const CmdIdDescription e = DescribeCmdId(c.text, Language::English);
        EXPECT_EQ(e.valid, c.valid) << '"' << c.text << '"';
        EXPECT_EQ(e.description, c.english) << '"' << c.text << '"';
        EXPECT_EQ(DescribeCmdId(c.text, Language::Japanese).description, c.japanese) << '"' << c.text << '"';
    }
}

TEST(UsableCmdId, NonZeroAndValid)
{
    // Stricter than DescribeCmdId at one point: an empty text is valid there but names no command,
    // so it gives 0 here. Numbers from a range, such as 4609, are usable like those with an entry.
    EXPECT_EQ(UsableCmdId("EEID_FILE_NEW"), 4096);
    EXPECT_EQ(UsableCmdId("eeid_file_save"), 4099);
    EXPECT_EQ(UsableCmdId("4217"), 4217);
    EXPECT_EQ(UsableCmdId("4609"), 4609);
    EXPECT_EQ(UsableCmdId(""), 0);
    EXPECT_EQ(UsableCmdId("0"), 0);
    EXPECT_EQ(UsableCmdId("-4096"), 0);
    EXPECT_EQ(UsableCmdId("4230"), 0);
    EXPECT_EQ(UsableCmdId("EEID_NOTHING"), 0);
}

} // namespace
} // namespace velquin
