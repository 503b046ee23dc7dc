// ConfigManager: merging files (the first file's top-level entry wins whole), the category list in
// file order, item settings over the defaults, and values of the wrong kind counted as absent.
#include "ConfigManager.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/base/Log.h"
#include "engine/testing/TempFolder.h"

using engine::TempFolder;

namespace {

// Wraps the entries of a top-level dictionary into a complete plist document. The body is inserted
// as it is, without escaping, so it must already be well-formed XML.
std::string plist(const std::string& body)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>" + body + "</dict></plist>\n";
}

class ConfigManagerTest : public ::testing::Test {
protected:
    // Loads `body` (the top-level dictionary's contents) as one more file.
    void load(const std::string& body)
    {
        // The counter gives each load its own file, config0.plist, then config1.plist, so a second
        // load does not overwrite the first. The order of the load() calls is the merge order.
        std::string name = "config" + std::to_string(files++) + ".plist";
        config.loadFile(folder.write(name, plist(body)));
    }

    TempFolder folder;
    ConfigManager config;
    int files = 0;
};

// The list holds deliberate irregularities: a string between two categories, a drink entry without
// a path, an unknown key, "totalCount" in the wrong case, and flags given as a string and as an
// integer.
const char* const kCommonList = R"(
<key>dectype</key><dict><key>common</key><array>
  <dict><key>TypeName</key><string>plate</string><key>path</key><string>content/dec/plate/</string>
        <key>IconImageName</key><string>plate_icon</string></dict>
  <string>not a category</string>
  <dict><key>TypeName</key><string>drink</string><key>IconImageName</key><string>drink_icon</string></dict>
</array></dict>
<key>decoration</key><dict>
  <key>plate</key><dict><key>single</key><false/><key>eatable</key><false/><key>beginIndex</key><integer>1</integer>
        <key>totalcount</key><integer>12</integer><key>small</key><true/><key>unknown</key><integer>5</integer></dict>
  <key>drink</key><dict><key>totalCount</key><integer>7</integer><key>rotatable</key><string>false</string>
        <key>zoomable</key><integer>0</integer></dict>
</dict>)";

TEST_F(ConfigManagerTest, CategoriesComeInFileOrderSkippingEntriesThatAreNoDictionary)
{
    load(kCommonList);
    // getDecorateType prints what it finds. Capturing starts after the load, so the text compared
    // below comes from the query alone.
    testing::internal::CaptureStdout();
    std::vector<DecorateTypeConfigData> types = config.getDecorateType("common");
    std::string printed = testing::internal::GetCapturedStdout();

    // The array has three entries, and the string in the middle is skipped rather than ending the
    // list. The assertion also guards the indexing that follows.
    ASSERT_EQ(types.size(), 2u);
    EXPECT_EQ(types[0].decTypeName, "plate");
    EXPECT_EQ(types[0].decPath, "content/dec/plate/");
    EXPECT_EQ(types[0].decIconName, "plate_icon");
    EXPECT_EQ(types[1].decTypeName, "drink");
    EXPECT_EQ(types[1].decPath, "") << "an entry without a path";
    // The absent path still prints its label with an empty value, so there are three lines per
    // category.
    EXPECT_EQ(printed,
              "decTypeName:plate\ndecPath:content/dec/plate/\ndecIconName:plate_icon\n"
              "decTypeName:drink\ndecPath:\ndecIconName:drink_icon\n");

    // A list name that is not in the file gives an empty result, not an error.
    EXPECT_TRUE(config.getDecorateType("other").empty());
}

TEST_F(ConfigManagerTest, ItemSettingsOverwriteTheDefaultsKeyByKey)
{
    load(kCommonList);
    struct Case {
        const char* category;
        bool small, rotatable, zoomable, eatable, single;
        int beginIndex, totalCount;
        const char* printed;
    };
    // The "missing" row shows the plain defaults: small off, the other flags on, both numbers 0.
    // For plate, small, eatable and single are overwritten while rotatable and zoomable stay at
    // their defaults. For drink, the string "false" and the integer 0 both turn a flag off.
    const Case table[] = {
        {"plate", true, true, true, false, false, 1, 12, "rotatable:1\nzoomable:1\nbeginIndex:1\ntotalCount:12\n"},
        // Only the all-lower-case "totalcount" counts; flags convert by Value's rules.
        {"drink", false, false, false, true, true, 0, 0, "rotatable:0\nzoomable:0\nbeginIndex:0\ntotalCount:0\n"},
        {"missing", false, true, true, true, true, 0, 0, "rotatable:1\nzoomable:1\nbeginIndex:0\ntotalCount:0\n"},
    };
    for (const Case& c : table) {
        SCOPED_TRACE(c.category);
        testing::internal::CaptureStdout();
        DecorateConfigData data = config.getDecorateFile(c.category);
        // This call also ends the capture, which has to happen before the next row starts one,
        // because googletest allows a single stdout capture at a time.
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.printed);
        // The requested name is filled in even when the category does not exist.
        EXPECT_EQ(data.decTypeName, c.category);
        EXPECT_EQ(data.small, c.small);
        EXPECT_EQ(data.rotatable, c.rotatable);
        EXPECT_EQ(data.zoomable, c.zoomable);
        EXPECT_EQ(data.eatable, c.eatable);
        EXPECT_EQ(data.single, c.single);
        EXPECT_EQ(data.beginIndex, c.beginIndex);
        EXPECT_EQ(data.totalCount, c.totalCount);
    }
}

// The numbers name pictures and size the item list: out of range they overflowed the item numbers
// and made the list build billions of cells. They are kept in range when read, and that is logged.
TEST_F(ConfigManagerTest, ItemNumbersAreKeptInASaneRangeWhenRead)
{
    struct Case {
        const char* name;
        const char* begin;
        const char* total;
        int beginIndex, totalCount;
        const char* logged;  // null: nothing out of range
    };
    // beginIndex is kept in 0..100000 and totalCount in 0..1000, both limits included. In the last
    // row 99999999999 first saturates to the int maximum 2147483647, which is what the log shows,
    // and is then cut to 100000.
    const Case table[] = {
        {"in range", "<integer>1</integer>", "<integer>8</integer>", 1, 8, nullptr},
        {"the limits", "<integer>100000</integer>", "<integer>1000</integer>", 100000, 1000, nullptr},
        {"near the int limit", "<integer>2147483647</integer>", "<integer>2147483647</integer>", 100000, 1000,
         "beginIndex 2147483647 -> 100000, totalCount 2147483647 -> 1000"},
        {"negative", "<integer>-3</integer>", "<integer>-2147483648</integer>", 0, 0,
         "beginIndex -3 -> 0, totalCount -2147483648 -> 0"},
        {"beyond int", "<integer>99999999999</integer>", "<real>1e300</real>", 100000, 1000, "beginIndex 2147483647"},
    };
    for (const Case& c : table) {
        SCOPED_TRACE(c.name);
        // The first file's "decoration" wins whole, so a manager shared between rows would keep
        // answering with the numbers of the first row.
        ConfigManager fresh;
        fresh.loadFile(
            folder.write("numbers.plist", plist(std::string("<key>decoration</key><dict><key>bowl</key>"
                                                            "<dict><key>beginIndex</key>") +
                                                c.begin + "<key>totalcount</key>" + c.total + "</dict></dict>")));
        // Loading logs a trace per top-level entry, so the capture starts after it. The line
        // counts below then cover only the range check.
        engine::ScopedLogCapture log;
        testing::internal::CaptureStdout();
        DecorateConfigData data = fresh.getDecorateFile("bowl");
        testing::internal::GetCapturedStdout();
        EXPECT_EQ(data.beginIndex, c.beginIndex);
        EXPECT_EQ(data.totalCount, c.totalCount);
        if (c.logged) {
            // Both numbers are reported in one line, even when both were out of range.
            ASSERT_EQ(log.lines().size(), 1u);
            EXPECT_TRUE(log.contains("config: decoration bowl out of range: ")) << log.lines().front();
            EXPECT_TRUE(log.contains(c.logged)) << log.lines().front();
        } else {
            EXPECT_TRUE(log.lines().empty());
        }
    }
}

TEST_F(ConfigManagerTest, EveryShippedCategoryIsInRange)
{
    // A relative path, not one from the temporary folder: this test reads the game's real
    // configuration.
    config.loadFile("config/config.plist");
    testing::internal::CaptureStdout();
    const std::vector<DecorateTypeConfigData> types = config.getDecorateType("common");
    engine::ScopedLogCapture log;
    for (const DecorateTypeConfigData& type : types) {
        DecorateConfigData data = config.getDecorateFile(type.decTypeName);
        // A category whose "totalcount" is absent or spelt in another case would read as 0 and
        // fail here, even though 0 is within the permitted range and logs nothing.
        EXPECT_GT(data.totalCount, 0) << type.decTypeName;
    }
    testing::internal::GetCapturedStdout();
    // Without this check an empty category list would skip the loop and let the test pass without
    // testing anything.
    EXPECT_FALSE(types.empty());
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(ConfigManagerTest, TheFirstFileKeepsATopLevelKeyWhole)
{
    engine::ScopedLogCapture log;
    load("<key>decoration</key><dict><key>bowl</key><dict><key>totalcount</key><integer>3</integer></dict></dict>");
    load(kCommonList);
    // The first file has one top-level entry and the second has two, dectype and decoration. The
    // second decoration is traced although it is then dropped.
    EXPECT_EQ(log.count("==="), 3u) << "one trace per top-level entry";

    testing::internal::CaptureStdout();
    EXPECT_EQ(config.getDecorateFile("bowl").totalCount, 3);
    // The second file says 12 for plate, so 0 is the default and shows that the two decoration
    // dictionaries are not merged key by key.
    EXPECT_EQ(config.getDecorateFile("plate").totalCount, 0) << "the second file's decoration is dropped whole";
    EXPECT_EQ(config.getDecorateType("common").size(), 2u) << "its other keys still merge";
    testing::internal::GetCapturedStdout();
}

TEST_F(ConfigManagerTest, WrongKindsAndMissingFilesCountAsAbsent)
{
    struct Case {
        const char* name;
        const char* body;
    };
    // Each body spoils one level of one lookup path and leaves the other top-level key out, so
    // both queries below must come back with nothing or with defaults.
    const Case table[] = {
        {"dectype is a string", "<key>dectype</key><string>common</string>"},
        {"the list is a dictionary", "<key>dectype</key><dict><key>common</key><dict/></dict>"},
        {"decoration is an array", "<key>decoration</key><array><string>plate</string></array>"},
        {"the category is a number", "<key>decoration</key><dict><key>plate</key><integer>4</integer></dict>"},
    };
    for (const Case& c : table) {
        SCOPED_TRACE(c.name);
        ConfigManager fresh;
        std::string path = folder.write("wrong.plist", plist(c.body));
        fresh.loadFile(path);
        testing::internal::CaptureStdout();
        EXPECT_TRUE(fresh.getDecorateType("common").empty());
        DecorateConfigData data = fresh.getDecorateFile("plate");
        testing::internal::GetCapturedStdout();
        // These are the same defaults a category gets when it is missing altogether.
        EXPECT_TRUE(data.rotatable && data.zoomable && data.eatable && data.single && !data.small);
        EXPECT_EQ(data.totalCount, 0);
        EXPECT_EQ(data.decTypeName, "plate");
    }

    engine::ScopedLogCapture log;
    // file() gives a path in the folder without creating anything there, so the load meets a file
    // that does not exist.
    config.loadFile(folder.file("absent.plist"));
    EXPECT_EQ(log.count("==="), 0u) << "a missing file adds nothing";
    testing::internal::CaptureStdout();
    EXPECT_TRUE(config.getDecorateType("common").empty());
    testing::internal::GetCapturedStdout();
}

}  // namespace
