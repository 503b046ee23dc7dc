// UserDefault: values survive a flush and a reload with their types, a corrupt file falls back to
// the defaults with one log line, and a failed flush never damages the file that was there.
#include "engine/io/UserDefault.h"

#include <gtest/gtest.h>

#include <string>

#include "FileSizeLimit.h"
#include "TempFolder.h"
#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"

using engine::FileUtils;
using engine::ScopedLogCapture;
using engine::UserDefault;

namespace {

// The store is a single shared object that outlives each test, while gtest builds a new fixture,
// and so a new temporary folder, for each one. SetUp points the store at that folder and TearDown
// resets it, so values set by one test do not reach the next.
class UserDefaultTest : public ::testing::Test {
protected:
    void SetUp() override { store->setFolder(folder.path()); }
    // Runs before the fixture's members are destroyed, so the store lets go of the folder while it
    // still exists.
    void TearDown() override { store->reset(); }

    // Forget what is in memory, as a new run of the program would.
    void reload() { store->setFolder(folder.path()); }

    TempFolder folder;
    UserDefault* store = UserDefault::getInstance();
};

TEST_F(UserDefaultTest, MissingFileGivesTheDefaultsQuietly)
{
    ScopedLogCapture log;
    EXPECT_TRUE(store->getBoolForKey("isMusicOpen", true));
    EXPECT_EQ(store->getIntegerForKey("level", 3), 3);
    EXPECT_EQ(store->getStringForKey("name", "guest"), "guest");
    EXPECT_TRUE(store->flush());
    EXPECT_TRUE(log.lines().empty());
    EXPECT_TRUE(folder.entries().empty()) << "nothing changed, nothing written";
}

TEST_F(UserDefaultTest, ValuesSurviveAFlushAndAReload)
{
    store->setBoolForKey("isMusicOpen", false);
    store->setIntegerForKey("level", -12);
    store->setFloatForKey("volume", 0.8f);
    // Has more digits than a float can hold, so a detour through float on the way to disk or back
    // would fail the comparison below.
    store->setDoubleForKey("best", 1234.5678901234);
    // The ampersand and angle brackets are markup in a plist, so this value comes back whole only
    // if it is escaped on writing and unescaped on reading.
    store->setStringForKey("name", "Grill & <Co>");
    ASSERT_TRUE(store->flush());
    EXPECT_EQ(store->getFilePath(), folder.file("UserDefault.plist"));
    EXPECT_EQ(folder.entries(), std::vector<std::string>{"UserDefault.plist"});

    reload();
    EXPECT_FALSE(store->getBoolForKey("isMusicOpen", true));
    EXPECT_EQ(store->getIntegerForKey("level"), -12);
    EXPECT_FLOAT_EQ(store->getFloatForKey("volume"), 0.8f);
    EXPECT_DOUBLE_EQ(store->getDoubleForKey("best"), 1234.5678901234);
    EXPECT_EQ(store->getStringForKey("name"), "Grill & <Co>");
    EXPECT_EQ(store->getStringForKey("absent", "x"), "x");
}

TEST_F(UserDefaultTest, SettingOneKeyKeepsTheOthersOnDisk)
{
    store->setBoolForKey("isSoundOpen", false);
    ASSERT_TRUE(store->flush());
    // Empties the memory between the two flushes. The second flush can keep isSoundOpen only if
    // the store has read the file before writing it again.
    reload();
    store->setBoolForKey("isMusicOpen", false);
    ASSERT_TRUE(store->flush());
    reload();
    // The default is the opposite of the stored value, so a lost key shows up as true.
    EXPECT_FALSE(store->getBoolForKey("isSoundOpen", true));
    EXPECT_FALSE(store->getBoolForKey("isMusicOpen", true));
}

TEST_F(UserDefaultTest, UnflushedValuesAreNotWritten)
{
    store->setIntegerForKey("level", 5);
    reload();
    EXPECT_EQ(store->getIntegerForKey("level", 1), 1);
}

TEST_F(UserDefaultTest, StoredValuesOfAnotherTypeAreConverted)
{
    // SetUp has already set the folder, yet this file is still picked up: the store reads it on
    // first use, not in setFolder.
    folder.write("UserDefault.plist",
                 "<plist><dict><key>a</key><string>false</string><key>b</key><integer>0</integer>"
                 "<key>c</key><string>42</string><key>d</key><true/></dict></plist>");
    EXPECT_FALSE(store->getBoolForKey("a", true));
    EXPECT_FALSE(store->getBoolForKey("b", true));
    EXPECT_EQ(store->getIntegerForKey("c"), 42);
    EXPECT_EQ(store->getStringForKey("d"), "true");
}

TEST_F(UserDefaultTest, CorruptFileGivesTheDefaultsAndIsReplacedByTheNextFlush)
{
    // The closing tags are missing. The false in front of the break is readable, but a broken file
    // counts as a whole, so the first lookup below must give its default, true.
    folder.write("UserDefault.plist", "<plist><dict><key>isMusicOpen</key><false/>");
    {
        ScopedLogCapture log;
        EXPECT_TRUE(store->getBoolForKey("isMusicOpen", true));
        EXPECT_TRUE(store->getBoolForKey("isSoundOpen", true));
        // Two lookups but one line: the failed load is not tried again for the second key.
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_TRUE(log.contains("UserDefault.plist"));
    }
    store->setBoolForKey("isSoundOpen", false);
    ASSERT_TRUE(store->flush());
    reload();
    // Starts after the reload, so it sees just the reading of the replaced file, which must parse
    // without complaint.
    ScopedLogCapture log;
    EXPECT_FALSE(store->getBoolForKey("isSoundOpen", true));
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(UserDefaultTest, FailedFlushKeepsTheOldFileAndThePendingValues)
{
    store->setStringForKey("name", "old");
    ASSERT_TRUE(store->flush());

    // Far longer than the 2048 set as the limit below, so the new contents cannot fit.
    store->setStringForKey("name", std::string(8192, 'n'));
    {
        FileSizeLimit limit(2048);
        ScopedLogCapture log;
        EXPECT_FALSE(store->flush());
        EXPECT_EQ(log.lines().size(), 1u);
    }
    EXPECT_EQ(folder.entries(), std::vector<std::string>{"UserDefault.plist"}) << "no temporary file left";
    // Read from disk past the store, which still holds the new name in memory and would answer
    // with that.
    EXPECT_EQ(FileUtils::getInstance()->getValueMapFromFile(folder.file("UserDefault.plist")).at("name").asString(),
              "old");

    // The limit ended with the block above, so the same values can now be written without being
    // set again.
    ASSERT_TRUE(store->flush()) << "the change is still pending";
    reload();
    EXPECT_EQ(store->getStringForKey("name").size(), 8192u);
}

TEST_F(UserDefaultTest, AnAssetNeverStandsInForTheUserFile)
{
    TempFolder assets;
    assets.write("prefs/UserDefault.plist", "<plist><dict><key>isMusicOpen</key><false/></dict></plist>");
    FileUtils::getInstance()->setSearchPaths({assets.path()});
    store->setFolder("prefs");  // relative, like the asset's name
    EXPECT_TRUE(store->getBoolForKey("isMusicOpen", true));
    // The search paths belong to the shared FileUtils and would otherwise carry over into later
    // tests.
    FileUtils::getInstance()->resetSearchPaths();
}

TEST_F(UserDefaultTest, LivesInTheWritableFolderByDefault)
{
    FileUtils::getInstance()->setWritablePath(folder.file("data"));
    // Drops the folder chosen in SetUp, so the store falls back to the writable path set just
    // before.
    store->reset();
    store->setIntegerForKey("level", 2);
    ASSERT_TRUE(store->flush());
    EXPECT_EQ(store->getFilePath(), folder.file("data/UserDefault.plist"));
    EXPECT_TRUE(FileUtils::getInstance()->isFileExist(folder.file("data/UserDefault.plist")));
    FileUtils::getInstance()->setWritablePath("");
}

}  // namespace
