// The device language from the locale variables, the engine's numbering of the codes, and the
// override a host or test sets.
#include "engine/platform/Device.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace engine {
namespace {

TEST(Device, TheLanguageComesFromTheFirstLocaleVariableSet)
{
    struct Case {
        const char* all;
        const char* messages;
        const char* lang;
        const char* code;
        LanguageType type;
    };
    const Case table[] = {
        {"", "", "fr_FR.UTF-8", "fr", LanguageType::FRENCH},
        {"", "de_DE", "fr_FR.UTF-8", "de", LanguageType::GERMAN},
        {"pl_PL", "de_DE", "fr_FR", "pl", LanguageType::POLISH},
        {"", "", "nb_NO.UTF-8", "nb", LanguageType::NORWEGIAN},
        {"", "", "C.UTF-8", "en", LanguageType::ENGLISH},
        {"", "", "POSIX", "en", LanguageType::ENGLISH},
        {"", "", "", "en", LanguageType::ENGLISH},
        // A language without a number of its own keeps its code and reads as English.
        {"", "", "sv_SE", "sv", LanguageType::ENGLISH},
    };
    for (const Case& c : table) {
        SCOPED_TRACE(std::string(c.all) + "|" + c.messages + "|" + c.lang);
        setenv("LC_ALL", c.all, 1);
        setenv("LC_MESSAGES", c.messages, 1);
        setenv("LANG", c.lang, 1);
        EXPECT_EQ(Device::getCurrentLanguageCode(), c.code);
        EXPECT_EQ(Device::getCurrentLanguage(), c.type);
    }
}

TEST(Device, AnOverrideWinsUntilCleared)
{
    setenv("LC_ALL", "it_IT", 1);
    Device::setCurrentLanguageCode("ja");
    EXPECT_EQ(Device::getCurrentLanguageCode(), "ja");
    EXPECT_EQ(Device::getCurrentLanguage(), LanguageType::JAPANESE);
    Device::setCurrentLanguageCode("");
    EXPECT_EQ(Device::getCurrentLanguage(), LanguageType::ITALIAN);
}

}  // namespace
}  // namespace engine
