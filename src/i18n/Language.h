#pragma once
// The language the program speaks: Japanese, its own, unless the user's
// locale asks for English.

namespace velquin {

enum class Language { Japanese, English };

// The language asked for by the locale variables, read as gettext reads them:
// the messages locale is the first non-empty of LC_ALL, LC_MESSAGES and LANG;
// when it is C or POSIX (with or without a codeset) the answer is Japanese and
// LANGUAGE is not looked at. Otherwise the first entry of the colon-separated
// LANGUAGE list that is Japanese or English decides, and failing that the
// messages locale: English when it is an English one, Japanese for any other.
// A null pointer stands for an unset variable.
Language LanguageFromVariables(const char* language, const char* lcAll, const char* lcMessages, const char* lang);

// LanguageFromVariables() of this process's environment.
Language LanguageFromEnvironment();

// The language every text of the program is given in, for the whole process.
// Japanese until a program sets it, once, at start-up.
Language DisplayLanguage();
void SetDisplayLanguage(Language language);

} // namespace velquin
