// LocalizationHelp over small string tables in a scratch folder: the device language picks the
// files, the first file loaded wins a shared key, a missing key falls back to itself, and a change
// of device language reloads every registered file (in English when the language is marked off).
#include "LocalizationHelp.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/platform/Device.h"
#include "engine/testing/TempFolder.h"

using namespace engine;

namespace {

class LocalizationHelpTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        FileUtils::getInstance()->setSearchPaths({folder.path()});
        Device::setCurrentLanguageCode("en");
        writeTable("languages.plist", {{"fr", Value(true)}, {"de", Value(false)}, {"es", Value(true)}});
        writeTable("text_fr.plist", {{"hello", Value("Bonjour")}, {"cheese", Value("Fromage")}, {"count", Value(3)}});
        writeTable("text_en.plist", {{"hello", Value("Hello")}});
        writeTable("menu_fr.plist", {{"hello", Value("Salut")}, {"play", Value("Jouer")}});
        writeTable("menu_en.plist", {{"play", Value("Play")}});
    }
    void TearDown() override
    {
        Device::setCurrentLanguageCode("");
        FileUtils::getInstance()->resetSearchPaths();
    }

    void writeTable(const std::string& name, const ValueMap& table)
    {
        ASSERT_TRUE(FileUtils::getInstance()->writeValueMapToFile(table, folder.file(name)));
    }

    TempFolder folder;
    LocalizationHelp help;
};

TEST_F(LocalizationHelpTest, TheDeviceLanguagePicksTheFilesAndAMissingKeyAnswersItself)
{
    Device::setCurrentLanguageCode("fr");
    help.setup("plist", "languages");
    EXPECT_EQ(help.getLanguageCode(), "fr");
    EXPECT_EQ(help.getLanguageType(), 2);

    help.loadFile("plist", "text", "menu");
    EXPECT_EQ(help.getRegisteredFiles(), (std::vector<std::string>{"text.plist", "menu.plist"}));
    EXPECT_EQ(help.getString("cheese"), "Fromage");
    EXPECT_EQ(help.getString("count"), "3");
    EXPECT_EQ(help.getString("play"), "Jouer");
    // Both files have "hello": the first one loaded keeps it.
    EXPECT_EQ(help.getString("hello"), "Bonjour");

    ScopedLogCapture log;
    EXPECT_EQ(help.getString("goodbye"), "goodbye");
    EXPECT_TRUE(log.contains("LocalizationHelp: goodbye has not be localized"));
    EXPECT_TRUE(log.contains("key is cheese,value is Fromage"));
}

TEST_F(LocalizationHelpTest, ALanguageChangeReloadsTheRegisteredFiles)
{
    Device::setCurrentLanguageCode("fr");
    help.setup("plist", "languages");
    help.loadFile("plist", "text", "menu");

    struct Step {
        const char* device;
        bool reloads;
        const char* code;
        const char* hello;
        const char* play;
    };
    const Step steps[] = {
        // Unchanged since setup: nothing is read.
        {"fr", false, "fr", "Bonjour", "Jouer"},
        // Marked off: English replaces the values it has; "hello" of menu_fr is gone with text_en's.
        {"de", true, "en", "Hello", "Play"},
        // Still marked off, so still not the stored language: English is read again.
        {"de", true, "en", "Hello", "Play"},
        // Not in the support file: nothing changes.
        {"it", false, "en", "Hello", "Play"},
        // Supported, but without files: every key keeps its value.
        {"es", true, "es", "Hello", "Play"},
        // Files loaded in order, replacing: menu_fr's "hello" comes last.
        {"fr", true, "fr", "Salut", "Jouer"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.device);
        Device::setCurrentLanguageCode(step.device);
        ScopedLogCapture log;
        help.checkLanguage();
        EXPECT_EQ(log.count("========="), step.reloads ? 2u : 0u);
        EXPECT_EQ(help.getLanguageCode(), step.code);
        EXPECT_EQ(help.getString("hello"), step.hello);
        EXPECT_EQ(help.getString("play"), step.play);
        // Keys the new files lack keep their old values.
        EXPECT_EQ(help.getString("cheese"), "Fromage");
    }
}

TEST_F(LocalizationHelpTest, AnXmlFileIsWalkedToItsUnpairedKeyAndAddsNothing)
{
    folder.write("words_en.xml",
                 "<plist><dict><key>yes</key><string>Oui</string><key>list</key><array><string>a</string></array>"
                 "<key>lonely</key></dict></plist>");
    help.setup("plist", "languages");
    ScopedLogCapture log;
    help.loadFile("xml", "words");
    EXPECT_TRUE(log.contains("key,yes"));
    EXPECT_TRUE(log.contains("string,Oui"));
    EXPECT_TRUE(log.contains("array,"));
    // Only the plain string has no child element.
    EXPECT_EQ(log.count("string下面没有子点了"), 1u);
    EXPECT_FALSE(log.contains("key,lonely"));
    EXPECT_EQ(help.getString("yes"), "yes");
}

TEST_F(LocalizationHelpTest, MissingFilesAddNothingAndBadXmlIsReported)
{
    folder.write("broken_en.xml", "<plist><dict><key>");
    help.setup("plist", "nothing");
    EXPECT_EQ(help.getLanguageCode(), "en");
    ScopedLogCapture log;
    help.loadFile("plist", "absent");
    help.loadFile("xml", "absent", "broken");
    EXPECT_TRUE(log.contains("localization: missing absent_en.xml"));
    EXPECT_TRUE(log.contains("localization: cannot read"));
    EXPECT_EQ(help.getString("hello"), "hello");
}

}  // namespace
