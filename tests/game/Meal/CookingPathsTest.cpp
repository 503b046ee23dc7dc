// A whole play through the cooking scenes, on the frame driver with the player's own taps and
// drags: from the home screen's Start, a skewer, a marinated meat, a sausage and a second skewer,
// each from the package choice through its grill, with the question after each of the first three
// answered "another food" and the fourth going straight to decoration.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../Cooking/ChoiceTestHelp.h"
#include "../Cooking/GrillTest.h"
#include "../Cooking/SceneProbes.h"
#include "ChooseBarbecueTypeScene.h"
#include "ChoosePackageScene.h"
#include "DecorateManager.h"
#include "DecorateScene.h"
#include "Dialog.h"
#include "DragNode.h"
#include "ExpandScrollView.h"
#include "HomeScene.h"
#include "ItemButton.h"
#include "KeypadDispatchCenter.h"
#include "MealPlay.h"
#include "SaltMeatScene.h"
#include "StickFoodScene.h"
#include "engine/scene/Layer.h"
#include "engine/ui/Menu.h"

using namespace engine;
using choice_test::centreOf;

namespace {

// A piece for the stick: its category and its item in that category's list.
struct Piece {
    int category;
    int item;
};

class CookingPathsTest : public MealPlay<GrillTestOn<GameSceneTest>> {
protected:
    static constexpr const char* kSizzle = "sound/bbq_meat.mp3";
    static constexpr const char* kPackageLoop = "sound/BBQGrill.mp3";

    // Taps a package once its buttons take taps; `button` as added: name tag 1, food 1, name tag
    // 2, food 2.
    void choosePackage(int button, int package)
    {
        auto* choice = stepUntilGameScene<ChoosePackageScene>("ChoosePackageScene");
        ASSERT_NE(choice, nullptr);
        ASSERT_TRUE(stepUntil([&] { return choice_test::packagesReady(choice); }, 8.0f));
        EXPECT_EQ(playingLoops(), std::vector<std::string>{kPackageLoop});
        driver.tap(centreOf(choice_test::packageButtons(choice)[static_cast<std::size_t>(button)]));
        EXPECT_EQ(GameDataManager::getInstance()->packageIndex, package);
    }

    // The kind, then item `item` of its list, scrolled to with a drag when it lies off screen.
    void chooseBarbecue(int kind, int item)
    {
        auto* choice = stepUntilGameScene<ChooseBarbecueTypeScene>("ChooseBarbecueTypeScene");
        ASSERT_NE(choice, nullptr);
        auto* kindButton = choice->getUILayer()->getChildByName<ui::Button>("nametag" + std::to_string(kind));
        ASSERT_NE(kindButton, nullptr);
        ASSERT_TRUE(stepUntil([&] { return kindButton->isEnabled(); }, 3.0f));
        driver.tap(centreOf(kindButton));
        // The title moves up, the list slides in and scrolls to its left end.
        driver.advance(3.6f);
        ExpandScrollView* list = choice->getItemList();
        ASSERT_NE(list, nullptr);
        ItemButton* wanted = list->getInnerContainer()->getChildByTag<ItemButton>(item);
        ASSERT_NE(wanted, nullptr);
        ASSERT_NO_FATAL_FAILURE(scrollIntoView(list, wanted));
        driver.tap(wanted->convertToWorldSpace(Vec2::ZERO));
    }

    // Slow drags along the list until the node stands well inside the screen.
    void scrollIntoView(ExpandScrollView* list, Node* node)
    {
        const float W = visibleSize.width;
        const float y = list->convertToWorldSpace(Vec2(0, list->getContentSize().height / 2)).y;
        for (int drags = 0; drags < 8; ++drags) {
            const float x = node->convertToWorldSpace(Vec2::ZERO).x;
            if (x > 150 && x < W - 150) return;
            const float by = x >= W - 150 ? -300.0f : 300.0f;
            driver.drag(straightPath(Vec2(W / 2 - by / 2, y), Vec2(W / 2 + by / 2, y), 15), 2);
            driver.advance(1.5f);
        }
        FAIL() << "the list did not bring the item into view";
    }

    // Drags the jars onto the bowl one after another, the next while the one before still pours.
    void marinate(const std::vector<SaltMeatScene::Jar>& order)
    {
        auto* salt = stepUntilGameScene<SaltMeatScene>("SaltMeatScene");
        ASSERT_NE(salt, nullptr);
        EXPECT_EQ(playingLoops(), std::vector<std::string>{kPackageLoop});
        driver.advance(1.5f);
        // The first jar misses the bowl once and goes back to its place.
        DragNode* missed = salt->getJar(order.front());
        const Vec2 rest = worldOf(missed);
        driver.drag(straightPath(rest, rest + Vec2(0, 150)));
        driver.advance(0.6f);
        EXPECT_EQ(worldOf(missed), rest);
        for (SaltMeatScene::Jar jar : order) {
            DragNode* node = salt->getJar(jar);
            driver.drag(straightPath(worldOf(node), worldOf(salt->getBowl())));
            driver.advance(0.5f);
        }
        ASSERT_TRUE(stepUntil([&] { return barButtonShown(salt, TAG_NEXT); }, 6.0f));
        EXPECT_EQ(salt->getAddedCount(), 5);
        const int item = GameDataManager::getInstance()->bbqIndex;
        EXPECT_TRUE(
            showsPicture(salt->getMeat(), "content/make/bbq/marinade/marinade" + std::to_string(item) + "_1.png"));
        pressBar(salt, TAG_NEXT);
        EXPECT_TRUE(playingLoops().empty());
    }

    // Threads the pieces in order, changing category where needed, until the stick is full; answers
    // the codes on the stick.
    std::vector<std::string> skewer(const std::vector<Piece>& pieces)
    {
        std::vector<std::string> codes;
        auto* scene = stepUntilGameScene<StickFoodScene>("StickFoodScene");
        EXPECT_NE(scene, nullptr);
        if (!scene) return codes;
        EXPECT_TRUE(GameDataManager::getInstance()->stickItems.empty());
        EXPECT_EQ(playingLoops(), std::vector<std::string>{kPackageLoop});
        // The first list lands at 5.5 s and scrolls to its left end for a second.
        EXPECT_TRUE(stepUntil([&] { return scene->isListReady(); }, 7.0f));
        driver.advance(1.1f);
        for (const Piece& piece : pieces) {
            if (barButtonShown(scene, TAG_NEXT)) break;
            if (piece.category != scene->getSelectedType()) {
                driver.tap(centreOf(scene->getUILayer()->getChildByTag(piece.category)));
                driver.advance(1.6f);
                EXPECT_EQ(scene->getSelectedType(), piece.category);
            }
            ItemButton* item = scene->getItemList()->getInnerContainer()->getChildByTag<ItemButton>(piece.item);
            driver.tap(item->convertToWorldSpace(Vec2::ZERO));
            codes.push_back(std::to_string(piece.category) + "," + std::to_string(piece.item));
            EXPECT_EQ(GameDataManager::getInstance()->stickItems, codes);
            driver.advance(1.1f);
            EXPECT_TRUE(scene->isAddingFood());
        }
        EXPECT_TRUE(barButtonShown(scene, TAG_NEXT)) << "the stick is full";
        EXPECT_EQ(scene->getStick()->getChildrenCount(), codes.size());
        EXPECT_EQ(runningScene()->getChildByTag(DIALOG_TAG), nullptr);
        const std::size_t before = GameDataManager::getInstance()->finishedFoods.size();
        pressBar(scene, TAG_NEXT);
        EXPECT_EQ(GameDataManager::getInstance()->finishedFoods.size(), before + 1);
        EXPECT_TRUE(playingLoops().empty());
        return codes;
    }

    // Grills both sides, then Next: with fewer than four foods the question, answered "another
    // food"; with four, straight on. `firstSideLoop` is the loop heard before the flip: the grill's
    // own sizzle, or a loop carried in from the package choice that holds it off.
    template <class T>
    void grillAndGoOn(const std::string& name, const std::string& firstSideLoop = kSizzle)
    {
        grill = stepUntilGameScene<T>(name);
        ASSERT_NE(grill, nullptr);
        ASSERT_TRUE(waitUntilTappable());
        EXPECT_EQ(playingLoops(), std::vector<std::string>{firstSideLoop});
        tapFood();
        driver.advance(GrillScene::kFlipSeconds + 0.1f);
        EXPECT_EQ(playingLoops(), std::vector<std::string>{kSizzle});
        ASSERT_NO_FATAL_FAILURE(grillOneSide());
        ASSERT_TRUE(stepUntil([&] { return nextShown(); }, 2.0f));
        EXPECT_TRUE(playingLoops().empty()) << "the finished food no longer sizzles";
        const bool lastFood = GameDataManager::getInstance()->finishedFoods.size() >= GrillScene::kFoodsForDecoration;
        pressBar(grill, TAG_NEXT);
        auto* question = runningScene()->getChildByTag<Dialog>(DIALOG_TAG);
        if (lastFood) {
            EXPECT_EQ(question, nullptr);
            return;
        }
        ASSERT_NE(question, nullptr);
        EXPECT_EQ(question->getContentLabel()->getString(), GrillScene::kQuestion);
        // Yes (decoration) first, no (another food) second.
        Node* anotherFood = question->getButtonMenu()->getChildren().at(1);
        driver.tap(centreOf(anotherFood));
        ASSERT_TRUE(stepUntilScene("PackageLoadingScene", 2.0f));
        grill = nullptr;
    }

    static FoodData food(int package, std::vector<std::string> codes)
    {
        FoodData made;
        made.package = package;
        made.items = std::move(codes);
        return made;
    }
    static void expectFoods(const std::vector<FoodData>& expected)
    {
        const std::vector<FoodData>& foods = GameDataManager::getInstance()->finishedFoods;
        ASSERT_EQ(foods.size(), expected.size());
        for (std::size_t i = 0; i < foods.size(); ++i) {
            EXPECT_EQ(foods[i].package, expected[i].package) << "food " << i;
            EXPECT_EQ(foods[i].items, expected[i].items) << "food " << i;
        }
    }
};

TEST_F(CookingPathsTest, FourFoodsOneOfEachPathFromHomeToTheDecorationScene)
{
    HomeScene* home = runGameScene<HomeScene>();
    ASSERT_NE(home, nullptr);
    driver.advance(2.6f);
    pressBar(home, TAG_PLAY);
    std::vector<FoodData> expected;

    // A skewer: the first food after Home comes with the grill intro.
    ASSERT_TRUE(stepUntilScene("PackageLoadingScene", 2.0f));
    ASSERT_NO_FATAL_FAILURE(choosePackage(1, PACKAGE_SKEWER));
    const std::vector<std::string> first = skewer({{0, 1}, {1, 0}, {2, 2}, {3, 1}, {0, 2}});
    expected.push_back(food(PACKAGE_SKEWER, first));
    ASSERT_NO_FATAL_FAILURE(grillAndGoOn<RoastStickScene>("RoastStickScene"));
    expectFoods(expected);

    // Marinated meat, recorded at the choice.
    ASSERT_NO_FATAL_FAILURE(choosePackage(2, PACKAGE_BBQ));
    ASSERT_NO_FATAL_FAILURE(chooseBarbecue(BBQ_MARINADE, 2));
    expected.push_back(food(PACKAGE_BBQ, {"0,2"}));
    expectFoods(expected);
    ASSERT_NO_FATAL_FAILURE(marinate({SaltMeatScene::JAR_GARLIC, SaltMeatScene::JAR_SAUCE, SaltMeatScene::JAR_SUGAR,
                                      SaltMeatScene::JAR_PEPPER, SaltMeatScene::JAR_SALT}));
    ASSERT_NO_FATAL_FAILURE(grillAndGoOn<RoastMeatScene>("RoastMeatScene"));
    expectFoods(expected);

    // A sausage from far along its list, straight to the grill.
    ASSERT_NO_FATAL_FAILURE(choosePackage(3, PACKAGE_BBQ));
    ASSERT_NO_FATAL_FAILURE(chooseBarbecue(BBQ_SAUSAGE, 6));
    expected.push_back(food(PACKAGE_BBQ, {"1,6"}));
    ASSERT_NO_FATAL_FAILURE(grillAndGoOn<RoastMeatScene>("RoastMeatScene", kPackageLoop));
    expectFoods(expected);

    // The fourth food goes to decoration without the question.
    ASSERT_NO_FATAL_FAILURE(choosePackage(0, PACKAGE_SKEWER));
    const std::vector<std::string> second = skewer({{2, 0}, {2, 1}, {1, 2}, {3, 0}, {0, 0}});
    expected.push_back(food(PACKAGE_SKEWER, second));
    ASSERT_NO_FATAL_FAILURE(grillAndGoOn<RoastStickScene>("RoastStickScene"));
    auto* decoration = stepUntilGameScene<DecorateScene>("DecorateScene", 2.0f);
    ASSERT_NE(decoration, nullptr);
    expectFoods(expected);
    // Both skewers and both meats lie on the plate.
    EXPECT_EQ(DecorateManager::getInstance()->getLayer(LAYER_EATABLE)->getChildrenCount(), 4u);
    EXPECT_TRUE(playingLoops().empty());

    const std::vector<std::string> order = {"HomeScene",
                                            "PackageLoadingScene",
                                            "ChoosePackageScene",
                                            "StickFoodScene",
                                            "RoastStickScene",
                                            "PackageLoadingScene",
                                            "ChoosePackageScene",
                                            "ChooseBarbecueTypeScene",
                                            "SaltMeatScene",
                                            "RoastMeatScene",
                                            "PackageLoadingScene",
                                            "ChoosePackageScene",
                                            "ChooseBarbecueTypeScene",
                                            "RoastMeatScene",
                                            "PackageLoadingScene",
                                            "ChoosePackageScene",
                                            "StickFoodScene",
                                            "RoastStickScene",
                                            "DecorateScene"};
    EXPECT_EQ(scenesSeen(), order);
    EXPECT_EQ(director()->getSceneCount(), 1u);
    EXPECT_EQ(ads[ADS_CROSSPROMO]->countCalls("show"), 1u) << "the grill intro's, on the first food only";
    EXPECT_TRUE(missingAssetLines().empty()) << missingAssetLines().front();

    // No scene left behind still hears the Back key: it asks on the decoration scene.
    EXPECT_EQ(KeypadDispatchCenter::getInstance()->getDelegateCount(), 1u);
    driver.pressBack();
    auto* leave = runningScene()->getChildByTag<Dialog>(DIALOG_TAG);
    ASSERT_NE(leave, nullptr);
    EXPECT_EQ(leave->getContentLabel()->getString(), "Are you sure you want to leave this page?");
}

}  // namespace
