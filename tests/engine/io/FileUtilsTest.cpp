// FileUtils: name resolution through the search paths, whole-file reads, folder creation with
// modes, and the writable folder under the XDG data home.
#include "engine/io/FileUtils.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "ScopedEnv.h"
#include "engine/base/Log.h"
#include "engine/testing/TempFolder.h"

using engine::TempFolder;

using engine::FileUtils;
using engine::ScopedLogCapture;

namespace {

// Runs FileUtils against real temporary folders and checks results, file modes and log lines. All
// tests share the one FileUtils instance, so the fixture resets its search paths and writable path
// after each test. Tests that change the environment or the file-creation mask do so only for
// their own length, since both belong to the whole process. Log captures are opened just before
// the calls they judge, so that counts cover only those calls.
class FileUtilsTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        files->resetSearchPaths();
        files->setWritablePath("");
    }

    FileUtils* files = FileUtils::getInstance();
};

mode_t modeOf(const std::string& path)
{
    // Zeroed first, so a path that cannot be examined reports mode 0 and fails the comparison with
    // an expected mode.
    struct stat info {};
    ::stat(path.c_str(), &info);
    // The mask drops the file type bits and keeps the permissions along with the setuid, setgid
    // and sticky bits.
    return info.st_mode & 07777;
}

TEST_F(FileUtilsTest, DefaultSearchPathsPutTheGeneratedTreeFirst)
{
    EXPECT_EQ(files->getSearchPaths(),
              (std::vector<std::string>{BBQ_GENERATED_ASSETS_DIR "/", BBQ_SOURCE_ASSETS_DIR "/"}));
}

TEST_F(FileUtilsTest, FirstSearchPathWithTheFileWins)
{
    TempFolder first, second;
    first.write("both.txt", "first");
    second.write("both.txt", "second");
    second.write("sub/only.txt", "only");
    // Written only so that sub/folder exists as a folder in the first search path, for the case
    // that asks for it as a file.
    first.write("sub/folder/keep", "");
    files->setSearchPaths({first.path(), second.path()});

    struct Case {
        std::string name;
        std::string expected;
    };
    // An absolute path is taken as it stands: the copy in the second folder is found although the
    // first folder has the same name and comes earlier.
    const Case cases[] = {
        {"both.txt", first.file("both.txt")},
        {"sub/only.txt", second.file("sub/only.txt")},
        {second.file("both.txt"), second.file("both.txt")},
        {"sub/folder", ""},  // a folder is not a file
        {"none.txt", ""},
        {"", ""},
        {"/no/such/file.txt", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(files->fullPathForFilename(c.name), c.expected);
        EXPECT_EQ(files->isFileExist(c.name), !c.expected.empty());
    }

    // With true the path goes to the front and overrides the others. Without it, as further down,
    // it goes to the end and only supplies names the earlier paths lack.
    files->addSearchPath(second.path(), true);
    EXPECT_EQ(files->getStringFromFile("both.txt"), "second");
    files->setSearchPaths({first.path()});
    files->addSearchPath(second.path());
    EXPECT_EQ(files->getStringFromFile("both.txt"), "first");
    EXPECT_EQ(files->getStringFromFile("sub/only.txt"), "only");
}

TEST_F(FileUtilsTest, ReadsWholeFilesByteForByte)
{
    TempFolder folder;
    // The length is given because the text holds a zero byte, at which a plain C string would end.
    // The five bytes are a, 0, b, 0xff and newline.
    const std::string bytes("a\0b\xff\n", 5);
    folder.write("blob.bin", bytes);
    files->setSearchPaths({folder.path()});

    EXPECT_EQ(files->getStringFromFile("blob.bin"), bytes);
    EXPECT_EQ(files->getDataFromFile("blob.bin"), (std::vector<uint8_t>{'a', 0, 'b', 0xff, '\n'}));
    EXPECT_EQ(files->getFileSize("blob.bin"), 5);
    // A missing file gives -1, which keeps it apart from an existing file of size 0.
    EXPECT_EQ(files->getFileSize("none.bin"), -1);

    ScopedLogCapture log;
    EXPECT_TRUE(files->getDataFromFile("none.bin").empty());
    EXPECT_EQ(log.lines(), std::vector<std::string>{"file: missing none.bin"});
}

TEST_F(FileUtilsTest, WritesReplaceAndRemoveFiles)
{
    TempFolder folder;
    std::string path = folder.file("note.txt");
    ASSERT_TRUE(files->writeStringToFile("old", path));
    ::chmod(path.c_str(), 0640);
    ASSERT_TRUE(files->writeDataToFile({'n', 'e', 'w'}, path));
    EXPECT_EQ(files->getStringFromFile(path), "new");
    EXPECT_EQ(modeOf(path), 0640u) << "a replaced file keeps its mode";
    // The listing also proves that replacing the file left no helper file beside it.
    EXPECT_EQ(folder.entries(), std::vector<std::string>{"note.txt"});

    EXPECT_TRUE(files->removeFile(path));
    ScopedLogCapture log;
    EXPECT_FALSE(files->removeFile(path));
    EXPECT_EQ(log.count("file: cannot remove"), 1u);
    EXPECT_TRUE(folder.entries().empty());
}

TEST_F(FileUtilsTest, CreatesFoldersWithTheirModes)
{
    TempFolder folder;
    // With the mask at 0 the requested modes reach the disk unchanged. The old mask is kept, to be
    // put back once the masked case is done.
    mode_t previousMask = ::umask(0);
    struct Case {
        std::string path;
        mode_t mode;
    };
    const Case cases[] = {
        {folder.file("private"), 0700},
        {folder.file("shared"), 0777},
        {folder.file("a/b/c"), 0750},
        {folder.file("trailing/"), 0755},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_TRUE(files->createDirectory(c.path, c.mode));
        EXPECT_TRUE(files->isDirectoryExist(c.path));
        EXPECT_EQ(modeOf(c.path), c.mode);
    }
    EXPECT_EQ(modeOf(folder.file("a")), 0750u) << "missing parents get the mode too";

    // The file-creation mask applies, as it does for mkdir.
    ::umask(022);
    // 0777 without the bits of 022 leaves 0755.
    EXPECT_TRUE(files->createDirectory(folder.file("masked"), 0777));
    EXPECT_EQ(modeOf(folder.file("masked")), 0755u);
    ::umask(previousMask);

    // An existing folder is success and keeps its mode.
    EXPECT_TRUE(files->createDirectory(folder.file("private"), 0777));
    EXPECT_EQ(modeOf(folder.file("private")), 0700u);
}

TEST_F(FileUtilsTest, FolderCreationFailsWhereAFileStands)
{
    TempFolder folder;
    folder.write("plain", "x");
    // The file stands once as the target itself and once as a parent of the target. Both must
    // fail, with one log line each.
    for (const std::string& path : {folder.file("plain"), folder.file("plain/inside")}) {
        SCOPED_TRACE(path);
        ScopedLogCapture log;
        EXPECT_FALSE(files->createDirectory(path, 0755));
        EXPECT_EQ(log.count("file: cannot create folder"), 1u);
    }
}

TEST_F(FileUtilsTest, WritablePathFollowsTheDataHome)
{
    TempFolder folder;
    ScopedEnv dataHome("XDG_DATA_HOME", folder.file("data"));
    ScopedEnv home("HOME", folder.file("home"));
    // The program's own folder name is appended to the data home, and asking for the path also
    // creates the folder.
    EXPECT_EQ(files->getWritablePath(), folder.file("data/bbq/"));
    EXPECT_TRUE(files->isDirectoryExist(folder.file("data/bbq")));

    // A relative data home is not valid and falls back to the home folder's.
    ::setenv("XDG_DATA_HOME", "relative/data", 1);
    EXPECT_EQ(files->getWritablePath(), folder.file("home/.local/share/bbq/"));

    // A path set by hand is used without the bbq part; it gains a closing slash and is created
    // when asked for.
    files->setWritablePath(folder.file("chosen"));
    EXPECT_EQ(files->getWritablePath(), folder.file("chosen/"));
    EXPECT_TRUE(files->isDirectoryExist(folder.file("chosen")));
}

// Without a home the folder is this user's own one in the temporary folder, never one that someone
// else made or can write to; with none usable the answer is empty, logged once however often asked.
TEST_F(FileUtilsTest, WithoutAHomeOnlyAPrivateTemporaryFolderIsUsed)
{
    TempFolder temp;
    ScopedEnv dataHome("XDG_DATA_HOME", "");
    ScopedEnv home("HOME", "");
    ScopedEnv tmpdir("TMPDIR", temp.path());
    // The user id in the name gives every user a different folder when the temporary folder is
    // shared.
    const std::string own = temp.file("bbq-" + std::to_string(::getuid()));
    EXPECT_EQ(files->getWritablePath(), own + "/");
    EXPECT_EQ(modeOf(own), 0700u);

    struct Case {
        const char* name;
        void (*plant)(const std::string& path);
    };
    // Each entry spoils a good folder in one way. Giving it to another user needs root rights, so
    // that case depends on who runs the tests.
    const Case cases[] = {
        {"another user's folder", [](const std::string& path) { ASSERT_EQ(::chown(path.c_str(), 4242, 4242), 0); }},
        {"a folder others may write to", [](const std::string& path) { ASSERT_EQ(::chmod(path.c_str(), 0777), 0); }},
        {"a link to elsewhere",
         [](const std::string& path) {
             std::filesystem::remove_all(path);
             // The link leads to a folder this user owns, so a check that followed it would look
             // at the target. The link itself has to be noticed.
             std::filesystem::create_directory(path + "-elsewhere");
             std::filesystem::create_directory_symlink(path + "-elsewhere", path);
         }},
        {"a file",
         [](const std::string& path) {
             std::filesystem::remove_all(path);
             std::ofstream(path) << "x";
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(own);
        std::filesystem::create_directory(own);
        ::chmod(own.c_str(), 0700);
        // Shows that the folder is accepted before it is spoiled, so the refusal below can only
        // come from the planted change. Each round also expects a log line of its own, so logging
        // once means once per run of failures and not once per process.
        EXPECT_EQ(files->getWritablePath(), own + "/");
        c.plant(own);
        ScopedLogCapture log;
        EXPECT_EQ(files->getWritablePath(), "");
        EXPECT_EQ(files->getWritablePath(), "");
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_TRUE(log.contains("file: no home folder and no private folder")) << log.lines().front();
        std::filesystem::remove_all(own);
        // Removing a link does not remove what it points to, so the folder behind it needs its own
        // removal before the next round.
        std::filesystem::remove_all(own + "-elsewhere");
    }
}

TEST_F(FileUtilsTest, AWritableFolderThatCannotBeMadeIsLoggedOnceWithTheReason)
{
    TempFolder folder;
    folder.write("plain", "x");
    files->setWritablePath(folder.file("plain/data"));
    ScopedLogCapture log;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(files->getWritablePath(), "");
    ASSERT_EQ(log.lines().size(), 1u);
    // The message names the part of the path that is in the way, here plain, and not the whole
    // path that was asked for.
    EXPECT_TRUE(log.contains("file: cannot create folder " + folder.file("plain") +
                             ": something that is not a folder is in the way"))
        << log.lines().front();
}

}  // namespace
