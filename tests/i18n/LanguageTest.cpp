/*
 * Feeds LanguageFromVariables the four locale settings as plain arguments, so no case depends on
 * the environment of the test run. A table of cases fixes the order in which the settings count
 * and which language each combination gives. A separate test switches the program-wide display
 * language and puts Japanese back, since that setting outlives the test.
 */
#include "i18n/Language.h"

#include <gtest/gtest.h>

#include <ostream>

namespace velquin {
namespace {

// In the four settings nullptr stands for a variable that is not set and "" for one that is set
// but empty.
struct LocaleCase {
    const char* name;
    const char* language;
    const char* lcAll;
    const char* lcMessages;
    const char* lang;
    Language expected;
};

// GoogleTest finds this by argument-dependent lookup, so a failure shows the case's name.
void PrintTo(const LocaleCase& c, std::ostream* out)
{
    *out << c.name;
}

class LanguageFromVariablesTest : public ::testing::TestWithParam<LocaleCase> { };

TEST_P(LanguageFromVariablesTest, ChoosesAsGettextDoes)
{
    const LocaleCase& c = GetParam();
    EXPECT_EQ(LanguageFromVariables(c.language, c.lcAll, c.lcMessages, c.lang), c.expected);
}

constexpr Language ja = Language::Japanese;
constexpr Language en = Language::English;

// The first non-empty value of lcAll, lcMessages and lang is the locale. The language list counts
// only when that locale is set and is not C: "de:fr:en_GB:ja" under de_DE passes over de and fr
// and gives English at en_GB, while "en" under C.UTF-8 gives Japanese.
INSTANTIATE_TEST_SUITE_P(
    Cases, LanguageFromVariablesTest,
    ::testing::Values(
        // clang-format off
    LocaleCase{"NothingSet", nullptr, nullptr, nullptr, nullptr, ja},
    LocaleCase{"AllEmpty", "", "", "", "", ja},
    LocaleCase{"LangEnglish", nullptr, nullptr, nullptr, "en_US.UTF-8", en},
    LocaleCase{"LangBareEnglish", nullptr, nullptr, nullptr, "en", en},
    LocaleCase{"LangBritishWithModifier", nullptr, nullptr, nullptr, "en_GB.UTF-8@euro", en},
    LocaleCase{"LangJapanese", nullptr, nullptr, nullptr, "ja_JP.UTF-8", ja},
    LocaleCase{"LangGermanStaysJapanese", nullptr, nullptr, nullptr, "de_DE.UTF-8", ja},
    LocaleCase{"LangC", nullptr, nullptr, nullptr, "C", ja},
    LocaleCase{"LangCUtf8", nullptr, nullptr, nullptr, "C.UTF-8", ja},
    LocaleCase{"LangPosix", nullptr, nullptr, nullptr, "POSIX", ja},
    LocaleCase{"LcMessagesBeforeLang", nullptr, nullptr, "en_US.UTF-8", "ja_JP.UTF-8", en},
    LocaleCase{"LcAllBeforeLcMessages", nullptr, "ja_JP.UTF-8", "en_US.UTF-8", "en_US.UTF-8", ja},
    LocaleCase{"EmptyLcAllSkipped", nullptr, "", "en_US.UTF-8", "ja_JP.UTF-8", en},
    LocaleCase{"LanguageBeforeLocale", "en", nullptr, nullptr, "ja_JP.UTF-8", en},
    LocaleCase{"LanguageJapaneseBeforeEnglishLocale", "ja", nullptr, nullptr, "en_US.UTF-8", ja},
    LocaleCase{"LanguageListSkipsUnknown", "de:fr:en_GB:ja", nullptr, nullptr, "de_DE.UTF-8", en},
    LocaleCase{"LanguageListNoneKnown", "de:fr", nullptr, nullptr, "en_US.UTF-8", en},
    LocaleCase{"LanguageEmptyEntries", "::en", nullptr, nullptr, "de_DE.UTF-8", en},
    LocaleCase{"LanguageIgnoredUnderC", "en", nullptr, nullptr, "C.UTF-8", ja},
    LocaleCase{"LanguageIgnoredUnderCLcAll", "en", "C", nullptr, "en_US.UTF-8", ja},
    LocaleCase{"LanguageIgnoredWithNoLocale", "en", nullptr, nullptr, nullptr, ja},
    LocaleCase{"NotALanguagePrefix", nullptr, nullptr, nullptr, "eng_XX", ja} // clang-format on
        ));

TEST(DisplayLanguageTest, JapaneseUntilSet)
{
    // Holds only if no earlier test in the process left English set.
    EXPECT_EQ(DisplayLanguage(), Language::Japanese);
    SetDisplayLanguage(Language::English);
    EXPECT_EQ(DisplayLanguage(), Language::English);
    SetDisplayLanguage(Language::Japanese);
    EXPECT_EQ(DisplayLanguage(), Language::Japanese);
}

} // namespace
} // namespace velquin
