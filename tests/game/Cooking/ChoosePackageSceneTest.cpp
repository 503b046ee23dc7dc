// The package choice: a later food (grill open at once, packages usable at 2.1 s), the first food
// after Home (the intro's timing, one cross-promotion screen that outlives the fade it was asked
// for in), taps that must choose nothing, each button's package and next scene, and the sausage
// path with the grill loop that plays on into the meat grill.
#include "ChoosePackageScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../GameSceneTest.h"
#include "AdLoadingLayerBase.h"
#include "ChoiceTestHelp.h"
#include "ChooseBarbecueTypeScene.h"
#include "Dialog.h"
#include "ExpandScrollView.h"
#include "ItemButton.h"
#include "PackageLoadingScene.h"
#include "engine/base/RefPtr.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"

using namespace engine;
using namespace choice_test;

namespace {

// The tests step the package scene frame by frame and date each event from the scene's entry,
// within two frames. The scene has two ways in, with the intro or straight to the burning grill,
// and both end in the same state with four buttons that become enabled together. From there a tap
// stores the package at once and the scene changes a second later. Buttons are fetched by their
// order in the UI layer, and sounds are counted from the recording backend. Several checks depend
// on running in the order of the events they time.
class ChoosePackageSceneTest : public GameSceneTest {
protected:
    std::vector<ui::Button*> packageButtons() const
    {
        // The qualifier is needed: inside the class the plain name finds this member, which hides
        // the helper.
        return choice_test::packageButtons(findInScene<ChoosePackageScene>());
    }
    bool allEnabled() const { return packagesReady(findInScene<ChoosePackageScene>()); }
    // Seconds since `start` until `done` holds (−1 when it does not within `limit`).
    double secondsUntil(const std::function<bool()>& done, double start, float limit = 10.0f)
    {
        // Waiting starts now, but the result counts from the given start. Consecutive calls must
        // follow the order of events, since a condition that was already met would be dated too
        // late.
        return stepUntil(done, limit) ? driver.getElapsedSeconds() - start : -1.0;
    }
    std::size_t playsOf(const std::string& sound) const
    {
        std::size_t plays = 0;
        // The caller leaves out the "sound/" prefix. The count runs from the last audio->clear().
        for (const auto& call : audio->callsTo("playEffect")) plays += call.name == "sound/" + sound ? 1 : 0;
        return plays;
    }
    Sprite* grill() const
    {
        auto* scene = findInScene<ChoosePackageScene>();
        // The open grill is recognised by its net. During the intro the net is attached late, so
        // that test finds its grills by picture instead.
        return findFirst<Sprite>(scene->getContentLayer(), [](Sprite* s) { return s->getChildByName("net"); });
    }
};

TEST_F(ChoosePackageSceneTest, ALaterFoodFindsTheGrillBurningAndThePackagesReadyAt2_1Seconds)
{
    ChoosePackageScene* scene = runGameScene<ChoosePackageScene>();
    ASSERT_NE(scene, nullptr);
    // One frame back, because the clock already includes the frame that brought the scene in.
    const double entered = driver.getElapsedSeconds() - kFrame;

    ASSERT_EQ(scene->getBGLayer()->getChildrenCount(), 1u);
    EXPECT_TRUE(
        showsPicture(static_cast<Sprite*>(scene->getBGLayer()->getChildren().front()), "content/package/bg1.jpg"));
    Sprite* open = grill();
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(open->getPosition(), Vec2(480, 380));
    auto* net = open->getChildByName<Sprite>("net");
    EXPECT_EQ(net->getAnchorPoint(), Vec2::ZERO);
    EXPECT_EQ(net->getLocalZOrder(), 10);
    ParticleSystem* fire = findFirst<ParticleSystem>(open);
    ASSERT_NE(fire, nullptr);
    EXPECT_EQ(fire->getPosition(), Vec2(632, 320));

    EXPECT_NEAR(secondsUntil([&] { return packageButtons().size() == 4; }, entered), 1.1, 2 * kFrame);
    // The buttons are added disabled and stay so for the second they take to land.
    EXPECT_FALSE(packageButtons().front()->isEnabled());
    EXPECT_NEAR(secondsUntil([&] { return allEnabled(); }, entered), 2.1, 2 * kFrame);
    // The intro ends on these same two pictures, so both ways in meet in one state.
    EXPECT_TRUE(showsPicture(open, "content/package/grill3.png"));
    EXPECT_TRUE(showsPicture(net, "content/package/grill_net2.png"));

    // Landed: name tag 1 hangs with its left edge at -39, name tag 2 at 620.
    std::vector<ui::Button*> buttons = packageButtons();
    // Name tags are compared by their left edge, which holds whatever the picture's width or
    // anchor; the foods are compared by position.
    EXPECT_NEAR(buttons[0]->getBoundingBox().getMinX(), -39.0f, 0.01f);
    EXPECT_NEAR(buttons[0]->getPositionY(), 250.0f, 0.01f);
    EXPECT_NEAR(buttons[2]->getBoundingBox().getMinX(), 620.0f, 0.01f);
    EXPECT_NEAR(buttons[1]->getPosition().distance(Vec2(300, 300)), 0.0f, 0.01f);
    EXPECT_NEAR(buttons[3]->getPosition().distance(Vec2(640, 280)), 0.0f, 0.01f);

    EXPECT_EQ(findInScene<AdLoadingLayerBase>(), nullptr);
    EXPECT_EQ(ads[ADS_CROSSPROMO]->countCalls("show"), 0u);
    // The grill loop is asked for once, however long the packages wait, and the foods jump.
    driver.advance(10.0f);
    std::size_t loops = 0;
    for (const auto& call : audio->callsTo("playEffect")) {
        if (call.name == "sound/BBQGrill.mp3") {
            ++loops;
            EXPECT_TRUE(call.params.loop);
        }
    }
    EXPECT_EQ(loops, 1u);
    // Only a lower bound, since the foods go on jumping while the packages wait.
    EXPECT_GE(playsOf("grillfood.mp3"), 4u);
    // This sound goes with the lid, which is opened only in the intro.
    EXPECT_EQ(playsOf("openbox.mp3"), 0u);
    EXPECT_TRUE(missingAssetLines().empty());
}

TEST_F(ChoosePackageSceneTest, TheFirstFoodAfterHomePlaysTheIntroUnderOneAdScreenThatOutlivesTheFade)
{
    // Has to be set before the scene is created and entered, as it selects the intro.
    GameDataManager::getInstance()->enteredFromHome = true;
    runScene(PackageLoadingScene::scene());
    ASSERT_TRUE(stepUntil([&] { return runningSceneName() == "ChoosePackageScene"; }, 1.0f));
    // The times below count from the start of the fade, not from its end.
    const double entered = driver.getElapsedSeconds() - kFrame;
    ASSERT_TRUE(director()->isInTransition());
    EXPECT_FALSE(GameDataManager::getInstance()->enteredFromHome);
    auto* scene = findInScene<ChoosePackageScene>();
    ASSERT_NE(scene, nullptr);
    EXPECT_TRUE(
        showsPicture(static_cast<Sprite*>(scene->getBGLayer()->getChildren().front()), "content/package/bg0.jpg"));
    auto* far = findSprite(scene->getContentLayer(), "content/package/grill.png");
    ASSERT_NE(far, nullptr);
    EXPECT_EQ(far->getPosition(), Vec2(460, 200));
    // The far grill is removed from the scene at 4.5 s, and the wait for that reads its parent
    // afterwards. Without this reference the pointer would dangle by then.
    RefPtr<Sprite> heldFar(far);

    // The ad screen stands on the package scene once the fade is over, and is asked for once.
    ASSERT_TRUE(stepUntil([&] { return !director()->isInTransition(); }, 1.5f));
    AdLoadingLayerBase* screen = findInScene<AdLoadingLayerBase>();
    ASSERT_NE(screen, nullptr);
    // It hangs on the scene itself and not on one of its layers.
    EXPECT_EQ(screen->getParent(), runningScene());
    EXPECT_EQ(ads[ADS_CROSSPROMO]->countCalls("show"), 1u);
    EXPECT_EQ(ads[ADS_INTERSTITIAL]->countCalls("show"), 0u);

    // Hidden close-up grill until the zoom reaches it, then the lid, the net and the fire.
    Sprite* close = findSprite(scene->getContentLayer(), "content/package/grill0.png");
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->getOpacity(), 0);
    EXPECT_NEAR(secondsUntil([&] { return close->getOpacity() == 255; }, entered), 3.91, 2 * kFrame);
    EXPECT_NEAR(secondsUntil([&] { return close->getChildByName("net") != nullptr; }, entered), 4.11, 2 * kFrame);
    EXPECT_EQ(playsOf("openbox.mp3"), 1u);
    // Net and fire are only 0.09 s apart, but the tolerance of two frames is about 0.033 s, so the
    // two windows do not overlap.
    EXPECT_NEAR(secondsUntil([&] { return findFirst<ParticleSystem>(close) != nullptr; }, entered), 4.2, 2 * kFrame);
    EXPECT_NEAR(secondsUntil([&] { return far->getParent() == nullptr; }, entered), 4.5, 2 * kFrame);
    // A count of one shows that the first background has gone and does not merely lie beneath the
    // new one.
    ASSERT_EQ(scene->getBGLayer()->getChildrenCount(), 1u);
    EXPECT_TRUE(
        showsPicture(static_cast<Sprite*>(scene->getBGLayer()->getChildren().front()), "content/package/bg1.jpg"));

    // Both times are 4.2 s later than without the intro, which is when the fire starts; the
    // landing again takes one second.
    EXPECT_NEAR(secondsUntil([&] { return packageButtons().size() == 4; }, entered), 5.3, 2 * kFrame);
    EXPECT_NEAR(secondsUntil([&] { return allEnabled(); }, entered), 6.3, 2 * kFrame);
    EXPECT_TRUE(showsPicture(close, "content/package/grill3.png"));
    EXPECT_TRUE(showsPicture(close->getChildByName<Sprite>("net"), "content/package/grill_net2.png"));
    EXPECT_EQ(findInScene<AdLoadingLayerBase>(), nullptr) << "the ad screen has ended by its time limit";
    // Long enough after the packages are ready to show that no second ad screen is asked for.
    driver.advance(5.0f);
    EXPECT_EQ(ads[ADS_CROSSPROMO]->countCalls("show"), 1u);
    EXPECT_TRUE(missingAssetLines().empty());
}

TEST_F(ChoosePackageSceneTest, TapsOnButtonsStillMovingInAndTouchesReleasedOffAButtonChooseNothing)
{
    runGameScene<ChoosePackageScene>();
    ASSERT_TRUE(stepUntil([&] { return packageButtons().size() == 4; }, 2.0f));
    // 0.4 s into the one-second landing, so the buttons are on the move and still disabled.
    driver.advance(0.4f);
    for (ui::Button* button : packageButtons()) driver.tap(centreOf(button));

    ASSERT_TRUE(stepUntil([&] { return allEnabled(); }, 1.0f));
    // Food 2 belongs to the barbecue package, so a wrongly accepted touch would change the stored
    // package from the skewer expected below.
    ui::Button* food2 = packageButtons()[3];
    driver.touchDown(centreOf(food2));
    driver.step();
    driver.touchMove(centreOf(food2) + Vec2(0, 300));
    driver.step();
    driver.touchUp(centreOf(food2) + Vec2(0, 300));
    // A choice leads on after one second; waiting 1.5 s would bring such a change to light.
    driver.advance(1.5f);
    EXPECT_EQ(GameDataManager::getInstance()->packageIndex, PACKAGE_SKEWER);
    // The grill's own sounds go on during the test, so they are subtracted; what is left would be
    // a sound caused by a touch.
    EXPECT_EQ(audio->count("playEffect") - playsOf("grillfood.mp3") - playsOf("BBQGrill.mp3"), 0u) << "no select sound";
    EXPECT_EQ(runningSceneName(), "ChoosePackageScene");
    EXPECT_FALSE(director()->isInTransition());

    // The scene still takes a proper tap.
    driver.tap(centreOf(food2));
    // Shows that the ignored touches have not used up the scene's single choice.
    EXPECT_EQ(GameDataManager::getInstance()->packageIndex, PACKAGE_BBQ);
}

TEST_F(ChoosePackageSceneTest, EachButtonStoresItsPackageAtTheTapAndLeadsOnASecondLater)
{
    struct Row {
        int button;  // as added: name tag 1, food 1, name tag 2, food 2
        int package;
        const char* next;
    };
    // Name tag and food of one package must behave alike, so each package is listed under both of
    // its buttons.
    const Row rows[] = {
        {0, PACKAGE_SKEWER, "StickFoodScene"},
        {1, PACKAGE_SKEWER, "StickFoodScene"},
        {2, PACKAGE_BBQ, "ChooseBarbecueTypeScene"},
        {3, PACKAGE_BBQ, "ChooseBarbecueTypeScene"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.button);
        director()->replaceScene(ChoosePackageScene::scene());
        ASSERT_TRUE(stepUntilScene("ChoosePackageScene"));
        ASSERT_TRUE(stepUntil([&] { return allEnabled(); }, 3.0f));
        // Set to the other package first, so the check after the tap cannot pass on a leftover
        // value.
        GameDataManager::getInstance()->packageIndex = 1 - row.package;
        // Removes the sounds of the entrance and of the row before, so one select sound can be
        // expected.
        audio->clear();

        ui::Button* chosen = packageButtons()[row.button];
        const Vec2 at = chosen->getPosition();
        // High on the picture: the middle of name tag 1 lies under food 1.
        const Vec2 on = chosen->convertToWorldSpace(
            Vec2(chosen->getContentSize().width / 2, chosen->getContentSize().height * 0.85f));
        driver.touchDown(on);
        driver.step();
        driver.touchUp(on);
        // The one-second delay is measured from the release, which is what completes the tap.
        const double tapped = driver.getElapsedSeconds();
        EXPECT_EQ(GameDataManager::getInstance()->packageIndex, row.package);
        EXPECT_EQ(playsOf("basic/select.mp3"), 1u);
        auto* sparkle = findFirst<ParticleSystem>(findInScene<ChoosePackageScene>()->getUILayer());
        ASSERT_NE(sparkle, nullptr);
        // The sparkle is placed in the same layer as the buttons, so its position can be compared
        // directly with the button's.
        EXPECT_EQ(sparkle->getPosition(), at);

        // Every further tap, on either package, is ignored.
        for (ui::Button* button : packageButtons()) driver.tap(centreOf(button));
        // Taps on all four buttons, the chosen one included, leave one sound and the first package
        // in place.
        EXPECT_EQ(playsOf("basic/select.mp3"), 1u);
        EXPECT_EQ(GameDataManager::getInstance()->packageIndex, row.package);

        EXPECT_NEAR(secondsUntil([&] { return runningSceneName() != "ChoosePackageScene"; }, tapped, 2.0f), 1.0,
                    2 * kFrame);
        EXPECT_EQ(runningSceneName(), row.next);
        EXPECT_TRUE(director()->isInTransition());
    }
}

TEST_F(ChoosePackageSceneTest, TheGrillLoopPlaysOnIntoTheMeatGrillAndTheSausageStaysRecordedAfterLeaving)
{
    runGameScene<ChoosePackageScene>();
    ASSERT_TRUE(stepUntil([&] { return allEnabled(); }, 3.0f));
    std::vector<RecordingAudioBackend::Call> loops = audio->callsTo("playEffect");
    ASSERT_FALSE(loops.empty());
    const unsigned int grillLoop = loops.back().id;
    // The id above is taken from the latest sound, so this makes sure that it is the grill loop
    // and not a jumping food.
    ASSERT_EQ(loops.back().name, "sound/BBQGrill.mp3");

    // Index 3 is food 2, the barbecue package.
    driver.tap(centreOf(packageButtons()[3]));
    auto* choice = stepUntilGameScene<ChooseBarbecueTypeScene>("ChooseBarbecueTypeScene", 3.0f);
    ASSERT_NE(choice, nullptr);
    // The kind buttons need 2 s to land before they take a tap.
    driver.advance(2.0f);
    Node* sausage = choice->getUILayer()->getChildByName("nametag1");
    driver.tap(centreOf(sausage));
    // The list needs 2.5 s from the tap; the rest is margin.
    driver.advance(3.5f);
    ItemButton* first = findFirst<ItemButton>(choice->getItemList());
    // An item's picture is centred on its origin, so the origin is the point to touch.
    driver.tap(first->convertToWorldSpace(Vec2::ZERO));
    ASSERT_TRUE(stepUntilScene("RoastMeatScene", 2.0f));
    driver.advance(3.0f);

    const std::vector<unsigned int>& playing = audio->activeEffects();
    // Compared by the id of the original call, so a loop stopped and started again on the way
    // would not pass for this one.
    EXPECT_NE(std::find(playing.begin(), playing.end(), grillLoop), playing.end());
    for (const auto& call : audio->callsTo("playEffect")) EXPECT_NE(call.name, "sound/bbq_meat.mp3");

    // Leaving the grill for Home keeps the food recorded at the choice.
    driver.pressBack();
    auto* dialog = runningScene()->getChildByTag<Dialog>(DIALOG_TAG);
    ASSERT_NE(dialog, nullptr);
    // The back key has only opened the dialog; this call is what leads to Home.
    dialog->onBack();
    ASSERT_TRUE(stepUntilScene("HomeScene", 10.0f));
    const std::vector<FoodData>& foods = GameDataManager::getInstance()->finishedFoods;
    // One record, "1,0" for sausage and item 0: it was made when the item was tapped, and leaving
    // the grill neither removes nor repeats it.
    ASSERT_EQ(foods.size(), 1u);
    EXPECT_EQ(foods[0].package, PACKAGE_BBQ);
    EXPECT_EQ(foods[0].items, std::vector<std::string>{"1,0"});
}

TEST_F(ChoosePackageSceneTest, TheButtonsPicturesAreDecodedInTheBackgroundBeforeTheButtonsComeIn)
{
    ChoosePackageScene* scene = runGameScene<ChoosePackageScene>();
    ASSERT_NE(scene, nullptr);
    TextureCache* cache = TextureCache::getInstance();
    cache->finishBackgroundLoads();
    // The buttons are not there yet, so the textures found below cannot have been loaded by
    // creating them.
    ASSERT_TRUE(packageButtons().empty());
    std::vector<Texture2D*> decoded;
    for (const char* name : {"nametag1.png", "food1.png", "nametag2.png", "food2.png"}) {
        // Asks the cache by file name for a texture it already holds; null here means that the
        // background load did not deliver it.
        decoded.push_back(cache->getTextureForKey(std::string("content/package/") + name));
        EXPECT_NE(decoded.back(), nullptr) << name;
    }
    ASSERT_TRUE(stepUntil([&] { return packageButtons().size() == 4; }, 5.0f));
    for (ui::Button* button : packageButtons()) {
        ASSERT_NE(button->getNormalPicture(), nullptr);
        // Compares texture objects, not names: each button must use one of the four decoded
        // earlier and not a second copy.
        EXPECT_NE(std::find(decoded.begin(), decoded.end(), button->getNormalPicture()->getTexture()), decoded.end());
    }
}

}  // namespace
