// The barbecue meat list variant, which the game never opens: the kind chosen before as its title,
// the list in place at once and shown end to end once, and a meat chosen from the first frame.
#include "ChooseBarbecueFoodScene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../GameSceneTest.h"
#include "ChoiceTestHelp.h"
#include "ExpandScrollView.h"
#include "SceneManager.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"

using namespace engine;
using namespace choice_test;

namespace {

class ChooseBarbecueFoodSceneTest : public GameSceneTest {
protected:
    ChooseBarbecueFoodScene* start(int kind)
    {
        GameDataManager::getInstance()->bbqType = kind;
        GameDataManager::getInstance()->packageIndex = PACKAGE_BBQ;
        runScene(SceneManager::wrapInScene(createAutoreleased<ChooseBarbecueFoodScene>(), "ChooseBarbecueFoodScene"));
        return findInScene<ChooseBarbecueFoodScene>();
    }
    std::vector<ui::Button*> items(ChooseBarbecueFoodScene* scene) const
    {
        return findAll<ui::Button>(scene->getItemList()->getInnerContainer());
    }
};

TEST_F(ChooseBarbecueFoodSceneTest, TheListOfTheKindChosenBeforeIsThereAtOnceAndShownEndToEndOnce)
{
    ChooseBarbecueFoodScene* scene = start(BBQ_SAUSAGE);
    ASSERT_NE(scene, nullptr);
    Sprite* title = findSprite(scene->getContentLayer(), "content/make/bbq/nametag4.png");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getPosition(), Vec2(280, 450));

    ExpandScrollView* list = scene->getItemList();
    EXPECT_EQ(list->getPosition(), Vec2(0, 100));
    EXPECT_EQ(list->getInnerContainerSize(), Size(3400, 300));
    EXPECT_EQ(list->getInnerContainerPosition(), Vec2(-300, 0));
    std::vector<ui::Button*> meats = items(scene);
    ASSERT_EQ(meats.size(), 10u);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(meats[i]->getTag(), i);
        EXPECT_EQ(meats[i]->getPosition(), Vec2(250.0f + 300.0f * static_cast<float>(i), 110));
        EXPECT_TRUE(
            showsPicture(meats[i]->getNormalPicture(), "content/make/bbq/sausage" + std::to_string(i) + ".png"));
    }

    // At the right end 1.0 + 3.0 s after entering; 3.5 s after that scroll began, back to the left
    // end over 1.0 s.
    driver.advance(4.05f);
    EXPECT_FLOAT_EQ(list->getScrolledPercentHorizontal(), 100.0f);
    driver.advance(0.4f);
    EXPECT_FLOAT_EQ(list->getScrolledPercentHorizontal(), 100.0f);
    driver.advance(1.1f);
    EXPECT_FLOAT_EQ(list->getScrolledPercentHorizontal(), 0.0f);
    EXPECT_TRUE(missingAssetLines().empty());
}

TEST_F(ChooseBarbecueFoodSceneTest, AMeatIsChosenFromTheFirstFrameRecordedOnceAndMarinated)
{
    ChooseBarbecueFoodScene* scene = start(BBQ_MARINADE);
    ui::Button* meat = items(scene)[2];
    const Vec2 at = centreOf(meat);
    // A drag across it chooses nothing.
    driver.drag({at, at - Vec2(20, 0), at - Vec2(40, 0), at});
    EXPECT_TRUE(GameDataManager::getInstance()->finishedFoods.empty());

    driver.touchDown(centreOf(meat));
    driver.step();
    driver.touchUp(centreOf(meat));
    driver.touchDown(centreOf(items(scene)[1]));
    driver.touchUp(centreOf(items(scene)[1]));
    GameDataManager* data = GameDataManager::getInstance();
    EXPECT_EQ(data->bbqIndex, 2);
    ASSERT_EQ(data->finishedFoods.size(), 1u);
    EXPECT_EQ(data->finishedFoods[0].package, PACKAGE_BBQ);
    EXPECT_EQ(data->finishedFoods[0].items, std::vector<std::string>{"0,2"});
    driver.step();
    EXPECT_EQ(runningSceneName(), "SaltMeatScene");
}

}  // namespace
