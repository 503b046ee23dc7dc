// The system-function bridge over a recording platform object: the album picture's wrapping stamp
// and file name, never replacing an earlier picture, the folder's mode, the empty storage path,
// the exact requests for e-mail, news, more games and the session end, and the failure lines
// when the platform object was never handed over or lacks the method.
#include "LumoSystemFunction.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../GameSceneTest.h"
#include "Analytics.h"
#include "FileUtility.h"
#include "SystemFunctionManager.h"
#include "engine/io/Image.h"
#include "engine/testing/FakeClock.h"
#include "engine/testing/RecordingPlatformObject.h"
#include "engine/testing/TempFolder.h"

using namespace engine;

namespace {

Image* smallPicture()
{
    // Four bytes for each of 8 x 6 pixels, 192 in all, every byte set to 200. The buffer size has
    // to match the width and height given to the image.
    std::vector<std::uint8_t> pixels(8 * 6 * 4, 200);
    Image* image = Image::create();
    image->initWithRawData(pixels.data(), pixels.size(), 8, 6);
    return image;
}

// The fixture's recording system-function and analytics objects stand in for the platform's.
class LumoSystemFunctionTest : public GameSceneTest {
protected:
    // The album is built under the path the platform reports, so this answer keeps every picture
    // inside the test's scratch folder.
    void SetUp() override { systemFunctions->setResult("getSdCardPath", Value(storage.path())); }

    // Saves a picture at the wall-clock time; answers what the callback got (-1: not called).
    int save(WallTime at, Image* image = smallPicture())
    {
        // The file name is derived from the wall-clock time, so the clock has to be set before the
        // save starts.
        clock.setWallTime(at);
        int result = -1;
        // The callback writes to a local variable that is read straight after the call. The helper
        // therefore relies on saveToAlbum answering before it returns.
        LumoSystemFunction().saveToAlbum(
            image, [&](bool saved) { result = saved ? 1 : 0; }, "BBQ");
        return result;
    }
    std::string album(const std::string& name) const { return storage.path() + "/BBQ/" + name; }
    void expectEachRequestLogsItsFailure();

    FakeClock clock;
    TempFolder storage;
};

TEST_F(LumoSystemFunctionTest, TheStampIsTheMillisecondCountWrappedTo32Bits)
{
    struct Case {
        WallTime time;
        std::int32_t stamp;
    };
    // Times are seconds and microseconds; parts of a millisecond are cut off. 1,400,000,000 s is
    // 1,400,000,000,000 ms, which leaves 4,135,628,800 after removing 325 times 2^32, and that
    // read as a signed 32-bit number is -159338496. The 999,999 microseconds of the next row add
    // 999, not 1000. The last two rows stand on either side of the wrap from the largest value to
    // the smallest.
    const Case cases[] = {
        {{0, 0}, 0},
        {{1'400'000'000, 0}, -159338496},
        {{1'400'000'000, 999'999}, -159337497},
        {{1'700'000'000, 123'456}, -807049093},
        {{2'147'483, 647'999}, 2147483647},
        {{2'147'483, 648'000}, -2147483648},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stamp);
        EXPECT_EQ(LumoSystemFunction::albumStamp(c.time), c.stamp);
        EXPECT_EQ(save(c.time), 1);
        std::string path = album(std::to_string(c.stamp) + ".jpg");
        EXPECT_TRUE(std::filesystem::is_regular_file(path));
        // The gallery scan is asked for the full path of the picture just written, including the
        // minus sign of a negative stamp.
        EXPECT_EQ(systemFunctions->lastArgs("refreshDCIM"), (ValueVector{Value(path)}));
    }
    // Reads back the file of the first row, whose stamp is 0, to show that the content is a real
    // JPEG of the right width and not merely a file with that name.
    Image written;
    EXPECT_TRUE(written.initWithImageFile(album("0.jpg")));
    EXPECT_EQ(written.getFileType(), Image::Format::JPG);
    EXPECT_EQ(written.getWidth(), 8);
}

TEST_F(LumoSystemFunctionTest, AnEarlierPictureIsNeverReplaced)
{
    const WallTime sameMillisecond{2'147'483, 646'500};  // stamp 2147483646
    EXPECT_EQ(save(sameMillisecond), 1);
    // Takes the next stamp in advance. The second save finds ...646 and ...647 taken and wraps to
    // -2147483648; the third has to go one further, to -2147483647.
    storage.write("BBQ/2147483647.jpg", "a picture the player keeps");
    EXPECT_EQ(save(sameMillisecond), 1);
    EXPECT_EQ(save(sameMillisecond), 1);

    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(storage.path() + "/BBQ")) {
        names.push_back(entry.path().filename().string());
    }
    // A directory is listed in no particular order. The names sort as text, so the negative ones
    // come first and -2147483647 stands before -2147483648.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names,
              (std::vector<std::string>{"-2147483647.jpg", "-2147483648.jpg", "2147483646.jpg", "2147483647.jpg"}))
        << "the stamp moves on past taken names, wrapping like the stamp itself";
    std::string kept;
    std::getline(std::ifstream(album("2147483647.jpg")), kept);
    EXPECT_EQ(kept, "a picture the player keeps");
}

TEST_F(LumoSystemFunctionTest, TheAlbumFolderGetsMode0755UnderTheProcessMask)
{
    // With an empty mask the folder gets exactly the mode the code asks for. Under a common mask
    // such as 022, a folder created with 0777 would also end up as 0755 and the difference would
    // not show. The mask belongs to the whole process, so it is put back right after the save.
    mode_t previous = ::umask(0);
    EXPECT_EQ(save({1'400'000'000, 0}), 1);
    ::umask(previous);
    struct stat info {};
    ASSERT_EQ(::stat((storage.path() + "/BBQ").c_str(), &info), 0);
    // 07777 removes the file type bits from the mode but keeps the set-id and sticky bits, so one
    // of those would fail the comparison too.
    EXPECT_EQ(info.st_mode & 07777, 0755u);

    // An existing folder is used as it is.
    EXPECT_EQ(save({1'400'000'001, 0}), 1);
}

TEST_F(LumoSystemFunctionTest, WithNoStoragePathNothingIsWrittenAnywhere)
{
    systemFunctions->setResult("getSdCardPath", Value(""));
    // An empty storage path joined with "/BBQ" would name a folder at the root of the file system.
    // The machine may already have one, so the test compares before and after instead of requiring
    // that there is none.
    bool rootAlbumBefore = std::filesystem::exists("/BBQ");
    EXPECT_EQ(save({1'400'000'000, 0}), 0);
    EXPECT_EQ(std::filesystem::exists("/BBQ"), rootAlbumBefore);
    EXPECT_EQ(systemFunctions->countCalls("refreshDCIM"), 0u);
    EXPECT_TRUE(driver.log().contains("album: no storage path; picture not saved"));

    systemFunctions->setResult("getSdCardPath", Value(storage.path()));
    // The storage path is good again here, so the missing picture alone makes the save fail, and
    // it does so before even the album folder is created.
    EXPECT_EQ(save({1'400'000'000, 0}, nullptr), 0);
    EXPECT_TRUE(storage.entries().empty());
}

TEST_F(LumoSystemFunctionTest, AFailedWriteReportsFalseAndStillAsksForTheScan)
{
    // A plain file holds the album folder's name, so no picture can be written below it. The scan
    // request still names the path the picture would have had.
    storage.write("BBQ", "a file where the album folder should be");
    EXPECT_EQ(save({1'400'000'000, 0}), 0);
    EXPECT_EQ(systemFunctions->lastArgs("refreshDCIM"), (ValueVector{Value(album("-159338496.jpg"))}));
}

TEST_F(LumoSystemFunctionTest, RequestsCarryExactlyWhatTheGamePasses)
{
    const std::string body =
        "Check out the BBQ I just made!  Download the app from the link below and see if you can make a better one!";
    // The storage path comes from the same platform answer the fixture sets, which is why the
    // expected attachment starts with the scratch folder's path.
    const std::string shot = FileUtility::getStoragePath() + "/shotscreen.png";
    LumoSystemFunction().sendEmailAndFilePic("BBQ", body, shot);
    EXPECT_EQ(systemFunctions->lastArgs("sendEmailAndFilePic"),
              (ValueVector{Value("BBQ"), Value(body), Value(storage.path() + "/shotscreen.png")}));

    LumoSystemFunction().showNewsBlast(NEWS_BLAST_DEFAULT);
    // A mode other than the default is passed as a plain number; it leads to a request and a log
    // line just as the default does.
    LumoSystemFunction().showNewsBlast(static_cast<NewsBlastMode>(3));
    EXPECT_EQ(systemFunctions->countCalls("newsBlast"), 2u);
    EXPECT_EQ(driver.log().count("showNewsBlast"), 2u);

    LumoSystemFunction().showMoreGame();
    EXPECT_EQ(systemFunctions->countCalls("showMoreGame"), 1u);

    Analytics::getInstance()->endSession();
    EXPECT_EQ(analytics->countCalls("endSession"), 1u);
}

TEST_F(LumoSystemFunctionTest, WithoutThePlatformObjectOrItsMethodEachRequestLogsItsFailure)
{
    // No object at all, and an object that has only a method the requests below do not use.
    for (bool handedOver : {false, true}) {
        SCOPED_TRACE(handedOver ? "object without the methods" : "no object");
        // Clearing at the start of both rounds removes the fixture's recording object, which would
        // otherwise accept the requests.
        PlatformObjects::getInstance()->clear();
        if (handedOver) {
            // This object is found under the expected name, so the failure arises one step later,
            // when the method is looked up. Both rounds must log the same lines.
            PlatformObject* partial = PlatformObject::create(SystemFunctionManager::kObjectName);
            partial->addMethod("contactUs", [](const ValueVector&) { return Value(); });
            PlatformObjects::getInstance()->registerObject(partial);
        }
        expectEachRequestLogsItsFailure();
    }
}

void LumoSystemFunctionTest::expectEachRequestLogsItsFailure()
{
    struct Case {
        const char* name;
        // The requests capture nothing, so each lambda converts to a plain function pointer.
        void (*request)();
        const char* line;
    };
    const Case cases[] = {
        {"more games", [] { LumoSystemFunction().showMoreGame(); },
         "from jni: SystemFunctionManager::showMoreGame() failed!"},
        {"news", [] { LumoSystemFunction().showNewsBlast(NEWS_BLAST_DEFAULT); },
         "from jni: SystemFunctionManager::doNewsBlast() failed!"},
        {"e-mail", [] { LumoSystemFunction().sendEmailAndFilePic("BBQ", "body", "/x/shotscreen.png"); },
         "from jni: SystemFunctionManager::sendEmailAndFilePic() failed!"},
        {"gallery scan", [] { LumoSystemFunction().refreshDCIM("/x/BBQ/1.jpg"); },
         "from jni: SystemFunctionManager::refreshDCIM() failed!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The log is emptied before each request, so a line left by an earlier one can neither
        // satisfy the first check nor break the second.
        driver.log().clear();
        c.request();
        EXPECT_TRUE(driver.log().contains(c.line));
        EXPECT_FALSE(driver.log().contains("platform:")) << "the failure line is the only one";
    }
    driver.log().clear();
    // The storage path has a result to return, so it is checked apart from the table: a failed
    // request answers with an empty string, the same value that makes saveToAlbum refuse to write.
    EXPECT_EQ(FileUtility::getStoragePath(), "");
    EXPECT_TRUE(driver.log().contains("from jni: SystemFunctionManager::getSdCardPath() failed!"));
    EXPECT_FALSE(driver.log().contains("platform:"));
}

TEST_F(LumoSystemFunctionTest, TheHandedOverObjectIsRegisteredOnTheMainThread)
{
    PlatformObjects::getInstance()->clear();
    PlatformObject* handed = PlatformObject::create(SystemFunctionManager::kObjectName);
    handed->addMethod("getSdCardPath", [](const ValueVector&) { return Value("/storage/emulated/0"); });
    SystemFunctionManager::nativeInit(handed);
    // The handover is only queued at this point, so the path is still empty until the step below
    // registers the object. Removal works the same way.
    EXPECT_EQ(FileUtility::getStoragePath(), "");
    driver.step();
    EXPECT_EQ(FileUtility::getStoragePath(), "/storage/emulated/0");
    SystemFunctionManager::nativeDestroy();
    driver.step();
    EXPECT_EQ(FileUtility::getStoragePath(), "");
}

}  // namespace
