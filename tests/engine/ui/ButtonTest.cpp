// Buttons: the touch events of each gesture and state, claiming and swallowing, the hit test
// through the transform, the pictures shown and replaced, the press zoom, children and opacity.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTest.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"

namespace engine {
namespace {

using Events = std::vector<std::string>;

// Puts a button on the running scene and journals its touch events in heard, next to those of a
// listener beneath it. The tests compare that journal, the shown picture or the hit test after
// simulated touches.
class ButtonTest : public test::UiTest {
protected:
    // A 100 x 40 button centred at (200, 200) with distinct pictures.
    ui::Button* makeButton(bool withDisabledPicture = true)
    {
        // The pictures share one size, so a change of state does not alter the button's outline,
        // and their separate names let a test tell which one is loaded.
        normalFile = pictures(100, 40, Color4B(255, 0, 0, 255));
        pressedFile = pictures(100, 40, Color4B(0, 255, 0, 255));
        disabledFile = withDisabledPicture ? pictures(100, 40, Color4B(0, 0, 255, 255)) : "";
        ui::Button* button = ui::Button::create(normalFile, pressedFile, disabledFile);
        // With its anchor in the middle the button covers x 150 to 250 and y 180 to 220, which the
        // touch points in the tests are chosen around.
        button->setPosition(200, 200);
        scene->addChild(button);
        record(button, "button");
        return button;
    }

    // Kept after creation so that a test can compare a texture's path or load the same picture
    // again.
    std::string normalFile, pressedFile, disabledFile;
};

TEST_F(ButtonTest, EventsOfEachGestureAndState)
{
    const Vec2 inside(210, 205), outside(400, 400);
    struct Case {
        const char* name;
        // A plain function pointer, so the lambdas in the table cannot capture and work on the
        // button they are given.
        void (*prepare)(ui::Button*);
        // The last point is both moved to and lifted at, so {inside, inside} yields BEGAN, MOVED
        // and ENDED, and a single point has no move.
        std::vector<Vec2> path;  // down, moves, up
        bool cancel;             // the touch is cancelled instead of lifted
        Events expected;
    };
    const Case cases[] = {
        {"press and release inside",
         [](ui::Button*) {},
         {inside, inside},
         false,
         {"button:BEGAN", "button:MOVED", "button:ENDED"}},
        {"move out and release",
         [](ui::Button*) {},
         {inside, outside, outside},
         false,
         {"button:BEGAN", "button:MOVED", "button:MOVED", "button:CANCELED"}},
        {"move out and back in",
         [](ui::Button*) {},
         {inside, outside, inside},
         false,
         {"button:BEGAN", "button:MOVED", "button:MOVED", "button:ENDED"}},
        {"cancelled", [](ui::Button*) {}, {inside}, true, {"button:BEGAN", "button:CANCELED"}},
        {"begins outside", [](ui::Button*) {}, {outside, inside}, false, {"below:began"}},
        {"disabled", [](ui::Button* b) { b->setEnabled(false); }, {inside, inside}, false, {"below:began"}},
        {"touch switched off", [](ui::Button* b) { b->setTouchEnabled(false); }, {inside}, false, {"below:began"}},
        {"hidden", [](ui::Button* b) { b->setVisible(false); }, {inside}, false, {"below:began"}},
        {"parent hidden", [](ui::Button* b) { b->getParent()->setVisible(false); }, {inside}, false, {"below:began"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Gives the button a parent of its own, so the "parent hidden" case hides that node and
        // not the whole scene.
        Node* holder = Node::create();
        scene->addChild(holder);
        ui::Button* button = makeButton();
        // Moving the button without clean-up keeps its touch listener attached; with clean-up it
        // would arrive under the holder deaf to touches.
        button->removeFromParentAndCleanup(false);
        holder->addChild(button);
        listenBelow("below:began");
        c.prepare(button);
        // Forgets events caused by preparing the button, so the comparison covers the gesture
        // alone.
        heard.clear();

        gesture(c.path, c.cancel);
        EXPECT_EQ(heard, c.expected);
        // Clears the stage for the next case, whose button sits at the same spot and would
        // otherwise compete with this one.
        scene->removeAllChildren();
    }
}

TEST_F(ButtonTest, HitTestFollowsScaleRotationAndMirroring)
{
    // Each row pairs a point just inside the transformed outline with one outside it, so both a
    // box too small and one too large are noticed.
    struct Case {
        const char* name;
        Vec2 anchor;
        float scaleX, scaleY, rotation;
        Vec2 hit, miss;
    };
    // The button is 100 x 40 at (200, 200).
    const Case cases[] = {
        {"plain", {0.5f, 0.5f}, 1, 1, 0, {249, 219}, {252, 200}},
        {"scaled twice", {0.5f, 0.5f}, 2, 2, 0, {298, 238}, {302, 200}},
        {"turned a quarter", {0.5f, 0.5f}, 1, 1, 90, {200, 248}, {240, 200}},
        {"turned 45 degrees", {0.5f, 0.5f}, 1, 1, 45, {230, 170}, {240, 240}},
        {"mirrored from its corner", {0, 0}, -1, 1, 0, {110, 230}, {250, 230}},
        {"upside down from its corner", {0, 0}, 1, -1, 0, {250, 170}, {250, 230}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui::Button* button = makeButton();
        // The position stays at (200, 200), so another anchor shifts the outline. From the corner
        // (0, 0), mirroring in x covers x 100 to 200 and y 200 to 240; flipping in y covers x 200
        // to 300 and y 160 to 200.
        button->setAnchorPoint(c.anchor);
        button->setScale(c.scaleX, c.scaleY);
        // Positive angles turn clockwise. At 45 degrees the hit (230, 170) lies about 42 points
        // along the long axis, within its 50, while (240, 240) lies about 57 points across the
        // short one, beyond its 20. Turned the other way, the hit would miss.
        button->setRotation(c.rotation);
        EXPECT_TRUE(button->hitTest(c.hit));
        EXPECT_FALSE(button->hitTest(c.miss));
        heard.clear();
        // The tap sends the same point through event dispatch, so delivery and hitTest must agree.
        // A tap has no move, hence just two events.
        driver.tap(c.hit);
        EXPECT_EQ(heard, (Events{"button:BEGAN", "button:ENDED"}));
        button->removeFromParent();
    }

    // The parent's transform counts too; a button squashed flat contains nothing.
    Node* parent = Node::create();
    // Halving moves the button's centre to (100, 100) and its outline to x 75 to 125 and y 90 to
    // 110. So (124, 109) is inside, and (210, 205), inside at full size, no longer is.
    parent->setScale(0.5f);
    scene->addChild(parent);
    ui::Button* button = makeButton();
    button->removeFromParentAndCleanup(false);
    parent->addChild(button);
    EXPECT_TRUE(button->hitTest({124, 109}));
    EXPECT_FALSE(button->hitTest({210, 205}));
    // A zero scale has no inverse to take the point back into the button's own space, so even the
    // centre has to count as a miss.
    button->setScaleY(0.0f);
    EXPECT_FALSE(button->hitTest({100, 100}));
}

TEST_F(ButtonTest, ClaimsAndSwallowsOnlyWhatItTakes)
{
    makeButton();
    listenBelow("below:began");
    driver.tap({200, 200});
    // Far from the button, so this tap goes through to the listener beneath, while the first one
    // was swallowed.
    driver.tap({500, 500});
    EXPECT_EQ(heard, (Events{"button:BEGAN", "button:ENDED", "below:began"}));

    // Two buttons overlapping: the one drawn on top takes the touch.
    ui::Button* top = ui::Button::create(pictures(100, 40));
    // The new button covers x 170 to 270 and the old one x 150 to 250, so the tap at x = 210 lies
    // in both and z decides.
    top->setPosition(220, 200);
    scene->addChild(top, 5);
    record(top, "top");
    heard.clear();
    driver.tap({210, 200});
    EXPECT_EQ(heard, (Events{"top:BEGAN", "top:ENDED"}));
}

TEST_F(ButtonTest, ShowsThePictureOfItsState)
{
    ui::Button* button = makeButton();
    ASSERT_NE(button->getNormalPicture(), nullptr);
    EXPECT_EQ(button->getShownPicture(), button->getNormalPicture());

    driver.touchDown({200, 200});
    EXPECT_EQ(button->getShownPicture(), button->getPressedPicture());
    // Sliding off shows the normal picture although the finger is still down, and sliding back
    // shows the pressed one again: the look follows the finger, not just the start and end of the
    // touch.
    driver.touchMove({400, 400});
    EXPECT_EQ(button->getShownPicture(), button->getNormalPicture());
    driver.touchMove({200, 200});
    EXPECT_EQ(button->getShownPicture(), button->getPressedPicture());
    driver.touchUp({200, 200});
    EXPECT_EQ(button->getShownPicture(), button->getNormalPicture());

    // Switching touch off leaves the look alone; it takes setEnabled(false) to bring up the
    // disabled picture.
    button->setTouchEnabled(false);
    EXPECT_EQ(button->getShownPicture(), button->getNormalPicture());
    button->setTouchEnabled(true);
    button->setEnabled(false);
    EXPECT_EQ(button->getShownPicture(), button->getDisabledPicture());
    button->setEnabled(true);
    EXPECT_EQ(button->getShownPicture(), button->getNormalPicture());

    // Without a disabled picture the normal one stands in; without a pressed one too.
    button->loadTextures(normalFile, "", "");
    button->setEnabled(false);
    EXPECT_EQ(button->getShownPicture(), button->getNormalPicture());
    button->setEnabled(true);
    driver.touchDown({200, 200});
    EXPECT_EQ(button->getShownPicture(), button->getNormalPicture());
    driver.touchUp({200, 200});
}

TEST_F(ButtonTest, PicturesAreReplaceableAndTheNormalOneSetsTheSize)
{
    ui::Button* button = makeButton();
    EXPECT_EQ(button->getContentSize(), Size(100, 40));
    EXPECT_EQ(button->getNormalPicture()->getTexture()->getPath(), normalFile);

    std::string wide = pictures(300, 60, Color4B(255, 255, 0, 255));
    button->loadTextureNormal(wide);
    EXPECT_EQ(button->getContentSize(), Size(300, 60));
    // The picture is centred in the button's new size: 300 / 2 = 150 and 60 / 2 = 30.
    EXPECT_EQ(button->getNormalPicture()->getPosition(), Vec2(150, 30));
    // The wider picture takes touches over its whole width; the centre stays where it was.
    EXPECT_EQ(button->getPosition(), Vec2(200, 200));
    // The outline now runs from x = 50 to 350. The point lies well past the old right edge at 250.
    EXPECT_TRUE(button->hitTest({345, 200}));

    button->loadTexturePressed(wide);
    EXPECT_EQ(button->getPressedPicture()->getTexture()->getPath(), wide);
    button->loadTextureDisabled("");
    EXPECT_EQ(button->getDisabledPicture(), nullptr);

    // A missing file shows the placeholder rather than nothing.
    ScopedLogCapture log;
    button->loadTextureNormal("no/such/picture.png");
    EXPECT_NE(button->getNormalPicture(), nullptr);
    // The log names the file that could not be loaded, so the placeholder on screen can be traced
    // to its cause.
    EXPECT_TRUE(log.contains("no/such/picture.png"));
}

TEST_F(ButtonTest, PressZoomGrowsThePicturesWhilePressed)
{
    ui::Button* button = makeButton();
    driver.touchDown({200, 200});
    driver.step(10);
    // The press zoom is off unless switched on, so holding the button for ten frames changes
    // nothing.
    EXPECT_EQ(button->getPictureZoom(), 1.0f);
    driver.touchUp({200, 200});

    button->setPressedActionEnabled(true);
    driver.touchDown({200, 200});
    // The zoom is spread over frames; ten steps give it time to reach its end value before the
    // comparison.
    driver.step(10);
    EXPECT_FLOAT_EQ(button->getPictureZoom(), ui::Button::kPressZoom);
    EXPECT_FLOAT_EQ(button->getShownPicture()->getScale(), ui::Button::kPressZoom);
    // The button itself keeps its scale (the game animates it), and so does its hit area.
    EXPECT_EQ(button->getScale(), 1.0f);
    // Leaving the button undoes the zoom while the touch is still held, without waiting for the
    // release.
    driver.touchMove({400, 400});
    driver.step(10);
    EXPECT_FLOAT_EQ(button->getPictureZoom(), 1.0f);
    driver.touchUp({400, 400});
}

TEST_F(ButtonTest, ChildrenAreTheUsersAndOpacityCascades)
{
    ui::Button* button = makeButton();
    // The button's pictures are kept out of getChildren, so users can count and index their own
    // children without allowing for them.
    EXPECT_TRUE(button->getChildren().empty());
    Node* label = Node::create();
    button->addChild(label);
    ASSERT_EQ(button->getChildren().size(), 1u);
    EXPECT_EQ(button->getChildren()[0], label);

    button->setOpacity(128);
    EXPECT_EQ(button->getNormalPicture()->getDisplayedOpacity(), 128);
    // The opacity reaches pictures that are not being shown too, so a change of state brings no
    // jump. A button cascades without being told to, unlike a plain Node.
    EXPECT_EQ(button->getDisabledPicture()->getDisplayedOpacity(), 128);
    EXPECT_EQ(label->getDisplayedOpacity(), 128);
    // Pictures loaded later take the current opacity.
    button->loadTexturePressed(pictures(10, 10));
    EXPECT_EQ(button->getPressedPicture()->getDisplayedOpacity(), 128);
    // And the button takes its parent's.
    scene->setCascadeOpacityEnabled(true);
    scene->setOpacity(128);
    // Two levels multiply: 128 * 128 / 255 is about 64. The scene needed its cascade switched on
    // first.
    EXPECT_EQ(button->getNormalPicture()->getDisplayedOpacity(), 64);
}

TEST_F(ButtonTest, ACallbackMayRemoveItsButton)
{
    ui::Button* button = makeButton();
    // The removal happens inside the button's own event call, so the code that runs after the
    // callback must cope with a button that has left the tree.
    button->addTouchEventListener([button](Ref*, ui::Widget::TouchEventType type) {
        if (type == ui::Widget::TouchEventType::ENDED) button->removeFromParent();
    });
    driver.tap({200, 200});
    EXPECT_EQ(scene->getChildrenCount(), 0u);

    // A button removed mid-touch without clean-up and added again takes touches once more.
    ui::Button* again = makeButton();
    driver.touchDown({200, 200});
    // Removing the button drops the scene's reference, so this one keeps it alive through the
    // release and until it is added back.
    RefPtr<ui::Button> hold(again);
    again->removeFromParentAndCleanup(false);
    // The finger lifts while the button is off stage. A press remembered from this touch must not
    // block the next one.
    driver.touchUp({200, 200});
    scene->addChild(again);
    // Discards what the interrupted touch logged, so the comparison covers the new tap alone.
    heard.clear();
    driver.tap({200, 200});
    EXPECT_EQ(heard, (Events{"button:BEGAN", "button:ENDED"}));
}

}  // namespace
}  // namespace engine
