// Menus: activation once per touch on release over an item, selection following the finger, what
// the menu claims, the two layouts, the images by state, and removing items at any time.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTest.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "engine/ui/MenuItemSprite.h"

namespace engine {
namespace {

using Events = std::vector<std::string>;

class MenuTest : public test::UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        // Two 100 x 40 items 50 points apart around (480, 320): A spans x 355-455, B 505-605.
        a = itemNamed("A");
        b = itemNamed("B");
        menu = Menu::create(a, b, nullptr);
        menu->alignItemsHorizontallyWithPadding(50);
        scene->addChild(menu);
    }
    MenuItemImage* itemNamed(const std::string& name)
    {
        return MenuItemImage::create(pictures(100, 40), pictures(100, 40, Color4B(0, 255, 0, 255)),
                                     [this, name](Ref*) { heard.push_back(name); });
    }

    Menu* menu = nullptr;
    MenuItemImage* a = nullptr;
    MenuItemImage* b = nullptr;
    const Vec2 onA{405, 320}, onB{555, 320}, between{480, 320}, away{100, 100};
};

TEST_F(MenuTest, FiresOnReleaseOverAnItemOncePerTouch)
{
    struct Case {
        const char* name;
        std::vector<Vec2> path;  // down, moves, up
        bool cancel;
        Events expected;
    };
    const Case cases[] = {
        {"tap", {onA}, false, {"A"}},
        {"out and back in", {onA, away, onA}, false, {"A"}},
        {"wobble on the item", {onA, onA + Vec2(5, 5), onA + Vec2(-5, 0), onA}, false, {"A"}},
        {"released away", {onA, away}, false, {}},
        {"slid over to the other item", {onA, between, onB}, false, {"B"}},
        {"cancelled", {onA}, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        heard.clear();
        gesture(c.path, c.cancel);
        EXPECT_EQ(heard, c.expected);
        EXPECT_FALSE(a->isSelected());
        EXPECT_FALSE(b->isSelected());
    }

    heard.clear();
    driver.tap(onA);
    driver.tap(onA);
    EXPECT_EQ(heard, (Events{"A", "A"})) << "pressed twice, fired twice";
}

TEST_F(MenuTest, TheItemUnderTheFingerShowsSelected)
{
    driver.touchDown(onA);
    EXPECT_TRUE(a->isSelected());
    EXPECT_TRUE(a->getSelectedImage()->isVisible());
    EXPECT_FALSE(a->getNormalImage()->isVisible());
    driver.touchMove(away);
    EXPECT_FALSE(a->isSelected());
    EXPECT_TRUE(a->getNormalImage()->isVisible());
    driver.touchMove(onB);
    EXPECT_EQ(menu->getSelectedItem(), b);
    driver.touchUp(onB);
    EXPECT_EQ(menu->getSelectedItem(), nullptr);
}

TEST_F(MenuTest, ClaimsOnlyTouchesOnEnabledVisibleItems)
{
    listenBelow("below");
    struct Case {
        const char* name;
        void (*prepare)(Menu*, MenuItem*);
        Events expected;
    };
    const Case cases[] = {
        {"enabled item", [](Menu*, MenuItem*) {}, {"A"}},
        {"disabled item", [](Menu*, MenuItem* item) { item->setEnabled(false); }, {"below"}},
        {"hidden item", [](Menu*, MenuItem* item) { item->setVisible(false); }, {"below"}},
        {"disabled menu", [](Menu* m, MenuItem*) { m->setEnabled(false); }, {"below"}},
        {"hidden menu", [](Menu* m, MenuItem*) { m->setVisible(false); }, {"below"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.prepare(menu, a);
        heard.clear();
        driver.tap(onA);
        EXPECT_EQ(heard, c.expected);
        menu->setEnabled(true);
        menu->setVisible(true);
        a->setEnabled(true);
        a->setVisible(true);
    }
    heard.clear();
    driver.tap(between);
    EXPECT_EQ(heard, (Events{"below"})) << "the gap between items is not the menu's";

    // A menu disabled by the first press ignores the second one (a closing dialog relies on it).
    a->setCallback([this](Ref*) {
        heard.push_back("A");
        menu->setEnabled(false);
    });
    heard.clear();
    driver.tap(onA);
    driver.tap(onA);
    EXPECT_EQ(heard, (Events{"A", "below"}));
}

TEST_F(MenuTest, LaysItemsOutInARowOrAColumn)
{
    MenuItem* wide = MenuItemSprite::create(Sprite::create(pictures(100, 40)), nullptr);
    MenuItem* small = MenuItemSprite::create(Sprite::create(pictures(60, 20)), nullptr);
    MenuItem* scaled = MenuItemSprite::create(Sprite::create(pictures(60, 20)), nullptr);
    scaled->setScale(2.0f);
    Menu* layout = Menu::create(wide, small, scaled);
    EXPECT_EQ(layout->getPosition(), Vec2(480, 320)) << "centred on the screen until placed";

    // Widths 100 + 60 + 120 and two gaps of 10: 300 wide, centred on the origin.
    layout->alignItemsHorizontallyWithPadding(10);
    EXPECT_EQ(wide->getPosition(), Vec2(-100, 0));
    EXPECT_EQ(small->getPosition(), Vec2(-10, 0));
    EXPECT_EQ(scaled->getPosition(), Vec2(90, 0));

    // Heights 40 + 20 + 40 and two gaps of 10: 120 high, the first item on top.
    layout->alignItemsVerticallyWithPadding(10);
    EXPECT_EQ(wide->getPosition(), Vec2(0, 40));
    EXPECT_EQ(small->getPosition(), Vec2(0, 0));
    EXPECT_EQ(scaled->getPosition(), Vec2(0, -40));
}

TEST_F(MenuTest, ImagesFollowTheItemsState)
{
    Sprite* normal = Sprite::create(pictures(80, 30));
    Sprite* disabled = Sprite::create(pictures(80, 30, Color4B(0, 0, 255, 255)));
    MenuItemSprite* item = MenuItemSprite::create(normal, nullptr, disabled);
    EXPECT_EQ(item->getContentSize(), Size(80, 30));
    EXPECT_EQ(item->getAnchorPoint(), Vec2::ANCHOR_MIDDLE);

    item->selected();
    EXPECT_TRUE(normal->isVisible()) << "no selected image: the normal one stands in";
    item->unselected();
    item->setEnabled(false);
    EXPECT_TRUE(disabled->isVisible());
    EXPECT_FALSE(normal->isVisible());
    item->setEnabled(true);
    EXPECT_TRUE(normal->isVisible());

    // A label added to the item draws over the images, even over ones replaced later.
    Node* label = Node::create();
    item->addChild(label);
    item->setNormalImage(Sprite::create(pictures(90, 30)));
    EXPECT_EQ(item->getChildren().back(), label);
    EXPECT_EQ(item->getContentSize(), Size(90, 30));

    // An image that belongs elsewhere is refused with a log line.
    ScopedLogCapture log;
    item->setSelectedImage(label);
    EXPECT_EQ(item->getSelectedImage(), nullptr);
    EXPECT_TRUE(log.contains("menu:"));
}

TEST_F(MenuTest, AnItemWhoseImagesAreRemovedForgetsThem)
{
    // The images are children: whoever removes them (one at a time or all at once) frees them,
    // and the item must not reach them afterwards.
    RefPtr<MenuItemSprite> item(MenuItemSprite::create(Node::create(), Node::create(), Node::create()));
    item->getSelectedImage()->removeFromParent();
    AutoreleasePool::current().drain();
    EXPECT_EQ(item->getSelectedImage(), nullptr);
    item->selected();
    EXPECT_TRUE(item->getNormalImage()->isVisible());

    item->removeAllChildren();
    AutoreleasePool::current().drain();
    item->setEnabled(false);
    item->unselected();
    EXPECT_EQ(item->getNormalImage(), nullptr);
    EXPECT_EQ(item->getDisabledImage(), nullptr);
}

TEST_F(MenuTest, ItemsCanBeRemovedAtAnyTime)
{
    // Removing the item under the finger: its release activates nothing.
    driver.touchDown(onA);
    menu->removeChild(a);
    driver.touchUp(onA);
    EXPECT_EQ(heard, Events{});

    // Replacing every item from a callback, as a dialog swapping its buttons does.
    MenuItemImage* replacement = nullptr;
    b->setCallback([this, &replacement](Ref*) {
        heard.push_back("B");
        menu->removeAllChildren();
        replacement = itemNamed("C");
        menu->addChild(replacement);
        menu->alignItemsHorizontally();
    });
    driver.tap(onB);
    driver.tap(between);
    EXPECT_EQ(heard, (Events{"B", "C"}));

    // An item removing its own menu.
    ASSERT_NE(replacement, nullptr);
    replacement->setCallback([this](Ref*) { menu->removeFromParent(); });
    driver.tap(between);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

}  // namespace
}  // namespace engine
