// Item buttons under injected touches: which touch paths report a tap, how the hit area follows the
// item's own transform and its parent's scale, and that the touch still reaches what lies beneath.
#include "ItemButton.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/scene/Scene.h"
#include "engine/testing/SceneTest.h"

using namespace engine;

namespace {

// 100 x 120 points.
constexpr const char* kPicture = "content/common/tip/hand.png";

class ItemButtonTest : public SceneTest {
protected:
    void SetUp() override
    {
        scene = Scene::create();
        driver.runScene(scene);
    }

    // An item with the picture centred on `position` in `parent` (the scene when null).
    ItemButton* addItem(const Vec2& position, Node* parent = nullptr, const char* picture = kPicture)
    {
        ItemButton* item = ItemButton::create();
        item->initWithName(picture);
        (parent ? parent : scene)->addChild(item);
        item->setPosition(position);
        item->clickCallback = [this](ItemButton* tapped) { taps.push_back(tapped); };
        return item;
    }

    // Down at the first point, moves through the middle ones, up at the last.
    void touch(const std::vector<Vec2>& path)
    {
        // The path needs at least one point; a single one gives a press and a release at the same
        // place.
        driver.touchDown(path.front());
        // Writing k + 1 on the left avoids subtracting from an unsigned size. The first and last
        // points are left out because the press and the release use them.
        for (std::size_t k = 1; k + 1 < path.size(); ++k) driver.touchMove(path[k]);
        driver.touchUp(path.back());
        // One frame runs after the release, so work put off until the next frame is done before
        // the test looks.
        driver.step();
    }

    Scene* scene = nullptr;
    // Items are kept only as addresses to compare, so an entry may outlive its item but must not
    // be dereferenced then.
    std::vector<ItemButton*> taps;
};

TEST_F(ItemButtonTest, ATapStartsAndEndsOnThePicture)
{
    // The picture covers x 150..250, y 140..260.
    struct Case {
        const char* name;
        std::vector<Vec2> path;
        bool tapped;
    };
    // Only the two ends of a path decide: moves may leave the picture and return. The edges
    // themselves count, so (150, 140) and (250, 260) are hits, while x = 251 and y = 261, one
    // point outside, are misses.
    const Case cases[] = {
        {"in the middle", {{200, 200}, {200, 200}}, true},
        {"on the corners, edges included", {{150, 140}, {250, 260}}, true},
        {"moved about on it", {{160, 150}, {240, 250}, {210, 210}}, true},
        {"left it and came back", {{200, 200}, {600, 500}, {20, 20}, {200, 200}}, true},
        {"started on it, ended off it", {{200, 200}, {251, 200}}, false},
        {"started just off it, ended on it", {{200, 261}, {200, 200}}, false},
        {"never on it", {{400, 400}, {400, 400}}, false},
    };
    addItem(Vec2(200, 200));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        taps.clear();
        touch(c.path);
        EXPECT_EQ(taps.size(), c.tapped ? 1u : 0u);
    }

    // The finger stays in the middle of the picture, so the cancel is the only thing that can
    // prevent the tap.
    taps.clear();
    driver.touchDown(Vec2(200, 200));
    driver.touchCancel();
    driver.step();
    EXPECT_TRUE(taps.empty()) << "a cancelled touch is no tap";
}

TEST_F(ItemButtonTest, TheHitAreaFollowsTheItemsTransformAndStartsWhereTheParentPutsIt)
{
    struct Case {
        const char* name;
        std::function<void(ItemButton*, Node*)> arrange;
        std::vector<Vec2> hits;
        std::vector<Vec2> misses;
    };
    // Doubling gives x 100..300 and y 80..320. Mirroring leaves the area as it was, so a negative
    // width must not make it empty or move it. A quarter turn swaps the sides to x 140..260 and y
    // 150..250, so (145, 200) becomes a hit and (200, 145) a miss.
    const Case cases[] = {
        {"scaled by 2",
         [](ItemButton* item, Node*) { item->setScale(2.0f); },
         {{105, 85}, {295, 315}},
         {{95, 200}, {200, 325}}},
        {"mirrored",
         [](ItemButton* item, Node*) { item->setScaleX(-1.0f); },
         {{155, 145}, {245, 255}},
         {{145, 200}, {255, 200}}},
        {"turned a quarter",
         [](ItemButton* item, Node*) { item->setRotation(90.0f); },
         {{145, 200}, {255, 200}},
         {{200, 145}, {200, 255}}},
        // The parent doubles the drawn picture (x 100..300, y 80..320) but the area keeps the
        // item's own size from the corner the parent moves it to.
        {"in a parent scaled by 2",
         [](ItemButton* item, Node* parent) {
             // The item at (100, 100) lands at (200, 200) in the scene and its lower left corner
             // at (100, 80). From there the area runs 100 by 120 to (200, 200), so (195, 195) hits
             // while (250, 250) misses although the picture is drawn there.
             parent->setScale(2.0f);
             item->setPosition(100, 100);
         },
         {{105, 85}, {195, 195}},
         {{250, 250}, {290, 300}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* parent = Node::create();
        scene->addChild(parent);
        ItemButton* item = addItem(Vec2(200, 200), parent);
        c.arrange(item, parent);
        for (const Vec2& p : c.hits) {
            SCOPED_TRACE(testing::Message() << "hit at (" << p.x << ", " << p.y << ")");
            taps.clear();
            touch({p, p});
            // Comparing the whole list checks both that the right item was passed and that it was
            // reported once.
            EXPECT_EQ(taps, std::vector<ItemButton*>{item});
        }
        for (const Vec2& p : c.misses) {
            SCOPED_TRACE(testing::Message() << "miss at (" << p.x << ", " << p.y << ")");
            taps.clear();
            touch({p, p});
            EXPECT_TRUE(taps.empty());
        }
        // Items let touches through, so one left over from an earlier case would add its own taps
        // to the next.
        parent->removeFromParent();
    }
}

TEST_F(ItemButtonTest, WithoutAPictureOrACallbackNothingHappens)
{
    ItemButton* bare = addItem(Vec2(200, 200), nullptr, "");
    bare->setContentSize(Size(100, 100));
    touch({{200, 200}, {200, 200}});
    EXPECT_TRUE(taps.empty());

    // The same tap reaches the item's callback once it has one again, so the silent tap above
    // went through the item's tap path and found no callback to call.
    ItemButton* silent = addItem(Vec2(600, 300));
    const auto callback = silent->clickCallback;
    silent->clickCallback = nullptr;
    EXPECT_NO_THROW(touch({{600, 300}, {600, 300}}));
    EXPECT_TRUE(taps.empty());
    silent->clickCallback = callback;
    touch({{600, 300}, {600, 300}});
    EXPECT_EQ(taps, std::vector<ItemButton*>{silent});
}

TEST_F(ItemButtonTest, TheTouchGoesOnToWhatLiesBeneath)
{
    Node* beneath = Node::create();
    scene->addChild(beneath);
    std::vector<const char*> heard;
    auto* listener = EventListenerTouchOneByOne::create();
    // The lower listener swallows what it gets, and the item is added after it and lies on top. If
    // the item kept the touch for itself, nothing would be heard below.
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [&heard](Touch*, Event*) {
        heard.push_back("began");
        return true;
    };
    listener->onTouchEnded = [&heard](Touch*, Event*) { heard.push_back("ended"); };
    driver.director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, beneath);
    ItemButton* item = addItem(Vec2(200, 200));

    touch({{200, 200}, {200, 200}});
    EXPECT_EQ(taps, std::vector<ItemButton*>{item});
    EXPECT_EQ(heard, (std::vector<const char*>{"began", "ended"}));
}

TEST_F(ItemButtonTest, TheCallbackMayRemoveItsItem)
{
    ItemButton* item = addItem(Vec2(200, 200));
    // The item leaves the scene while its own callback is still running, so the button must not
    // depend on still being in the scene, or on being alive, once the callback returns.
    item->clickCallback = [this](ItemButton* tapped) {
        taps.push_back(tapped);
        tapped->removeFromParent();
    };
    touch({{200, 200}, {200, 200}});
    EXPECT_EQ(taps.size(), 1u);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    // The same touch again must find nobody: the item's touch handling has to go together with the
    // item.
    touch({{200, 200}, {200, 200}});
    EXPECT_EQ(taps.size(), 1u);
}

}  // namespace
