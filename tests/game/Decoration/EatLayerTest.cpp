// The share screen's touch layer: it reports where a touch came down and whether that was in the
// drink rectangle, reports the end of every touch (a cancelled one too) at its location, and lets
// the listeners under it have the touch as well.
#include "EatLayer.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/scene/Scene.h"
#include "engine/testing/SceneTest.h"

using namespace engine;

namespace {

class EatLayerTest : public SceneTest {
protected:
    void SetUp() override
    {
        scene = Scene::create();
        driver.runScene(scene);
        layer = EatLayer::create();
        layer->setDrinkRect(Rect(83, 458, 100, 100));
        layer->eatBeganCallback = [this](const Vec2& at, bool inDrinkRect) {
            downs.push_back(at);
            drinks.push_back(inDrinkRect);
        };
        layer->eatEndedCallback = [this](const Vec2& at) { ups.push_back(at); };
        scene->addChild(layer);
    }

    Scene* scene = nullptr;
    EatLayer* layer = nullptr;
    std::vector<Vec2> downs;
    std::vector<bool> drinks;
    std::vector<Vec2> ups;
};

TEST_F(EatLayerTest, TheTouchDownAloneDecidesDrinking)
{
    struct Case {
        Vec2 down;
        Vec2 up;
        bool drinks;
    };
    const Case table[] = {
        {{100, 500}, {600, 100}, true},   // lifted far away: still a drink
        {{83, 458}, {83, 458}, true},     // the rectangle's corner counts
        {{600, 100}, {100, 500}, false},  // lifted inside: not a drink
        {{82, 458}, {82, 458}, false},
    };
    for (const Case& c : table) {
        SCOPED_TRACE(testing::Message() << c.down.x << "," << c.down.y);
        downs.clear();
        drinks.clear();
        ups.clear();
        driver.touchDown(c.down);
        driver.touchMove(c.up);
        driver.touchUp(c.up);
        ASSERT_EQ(downs.size(), 1u);
        EXPECT_EQ(downs[0], c.down);
        EXPECT_EQ(drinks[0], c.drinks);
        ASSERT_EQ(ups.size(), 1u);
        EXPECT_EQ(ups[0], c.up);
    }
}

TEST_F(EatLayerTest, ACancelledTouchEndsInABiteWhereItWas)
{
    driver.touchDown(Vec2(400, 300));
    driver.touchMove(Vec2(410, 320));
    driver.touchCancel();
    ASSERT_EQ(ups.size(), 1u);
    EXPECT_EQ(ups[0], Vec2(410, 320));
}

TEST_F(EatLayerTest, ListenersUnderTheLayerHearTheTouchToo)
{
    int heardBelow = 0;
    auto* below = EventListenerTouchOneByOne::create();
    below->onTouchBegan = [&heardBelow](Touch*, Event*) {
        ++heardBelow;
        return false;
    };
    // A node drawn under the layer is asked after it.
    Node* underneath = Node::create();
    scene->addChild(underneath, -1);
    scene->getEventDispatcher()->addEventListenerWithSceneGraphPriority(below, underneath);
    driver.tap(Vec2(500, 300));
    EXPECT_EQ(heardBelow, 1);
    EXPECT_EQ(downs.size(), 1u);
    EXPECT_EQ(ups.size(), 1u);
}

TEST_F(EatLayerTest, UnsetCallbacksAreSkipped)
{
    layer->eatBeganCallback = nullptr;
    layer->eatEndedCallback = nullptr;
    driver.tap(Vec2(100, 500));
    EXPECT_TRUE(downs.empty());
    EXPECT_TRUE(ups.empty());
}

}  // namespace
