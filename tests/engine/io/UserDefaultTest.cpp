// UserDefault: values survive a flush and a reload with their types, a damaged file keeps what can
// be read and is kept aside before it is replaced, a failed flush never damages the file that was
// there, and without a folder the values live in memory.
#include "engine/io/UserDefault.h"

#include <gtest/gtest.h>

#include <string>

#include "FileSizeLimit.h"
#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/testing/TempFolder.h"

using engine::TempFolder;

using engine::FileUtils;
using engine::ScopedLogCapture;
using engine::UserDefault;
using engine::ValueMap;

namespace {

// Each test gets a fresh folder, but the store is a single shared instance, so SetUp points it at
// that folder and TearDown resets it for the next test. TearDown runs before the fixture's members
// are destroyed, so the folder still exists while the store lets go of it.
class UserDefaultTest : public ::testing::Test {
protected:
    void SetUp() override { store->setFolder(folder.path()); }
    void TearDown() override { store->reset(); }

    // Forget what is in memory, as a new run of the program would.
    void reload() { store->setFolder(folder.path()); }

    TempFolder folder;
    UserDefault* store = UserDefault::getInstance();
};

// Reading a default must not count as a change. The flush succeeds with nothing to do and creates
// no file.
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

// The values pass through text on disk, so the test picks ones that are easily harmed: a negative
// integer, a double with many digits, and a string whose & and < have to be escaped in XML.
TEST_F(UserDefaultTest, ValuesSurviveAFlushAndAReload)
{
    store->setBoolForKey("isMusicOpen", false);
    store->setIntegerForKey("level", -12);
    store->setFloatForKey("volume", 0.8f);
    store->setDoubleForKey("best", 1234.5678901234);
    store->setStringForKey("name", "Grill & <Co>");
    ASSERT_TRUE(store->flush());
    EXPECT_EQ(store->getFilePath(), folder.file("UserDefault.plist"));
    EXPECT_EQ(folder.entries(), std::vector<std::string>{"UserDefault.plist"});

    // Without this the getters below would answer from memory and prove nothing about the file.
    reload();
    EXPECT_FALSE(store->getBoolForKey("isMusicOpen", true));
    EXPECT_EQ(store->getIntegerForKey("level"), -12);
    EXPECT_FLOAT_EQ(store->getFloatForKey("volume"), 0.8f);
    EXPECT_DOUBLE_EQ(store->getDoubleForKey("best"), 1234.5678901234);
    EXPECT_EQ(store->getStringForKey("name"), "Grill & <Co>");
    // An absent key still gives the caller's default once a file has been loaded.
    EXPECT_EQ(store->getStringForKey("absent", "x"), "x");
}

// After the first reload a setter is the first call to reach the store, with no getter before it.
// The store must load the file before it writes, or the flush would replace it with isMusicOpen
// alone.
TEST_F(UserDefaultTest, SettingOneKeyKeepsTheOthersOnDisk)
{
    store->setBoolForKey("isSoundOpen", false);
    ASSERT_TRUE(store->flush());
    reload();
    store->setBoolForKey("isMusicOpen", false);
    ASSERT_TRUE(store->flush());
    reload();
    EXPECT_FALSE(store->getBoolForKey("isSoundOpen", true));
    EXPECT_FALSE(store->getBoolForKey("isMusicOpen", true));
}

TEST_F(UserDefaultTest, UnflushedValuesAreNotWritten)
{
    store->setIntegerForKey("level", 5);
    reload();
    // Getting the default 1 and not 5 shows that the pending value was dropped with the rest of
    // the memory.
    EXPECT_EQ(store->getIntegerForKey("level", 1), 1);
}

TEST_F(UserDefaultTest, StoredValuesOfAnotherTypeAreConverted)
{
    // SetUp has already set the folder when this file is written, so the test relies on the store
    // reading the file at first use and not in setFolder.
    folder.write("UserDefault.plist",
                 "<plist><dict><key>a</key><string>false</string><key>b</key><integer>0</integer>"
                 "<key>c</key><string>42</string><key>d</key><true/></dict></plist>");
    // The default is true here, so a false can come only from the stored string or the stored 0.
    EXPECT_FALSE(store->getBoolForKey("a", true));
    EXPECT_FALSE(store->getBoolForKey("b", true));
    EXPECT_EQ(store->getIntegerForKey("c"), 42);
    EXPECT_EQ(store->getStringForKey("d"), "true");
}

// Whatever is in a file that could not be read whole is kept beside the new one: nothing saved
// before is lost without a word.
TEST_F(UserDefaultTest, AFileThatCannotBeReadWholeKeepsWhatCanBeReadAndIsKeptAside)
{
    struct Case {
        const char* name;
        std::string text;  // empty: a folder stands in the file's place
        ValueMap kept;
        const char* logged;
    };
    // Two entries are bad: level holds text that is no integer, and lonely is followed by another
    // key where its value belongs. Reading must resume after each, so that name and best are still
    // found.
    const std::string malformedValue =
        "<plist><dict><key>isMusicOpen</key><false/><key>level</key><integer>abc</integer>"
        "<key>name</key><string>Sam</string><key>lonely</key><key>best</key><real>2.5</real></dict></plist>";
    const Case cases[] = {
        {"a malformed value",
         malformedValue,
         {{"isMusicOpen", engine::Value(false)}, {"name", engine::Value("Sam")}, {"best", engine::Value(2.5)}},
         "left out the malformed level, lonely"},
        {"a cut-off document", "<plist><dict><key>isMusicOpen</key><false/>", {}, "userdefault: unreadable"},
        {"an array at the root", "<plist><array><true/></array></plist>", {}, "the root is not a dict"},
        {"a folder in its place", "", {}, "userdefault: cannot read"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case has a folder of its own, so the listings below hold no leftovers from the case
        // before.
        TempFolder here;
        store->setFolder(here.path());
        if (c.text.empty()) {
            // Writing a file below UserDefault.plist makes that name a folder, which can be listed
            // but not read as a file.
            here.write("UserDefault.plist/inside", "x");
        } else {
            here.write("UserDefault.plist", c.text);
        }
        {
            ScopedLogCapture log;
            // The first getter loads the file and causes the log line. Where nothing is kept, this
            // loop is empty and the level lookup below does the loading.
            for (const auto& [key, value] : c.kept) EXPECT_EQ(store->getStringForKey(key), value.asString()) << key;
            // Neither a malformed level nor an absent one may yield 0; both give the caller's 7.
            EXPECT_EQ(store->getIntegerForKey("level", 7), 7);
            ASSERT_EQ(log.lines().size(), 1u);
            EXPECT_TRUE(log.contains(c.logged)) << log.lines().front();
        }
        // Something has to change, since a flush without changes writes nothing and the old file
        // would stay where it is.
        store->setBoolForKey("isSoundOpen", false);
        {
            ScopedLogCapture log;
            ASSERT_TRUE(store->flush());
            ASSERT_EQ(log.lines().size(), 1u);
            EXPECT_TRUE(log.contains("userdefault: kept the unreadable " + here.file("UserDefault.plist") + " as " +
                                     here.file("UserDefault.plist.unreadable")));
        }
        EXPECT_EQ(here.entries(), (std::vector<std::string>{"UserDefault.plist", "UserDefault.plist.unreadable"}));
        // The folder case has no text to compare. For the others, the copy kept aside must match
        // the original byte for byte.
        if (!c.text.empty()) {
            EXPECT_EQ(FileUtils::getInstance()->getStringFromFile(here.file("UserDefault.plist.unreadable")), c.text);
        }
        // Setting the folder again drops what is in memory, so the new file has to supply both the
        // salvaged values and the newly set one.
        store->setFolder(here.path());
        ValueMap expected = c.kept;
        expected.emplace("isSoundOpen", engine::Value(false));
        ScopedLogCapture log;
        for (const auto& [key, value] : expected) EXPECT_EQ(store->getStringForKey(key), value.asString()) << key;
        EXPECT_TRUE(log.lines().empty()) << "the new file reads whole";
        store->setBoolForKey("again", true);
        ASSERT_TRUE(store->flush());
        // The count stays at two: this flush replaces UserDefault.plist and sets nothing further
        // aside.
        EXPECT_EQ(here.entries().size(), 2u) << "a file read whole is simply replaced";
    }
}

TEST_F(UserDefaultTest, AnUnreadableFileThatCannotBeKeptAsideIsNotReplaced)
{
    folder.write("UserDefault.plist", "<plist><dict>");
    folder.write("UserDefault.plist.unreadable/full", "x");  // a folder with something in it: no rename onto it
    // This getter loads the damaged file before the capture starts, so its complaint stays out of
    // the log and the single line counted below belongs to the flush.
    EXPECT_TRUE(store->getBoolForKey("isMusicOpen", true));
    store->setBoolForKey("isMusicOpen", false);
    ScopedLogCapture log;
    EXPECT_FALSE(store->flush());
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.contains("cannot keep the unreadable")) << log.lines().front();
    // The flush must give up before it touches the damaged file, which is still the sole copy of
    // what was saved.
    EXPECT_EQ(FileUtils::getInstance()->getStringFromFile(folder.file("UserDefault.plist")), "<plist><dict>");
}

// No folder for the file: the values live on for the run, and the run is told so once.
TEST_F(UserDefaultTest, WithoutAFolderTheValuesLiveInMemoryForTheRun)
{
    // A plain file stands where a parent folder would be needed, so no folder can be made below
    // it, neither "plain/data" nor "plain/store".
    folder.write("plain", "x");
    struct Case {
        const char* name;
        bool writablePath;  // else the store's own folder
    };
    for (const Case c : {Case{"no writable folder", true}, Case{"a folder that cannot be made", false}}) {
        SCOPED_TRACE(c.name);
        if (c.writablePath) {
            FileUtils::getInstance()->setWritablePath(folder.file("plain/data"));
            // The reset drops the folder given in SetUp, so the store falls back to the writable
            // path set just above.
            store->reset();
        } else {
            store->setFolder(folder.file("plain/store"));
        }
        ScopedLogCapture log;
        store->setIntegerForKey("level", 4);
        // Two rounds of set and flush check that each flush reports failure while the log lines
        // appear once, not once per attempt.
        EXPECT_FALSE(store->flush());
        store->setIntegerForKey("level", 5);
        EXPECT_FALSE(store->flush());
        EXPECT_EQ(store->getIntegerForKey("level"), 5);
        EXPECT_EQ(log.count("file: cannot create folder " + folder.file("plain")), 1u);
        EXPECT_EQ(log.count("values are kept in memory for this run"), 1u);
        EXPECT_EQ(log.lines().size(), 2u) << testing::PrintToString(log.lines());
        // FileUtils is shared by the tests, so the path is cleared before the next case.
        FileUtils::getInstance()->setWritablePath("");
    }
    EXPECT_EQ(folder.entries(), std::vector<std::string>{"plain"});
}

TEST_F(UserDefaultTest, FailedFlushKeepsTheOldFileAndThePendingValues)
{
    store->setStringForKey("name", "old");
    ASSERT_TRUE(store->flush());

    // The new value has 8192 characters against a limit of 2048, so the flush fails partway
    // through writing.
    store->setStringForKey("name", std::string(8192, 'n'));
    {
        FileSizeLimit limit(2048);
        ScopedLogCapture log;
        EXPECT_FALSE(store->flush());
        EXPECT_EQ(log.lines().size(), 1u);
    }
    EXPECT_EQ(folder.entries(), std::vector<std::string>{"UserDefault.plist"}) << "no temporary file left";
    // The file is read through FileUtils, because the store itself would answer with the long
    // value it holds in memory.
    EXPECT_EQ(FileUtils::getInstance()->getValueMapFromFile(folder.file("UserDefault.plist")).at("name").asString(),
              "old");

    // No setter is called in between. If the failed flush had marked the values as saved, this one
    // would write nothing and the reload would find "old", with a length of 3.
    ASSERT_TRUE(store->flush()) << "the change is still pending";
    reload();
    EXPECT_EQ(store->getStringForKey("name").size(), 8192u);
}

TEST_F(UserDefaultTest, AnAssetNeverStandsInForTheUserFile)
{
    TempFolder assets;
    assets.write("prefs/UserDefault.plist", "<plist><dict><key>isMusicOpen</key><false/></dict></plist>");
    // With this search path, an ordinary lookup of "prefs/UserDefault.plist" would find the asset,
    // where isMusicOpen is false. Getting the default true shows that the store does not look
    // there.
    FileUtils::getInstance()->setSearchPaths({assets.path()});
    store->setFolder("prefs");  // relative, like the asset's name
    EXPECT_TRUE(store->getBoolForKey("isMusicOpen", true));
    FileUtils::getInstance()->resetSearchPaths();
}

TEST_F(UserDefaultTest, LivesInTheWritableFolderByDefault)
{
    // The path must be set before the store is used again, and the reset is needed because SetUp
    // chose a folder explicitly. The "data" folder does not exist yet, so the flush has to create
    // it.
    FileUtils::getInstance()->setWritablePath(folder.file("data"));
    store->reset();
    store->setIntegerForKey("level", 2);
    ASSERT_TRUE(store->flush());
    EXPECT_EQ(store->getFilePath(), folder.file("data/UserDefault.plist"));
    EXPECT_TRUE(FileUtils::getInstance()->isFileExist(folder.file("data/UserDefault.plist")));
    FileUtils::getInstance()->setWritablePath("");
}

}  // namespace
