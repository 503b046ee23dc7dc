// The device's language, as the platform reports it: a two-letter code and the engine's number for
// it. On the desktop the code comes from the locale variables (LC_ALL, then LC_MESSAGES, then LANG:
// "fr_FR.UTF-8" gives "fr"); "C", "POSIX" or nothing at all reads as English. A host or a test may
// set the code instead; an empty code goes back to the environment.
#pragma once

#include <string>

namespace engine {

// The engine's numbering of the languages it knows; any other language reports ENGLISH as its
// number while the code stays its own.
enum class LanguageType {
    ENGLISH = 0,
    CHINESE,
    FRENCH,
    ITALIAN,
    GERMAN,
    SPANISH,
    DUTCH,
    RUSSIAN,
    KOREAN,
    JAPANESE,
    HUNGARIAN,
    PORTUGUESE,
    ARABIC,
    NORWEGIAN,
    POLISH,
};

class Device {
public:
    // Lower-case, two letters as a rule ("en", "fr", "nb").
    static std::string getCurrentLanguageCode();
    static LanguageType getCurrentLanguage();
    static LanguageType languageTypeForCode(const std::string& code);

    // Main thread only, like the readers.
    static void setCurrentLanguageCode(const std::string& code);
};

}  // namespace engine
