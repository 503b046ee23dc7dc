// The device language: an override set by the host or a test, or the desktop's locale variables.
#include "engine/platform/Device.h"

#include <cctype>
#include <cstdlib>

namespace engine {

namespace {

// Picks a language code and maps it to a LanguageType. A non-empty override wins; otherwise the
// first of LC_ALL, LC_MESSAGES and LANG that has a value decides. Missing settings and codes
// outside the table both end as English.
std::string& languageOverride()
{
    static std::string code;
    return code;
}

// "fr_FR.UTF-8@euro" → "fr"; "C" and "POSIX" name no language.
std::string codeOfLocale(const char* locale)
{
    // Only the leading letters are kept. The unsigned char casts matter because the ctype
    // functions are undefined for negative char values.
    const char* end = locale;
    while (*end && std::isalpha(static_cast<unsigned char>(*end))) ++end;
    std::string code(locale, end);
    for (char& c : code) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (code == "c" || code == "posix") code.clear();
    return code;
}

}  // namespace

std::string Device::getCurrentLanguageCode()
{
    if (!languageOverride().empty()) return languageOverride();
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (!value || !*value) continue;
        std::string code = codeOfLocale(value);
        // A set variable ends the search even when it names no language: LC_ALL=C answers "en"
        // although LANG may say fr_FR.
        if (code.empty()) code = "en";
        return code;
    }
    return "en";
}

LanguageType Device::getCurrentLanguage()
{
    return languageTypeForCode(getCurrentLanguageCode());
}

LanguageType Device::languageTypeForCode(const std::string& code)
{
    struct Entry {
        const char* code;
        LanguageType type;
    };
    static const Entry table[] = {
        {"en", LanguageType::ENGLISH},   {"zh", LanguageType::CHINESE},   {"fr", LanguageType::FRENCH},
        {"it", LanguageType::ITALIAN},   {"de", LanguageType::GERMAN},    {"es", LanguageType::SPANISH},
        {"nl", LanguageType::DUTCH},     {"ru", LanguageType::RUSSIAN},   {"ko", LanguageType::KOREAN},
        {"ja", LanguageType::JAPANESE},  {"hu", LanguageType::HUNGARIAN}, {"pt", LanguageType::PORTUGUESE},
        {"ar", LanguageType::ARABIC},    {"nb", LanguageType::NORWEGIAN}, {"no", LanguageType::NORWEGIAN},
        {"nn", LanguageType::NORWEGIAN}, {"pl", LanguageType::POLISH},
    };
    for (const Entry& entry : table) {
        if (code == entry.code) return entry.type;
    }
    return LanguageType::ENGLISH;
}

void Device::setCurrentLanguageCode(const std::string& code)
{
    // Stored as given, without the trimming and lower-casing that locale values get, so "FR" would
    // miss the table and map to English. An empty code removes the override.
    languageOverride() = code;
}

}  // namespace engine
