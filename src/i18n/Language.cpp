/*
 * Picks Japanese or English from the locale variables and keeps the choice for the process.
 * LanguageFromEnvironment collects the variables and LanguageFromVariables decides from them
 * without touching shared state. The choice takes effect only when a caller passes it to
 * SetDisplayLanguage; DisplayLanguage then returns it.
 */
#include "i18n/Language.h"

#include <atomic>
#include <cstdlib>
#include <optional>
#include <string_view>

namespace velquin {

namespace {

std::atomic<Language> g_language{Language::Japanese};

// An empty variable counts as unset, so `LC_ALL=` leaves the decision to LC_MESSAGES.
bool IsSet(const char* value)
{
    return value != nullptr && *value != '\0';
}

// Returns the language part of a locale name such as "en_US.UTF-8@euro",
// which is the letters before '_', '.' or '@'.
std::string_view LanguagePart(std::string_view locale)
{
    // Without a separator the position is npos, and substr keeps the whole name.
    return locale.substr(0, locale.find_first_of("_.@"));
}

bool IsPlainLocale(std::string_view locale)
{
    const std::string_view part = LanguagePart(locale);
    return part == "C" || part == "POSIX";
}

std::optional<Language> Known(std::string_view locale)
{
    const std::string_view part = LanguagePart(locale);
    if (part == "ja")
        return Language::Japanese;
    if (part == "en")
        return Language::English;
    return std::nullopt;
}

} // namespace

Language LanguageFromVariables(const char* language, const char* lcAll, const char* lcMessages, const char* lang)
{
    const char* messages = IsSet(lcAll) ? lcAll : IsSet(lcMessages) ? lcMessages : IsSet(lang) ? lang : nullptr;
    if (messages == nullptr || IsPlainLocale(messages))
        return Language::Japanese;
    if (IsSet(language)) {
        std::string_view list = language;
        while (!list.empty()) {
            const std::size_t colon = list.find(':');
            // For `fr:en` the first entry is unknown and skipped, and the second gives English.
            if (const auto known = Known(list.substr(0, colon)))
                return *known;
            list = colon == std::string_view::npos ? std::string_view{} : list.substr(colon + 1);
        }
    }
    return Known(messages).value_or(Language::Japanese);
}

Language LanguageFromEnvironment()
{
    return LanguageFromVariables(std::getenv("LANGUAGE"), std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"),
                                 std::getenv("LANG"));
}

Language DisplayLanguage()
{
    // Relaxed order is enough, since the value guards no other data.
    return g_language.load(std::memory_order_relaxed);
}

void SetDisplayLanguage(Language language)
{
    g_language.store(language, std::memory_order_relaxed);
}

} // namespace velquin
