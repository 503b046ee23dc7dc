// The share screen on the desktop's own platform objects: save writes a real JPEG of the plate into
// the "BBQ" folder of the pictures folder and never replaces an earlier one, and e-mail hands the
// screenshot to the desktop's mail handler (a fake xdg-email on a private PATH).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../Decoration/SharePlate.h"
#include "../SceneLook.h"
#include "DesktopPlatform.h"
#include "DesktopTestSupport.h"
#include "FileUtility.h"
#include "engine/io/Image.h"

using namespace engine;

namespace {

class ShareDesktopTest : public ShareFixture<GameSceneLookTest> {
protected:
    void SetUp() override
    {
        ShareFixture<GameSceneLookTest>::SetUp();
        environment.set("BBQ_PICTURES_DIR", home.file("Pictures"));
        environment.set("PATH", bin.path() + ":/usr/bin:/bin");
        environment.set("FAKE_OUT", bin.file("mail"));
        writeProgram(bin, "xdg-email",
                     "printf '%s\\0' \"$@\" > \"$FAKE_OUT.part\" && mv \"$FAKE_OUT.part\" \"$FAKE_OUT\"");
        registerDesktopPlatform();
        // The folder is looked up once a run; a run of many tests keeps the first test's.
        pictures = FileUtility::getStoragePath();
        GameDataManager::getInstance()->finishedFoods = recordedMeal();
        openShare([] { DecorationStandIn::addGlass(3, Vec2(760, 430)); });
        ASSERT_NE(share, nullptr);
    }

    ScopedEnvironment environment;
    TempFolder home;
    TempFolder bin;
    std::string pictures;
};

TEST_F(ShareDesktopTest, SavingWritesAJpegOfThePlateIntoThePicturesFolderAndKeepsEveryEarlierOne)
{
    const std::vector<std::string> before = namesIn(pictures + "/BBQ");
    const WallTime sameMoment = driver.clock().wallTime();
    press(TAG_DOWNLOAD);
    ASSERT_NE(openDialog(), nullptr);
    EXPECT_EQ(openDialog()->getContentLabel()->getString(), ShareScene::kSavedText);
    openDialog()->onBack();
    driver.advance(1.2f);

    // The same millisecond again: a new name, not the old file.
    driver.clock().setWallTime(sameMoment);
    press(TAG_DOWNLOAD);
    EXPECT_EQ(openDialog()->getContentLabel()->getString(), ShareScene::kSavedText);

    std::vector<std::string> added;
    for (const std::string& name : namesIn(pictures + "/BBQ")) {
        if (std::find(before.begin(), before.end(), name) == before.end()) added.push_back(name);
    }
    ASSERT_EQ(added.size(), 2u);
    RefPtr<Image> shot = share->getResultRender()->newImage(true);
    for (const std::string& name : added) {
        SCOPED_TRACE(name);
        Image saved;
        ASSERT_TRUE(saved.initWithImageFile(pictures + "/BBQ/" + name));
        EXPECT_EQ(saved.getFileType(), Image::Format::JPG);
        ASSERT_EQ(saved.getWidth(), 960);
        ASSERT_EQ(saved.getHeight(), 640);
        // The middle of the plate, as on the screen (within the JPEG's loss).
        const std::size_t at = (static_cast<std::size_t>(640 - 180) * 960 + 480) * 4;
        for (int c = 0; c < 3; ++c) EXPECT_NEAR(saved.getData()[at + c], shot->getData()[at + c], 12);
        EXPECT_TRUE(driver.log().contains("desktop: gallery refresh for " + pictures + "/BBQ/" + name));
    }
}

TEST_F(ShareDesktopTest, EMailHandsTheScreenshotToTheMailHandler)
{
    press(TAG_EMAIL);
    const std::string shot = pictures + "/shotscreen.png";
    EXPECT_EQ(
        splitAtNul(waitForFile(bin.file("mail"))),
        (std::vector<std::string>{"--utf8", "--subject", "BBQ", "--body", ShareScene::kMailBody, "--attach", shot}));
    Image attached;
    ASSERT_TRUE(attached.initWithImageFile(shot));
    EXPECT_EQ(attached.getFileType(), Image::Format::PNG);
    EXPECT_EQ(attached.getWidth(), 960);
    EXPECT_EQ(attached.getHeight(), 640);
}

}  // namespace
