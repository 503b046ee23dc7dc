// The movable holders driven by touches frame by frame: the holder's least frame size and its
// corners, dragging inside the move limit, scaling and turning by the handle with the clamps, the
// frame's show-and-hide timeline, the touch areas (wider while the frame shows), the held model
// drawn over its layer, frames hidden whenever drawn off the stage, and close buttons that close
// only while they show.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "DecorationUtil.h"
#include "FillMaterialModel.h"
#include "engine/input/NotificationCenter.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/testing/SceneTest.h"
#include "engine/ui/Button.h"

using namespace engine;

namespace {

const char* const kItem = "content/category/cutlery/cutlery1.png";
// The probe and touch coordinates written out further down are worked out from this point. Moving
// it means recomputing them: the model's left probe at x 305, for example, counts as inside only
// because 480 - 155 - 27 is 298.
const Vec2 kCentre(480, 320);

class DecorationHolderTest : public SceneTest {
protected:
    // GoogleTest builds a new fixture for each test, so each one starts with an empty layer. The
    // scene is already running when a test body begins, so a node added to the layer enters the
    // stage at once and its entry behaviour starts there.
    void SetUp() override
    {
        scene = Scene::create();
        layer = Layer::create();
        scene->addChild(layer);
        driver.runScene(scene);
    }

    // With ignoreTip set, the holder is just dragged and its frame, handle and close button stay
    // out of the way. Tests that need the handle or the close button pass false. The position is
    // set before the holder is added, so it enters the stage already in place.
    DecorationUtil* addHolder(const Size& size, bool ignoreTip, const Vec2& at = kCentre)
    {
        DecorationUtil* holder = DecorationUtil::createDefault(size);
        holder->setIgnoreTip(ignoreTip);
        holder->addChild(Sprite::create(kItem));
        holder->setPosition(at);
        layer->addChild(holder, 1);
        return holder;
    }
    // The false passed to create gives the large model with a 310 frame, whose corners lie 155
    // from the centre. Passing true gives the 115 one.
    FillMaterialModel* addModel(const Vec2& at = kCentre)
    {
        FillMaterialModel* model = FillMaterialModel::create(kItem, false);
        model->setPosition(at);
        layer->addChild(model, 1);
        return model;
    }
    // The frame of a model shows its frame picture (not the transparent one) and its buttons.
    static bool showsFrame(const FillMaterialModel* model)
    {
        // The model is itself the frame sprite and shows or hides the frame by swapping its own
        // texture. The cache hands back the same texture object for the same path, so comparing
        // pointers is enough.
        const bool picture =
            model->getTexture() == TextureCache::getInstance()->addImage("content/common/decorate/public_frame.png");
        EXPECT_EQ(model->getCloseButton()->isVisible(), picture);
        EXPECT_EQ(model->getZoomIcon()->isVisible(), picture);
        return picture;
    }
    // The holder's frame is a separate child, so visibility answers here instead of a texture. As
    // in the model's overload, the expectations inside make every call also check that both
    // buttons agree with the frame.
    static bool showsFrame(const DecorationUtil* holder)
    {
        const bool frame = holder->getFrame()->isVisible();
        EXPECT_EQ(holder->getCloseButton()->isVisible(), frame);
        EXPECT_EQ(holder->getZoomHandle()->isVisible(), frame);
        return frame;
    }

    Scene* scene = nullptr;
    Layer* layer = nullptr;
};

// Width and height are raised to 130 independently, so 200x50 becomes 200x130 and not a square.
TEST_F(DecorationHolderTest, TheHolderFrameIsAtLeast130SquareWithTheButtonsOnItsCorners)
{
    struct Case {
        Size asked;
        Size frame;
    };
    const Case table[] = {
        {{100, 60}, {130, 130}},
        {{200, 50}, {200, 130}},
        {{90, 300}, {130, 300}},
        {{240, 180}, {240, 180}},
    };
    for (const Case& c : table) {
        SCOPED_TRACE(testing::Message() << c.asked.width << "x" << c.asked.height);
        DecorationUtil* holder = DecorationUtil::createDefault(c.asked);
        ASSERT_NE(holder, nullptr);
        EXPECT_EQ(holder->getFrame()->getContentSize(), c.frame);
        const Rect box = holder->getFrame()->getBoundingBox();
        // The frame is centred on the holder's own origin. For a 130 square the box starts at
        // (-65, -65), which puts the zoom handle at (65, -65), lower right, and the close button
        // at (-65, 65), upper left.
        EXPECT_EQ(box.origin, Vec2(-c.frame.width / 2, -c.frame.height / 2));
        EXPECT_EQ(holder->getZoomHandle()->getPosition(), Vec2(box.getMaxX(), box.getMinY()));
        EXPECT_EQ(holder->getCloseButton()->getPosition(), Vec2(box.getMinX(), box.getMaxY()));
        const Size handle = holder->getZoomHandle()->getContentSize();
        // The content size is the frame plus one whole handle on each axis: 130 + 54 = 184 for the
        // smallest frame. The touch areas probed further down are built from this size.
        EXPECT_EQ(holder->getContentSize(), Size(c.frame.width + handle.width, c.frame.height + handle.height));
        for (Node* part : {static_cast<Node*>(holder->getFrame()), static_cast<Node*>(holder->getZoomHandle()),
                           static_cast<Node*>(holder->getCloseButton())}) {
            EXPECT_EQ(part->getLocalZOrder(), 100);
        }
    }
}

// A move is checked as a whole against the limit: if either coordinate of the new position falls
// outside, neither is applied. The edge itself counts as inside, so 190 - 30 = 160 is accepted.
TEST_F(DecorationHolderTest, AMoveThatWouldCrossTheLimitIsDroppedWhole)
{
    const Rect limit(160, 90, 960 - 160, 640 - 90);
    struct Case {
        const char* what;
        Rect limit;
        Vec2 start;
        // Offsets from one touch event to the next, not positions. In "crossing stops short" the
        // holder goes 200 to 170, refuses 140, then takes the last -5 from 170 and ends at 165
        // while the finger is at 135. A holder that followed the finger's total offset would have
        // stayed at 170.
        std::vector<Vec2> moves;
        Vec2 end;
    };
    const Case table[] = {
        {"landing on the edge", limit, {190, 300}, {{-30, 0}}, {160, 300}},
        {"crossing stops short", limit, {200, 300}, {{-30, 0}, {-30, 0}, {-5, 0}}, {165, 300}},
        {"one axis crossing drops both", limit, {170, 300}, {{-20, 40}}, {170, 300}},
        {"inside moves freely", limit, {480, 320}, {{10, -20}, {-40, 5}}, {450, 305}},
        {"the zero limit is none", Rect::ZERO, {200, 120}, {{-250, -170}}, {-50, -50}},
    };
    for (const Case& c : table) {
        SCOPED_TRACE(c.what);
        // Ignoring the frame makes the whole touch a plain drag, so no button or handle can take
        // it instead.
        DecorationUtil* holder = addHolder(Size(100, 100), true, c.start);
        holder->setMoveLimitRect(c.limit);
        Vec2 finger = c.start;
        driver.touchDown(finger);
        for (const Vec2& move : c.moves) {
            finger += move;
            driver.touchMove(finger);
        }
        driver.touchUp(finger);
        EXPECT_EQ(holder->getPosition(), c.end);
        // Each case must clear its holder away, or it would still be on the layer to compete for
        // the next case's touch.
        holder->removeFromParent();
    }
}

// Scale is the finger's distance from the centre divided by the distance at which the handle was
// pressed: 300 / 219.2031 = 1.3686. When the result is out of range the scale snaps to 0.55 or
// 1.45 and the rotation stays as it was.
TEST_F(DecorationHolderTest, TheModelScalesByTheHandleAndTurnsOnlyBetweenTheClamps)
{
    FillMaterialModel* model = addModel();
    // The handle starts on the frame's corner, half a diagonal from the centre, to the lower right.
    const float halfDiagonal = 219.2031f;
    // Half of the 310 frame on each axis; 155 times the square root of 2 gives the 219.2031 above.
    const Vec2 handle = kCentre + Vec2(155, -155);
    const Vec2 quarterTurnAnticlockwise = Vec2(1, 1).getNormalized();
    struct Case {
        float distance;
        float scale;
        float rotation;
    };
    // The point where the scale snaps and the value it snaps to differ at the small end. A
    // distance of 112 gives 0.5109, which is kept along with its turn although it is below 0.55,
    // while 109 gives 0.4973 and snaps up to 0.55 without turning. At the large end 330 gives
    // 1.5055 and becomes 1.45.
    const Case table[] = {
        {300, 1.3686f, -90},       {100, 0.55f, 0},     {330, 1.45f, 0}, {400, 1.45f, 0},
        {halfDiagonal, 1.0f, -90}, {112, 0.5109f, -90}, {109, 0.55f, 0},
    };
    for (const Case& c : table) {
        SCOPED_TRACE(c.distance);
        // The cases share one model, so scale and rotation go back to their starting values first.
        // Otherwise the handle would no longer lie at the point pressed below and the ratios would
        // start from the wrong base.
        model->setScale(1);
        model->setRotation(0);
        driver.touchDown(handle);
        driver.touchMove(kCentre + quarterTurnAnticlockwise * c.distance);
        // Mode 2 means the touch is held by the zoom handle; the mode returns to 0 once the finger
        // lifts.
        EXPECT_EQ(model->getTouchMode(), 2);
        EXPECT_NEAR(model->getScale(), c.scale, 1e-4f);
        EXPECT_NEAR(model->getRotation(), c.rotation, 1e-3f);
        // The buttons keep their size on screen.
        EXPECT_NEAR(model->getCloseButton()->getScale() * model->getScale(), 1.0f, 1e-5f);
        EXPECT_NEAR(model->getZoomIcon()->getScale() * model->getScale(), 1.0f, 1e-5f);
        driver.touchUp(kCentre + quarterTurnAnticlockwise * c.distance);
        EXPECT_EQ(model->getTouchMode(), 0);
    }
}

TEST_F(DecorationHolderTest, TheHolderTurnsWithTheFingerFromWhereTheTouchBegan)
{
    DecorationUtil* holder = addHolder(Size(130, 130), false);
    // Half the diagonal of a 130 square, about 91.92, is the handle's distance from the centre.
    // The finger ends 1.2 times as far out, so the expected scale is 1.2.
    const float halfDiagonal = std::sqrt(130.0f * 130.0f * 0.5f);
    const Vec2 handle = holder->convertToWorldSpace(holder->getZoomHandle()->getPosition());
    driver.touchDown(handle);
    EXPECT_EQ(holder->getTouchMode(), 2);
    // A quarter turn clockwise on screen, the finger twice as far out: a positive rotation.
    const Vec2 clockwise = Vec2(-1, -1).getNormalized() * (halfDiagonal * 1.2f);
    // The handle starts to the lower right and the finger ends to the lower left, a clockwise
    // quarter turn. Rotation is positive clockwise, hence 90 here and -90 in the model's test,
    // where the finger goes to the upper right.
    driver.touchMove(kCentre + clockwise);
    EXPECT_NEAR(holder->getScale(), 1.2f, 1e-4f);
    EXPECT_NEAR(holder->getRotation(), 90.0f, 1e-3f);
    driver.touchUp(kCentre + clockwise);
}

TEST_F(DecorationHolderTest, AFrameShowsOnEntryAndThenAsTapsAndDragsDecide)
{
    // Both kinds of holder follow one timeline.
    struct Subject {
        const char* what;
        // The two lambdas below capture raw pointers to this same node, so this reference also
        // keeps them valid through all the steps.
        RefPtr<Node> node;  // kept while the other one runs
        std::function<bool()> shows;
        std::function<bool()> meantToShow;
    };
    FillMaterialModel* model = FillMaterialModel::create(kItem, false);
    DecorationUtil* holder = DecorationUtil::createDefault(Size(130, 130));
    const Subject subjects[] = {
        {"model", model, [model] { return showsFrame(model); }, [model] { return model->isTipsFrameVisible(); }},
        {"holder", holder, [holder] { return showsFrame(holder); }, [holder] { return holder->isFrameVisible(); }},
    };
    struct Step {
        const char* what;
        enum { WAIT, TAP, DRAG, PRESS, RELEASE } action;
        // Read by WAIT and DRAG alone; for a DRAG it is the wait after the finger has lifted.
        float seconds;
        bool shown;
        bool meantToShow;  // the flag, which a press switches off before the frame goes
    };
    // The steps depend on each other, since each one starts from the state and the clock left by
    // the one before. The waits sit on either side of the 1.5 s limit, 1.4 then 1.6 in total, or
    // 1.3 then 1.6. The drag comes last among the touches because it carries the node 40 points
    // away from the place the taps aim at.
    const Step steps[] = {
        {"entered", Step::WAIT, 1.4f, true, true},
        {"1.5 s after entering", Step::WAIT, 0.2f, false, false},
        {"a tap on the hidden frame shows it", Step::TAP, 0, true, true},
        {"and it stays up", Step::WAIT, 1.3f, true, true},
        {"until 1.5 s after the release", Step::WAIT, 0.3f, false, false},
        {"tapped again", Step::TAP, 0, true, true},
        {"a second press inside 1.5 s", Step::PRESS, 0, true, false},
        {"hides it on release", Step::RELEASE, 0, false, false},
        {"tapped once more", Step::TAP, 0, true, true},
        {"a drag keeps it", Step::DRAG, 1.4f, true, true},
        {"until 1.5 s after the drag", Step::WAIT, 0.2f, false, false},
    };
    for (const Subject& subject : subjects) {
        SCOPED_TRACE(subject.what);
        subject.node->setPosition(kCentre);
        layer->addChild(subject.node.get());
        for (const Step& s : steps) {
            SCOPED_TRACE(s.what);
            switch (s.action) {
                case Step::WAIT:
                    driver.advance(s.seconds);
                    break;
                case Step::TAP:
                    driver.tap(kCentre);
                    break;
                case Step::PRESS:
                    driver.touchDown(kCentre);
                    break;
                case Step::RELEASE:
                    driver.touchUp(kCentre);
                    break;
                case Step::DRAG:
                    driver.drag({kCentre, kCentre + Vec2(20, 0), kCentre + Vec2(40, 0)});
                    driver.advance(s.seconds);
                    break;
            }
            EXPECT_EQ(subject.shows(), s.shown);
            EXPECT_EQ(subject.meantToShow(), s.meantToShow);
        }
        // The node has to leave before the next subject is placed at the same centre, where both
        // would be under the same taps.
        subject.node->removeFromParentAndCleanup(false);
    }
}

// Each probe starts a 10-point drag at one spot, and the node having moved by exactly that much is
// the sign that it was grabbed. The hidden holder's area starts at the frame's lower left corner,
// 480 - 65 = 415, and is 184 wide, so it reaches 599 and is not centred on the holder. Showing the
// frame adds 27 on each side.
TEST_F(DecorationHolderTest, AShownFrameIsGrabbedOutsideItsEdgesAndAHiddenOneOnlyOnWhatItHolds)
{
    // The holder (a 130 frame, a 54 handle) takes half a handle more on every side while its frame
    // shows (x 388..626, y 228..466) than while hidden (x 415..599, y 255..439). The model (a 310
    // frame) takes 27 points around its frame while it shows (x 298..662, y 138..502), only its
    // 160-point picture while hidden (x 400..560).
    struct Probe {
        Vec2 at;
        bool whileShown;
        bool whileHidden;
    };
    struct Subject {
        const char* what;
        std::function<Node*(bool shown)> make;
        std::vector<Probe> probes;
    };
    const Subject subjects[] = {
        {"holder",
         [this](bool shown) {
             DecorationUtil* holder = addHolder(Size(130, 130), false);
             if (shown) holder->updateFrameStatusToVisible();
             return holder;
         },
         {{{420, 320}, true, true}, {{395, 320}, true, false}, {{480, 235}, true, false}, {{380, 320}, false, false}}},
        {"model",
         [this](bool shown) {
             FillMaterialModel* model = addModel();
             // A model enters with its frame up, so the hidden case has to put it down by hand
             // instead of waiting out the 1.5 s.
             if (!shown) model->updateTipsFrameStatus(0.0f);
             return model;
         },
         {{{480, 320}, true, true}, {{305, 320}, true, false}, {{480, 145}, true, false}, {{290, 320}, false, false}}},
    };
    for (const Subject& subject : subjects) {
        for (bool shown : {true, false}) {
            for (const Probe& probe : subject.probes) {
                SCOPED_TRACE(testing::Message() << subject.what << (shown ? ", shown" : ", hidden") << ", at ("
                                                << probe.at.x << ", " << probe.at.y << ")");
                // Every probe gets a new node, because a touch changes both the position and the
                // frame's state and would spoil the next probe.
                Node* node = subject.make(shown);
                driver.drag({probe.at, probe.at + Vec2(10, 0)});
                EXPECT_EQ(node->getPosition() == kCentre + Vec2(10, 0), shown ? probe.whileShown : probe.whileHidden);
                node->removeFromParent();
            }
        }
    }
}

TEST_F(DecorationHolderTest, AModelHiddenOnEntryAndADisabledModel)
{
    FillMaterialModel* model = FillMaterialModel::create(kItem, true);
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->getFrameSize(), 115);
    // Set before the model is added, since it is entering the stage that would otherwise bring the
    // frame up.
    model->setIsHidden(true);
    model->setPosition(kCentre);
    layer->addChild(model);
    EXPECT_FALSE(model->isTipsFrameVisible());
    EXPECT_EQ(model->getTexture(),
              TextureCache::getInstance()->addImage("content/common/decorate/transparent_small.png"));

    model->setEnable(false);
    driver.drag({kCentre, kCentre + Vec2(30, 0)});
    EXPECT_EQ(model->getPosition(), kCentre);
    model->setEnable(true);
    driver.drag({kCentre, kCentre + Vec2(30, 0)});
    EXPECT_EQ(model->getPosition(), kCentre + Vec2(30, 0));
}

// Both models are added at order 1, so the later one is drawn last. Pressing the first raises it
// to 51, which moves it to the end of the child list and so on top; both a release and a cancel
// must put it back to 1.
TEST_F(DecorationHolderTest, AHeldModelDrawsOverItsLayerAndReturnsOnRelease)
{
    FillMaterialModel* held = addModel(Vec2(300, 320));
    FillMaterialModel* other = addModel(Vec2(700, 320));
    ASSERT_EQ(layer->getChildren().back(), other);
    driver.touchDown(Vec2(300, 320));
    EXPECT_EQ(held->getLocalZOrder(), 51);
    EXPECT_EQ(layer->getChildren().back(), held);
    driver.touchMove(Vec2(320, 330));
    driver.touchUp(Vec2(320, 330));
    EXPECT_EQ(held->getLocalZOrder(), 1);
    EXPECT_EQ(held->getPosition(), Vec2(320, 330));
    // A cancelled hold returns too.
    driver.touchDown(Vec2(320, 330));
    driver.touchCancel();
    EXPECT_EQ(held->getLocalZOrder(), 1);
}

// The frames are taken down inside visit, according to a mark that is set from creation, cleared
// on entering the stage and set again on leaving it. The mark alone changes nothing visible until
// the next draw.
TEST_F(DecorationHolderTest, FramesDrawnOffTheStageAreHidden)
{
    FillMaterialModel* model = FillMaterialModel::create(kItem, false);
    DecorationUtil* holder = DecorationUtil::createDefault(Size(100, 100));
    ASSERT_TRUE(model->getShotScreen());
    ASSERT_TRUE(holder->isOffStage());
    model->visit(nullptr, Mat4::IDENTITY, true);
    holder->visit(nullptr, Mat4::IDENTITY, true);
    EXPECT_FALSE(showsFrame(model));
    EXPECT_FALSE(showsFrame(holder));

    // On the stage the frames show, and stay shown when drawn.
    layer->addChild(model);
    layer->addChild(holder);
    model->updateTipsFrameStatusToVisibal();
    holder->updateFrameStatusToVisible();
    // Draws one frame of the running scene. The frames survive it because entering the stage has
    // cleared their marks.
    driver.step();
    EXPECT_TRUE(showsFrame(model));
    EXPECT_TRUE(showsFrame(holder));

    // The screenshot notification switches the model's mark.
    NotificationCenter::getInstance()->postNotification(FillMaterialModel::kShotScreenEvent,
                                                        ShotScreenAnswer::create("No"));
    // The answer "No" sets the mark and "Yes" clears it; the frame itself goes at the step that
    // follows.
    EXPECT_TRUE(model->getShotScreen());
    driver.step();
    EXPECT_FALSE(showsFrame(model));
    NotificationCenter::getInstance()->postNotification(FillMaterialModel::kShotScreenEvent,
                                                        ShotScreenAnswer::create("Yes"));
    EXPECT_FALSE(model->getShotScreen());

    // Leaving the stage marks them again.
    RefPtr<FillMaterialModel> keepModel = model;
    RefPtr<DecorationUtil> keepHolder = holder;
    // The references taken above must exist by now: removal drops the layer's hold on both nodes,
    // and they are still read afterwards.
    model->removeFromParent();
    holder->removeFromParent();
    EXPECT_TRUE(model->getShotScreen());
    EXPECT_TRUE(holder->isOffStage());
}

TEST_F(DecorationHolderTest, ACloseButtonClosesOnlyWhileItShows)
{
    int closed = 0;
    // A counted reference, because closing takes the holder off the layer and its parent is read
    // after that.
    RefPtr<DecorationUtil> holder = addHolder(Size(130, 130), false);
    holder->closeCallback = [&closed] { ++closed; };
    // This is (480 - 65, 320 + 65) = (415, 385), right on the left edge of the holder's hidden
    // touch area. That is why the holder itself can take the first tap.
    const Vec2 close = holder->convertToWorldSpace(holder->getCloseButton()->getPosition());
    driver.advance(1.6f);
    ASSERT_FALSE(showsFrame(holder));
    // The hidden button takes nothing: the holder takes the tap and shows its frame.
    driver.tap(close);
    EXPECT_EQ(closed, 0);
    EXPECT_EQ(holder->getParent(), layer);
    EXPECT_TRUE(showsFrame(holder));
    // The frame has just been shown by the tap before, so this one comes inside its 1.5 s and
    // reaches the button.
    driver.tap(close);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(holder->getParent(), nullptr);

    // A holder that ignores its frame is only ever dragged, also from its close button's place.
    DecorationUtil* dragOnly = addHolder(Size(130, 130), true);
    dragOnly->closeCallback = [&closed] { ++closed; };
    driver.drag({close, close + Vec2(10, 0)});
    // Both holders count into the same variable, so an unchanged 1 shows that the second one's
    // callback did not run.
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(dragOnly->getPosition(), kCentre + Vec2(10, 0));
    EXPECT_FALSE(showsFrame(dragOnly));
}

// Unlike the holder, a model with its frame hidden is touchable just on its 160-point picture, and
// the close button lies beyond that. The first tap there therefore does not even bring the frame
// back, and a tap on the centre is needed before the button works.
TEST_F(DecorationHolderTest, AModelsCloseButtonDeletesItWhileItShows)
{
    int deleted = 0;
    RefPtr<FillMaterialModel> model = addModel();
    model->deleteCallback = [&deleted] { ++deleted; };
    const Vec2 close = model->convertToWorldSpace(model->getCloseButton()->getPosition());
    driver.advance(1.6f);
    driver.tap(close);  // the frame is hidden: outside the picture, nothing takes it
    EXPECT_EQ(deleted, 0);
    driver.tap(kCentre);  // shows the frame
    driver.tap(close);
    EXPECT_EQ(deleted, 1);
    EXPECT_EQ(model->getParent(), nullptr);
}

TEST_F(DecorationHolderTest, AModelsTouchesAndCloseButtonCanBeSwitchedOff)
{
    int deleted = 0;
    RefPtr<FillMaterialModel> model = addModel();
    model->deleteCallback = [&deleted] { ++deleted; };
    model->removeTouch();
    driver.drag({kCentre, kCentre + Vec2(30, 0)});
    EXPECT_EQ(model->getPosition(), kCentre);
    model->enableTouch();
    // Enabling twice must have no further effect. If the touches were registered a second time,
    // the drag below could be applied twice and end at 60 instead of 30.
    model->enableTouch();
    driver.drag({kCentre, kCentre + Vec2(30, 0)});
    EXPECT_EQ(model->getPosition(), kCentre + Vec2(30, 0));

    model->removeCloseBtn();
    // The frame is brought up first so that a hidden frame cannot be the reason the tap deletes
    // nothing. The button node still exists after removeCloseBtn, but it is fully transparent and
    // no longer acts.
    model->updateTipsFrameStatusToVisibal();
    driver.tap(model->convertToWorldSpace(model->getCloseButton()->getPosition()));
    EXPECT_EQ(deleted, 0);
    EXPECT_EQ(model->getCloseButton()->getDisplayedOpacity(), 0);

    model->changeItemTexture("content/category/cutlery/cutlery3.png");
    EXPECT_EQ(model->getResourceName(), "content/category/cutlery/cutlery3.png");
    EXPECT_EQ(model->getItemSprite()->getTexture(),
              TextureCache::getInstance()->addImage("content/category/cutlery/cutlery3.png"));
}

// The touch at (100, 100) is far from the holder, whose area starts at x 415. The log text is
// matched as written in the code, so rewording that message breaks this test.
TEST_F(DecorationHolderTest, ATouchOutsideTheHolderIsLoggedAndPassesOn)
{
    DecorationUtil* holder = addHolder(Size(130, 130), true);
    driver.drag({Vec2(100, 100), Vec2(150, 100)});
    EXPECT_TRUE(driver.log().contains("dont contain"));
    EXPECT_EQ(holder->getPosition(), kCentre);
}

}  // namespace
