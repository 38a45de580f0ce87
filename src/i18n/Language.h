#pragma once
// The language the program speaks. It is Japanese, the program's own
// language, unless the user's locale asks for English.

namespace velquin {

enum class Language { Japanese, English };

// Returns the language that the locale variables ask for, read as gettext
// reads them. The messages locale is the first non-empty one of LC_ALL,
// LC_MESSAGES and LANG. When it is C or POSIX (with or without a codeset),
// the answer is Japanese and LANGUAGE is not looked at. Otherwise the first
// entry of the colon-separated LANGUAGE list that is Japanese or English
// decides; failing that, the messages locale decides: English when it is an
// English one, Japanese for any other. A null pointer stands for an unset
// variable.
Language LanguageFromVariables(const char* language, const char* lcAll, const char* lcMessages, const char* lang);

// Returns LanguageFromVariables() for this process's environment.
Language LanguageFromEnvironment();

// The language in which the program gives every text, for the whole process.
// It is Japanese until a program sets it, once, at start-up.
Language DisplayLanguage();
void SetDisplayLanguage(Language language);

} // namespace velquin
