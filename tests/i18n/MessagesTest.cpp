/*
 * Checks the message catalogue and the functions that turn its entries into finished text. One
 * parameterized suite takes each message in both languages and compares the two texts by the
 * placeholders and Japanese characters they hold. A table then tests the filling of placeholders
 * on its own, and the last tests go through SayIn, which is given the language, and Say, which
 * reads the program-wide display language. That last setting is shared by the whole process, so a
 * test that changes it must end in Japanese.
 */
#include "i18n/Messages.h"

#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace velquin {
namespace {

// Casting the index works because the values of Message are taken to run from 0 to kMessageCount -
// 1 without a gap.
std::vector<Message> allMessages()
{
    std::vector<Message> messages;
    for (std::size_t i = 0; i < kMessageCount; ++i)
        messages.push_back(static_cast<Message>(i));
    return messages;
}

// The numbers of the placeholders {1} … {9} a text holds.
std::multiset<int> placeholders(std::string_view text)
{
    // A multiset keeps repeats, so a text with {1} twice does not match a translation with {1}
    // once.
    std::multiset<int> numbers;
    // Adding 2 on the left avoids the unsigned wrap that size() - 2 would give for a text shorter
    // than two characters. Only one digit fits between the braces, so {12} is not counted.
    for (std::size_t i = 0; i + 2 < text.size(); ++i)
        if (text[i] == '{' && text[i + 1] >= '1' && text[i + 1] <= '9' && text[i + 2] == '}')
            numbers.insert(text[i + 1] - '0');
    return numbers;
}

// The first character of `text` written in Japanese (kana, kanji, the CJK
// and full-width punctuation), as UTF-8; "" when there is none.
std::string firstJapanese(std::string_view text)
{
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The lead byte tells the length of the sequence: below 0x80 one byte, from 0xF0 four,
        // from 0xE0 three, otherwise two.
        std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
        // A sequence cut off by the end of the text is shortened, so the loop below never reads
        // past it.
        length = std::min(length, text.size() - i);
        // The mask keeps the payload bits of the lead byte, 0x0F for three bytes. For 「 (E3 80 8C)
        // that leaves 3, and six bits from each following byte make it 0xC0 and then 0x300C, which
        // is in the first range below.
        char32_t c = length == 1 ? lead : lead & (0x3F >> (length - 1));
        for (std::size_t k = 1; k < length; ++k)
            c = (c << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        if ((c >= 0x3000 && c <= 0x30FF) || (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF)
            || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF))
            return std::string(text.substr(i, length));
        i += length;
    }
    return {};
}

class CatalogueTest : public ::testing::TestWithParam<Message> { };

// Every text has its English translation, with the same placeholders, and
// the English holds no Japanese left untranslated.
TEST_P(CatalogueTest, EveryTextHasItsEnglishTranslation)
{
    const Message message = GetParam();
    const std::string_view japanese = MessageText(Language::Japanese, message);
    const std::string_view english = MessageText(Language::English, message);
    EXPECT_FALSE(japanese.empty());
    EXPECT_FALSE(english.empty()) << "no English text";
    // Only the numbers and how often they occur are compared, so a translation may put its
    // placeholders in another order.
    EXPECT_EQ(placeholders(english), placeholders(japanese)) << english;
    EXPECT_EQ(firstJapanese(english), "") << "untranslated: " << english;
    // A Japanese text without any Japanese character may be the same in both languages.
    if (!firstJapanese(japanese).empty()) {
        EXPECT_NE(english, japanese);
    }
}

// {1} … {n} with none left out: a gap is a slip in the text.
TEST_P(CatalogueTest, PlaceholdersAreNumberedFromOne)
{
    const std::multiset<int> numbers = placeholders(MessageText(Language::Japanese, GetParam()));
    int expected = 1;
    // The set sorts the numbers and drops repeats, so {2}{1}{1} passes as 1, 2, while {1}{3} fails
    // with 3 against 2.
    for (const int number : std::set<int>(numbers.begin(), numbers.end()))
        EXPECT_EQ(number, expected++);
}

// GoogleTest needs a distinct name of letters, digits and underscores for each parameter, so
// MessageName must give one for every message.
INSTANTIATE_TEST_SUITE_P(EveryMessage, CatalogueTest, ::testing::ValuesIn(allMessages()),
                         [](const ::testing::TestParamInfo<Message>& param) {
                             return std::string(MessageName(param.param));
                         });

TEST(Catalogue, NamesAreDistinct)
{
    std::set<std::string_view> names;
    for (const Message message : allMessages())
        EXPECT_TRUE(names.insert(MessageName(message)).second) << MessageName(message);
}

struct FillCase {
    const char* name;
    std::string text;
    std::vector<std::string> args;
    std::string expected;
};

void PrintTo(const FillCase& c, std::ostream* out)
{
    *out << c.name;
}

class FillPlaceholdersTest : public ::testing::TestWithParam<FillCase> { };

TEST_P(FillPlaceholdersTest, PutsEachArgumentAtItsNumber)
{
    const FillCase& c = GetParam();
    std::string result;
    // The argument list is written in braces and its length is fixed when compiling, hence one
    // call for each count. The default branch passes exactly three, so a row may hold no more than
    // three arguments.
    switch (c.args.size()) {
    case 0: result = FillPlaceholders(c.text, {}); break;
    case 1: result = FillPlaceholders(c.text, {c.args[0]}); break;
    case 2: result = FillPlaceholders(c.text, {c.args[0], c.args[1]}); break;
    default: result = FillPlaceholders(c.text, {c.args[0], c.args[1], c.args[2]}); break;
    }
    EXPECT_EQ(result, c.expected);
}

// Text that is no placeholder with an argument stays as it is: "{1} {2}" with only "a" gives "a
// {2}". An inserted argument is not searched again, so "{1}" filled with "{2}" stays "{2}"
// although a second argument is there.
const FillCase kFillCases[] = {
    {"InOrder", "{1} and {2}", {"a", "b"}, "a and b"},
    {"OtherOrder", "{2} before {1}", {"a", "b"}, "b before a"},
    {"Twice", "{1}{1}", {"x"}, "xx"},
    {"JapaneseAround", "「{1}」は命令ではありません", {"foo"}, "「foo」は命令ではありません"},
    {"MissingArgumentStays", "{1} {2}", {"a"}, "a {2}"},
    {"ZeroIsNoPlaceholder", "{0}", {"a"}, "{0}"},
    {"OtherBracesStay", "{} {a} {12} {1", {"x"}, "{} {a} {12} {1"},
    {"ArgumentIsNotReadAgain", "{1}", {"{2}", "b"}, "{2}"},
    {"AtTheEnd", "end {3}", {"a", "b", "c"}, "end c"},
};

INSTANTIATE_TEST_SUITE_P(Cases, FillPlaceholdersTest, ::testing::ValuesIn(kFillCases),
                         [](const ::testing::TestParamInfo<FillCase>& param) { return std::string(param.param.name); });

TEST(Say, FillsNumbersAndTextsInTheGivenLanguage)
{
    // The calls mix std::size_t, int, string literals, std::string_view and std::string, so each
    // of these must be accepted as an argument.
    EXPECT_EQ(SayIn(Language::Japanese, Message::RegistryBadValue, std::size_t{12}), "12 行目の値を解釈できません");
    EXPECT_EQ(SayIn(Language::English, Message::RegistryBadValue, 12), "the value on line 12 cannot be read");
    // The inner text is finished first and then goes in as an ordinary argument of the outer one.
    EXPECT_EQ(SayIn(Language::English, Message::CommandFault, std::string_view("put"),
                    SayIn(Language::English, Message::PutFault)),
              "Error in the [put] command:\r\n\r\nNo character has been entered.");
    EXPECT_EQ(SayIn(Language::Japanese, Message::CliUnknownAction, "recorded erase", std::string("recorded"),
                    "show, save, where"),
              "不明なコマンドです: recorded erase（recorded の後は show, save, where）");
}

TEST(Say, FollowsTheDisplayLanguage)
{
    // ASSERT stops the test here, because the Japanese text expected next depends on this setting.
    ASSERT_EQ(DisplayLanguage(), Language::Japanese);
    EXPECT_EQ(Say(Message::FileUnusable), "このファイルは開けません。");
    SetDisplayLanguage(Language::English);
    EXPECT_EQ(Say(Message::FileUnusable), "This file cannot be opened.");
    EXPECT_EQ(Say(Message::NotAnInteger, "Z"), "'Z' is not an integer");
    // Besides testing the way back, this leaves Japanese set for the tests that follow in the same
    // process.
    SetDisplayLanguage(Language::Japanese);
    EXPECT_EQ(Say(Message::NotAnInteger, "Z"), "'Z' は整数ではありません");
}

} // namespace
} // namespace velquin
