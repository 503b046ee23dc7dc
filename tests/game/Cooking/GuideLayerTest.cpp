// Tap hints run on the frame clock: the tap hint's cycle of swelling, hiding and showing with and
// without a delay, one hint picture at a time, removal, and where the hints that no scene shows
// stand at key moments of their cycles.
#include "GuideLayer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/testing/SceneTest.h"

using namespace engine;

namespace {

// Each test adds its own layer and shows a hint straight away. stepTo() counts from addLayer(), so
// stepping between adding the layer and showing the hint would shift every sample time.
class GuideLayerTest : public SceneTest {
protected:
    void SetUp() override
    {
        scene = Scene::create();
        driver.runScene(scene);
    }

    GuideLayer* addLayer()
    {
        GuideLayer* layer = GuideLayer::create();
        scene->addChild(layer);
        shownAt = driver.getFrameCount();
        return layer;
    }

    // Steps until `seconds` have passed since the layer was added (the hint was shown).
    void stepTo(float seconds)
    {
        // Times are absolute, not steps from the previous sample, so rounding does not pile up. At
        // 60 frames a second, 4.1 seconds is frame 246. Rounding to the nearest frame matters
        // because a product just under a whole number would otherwise lose a frame.
        auto frame = shownAt + static_cast<std::uint64_t>(std::lround(seconds * 60.0f));
        // Sample times must not go backwards. The frame counts are unsigned, so an earlier target
        // would wrap to a huge step count in the subtraction below.
        ASSERT_GE(frame, driver.getFrameCount());
        driver.step(static_cast<int>(frame - driver.getFrameCount()));
    }

    static bool shows(Node* node, const char* picture)
    {
        // A null node, or one that is not a sprite, gives false here, so callers can pass a
        // lookup's result directly.
        auto* sprite = dynamic_cast<Sprite*>(node);
        return sprite && sprite->getTexture() == TextureCache::getInstance()->getTextureForKey(picture);
    }

    Scene* scene = nullptr;
    std::uint64_t shownAt = 0;
};

TEST_F(GuideLayerTest, TheTapHintSwellsTwiceHidesForThreeSecondsAndWaitsItsDelayEveryCycle)
{
    struct Sample {
        float seconds;
        bool visible;
        float scale;  // < 0: not checked
    };
    struct Case {
        float delay;
        std::vector<Sample> samples;
    };
    // Without a delay a cycle lasts 7 seconds: two swells of 2 seconds each, then 3 hidden. So 8.0
    // is 7 + 1, a peak again, and 11.1 is 7 + 4.1, hidden again. With a delay of 2 the cycle grows
    // to 9, with the hand shown at rest during the wait: 12.0 is 9 + 2 + 1, a peak, and 15.1 is 9
    // + 6.1, hidden. A delay applied just once would put the second peak at 10.0.
    const Case cases[] = {
        {0.0f,
         {{1.0f, true, 1.1f},
          {2.0f, true, 1.0f},
          {3.0f, true, 1.1f},
          {3.9f, true, -1},
          {4.1f, false, -1},
          {6.9f, false, -1},
          {7.1f, true, -1},
          {8.0f, true, 1.1f},
          {11.1f, false, -1},
          {14.1f, true, -1}}},
        {2.0f,
         {{1.0f, true, 1.0f},
          {1.9f, true, 1.0f},
          {3.0f, true, 1.1f},
          {5.9f, true, -1},
          {6.1f, false, -1},
          {8.9f, false, -1},
          {9.1f, true, 1.0f},
          {10.9f, true, 1.0f},
          {12.0f, true, 1.1f},
          {15.1f, false, -1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "delay " << c.delay);
        GuideLayer* layer = addLayer();
        layer->showGuideTap(Vec2(300, 200), c.delay);
        // Fetched once and kept for all samples: the same node must live through the cycles,
        // hidden and shown rather than replaced.
        Node* hand = layer->getGuideNode();
        ASSERT_NE(hand, nullptr);
        EXPECT_TRUE(shows(hand, GuideLayer::kHandPicture));
        EXPECT_EQ(hand->getParent(), layer);
        EXPECT_EQ(hand->getAnchorPoint(), Vec2(0.5f, 1.0f)) << "the hand's top centre is at the point";
        EXPECT_EQ(hand->getPosition(), Vec2(300, 200));
        for (const Sample& s : c.samples) {
            SCOPED_TRACE(testing::Message() << "at " << s.seconds << " s");
            stepTo(s.seconds);
            EXPECT_EQ(hand->isVisible(), s.visible);
            if (s.scale > 0) {
                EXPECT_NEAR(hand->getScale(), s.scale, 1e-4f);
            }
        }
        // The driver's clock runs on between cases; the next addLayer() takes a new starting
        // frame.
        layer->removeFromParent();
    }
}

TEST_F(GuideLayerTest, ShowingAgainLeavesOneHandAtTheNewPlaceWithAFreshCycle)
{
    GuideLayer* layer = addLayer();
    layer->showGuideTap(Vec2(100, 100), 0.0f);
    stepTo(4.5f);  // hidden
    // Called during the hidden stretch, so the new hand must not inherit the old one's
    // invisibility.
    layer->showGuideTap(Vec2(400, 300), 0.0f);
    ASSERT_EQ(layer->getChildrenCount(), 1u);
    Node* hand = layer->getGuideNode();
    EXPECT_EQ(layer->getChildren()[0], hand);
    EXPECT_EQ(hand->getPosition(), Vec2(400, 300));
    EXPECT_TRUE(hand->isVisible());
    // One second after the second show at 4.5. The first cycle would still be hidden at 5.5, so a
    // visible hand at full swell can only belong to the new one.
    stepTo(5.5f);
    EXPECT_NEAR(hand->getScale(), 1.1f, 1e-4f) << "a full swell since the second show";
    EXPECT_TRUE(hand->isVisible());
}

TEST_F(GuideLayerTest, RemovingTakesTheHintAndTheScrollArrowsAndNothingShownIsFine)
{
    GuideLayer* layer = addLayer();
    // Removing before anything was shown must be harmless.
    layer->removeGuide();
    EXPECT_EQ(layer->getGuideNode(), nullptr);
    EXPECT_EQ(layer->getChildrenCount(), 0u);

    layer->showGuideScrollHorizonal(Vec2(480, 320), 0.0f);
    layer->showGuideTap(Vec2(100, 100), 0.0f);
    layer->showGuideShake(Vec2(100, 100), 0.0f);  // replaces the hand, not the arrows
    // Two arrows and one hint picture. The arrows are kept apart from the guide node, which is why
    // a new hint replaces the hand but leaves them alone.
    EXPECT_EQ(layer->getChildrenCount(), 3u);
    EXPECT_TRUE(shows(layer->getGuideNode(), GuideLayer::kShakePicture));
    layer->showGuideScrollHorizonal(Vec2(480, 320), 1.0f);  // replaces the arrows
    // Still three: arrows added without removing the old pair would make five.
    EXPECT_EQ(layer->getChildrenCount(), 3u);

    layer->removeGuide();
    EXPECT_EQ(layer->getGuideNode(), nullptr);
    EXPECT_EQ(layer->getChildrenCount(), 0u);
    // Ten seconds, longer than a full 7-second cycle, so a leftover action would have had its turn
    // to hide or show something.
    driver.step(600);  // nothing left runs on a removed picture
    layer->removeGuide();
    EXPECT_EQ(layer->getChildrenCount(), 0u);
}

TEST_F(GuideLayerTest, TheOtherHintsAtKeyMomentsOfTheirCycles)
{
    using Show = std::function<void(GuideLayer*)>;
    // Also the resting place expected in the table whenever a hint is back at its start.
    const Vec2 at(200, 200);
    const Show move = [at](GuideLayer* l) { l->showGuideMove(at, Vec2(300, 250), 0.0f); };
    const Show vertical = [at](GuideLayer* l) { l->showGuideTapVertical(at, 0.0f); };
    const Show horizontal = [at](GuideLayer* l) { l->showGuideTapHorizonal(at, 0.0f); };
    const Show shake = [at](GuideLayer* l) { l->showGuideShake(at, 0.0f); };
    const Show right = [at](GuideLayer* l) { l->showGuideRotateRight(at, 0.0f); };
    const Show left = [at](GuideLayer* l) { l->showGuideRotateLeft(at, 0.0f); };
    // The one hint here shown with a delay, so its sample times include a second of waiting in
    // every cycle.
    const Show mix = [at](GuideLayer* l) { l->showGuideMix(at, 1.0f); };
    struct Case {
        const char* name;
        Show show;
        const char* picture;
        Vec2 anchor;
        float seconds;
        Vec2 position;
        float rotation;
        bool visible;
        int opacity;
    };
    const Vec2 centre(0.5f, 0.5f), topCentre(0.5f, 1.0f), leftMiddle(0.0f, 0.5f);
    const char* hand = GuideLayer::kHandPicture;
    // The times are picked around the turning points. The move arrives after 1 second, is back and
    // hidden by 1.6, and is still hidden at 4.4. At 5.0 it is halfway through its second trip: the
    // midpoint of (200, 200) and (300, 250) is (250, 225). The mix hint disappears by fading, so
    // it stays visible with opacity 0, while the others switch the visible flag and keep 255.
    const Case cases[] = {
        {"move, arrived", move, hand, leftMiddle, 1.0f, {300, 250}, 0, true, 255},
        {"move, back and hidden", move, hand, leftMiddle, 1.6f, at, 0, false, 255},
        {"move, still hidden", move, hand, leftMiddle, 4.4f, at, 0, false, 255},
        {"move, halfway again", move, hand, leftMiddle, 5.0f, {250, 225}, 0, true, 255},
        {"vertical, up", vertical, hand, topCentre, 1.0f, {200, 250}, 0, true, 255},
        {"vertical, down again", vertical, hand, topCentre, 2.0f, at, 0, true, 255},
        {"vertical, hidden", vertical, hand, topCentre, 4.1f, at, 0, false, 255},
        {"horizontal, out", horizontal, hand, leftMiddle, 3.0f, {250, 200}, 0, true, 255},
        {"shake, right", shake, GuideLayer::kShakePicture, centre, 1.0f, {250, 200}, 10, true, 255},
        {"shake, left", shake, GuideLayer::kShakePicture, centre, 2.0f, {150, 200}, -10, true, 255},
        {"shake, back and hidden", shake, GuideLayer::kShakePicture, centre, 3.1f, at, 0, false, 255},
        {"rotate right, turned", right, hand, centre, 1.5f, at, 30, true, 255},
        {"rotate right, back", right, hand, centre, 4.5f, at, 0, true, 255},
        {"rotate left, turned", left, hand, centre, 1.0f, at, -30, true, 255},
        {"mix, faded out", mix, GuideLayer::kArrowPicture, centre, 4.5f, at, 0, true, 0},
        {"mix, still out while the next cycle waits", mix, GuideLayer::kArrowPicture, centre, 9.9f, at, 0, true, 0},
        {"mix, half faded in again", mix, GuideLayer::kArrowPicture, centre, 10.25f, at, 0, true, 128},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GuideLayer* layer = addLayer();
        c.show(layer);
        Node* picture = layer->getGuideNode();
        ASSERT_NE(picture, nullptr);
        EXPECT_TRUE(shows(picture, c.picture));
        EXPECT_EQ(picture->getAnchorPoint(), c.anchor);
        stepTo(c.seconds);
        EXPECT_NEAR(picture->getPositionX(), c.position.x, 1e-2f);
        EXPECT_NEAR(picture->getPositionY(), c.position.y, 1e-2f);
        EXPECT_NEAR(picture->getRotation(), c.rotation, 1e-3f);
        EXPECT_EQ(picture->isVisible(), c.visible);
        // A tolerance of 1 because half of 255 is 127.5, which may land on 127 or 128.
        EXPECT_NEAR(picture->getOpacity(), c.opacity, 1);
        layer->removeFromParent();
    }
}

TEST_F(GuideLayerTest, TheScrollArrowsSwingOutwardTogetherAndTheRightOneStaysMirrored)
{
    GuideLayer* layer = addLayer();
    layer->showGuideScrollHorizonal(Vec2(480, 320), 0.0f);
    // The arrows do not count as the guide node, so they are found by name. The strings must match
    // the names the layer gives them, spelling included.
    EXPECT_EQ(layer->getGuideNode(), nullptr);
    Node* left = layer->getChildByName("leftArraw");
    Node* right = layer->getChildByName("rightArraw");
    ASSERT_NE(left, nullptr);
    ASSERT_NE(right, nullptr);
    EXPECT_TRUE(shows(left, GuideLayer::kArrowPicture));
    EXPECT_TRUE(shows(right, GuideLayer::kArrowPicture));
    // Both arrows are anchored at the right middle of their picture. The negative x scale mirrors
    // the right one about that anchor, so its body reaches right from 510 while the left one's
    // reaches left from 450.
    for (Node* arrow : {left, right}) EXPECT_EQ(arrow->getAnchorPoint(), Vec2(1.0f, 0.5f));
    // Each arrow's anchored end sits 30 points from the point; the right one points the other way.
    EXPECT_EQ(left->getPosition(), Vec2(450, 320));
    EXPECT_EQ(right->getPosition(), Vec2(510, 320));
    EXPECT_EQ(right->getScaleX(), -1.0f);
    EXPECT_LT(left->getBoundingBox().getMaxX(), 480.0f);
    EXPECT_GT(right->getBoundingBox().getMinX(), 480.0f);

    struct Sample {
        float seconds;
        float leftX, rightX, scale;
        bool visible;
    };
    // Each swing carries an arrow 50 points outward: 450 to 400 on the left, 510 to 560 on the
    // right. The cycle is 7 seconds like the tap hint's, so 8.0 repeats the peak seen at 1.0.
    const Sample samples[] = {
        {1.0f, 400, 560, 1.1f, true},  {2.0f, 450, 510, 1.0f, true},  {3.0f, 400, 560, 1.1f, true},
        {4.5f, 450, 510, 1.0f, false}, {6.9f, 450, 510, 1.0f, false}, {8.0f, 400, 560, 1.1f, true},
    };
    for (const Sample& s : samples) {
        SCOPED_TRACE(testing::Message() << "at " << s.seconds << " s");
        stepTo(s.seconds);
        EXPECT_NEAR(left->getPositionX(), s.leftX, 1e-2f);
        EXPECT_NEAR(right->getPositionX(), s.rightX, 1e-2f);
        EXPECT_NEAR(left->getScaleX(), s.scale, 1e-4f);
        // The swell has to scale x from -1 to -1.1. Scaling both axes to a plain 1.1 would turn
        // the arrow round to point inward.
        EXPECT_NEAR(right->getScaleX(), -s.scale, 1e-4f);
        EXPECT_NEAR(right->getScaleY(), s.scale, 1e-4f);
        EXPECT_EQ(left->isVisible(), s.visible);
        EXPECT_EQ(right->isVisible(), s.visible);
    }
}

}  // namespace
