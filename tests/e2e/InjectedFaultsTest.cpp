// The real game under faults of its surroundings: a pictures folder that cannot be written, files
// of the asset pack missing or damaged, no audio device, the GL context lost in the middle of a
// play, and a saved store that is corrupt or cannot be written. Each time the play goes on: the
// player is told what failed where the game has words for it, the log says it once, and the fixed
// way back still reaches the home screen.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "../engine/io/ScopedEnv.h"
#include "../game/SceneLook.h"
#include "AppDelegate.h"
#include "AudioHelp.h"
#include "DecorateScene.h"
#include "FoodData.h"
#include "GameConstants.h"
#include "GameUILayoutLayer.h"
#include "RandomPlay.h"
#include "ShareScene.h"
#include "engine/audio/AudioEngine.h"
#include "engine/io/FileUtils.h"
#include "engine/io/UserDefault.h"
#include "engine/scene/ArmatureDataManager.h"
#include "engine/testing/GLTestContext.h"
#include "engine/testing/TempFolder.h"

using namespace engine;

namespace {

FoodData food(int package, std::vector<std::string> items)
{
    FoodData made;
    made.package = package;
    made.items = std::move(items);
    return made;
}

Vec2 centreOf(const Node* node)
{
    const Size size = node->getContentSize();
    return node->convertToWorldSpace(Vec2(size.width / 2, size.height / 2));
}

template <class Base>
class FaultFixture : public Base {
protected:
    using Base::Base;

    // The decoration scene over a play of three foods, its bar slid in.
    DecorateScene* startDecorating()
    {
        GameDataManager::getInstance()->finishedFoods = {food(PACKAGE_SKEWER, {"0,1", "1,2", "2,3"}),
                                                         food(PACKAGE_BBQ, {"1,4"})};
        if (this->director()->getSceneCount() == 0) {
            this->template runGameScene<DecorateScene>();
        } else {
            this->director()->replaceScene(DecorateScene::scene());
            if (!this->stepUntilScene("DecorateScene", 3.0f)) return nullptr;
        }
        this->driver.advance(1.6f);
        return this->template findInScene<DecorateScene>();
    }
    // Next on the decoration scene, through the ad screen, to the share screen.
    ShareScene* goToShare(DecorateScene* decorate)
    {
        this->driver.tap(centreOf(decorate->getUILayout()->getButton(TAG_NEXT)));
        if (!this->stepUntilScene("ShareScene", 10.0f)) return nullptr;
        this->driver.advance(1.5f);
        return this->template findInScene<ShareScene>();
    }
    void press(ExtensionScene* scene, int tag) { this->driver.tap(centreOf(scene->getUILayout()->getButton(tag))); }

    // A while of random play, then the way home: the play must go on.
    void playOnAndGoHome(std::uint32_t seed, int events)
    {
        RandomPlay play(this->driver, seed);
        for (int i = 0; i < events; ++i) {
            play.playOneEvent();
            ASSERT_FALSE(this->director()->hasEnded());
        }
        EXPECT_TRUE(play.recoverToHome(15.0f)) << "stuck in " << play.runningSceneName();
    }
};

using InjectedFaultTest = FaultFixture<GameSceneTest>;

TEST_F(InjectedFaultTest, APicturesFolderThatCannotBeWrittenShowsTheFailureAndThePlayGoesOn)
{
    TempFolder storage;
    storage.write("BBQ", "a file where the album folder belongs");
    systemFunctions->setResult("getSdCardPath", Value(storage.path()));
    ShareScene* share = goToShare(startDecorating());
    ASSERT_NE(share, nullptr);

    press(share, TAG_DOWNLOAD);
    Dialog* dialog = RandomPlay::openDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getContentLabel()->getString(),
              "This app does not have access to your photos.You can enable access in Privacy Setting.");
    EXPECT_EQ(driver.log().count("album: cannot create folder"), 1u);
    EXPECT_EQ(storage.entries(), std::vector<std::string>{"BBQ"});
    driver.tap(centreOf(dialog->getPositiveBtnLabel()->getParent()));
    driver.advance(1.0f);
    EXPECT_EQ(RandomPlay::openDialog(), nullptr);

    // The rest of the screen works: the mail goes out, a bite is taken, Back returns.
    driver.advance(1.0f);
    press(share, TAG_EMAIL);
    EXPECT_EQ(systemFunctions->countCalls("sendEmailAndFilePic"), 1u);
    driver.tap(TiskVisibleRect::getPositionAdapted(Vec2(800, 120), BORDER_NONE, BORDER_NONE));
    driver.pressBack();
    ASSERT_TRUE(stepUntilScene("DecorateScene", 5.0f));
    playOnAndGoHome(101, 300);
}

// A copy of the asset pack with some files gone and some damaged stands in for the pack.
class DamagedPackTest : public InjectedFaultTest {
protected:
    void SetUp() override
    {
        std::filesystem::copy(BBQ_GENERATED_ASSETS_DIR, pack.path(), std::filesystem::copy_options::recursive);
        for (const char* gone : kGone) std::filesystem::remove(pack.file(gone));
        for (const char* damaged : kDamaged) {
            std::filesystem::remove(pack.file(damaged));
            pack.write(damaged, "not what the name says\x01\x02");
        }
        FileUtils::getInstance()->setSearchPaths({pack.path()});
        // A description registered before is not read again.
        ArmatureDataManager::getInstance()->removeArmatureFileInfo("loading/NewAnimation.ExportJson");
    }
    void TearDown() override
    {
        ArmatureDataManager::getInstance()->removeArmatureFileInfo("loading/NewAnimation.ExportJson");
        FileUtils::getInstance()->resetSearchPaths();
    }

    // The log lines that name `file`, as the game asks for it or as the pack holds it.
    std::size_t linesAbout(const std::string& file)
    {
        std::size_t count = 0;
        for (const std::string& line : driver.log().lines()) {
            count += line.find(file) != std::string::npos && line.find("decorate: ") != 0 ? 1 : 0;
        }
        return count;
    }

    static constexpr const char* kGone[] = {"loading/bg1.jpg", "content/home/btn_more.png",
                                            "content/category/icon/bar2.png", "sound/loading.mp3"};
    static constexpr const char* kDamaged[] = {"content/home/btn_start.png", "particle/fire.plist",
                                               "loading/NewAnimation.ExportJson", "content/decoration/plate.png"};
    TempFolder pack;
    AppDelegate app;
};

TEST_F(DamagedPackTest, MissingAndDamagedFilesShowPlaceholdersAreLoggedAndThePlayGoesOn)
{
    ASSERT_TRUE(app.launch());
    ASSERT_TRUE(stepUntilScene("HomeScene", 10.0f)) << "a broken loading animation must not hold the start";
    playOnAndGoHome(202, 1500);
    DecorateScene* decorate = startDecorating();
    ASSERT_NE(decorate, nullptr);
    playOnAndGoHome(203, 600);

    // Each file that is gone or damaged is reported once, however often the play asks for it.
    for (const char* name : kGone) EXPECT_EQ(linesAbout(name), 1u) << name;
    for (const char* name : kDamaged) EXPECT_EQ(linesAbout(name), 1u) << name;
}

TEST_F(InjectedFaultTest, WithoutAnAudioDeviceSoundIsOffAndThePlayGoesOn)
{
    ScopedEnv driverName("SDL_AUDIODRIVER", "no-such-audio-driver");
    AudioEngine::getInstance()->initDefault();
    EXPECT_EQ(driver.log().count("audio: no audio device"), 1u);
    AppDelegate app;
    ASSERT_TRUE(app.launch());
    ASSERT_TRUE(stepUntilScene("HomeScene", 10.0f));
    playOnAndGoHome(303, 1500);
    EXPECT_EQ(driver.log().count("audio: "), 1u) << "said once, then quiet";
}

// Drawn as a host draws, so that textures, render textures and glyphs are on the GPU when the
// context goes.
using LostContextPlayTest = FaultFixture<GameSceneLookTest>;

// Pixels that differ by more than a small tolerance, as a share of the picture.
double differingShare(const Image& a, const Image& b)
{
    if (a.getWidth() != b.getWidth() || a.getHeight() != b.getHeight()) return 1.0;
    const std::uint8_t* p = a.getData();
    const std::uint8_t* q = b.getData();
    std::size_t differing = 0;
    const std::size_t pixels = static_cast<std::size_t>(a.getWidth()) * a.getHeight();
    for (std::size_t i = 0; i < pixels; ++i) {
        for (int c = 0; c < 4; ++c) {
            if (std::abs(static_cast<int>(p[i * 4 + c]) - static_cast<int>(q[i * 4 + c])) > 8) {
                ++differing;
                break;
            }
        }
    }
    return static_cast<double>(differing) / static_cast<double>(pixels);
}

bool isBlank(const Image& picture)
{
    const std::uint8_t* p = picture.getData();
    const std::size_t bytes = static_cast<std::size_t>(picture.getWidth()) * picture.getHeight() * 4;
    for (std::size_t i = 4; i < bytes; ++i) {
        if (p[i] != p[i % 4]) return false;
    }
    return true;
}

TEST_F(LostContextPlayTest, AfterALostContextTheNextFrameShowsTheSamePlay)
{
    ShareScene* share = goToShare(startDecorating());
    ASSERT_NE(share, nullptr);
    // A bite (the eating layers are render textures) and a dialog (glyphs).
    driver.tap(TiskVisibleRect::getPositionAdapted(Vec2(480, 200), BORDER_NONE, BORDER_NONE));
    driver.advance(1.0f);
    RefPtr<Image> plateBefore = saveFrame("lost-context-plate-before");
    ASSERT_TRUE(GLTestContext::get()->loseContext());
    driver.step();
    RefPtr<Image> plateAfter = saveFrame("lost-context-plate-after");
    EXPECT_LT(differingShare(*plateBefore, *plateAfter), 0.01) << "see test-output/lost-context-plate-*.png";
    press(share, TAG_HOME);
    driver.advance(1.0f);
    ASSERT_NE(RandomPlay::openDialog(), nullptr);
    RefPtr<Image> before = saveFrame("lost-context-before");
    ASSERT_FALSE(isBlank(*before));

    ASSERT_TRUE(GLTestContext::get()->loseContext());
    driver.step();
    RefPtr<Image> after = saveFrame("lost-context-after");
    EXPECT_FALSE(isBlank(*after));
    EXPECT_LT(differingShare(*before, *after), 0.01) << "see test-output/lost-context-*.png";

    // And the play goes on drawing.
    driver.tap(centreOf(RandomPlay::openDialog()->getNegativeBtnLabel()->getParent()));
    driver.advance(1.0f);
    driver.tap(TiskVisibleRect::getPositionAdapted(Vec2(480, 200), BORDER_NONE, BORDER_NONE));
    driver.advance(0.5f);
    EXPECT_FALSE(isBlank(*saveFrame("lost-context-later")));
}

class StoreFaultTest : public InjectedFaultTest {
protected:
    void TearDown() override
    {
        UserDefault::getInstance()->reset();
        *AudioHelp::getInstance() = AudioHelp();
    }
    // The store read afresh from `folder`, as a new run of the game reads it.
    static void useStore(const std::string& folder)
    {
        UserDefault::getInstance()->setFolder(folder);
        *AudioHelp::getInstance() = AudioHelp();
    }
    TempFolder store;
};

TEST_F(StoreFaultTest, ACorruptStoreKeepsWhatItCanAndIsKeptAsideWhenTheSwitchesAreSaved)
{
    const std::string corrupt =
        "<plist><dict><key>isMusicOpen</key><false/><key>isSoundOpen</key><integer>"
        "loud</integer></dict></plist>";
    store.write("UserDefault.plist", corrupt);
    useStore(store.path());
    EXPECT_FALSE(AudioHelp::getInstance()->isMusicOpen()) << "the readable switch is kept";
    EXPECT_TRUE(AudioHelp::getInstance()->isSoundOpen());
    EXPECT_EQ(driver.log().count("userdefault: "), 1u);

    AppDelegate app;
    ASSERT_TRUE(app.launch());
    ASSERT_TRUE(stepUntilScene("HomeScene", 10.0f));
    AudioHelp::getInstance()->switchSound();
    EXPECT_EQ(store.entries(), (std::vector<std::string>{"UserDefault.plist", "UserDefault.plist.unreadable"}));
    EXPECT_EQ(FileUtils::getInstance()->getStringFromFile(store.file("UserDefault.plist.unreadable")), corrupt);
    playOnAndGoHome(404, 800);

    useStore(store.path());
    EXPECT_FALSE(AudioHelp::getInstance()->isMusicOpen());
    EXPECT_FALSE(AudioHelp::getInstance()->isSoundOpen());
}

TEST_F(StoreFaultTest, AStoreThatCannotBeWrittenLivesInMemoryAndThePlayGoesOn)
{
    store.write("plain", "a file where the store's folder belongs");
    useStore(store.file("plain/store"));
    AppDelegate app;
    ASSERT_TRUE(app.launch());
    ASSERT_TRUE(stepUntilScene("HomeScene", 10.0f));
    AudioHelp::getInstance()->switchMusic();
    AudioHelp::getInstance()->switchMusic();
    AudioHelp::getInstance()->switchSound();
    EXPECT_FALSE(AudioHelp::getInstance()->isSoundOpen());
    EXPECT_FALSE(UserDefault::getInstance()->getBoolForKey("isSoundOpen", true)) << "kept for the run";
    EXPECT_EQ(driver.log().count("values are kept in memory for this run"), 1u);
    EXPECT_EQ(driver.log().count("file: cannot create folder"), 1u);
    playOnAndGoHome(505, 800);
    EXPECT_EQ(store.entries(), std::vector<std::string>{"plain"});
}

}  // namespace
