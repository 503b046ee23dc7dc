// NodeHelper: the text conversions (tokens, integer prefixes, clamping, low bytes, long numbers),
// frames of an animate by index, moving a node to a new parent in place while it is owned only by
// its old parent, world rectangles, the wrapping millisecond clock, menu items and child buttons.
#include "NodeHelper.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "engine/actions/Animate.h"
#include "engine/actions/MoveBy.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/testing/SceneTest.h"
#include "engine/ui/Button.h"
#include "engine/ui/MenuItemSprite.h"

using namespace engine;

namespace {

// Put in the texture cache by the cached sprite below, and also cut into frames for the animate.
const char* const kPicture = "content/award/bar.png";
// A picture of 100 × 100 points; the tests tell it from kPicture by that size.
const char* const kButton = "content/common/button/btn_next.png";

TEST(NodeHelperText, SplittingSkipsEmptyTokensAndLeavesTheTextAlone)
{
    struct Case {
        std::string text;
        std::string delimiters;
        std::vector<std::string> tokens;
    };
    // Each character of the delimiters splits by itself: in "a, b;c" the comma and the space
    // enclose an empty token, which is dropped. With no delimiters the whole text is one token.
    const Case table[] = {
        {"10,20", ",", {"10", "20"}},
        {",,a,,b,", ",", {"a", "b"}},
        {"a, b;c", ", ;", {"a", "b", "c"}},
        {"", ",", {}},
        {",,,", ",", {}},
        {"abc", "", {"abc"}},
    };
    for (const Case& c : table) {
        SCOPED_TRACE("'" + c.text + "' at '" + c.delimiters + "'");
        const std::string before = c.text;
        // The list starts with a token in it, to show that the call replaces the contents and does
        // not append.
        std::vector<std::string> tokens = {"left over"};
        NodeHelper::splitString(c.text, tokens, c.delimiters);
        EXPECT_EQ(tokens, c.tokens);
        EXPECT_EQ(c.text, before);
    }
}

TEST(NodeHelperText, NumbersAreIntegerPrefixesClampedAndColoursKeepTheLowByte)
{
    EXPECT_EQ(NodeHelper::stringToPoint("10,20", ","), Vec2(10.0f, 20.0f));
    // A missing number counts as 0, and numbers beyond those needed are ignored, like the 5 in the
    // rectangle below.
    EXPECT_EQ(NodeHelper::stringToPoint("10", ","), Vec2(10.0f, 0.0f));
    // Splitting at the space gives "12.5" and "x". The first is read up to the point, as 12, and
    // the second has no digits, so it gives 0.
    EXPECT_EQ(NodeHelper::stringToPoint("12.5 x", " "), Vec2(12.0f, 0.0f));
    EXPECT_EQ(NodeHelper::stringToRect("1,2,3,4,5", ","), Rect(1.0f, 2.0f, 3.0f, 4.0f));
    EXPECT_EQ(NodeHelper::stringToRect("-3|7", "|"), Rect(-3.0f, 7.0f, 0.0f, 0.0f));
    // Both numbers are outside the range of an int and stop at its ends, where plain conversion
    // would overflow.
    const Rect huge = NodeHelper::stringToRect("99999999999999999999,-99999999999", ",");
    EXPECT_EQ(huge.origin, Vec2(static_cast<float>(INT_MAX), static_cast<float>(INT_MIN)));
    // Only the low eight bits are kept: 256 becomes 0, -1 becomes 255 and 300 becomes 300 - 256 =
    // 44. Colours are thus not held at 255.
    const Color3B color = NodeHelper::stringToColor("256,-1,300", ",");
    EXPECT_EQ(color, Color3B(0, 255, 44));
    EXPECT_EQ(NodeHelper::stringToColor("12", ","), Color3B(12, 0, 0));
}

TEST(NodeHelperText, PointsAndRectanglesPrintInFullHoweverLong)
{
    EXPECT_EQ(NodeHelper::pointToString(Vec2(1.5f, -2.0f)), "(1.50, -2.00)");
    EXPECT_EQ(NodeHelper::rectToString(Rect(1, 2, 3.25f, 4)), "(1.00, 2.00, 3.25, 4.00)");
    // Far past the 20 and 30 characters a fixed buffer would hold.
    EXPECT_EQ(NodeHelper::pointToString(Vec2(-1e20f, 1e20f)), "(-100000002004087734272.00, 100000002004087734272.00)");
    // 1e20 has no exact float. The nearest one is 100000002004087734272, and all its digits must
    // be printed.
    EXPECT_EQ(NodeHelper::rectToString(Rect(-1e20f, 0, 0, 1e20f)),
              "(-100000002004087734272.00, 0.00, 0.00, 100000002004087734272.00)");
}

TEST(NodeHelperClock, MillisecondsWrapInThirtyTwoBits)
{
    struct Case {
        std::int64_t seconds;
        std::int64_t microseconds;
        std::int32_t milliseconds;
    };
    // Microseconds are cut, not rounded: 999999 gives 999. The second row lands exactly on the
    // largest value, 2147483647. The third is 2147484000, past it, and wraps to 2147484000 -
    // 4294967296 = -2147483296. Callers may therefore see negative times.
    const Case table[] = {
        {0, 999999, 999},
        {2147483, 647999, INT_MAX},
        {2147484, 0, -2147483296},
        {1700000000, 123456, -807049093},
    };
    FakeClock clock;
    for (const Case& c : table) {
        SCOPED_TRACE(c.seconds);
        clock.setWallTime({c.seconds, c.microseconds});
        EXPECT_EQ(NodeHelper::milliSecondNow(), c.milliseconds);
    }
}

class NodeHelperTest : public SceneTest {
protected:
    void SetUp() override
    {
        scene = Scene::create();
        driver.runScene(scene);
    }

    Scene* scene = nullptr;
};

TEST_F(NodeHelperTest, AnAnimatesFramesByIndex)
{
    SpriteFrameCache* frames = SpriteFrameCache::getInstance();
    for (int i = 1; i <= 3; ++i) {
        // Each frame is a different 10 × 10 piece of the picture, so that the frames can be told
        // apart.
        frames->addSpriteFrame(SpriteFrame::create(kPicture, Rect(10.0f * i, 0, 10, 10)),
                               "walk" + std::to_string(i) + ".png");
    }
    // Four frames are asked for but only three exist. The missing one is logged and left out, and
    // the animate is still made from the rest.
    Animate* animate = NodeHelper::createAnimate("walk", 4, 0.1f, 2);
    ASSERT_NE(animate, nullptr);
    EXPECT_TRUE(driver.log().contains("node helper: missing frame walk4.png"));
    ASSERT_EQ(animate->getAnimation()->getFrames().size(), 3u);
    EXPECT_FLOAT_EQ(animate->getAnimation()->getDelayPerUnit(), 0.1f);
    EXPECT_EQ(animate->getAnimation()->getLoops(), 2u);

    // Indexes start at 0 while the frame names start at 1, so index 1 shows walk2.
    Sprite* second = NodeHelper::getSpriteFromAnimate(animate, 1);
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(second->isFrameDisplayed(frames->getSpriteFrameByName("walk2.png")));
    // 3 is the first index past the end. Each of these must give null and not read outside the
    // list.
    for (int index : {-1, 3, 100}) {
        SCOPED_TRACE(index);
        EXPECT_EQ(NodeHelper::getSpriteFromAnimate(animate, index), nullptr);
    }
    EXPECT_EQ(NodeHelper::getSpriteFromAnimate(nullptr, 0), nullptr);
    // The frame cache is shared by the whole process, so the names are taken out again before
    // other tests run.
    for (int i = 1; i <= 3; ++i) frames->removeSpriteFrameByName("walk" + std::to_string(i) + ".png");
}

TEST_F(NodeHelperTest, ANodeMovesToANewParentWithoutMovingOnScreen)
{
    Node* oldParent = Node::create();
    oldParent->setPosition(100.0f, 100.0f);
    scene->addChild(oldParent);
    Node* newParent = Node::create();
    newParent->setPosition(50.0f, 0.0f);
    newParent->setScale(2.0f);
    scene->addChild(newParent);
    Node* node = Node::create();
    node->setPosition(10.0f, 10.0f);
    node->setTag(7);
    oldParent->addChild(node);
    // A running action shows whether the move between parents keeps the node's actions.
    node->runAction(MoveBy::create(1.0f, Vec2(60.0f, 0.0f)));
    // From here the old parent holds the only reference.
    AutoreleasePool::current().drain();

    // Taking the node from its old parent would drop the last reference and destroy it, so the
    // helper must hold it until the new parent does.
    NodeHelper::convertToNewParent(node, newParent);
    EXPECT_EQ(node->getParent(), newParent);
    EXPECT_EQ(node->getTag(), 7);
    // The node stood at 100 + 10 = 110 on both axes. In the new parent, at (50, 0) and doubled,
    // that place is (30, 55): 50 + 2 × 30 = 110 and 2 × 55 = 110.
    EXPECT_EQ(newParent->convertToWorldSpace(node->getPosition()), Vec2(110.0f, 110.0f));
    EXPECT_EQ(oldParent->getChildrenCount(), 0u);
    // The move goes on, now in the new parent's (doubled) space.
    driver.advance(1.0f);
    // The 60 points of the move count double under the new parent: 110 + 120 = 230.
    EXPECT_EQ(newParent->convertToWorldSpace(node->getPosition()), Vec2(230.0f, 110.0f));

    // Into itself or a child of its own would make a loop: refused.
    Node* child = Node::create();
    node->addChild(child);
    NodeHelper::convertToNewParent(node, child);
    EXPECT_EQ(node->getParent(), newParent);
    // With either argument null the call has to return quietly; the test would crash here if it
    // did not.
    NodeHelper::convertToNewParent(nullptr, newParent);
    NodeHelper::convertToNewParent(node, nullptr);
}

TEST_F(NodeHelperTest, WorldRectanglesUseTheUnscaledContentSize)
{
    Node* node = Node::create();
    node->setContentSize(Size(100.0f, 50.0f));
    node->setAnchorPoint(Vec2(0.5f, 0.5f));
    node->setPosition(200.0f, 100.0f);
    scene->addChild(node);
    // The anchor is the middle, so the corner lies half the size away: 200 - 50 = 150 and 100 - 25
    // = 75.
    EXPECT_EQ(NodeHelper::getNodeRectInWorld(node), Rect(150.0f, 75.0f, 100.0f, 50.0f));
    // Counted from the node's own lower left corner, not from its parent or the world.
    EXPECT_EQ(NodeHelper::getNodeCenterLocal(node), Vec2(50.0f, 25.0f));
    EXPECT_TRUE(NodeHelper::isPointInNode(node, Vec2(240.0f, 120.0f)));
    // The rectangle ends at x 250, so 260 is outside although the height fits.
    EXPECT_FALSE(NodeHelper::isPointInNode(node, Vec2(260.0f, 100.0f)));
    node->setScale(2.0f);
    // On screen the node is now 200 × 100, but the rectangle keeps the content size. Hit tests
    // built on it do not grow with the scale.
    EXPECT_EQ(NodeHelper::getNodeRectInWorld(node).size, Size(100.0f, 50.0f));
    EXPECT_FALSE(NodeHelper::isPointInNode(nullptr, Vec2::ZERO));
    EXPECT_EQ(NodeHelper::getNodeCenterLocal(nullptr), Vec2::ZERO);
}

TEST_F(NodeHelperTest, SpritesWithAndWithoutTheCache)
{
    Sprite* cached = NodeHelper::AddSprite(kPicture, scene, 3, 12);
    EXPECT_EQ(cached->getParent(), scene);
    EXPECT_EQ(cached->getLocalZOrder(), 3);
    EXPECT_EQ(cached->getTag(), 12);
    EXPECT_EQ(cached->getTexture(), TextureCache::getInstance()->getTextureForKey(kPicture));

    // A different picture from the cached one above, since its key must be absent from the cache
    // afterwards.
    Sprite* loose = NodeHelper::addSpriteNoCache(kButton, scene, 1, 2);
    EXPECT_EQ(loose->getParent(), scene);
    EXPECT_EQ(loose->getContentSize(), Size(100.0f, 100.0f));
    EXPECT_EQ(TextureCache::getInstance()->getTextureForKey(kButton), nullptr);
    // A missing file still gives a sprite, one that shows the placeholder texture, so callers get
    // no null here.
    EXPECT_TRUE(
        TextureCache::getInstance()->isPlaceholder(NodeHelper::createWithNoCache("content/none.png")->getTexture()));

    const std::size_t children = scene->getChildrenCount();
    // An unknown frame does give null, and nothing is added to the parent.
    EXPECT_EQ(NodeHelper::AddSpriteByFrame("no such frame.png", scene, 0, 0), nullptr);
    EXPECT_EQ(scene->getChildrenCount(), children);
}

TEST_F(NodeHelperTest, MenuItemsFromOneOrTwoPictures)
{
    int pressed = 0;
    MenuItemSprite* item = NodeHelper::menuItemSprite(kPicture, [&](Ref*) { ++pressed; });
    ASSERT_NE(item->getDisabledImage(), nullptr);
    EXPECT_EQ(item->getNormalImage()->getColor(), Color3B::WHITE);
    // With a single picture the pressed and disabled looks are the same picture darkened to 166
    // per channel.
    EXPECT_EQ(item->getSelectedImage()->getColor(), Color3B(166, 166, 166));
    EXPECT_EQ(item->getDisabledImage()->getColor(), Color3B(166, 166, 166));
    item->activate();
    EXPECT_EQ(pressed, 1);

    // This callback adds 10 where the first adds 1, so the final 11 proves that each ran exactly
    // once.
    MenuItemSprite* two = NodeHelper::menuItemSprite(kPicture, kButton, [&](Ref*) { pressed += 10; });
    // With two pictures no disabled image is made, so code that uses it must check for null.
    EXPECT_EQ(two->getDisabledImage(), nullptr);
    EXPECT_EQ(two->getSelectedImage()->getContentSize(), Size(100.0f, 100.0f));
    two->activate();
    EXPECT_EQ(pressed, 11);
}

TEST_F(NodeHelperTest, EveryChildButtonGetsTheCallback)
{
    Node* bar = Node::create();
    scene->addChild(bar);
    const Vec2 places[] = {Vec2(100.0f, 100.0f), Vec2(300.0f, 100.0f)};
    for (const Vec2& place : places) {
        ui::Button* button = ui::Button::create(kButton);
        button->setPosition(place);
        bar->addChild(button);
    }
    // A child that is no button: the helper has to pass over it without treating it as one.
    bar->addChild(Sprite::create(kPicture));
    std::vector<Ref*> ended;
    NodeHelper::addTouchEventToChildButtons(bar, [&](Ref* sender, ui::Widget::TouchEventType type) {
        // A tap reports other stages of the touch too, such as its beginning. Counting only the
        // end gives one entry for each tap.
        if (type == ui::Widget::TouchEventType::ENDED) ended.push_back(sender);
    });
    for (const Vec2& place : places) driver.tap(place);
    ASSERT_EQ(ended.size(), 2u);
    // The entries are in tap order and the buttons were added in the same order, so each callback
    // must have received its own button as sender.
    EXPECT_EQ(ended[0], bar->getChildren()[0]);
    EXPECT_EQ(ended[1], bar->getChildren()[1]);
    NodeHelper::addTouchEventToChildButtons(nullptr, {});
}

}  // namespace
