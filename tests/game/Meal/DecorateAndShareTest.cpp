// The end of a meal, drawn for real so that bites eat what is on screen: the decoration scene over
// recorded foods of every kind, decorated by taps on the bar and its lists, Next through the
// ad-loading screen to the share screen pushed over it, the plate eaten and drunk until the again
// button comes, saved to the album, and Next on to the next food with the play emptied and the
// decoration scene gone; and Back from the share screen, by button and by key, to the decoration
// scene as it was left. Frames are written to <build>/test-output/meal-*.png for a look.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "../Cooking/ChoiceTestHelp.h"
#include "../Cooking/SceneProbes.h"
#include "../Decoration/DecorateSceneDriving.h"
#include "../Decoration/SharePlate.h"
#include "../SceneLook.h"
#include "AdLoadingLayerBase.h"
#include "AdsBridge.h"
#include "KeypadDispatchCenter.h"
#include "MakeEatLayer.h"
#include "MealPlay.h"
#include "ShareScene.h"
#include "engine/scene/Layer.h"
#include "engine/testing/FakeRandom.h"
#include "engine/testing/TempFolder.h"
#include "engine/ui/Menu.h"

using namespace engine;
using choice_test::centreOf;

namespace {

// An item of a category, the plate model's kind it lands in (-1: the background), and the two
// random numbers that place it (x 300 + 10 × (first mod 50), y 200 + 10 × (second mod a bound
// per category)).
struct Decoration {
    const char* type;
    int item;
    int kind;
    std::vector<uint32_t> random;
};

// One of each way an item lands: the background, a glass, a sauce cup, an edible plain sprite, an
// inedible movable model and a plate; none of the holders over another.
const Decoration kDecorations[] = {
    {"bg", 3, -1, {}},
    {"drink", 2, LAYER_DRINKS, {10, 25}},            // (400, 450)
    {"sauce", 1, LAYER_SAUCES, {30, 0}},             // (600, 200)
    {"salad", 2, LAYER_EATABLE_FRONT, {2, 5}},       // (320, 250)
    {"flower", 4, LAYER_UNEATABLE_FRONT, {40, 35}},  // (700, 550)
    {"plate", 1, LAYER_FOOD_FRONT, {}},
};

// What a plate layer holds: each child with where it stands and how it is turned and sized.
struct Placed {
    const Node* node;
    Vec2 position;
    float scale;
    float rotation;
    bool operator==(const Placed&) const = default;
};
using PlateState = std::vector<std::vector<Placed>>;

PlateState plateState()
{
    PlateState state;
    for (int kind = 0; kind < LAYER_KIND_COUNT; ++kind) {
        std::vector<Placed> placed;
        if (Layer* layer = DecorateManager::getInstance()->getLayer(kind)) {
            for (const Node* child : layer->getChildren()) {
                placed.push_back({child, child->getPosition(), child->getScale(), child->getRotation()});
            }
        }
        state.push_back(placed);
    }
    return state;
}

class DecorateAndShareTest : public DecorateSceneDriving<ShareEating<MealPlay<GameSceneLookTest>>> {
protected:
    // Opens the category's list with a tap on the bar, lets it slide out and taps the item.
    void decorate(DecorateScene* scene, const Decoration& decoration)
    {
        SCOPED_TRACE(decoration.type);
        const std::size_t before = decoration.kind < 0 ? 0 : childrenOf(decoration.kind);
        tapCategory(scene, decoration.type);
        ASSERT_NE(scene->getItemList(), nullptr);
        EXPECT_EQ(scene->getCurTypeName(), decoration.type);
        driver.advance(1.0f);
        {
            FakeRandom placing(decoration.random.empty() ? std::vector<uint32_t>{0} : decoration.random);
            ASSERT_NO_FATAL_FAILURE(tapItem(scene, decoration.item));
        }
        if (decoration.kind < 0) {
            EXPECT_TRUE(showsPicture(scene->getBackground(),
                                     "content/category/bg/bg" + std::to_string(decoration.item) + ".jpg"));
        } else {
            EXPECT_EQ(childrenOf(decoration.kind), before + 1);
        }
    }
    static std::size_t childrenOf(int kind)
    {
        Layer* layer = DecorateManager::getInstance()->getLayer(kind);
        return layer ? layer->getChildrenCount() : 0u;
    }

    // How the platform answers the ad-loading screen's cross-promotion ad.
    enum class Ad { SHOWN_AND_CLOSED, NONE };

    // Next on the decoration scene: the ad-loading screen over it, the platform's answer, then
    // the share screen pushed.
    ShareScene* goToShare(DecorateScene* scene, Ad answer)
    {
        const std::size_t adsShown = ads[ADS_CROSSPROMO]->countCalls("show");
        pressBar(scene, TAG_NEXT);
        EXPECT_TRUE(stepUntil([&] { return findInScene<AdLoadingLayerBase>() != nullptr; }, 1.0f));
        EXPECT_EQ(ads[ADS_CROSSPROMO]->countCalls("show"), adsShown + 1);
        if (answer == Ad::SHOWN_AND_CLOSED) {
            AdsBridge::nativeOnLoaded(ADS_CROSSPROMO);
            AdsBridge::nativeOnExpanded(ADS_CROSSPROMO);
            driver.step(30);
            EXPECT_TRUE(director()->isPaused()) << "held while the ad is open";
            AdsBridge::nativeOnCollapsed(ADS_CROSSPROMO);
        } else {
            AdsBridge::nativeOnLoadFailed(ADS_CROSSPROMO, "no fill");
        }
        driver.step();
        EXPECT_EQ(runningSceneName(), "DecorateScene");
        ShareScene* share = stepUntilGameScene<ShareScene>("ShareScene", 2.0f);
        EXPECT_EQ(director()->getSceneCount(), 2u) << "pushed over the decoration scene";
        return share;
    }

    bool againShown(ShareScene* share) const
    {
        ui::Button* again = barButton(share, TAG_AGAIN);
        return again && again->isVisible();
    }

    TempFolder storage;
};

TEST_F(DecorateAndShareTest, FromTheRecordedFoodsThroughDecoratingEatingDrinkingAndSavingToTheNextFood)
{
    DecorateScene* scene = start(recordedMeal());
    ASSERT_NE(scene, nullptr);
    // Two skewers and two meats on the plate, the skewers' bare sticks under them.
    EXPECT_EQ(childrenOf(LAYER_EATABLE), 4u);
    for (const Decoration& decoration : kDecorations) ASSERT_NO_FATAL_FAILURE(decorate(scene, decoration));
    // The glass dragged beside the plate; its copy on the share screen stands there.
    Node* holder = DecorateManager::getInstance()->getLayer(LAYER_DRINKS)->getChildren().at(0);
    const Vec2 beside = DecorationStandIn::design(800, 330);
    driver.drag(straightPath(worldOf(holder), beside));
    EXPECT_LT(worldOf(holder).distance(beside), 0.01f);
    driver.advance(1.0f);
    saveFrame("meal-decorated");

    ShareScene* share = goToShare(scene, Ad::SHOWN_AND_CLOSED);
    ASSERT_NE(share, nullptr);
    DecorateManager* plate = DecorateManager::getInstance();
    EXPECT_EQ(plate->getParent(), scene->getContentLayer()) << "the plate model stays with the decoration scene";
    ASSERT_EQ(plate->getShareDrinks().size(), 1u);
    ASSERT_EQ(plate->getShareSauces().size(), 1u);
    EXPECT_LT(worldOf(plate->getShareDrinks()[0].get()).distance(beside), 0.01f);
    driver.advance(0.5f);
    saveFrame("meal-share");

    // A few bites, then the glass drunk and the table bitten until the again button comes.
    const std::size_t eatSounds = soundCount("sound/basic/eat.mp3");
    biteOver(Rect(300, 150, 90, 60), 30.0f);
    EXPECT_EQ(plate->getFoodEatLayer()->getEatCount(), 12);
    EXPECT_EQ(soundCount("sound/basic/eat.mp3"), eatSounds + 12);
    EXPECT_EQ(share->getTapHint(), nullptr) << "gone with the first bite";
    EXPECT_FALSE(plate->finishedEat());
    saveFrame("meal-share-bitten");
    drinkUp();
    EXPECT_EQ(plate->getShareDrinks()[0]->getWaterPercent(), 0.0f);
    EXPECT_TRUE(playingLoops().empty()) << "the drinking stops with the touch";
    biteOver(kTable, 40.0f, [&] { return againShown(share); });
    ASSERT_TRUE(plate->finishedEat());
    ASSERT_TRUE(stepUntil([&] { return barButton(share, TAG_AGAIN)->isEnabled(); }, 3.0f));
    saveFrame("meal-share-eaten");

    // Saved: the album picture written through the system functions, the success dialog.
    systemFunctions->setResult("getSdCardPath", Value(storage.path()));
    pressBar(share, TAG_DOWNLOAD);
    auto* saved = runningScene()->getChildByTag<Dialog>(DIALOG_TAG);
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->getContentLabel()->getString(), ShareScene::kSavedText);
    EXPECT_EQ(namesIn(storage.file(ShareScene::kAlbumName)).size(), 1u);
    EXPECT_EQ(systemFunctions->countCalls("refreshDCIM"), 1u);
    driver.advance(0.4f);
    saveFrame("meal-share-saved");
    driver.tap(centreOf(saved->getButtonMenu()->getChildren().at(0)));
    driver.advance(0.4f);
    EXPECT_EQ(runningScene()->getChildByTag(DIALOG_TAG), nullptr);

    // Next: the play emptied, the package-loading screen, the decoration scene dropped once it
    // has settled, and the next food's package choice.
    const std::size_t adsShown = ads[ADS_CROSSPROMO]->countCalls("show");
    pressBar(share, TAG_NEXT);
    EXPECT_TRUE(GameDataManager::getInstance()->finishedFoods.empty());
    EXPECT_TRUE(GameDataManager::getInstance()->stickItems.empty());
    EXPECT_EQ(plate->getParent(), nullptr);
    for (int kind = 0; kind < LAYER_KIND_COUNT; ++kind) EXPECT_EQ(plate->getLayer(kind), nullptr) << kind;
    ASSERT_TRUE(stepUntilScene("PackageLoadingScene", 2.0f));
    driver.step();
    EXPECT_EQ(director()->getSceneCount(), 1u);
    EXPECT_TRUE(playingLoops().empty());
    saveFrame("meal-next-food");
    ASSERT_TRUE(stepUntilScene("ChoosePackageScene", 3.0f));
    EXPECT_EQ(ads[ADS_CROSSPROMO]->countCalls("show"), adsShown) << "no grill intro for the next food";
    EXPECT_EQ(KeypadDispatchCenter::getInstance()->getDelegateCount(), 1u);

    EXPECT_EQ(scenesSeen(),
              (std::vector<std::string>{"DecorateScene", "ShareScene", "PackageLoadingScene", "ChoosePackageScene"}));
    EXPECT_TRUE(missingAssetLines().empty()) << missingAssetLines().front();
}

TEST_F(DecorateAndShareTest, BackFromTheShareScreenReturnsToTheDecorationSceneAsItWasLeft)
{
    DecorateScene* scene = start(recordedMeal());
    ASSERT_NE(scene, nullptr);
    for (const Decoration& decoration : kDecorations) ASSERT_NO_FATAL_FAILURE(decorate(scene, decoration));
    const PlateState left = plateState();
    Texture2D* background = scene->getBackground()->getTexture();
    ItemScrollView* list = scene->getItemList();
    ASSERT_NE(list, nullptr);

    struct Way {
        const char* name;
        bool key;  // else the on-screen Back
    };
    for (const Way& way : {Way{"the Back button", false}, Way{"the Back key", true}}) {
        SCOPED_TRACE(way.name);
        ShareScene* share = goToShare(scene, Ad::NONE);
        ASSERT_NE(share, nullptr);
        biteOver(Rect(300, 150, 90, 60), 30.0f);
        DrinkUtil* glass = DecorateManager::getInstance()->getShareDrinks().at(0);
        driver.touchDown(glass->convertToWorldSpace(Vec2::ZERO));
        driver.advance(0.3f);
        if (way.key) {
            driver.pressBack();
        } else {
            pressBar(share, TAG_BACK);
        }
        ASSERT_TRUE(stepUntilScene("DecorateScene", 2.0f));
        driver.touchCancel();
        driver.step();

        EXPECT_EQ(director()->getSceneCount(), 1u);
        EXPECT_EQ(findInScene<DecorateScene>(), scene);
        EXPECT_EQ(DecorateManager::getInstance()->getParent(), scene->getContentLayer());
        EXPECT_TRUE(plateState() == left) << "every food and decoration where it was";
        EXPECT_EQ(scene->getBackground()->getTexture(), background);
        EXPECT_EQ(scene->getItemList(), list);
        EXPECT_EQ(scene->getCurTypeName(), "plate");
        EXPECT_TRUE(playingLoops().empty()) << "no drinking goes on";
        for (int tag : {TAG_NEXT, TAG_RESET}) EXPECT_TRUE(barButtonShown(scene, tag)) << tag;
        saveFrame(std::string("meal-back-") + (way.key ? "key" : "button"));
    }

    // The scene goes on as before: a holder drags, another item goes on, and the Back key asks to
    // leave.
    Node* holder = DecorateManager::getInstance()->getLayer(LAYER_DRINKS)->getChildren().at(0);
    const Vec2 beside = DecorationStandIn::design(800, 330);
    driver.drag(straightPath(worldOf(holder), beside));
    EXPECT_LT(worldOf(holder).distance(beside), 0.01f);
    ASSERT_NO_FATAL_FAILURE(decorate(scene, {"drink", 5, LAYER_DRINKS, {20, 10}}));
    driver.pressBack();
    auto* leave = runningScene()->getChildByTag<Dialog>(DIALOG_TAG);
    ASSERT_NE(leave, nullptr);
    EXPECT_EQ(leave->getContentLabel()->getString(), "Are you sure you want to leave this page?");
    EXPECT_TRUE(missingAssetLines().empty()) << missingAssetLines().front();
}

}  // namespace
