// The doneness bar run frame by frame: the frames on which its marks and its end are reported,
// exactly once each also for bar lengths whose float steps do not add up evenly, the face's
// pictures, and restarting (also while paused), stopping, pausing and resuming a run.
#include "ProgressBar.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/testing/SceneTest.h"

using namespace engine;

namespace {

// Steps the doneness bar frame by frame and compares what its callback reports with the frame each
// report came on. The fixture puts one bar in a running scene, and the callback appends every
// stage to a list with its frame counted from the start of the run. A test sets the length, begins
// a run, steps the driver, then reads the list and the face's place and picture. A run of 15 is
// expected to take 500 frames whatever the length, so marks at 42, 70 and 100 percent fall on
// frames 210, 350 and 500.
constexpr const char* kBar = "content/common/progress/bar_h.png";
constexpr const char* kFace1 = "content/common/progress/face1.png";
constexpr const char* kFace2 = "content/common/progress/face2.png";
constexpr const char* kFace3 = "content/common/progress/face3.png";

// (stage, frame counted from the start of the run)
using Reports = std::vector<std::pair<int, int>>;

class ProgressBarTest : public SceneTest {
protected:
    void SetUp() override
    {
        Scene* scene = Scene::create();
        driver.runScene(scene);
        bar = makeBar(kFace2, kFace3, ProgressBar::DIRECTION_HORIZONTAL);
        scene->addChild(bar);
    }

    // The caller still has to add the bar to the scene. The callback holds this fixture and reads
    // runStart when a stage arrives, so runStart must be set for a run before its first report.
    ProgressBar* makeBar(const char* stage1, const char* stage2, ProgressBar::Direction direction)
    {
        ProgressBar* made = ProgressBar::create(kBar, kFace1, stage1, stage2, direction);
        made->stageCallback = [this](int stage) {
            reports.emplace_back(stage, static_cast<int>(driver.getFrameCount() - runStart));
        };
        made->setPercentStage(42, 70, 100);
        return made;
    }

    // Both lookups go by child order: the picture is the node's first child, the face the
    // picture's first child. The casts are unchecked, so another child put in front of either
    // breaks these helpers.
    static Sprite* barPicture(ProgressBar* of) { return static_cast<Sprite*>(of->getChildren().at(0)); }
    static Sprite* face(ProgressBar* of) { return static_cast<Sprite*>(barPicture(of)->getChildren().at(0)); }
    // Sizing the picture by hand makes the expected numbers independent of the asset's real size.
    // The height of 60 puts the face at 30 across the bar.
    void setLength(float length) { barPicture(bar)->setContentSize(Size(length, 60.0f)); }

    // Starts the fixture's own bar; a test that runs a second bar sets runStart itself.
    void begin(float duration = 15.0f)
    {
        runStart = driver.getFrameCount();
        bar->beginProgress(duration);
    }

    // Compares texture objects rather than paths, so it relies on the sprite using the cached
    // texture of that key.
    static bool shows(Sprite* sprite, const char* picture)
    {
        return sprite->getTexture() == TextureCache::getInstance()->getTextureForKey(picture);
    }

    ProgressBar* bar = nullptr;
    Reports reports;
    std::uint64_t runStart = 0;
};

TEST_F(ProgressBarTest, MarksAndTheEndComeOnceOnTheirFramesAndTheFaceStopsOneStepShort)
{
    setLength(500.0f);  // a step of exactly 1 point
    begin();
    driver.step(209);
    EXPECT_TRUE(reports.empty());
    EXPECT_TRUE(shows(face(bar), kFace1));
    EXPECT_FLOAT_EQ(face(bar)->getPositionX(), 209.0f);
    driver.step(1);
    EXPECT_EQ(reports, (Reports{{1, 210}}));
    EXPECT_TRUE(shows(face(bar), kFace2));

    // This reaches frame 610, well past the end, so an end reported twice would show as a fourth
    // entry.
    driver.step(400);
    EXPECT_EQ(reports, (Reports{{1, 210}, {2, 350}, {3, 500}}));
    EXPECT_TRUE(shows(face(bar), kFace3)) << "the last mark's picture stays";
    // The step that would reach 500 ends the run without moving the face, which stays where frame
    // 499 put it.
    EXPECT_FLOAT_EQ(face(bar)->getPositionX(), 499.0f);
    EXPECT_FLOAT_EQ(face(bar)->getPositionY(), 30.0f);
}

TEST_F(ProgressBarTest, EveryMarkFiresExactlyOnceWhateverTheRoundingOfTheStep)
{
    // Lengths whose steps do not sum to the marks exactly: a one-step window around a mark can
    // then catch no frame or two.
    for (float length : {448.0f, 327.0f, 511.2f, 520.0f, 111.3f, 163.5f}) {
        SCOPED_TRACE(testing::Message() << "length " << length);
        setLength(length);
        reports.clear();
        begin();
        driver.step(505);
        ASSERT_EQ(reports.size(), 3u);
        EXPECT_EQ(reports[0].first, 1);
        // One frame either way is allowed: at length 448 a step is 0.896, and the float sum may
        // pass the mark at 188.16 a frame early or late.
        EXPECT_NEAR(reports[0].second, 210, 1);
        EXPECT_EQ(reports[1].first, 2);
        EXPECT_NEAR(reports[1].second, 350, 1);
        EXPECT_EQ(reports[2].first, 3);
        EXPECT_NEAR(reports[2].second, 500, 1);
        EXPECT_LT(face(bar)->getPositionX(), length);
    }
}

TEST_F(ProgressBarTest, MarksAtTheEndsOfTheBar)
{
    setLength(500.0f);
    // Stage 1 must not be reported at all, and where stage 2 shares frame 500 with the end, the
    // mark has to come first.
    bar->setPercentStage(0, 100, 100);
    begin();
    driver.step(510);
    EXPECT_EQ(reports, (Reports{{2, 500}, {3, 500}})) << "0 is behind the first step; 100 comes just before the end";
}

TEST_F(ProgressBarTest, RestartingPutsTheFaceBackAndTheMarksFireAgainWithOnePulse)
{
    setLength(500.0f);
    begin();
    driver.step(360);
    ASSERT_EQ(reports, (Reports{{1, 210}, {2, 350}}));
    reports.clear();

    begin();
    // Checked before any frame is stepped, so beginProgress itself has to reset the place and the
    // picture.
    EXPECT_FLOAT_EQ(face(bar)->getPositionX(), 0.0f);
    EXPECT_TRUE(shows(face(bar), kFace1));
    driver.step(1);
    begin();  // twice in a row: still one pulse
    driver.step(1);
    EXPECT_EQ(face(bar)->getNumberOfRunningActions(), 1u);
    driver.step(510);
    EXPECT_EQ(reports, (Reports{{1, 210}, {2, 350}, {3, 500}}));
}

TEST_F(ProgressBarTest, TheFacePulses)
{
    setLength(500.0f);
    begin();
    driver.advance(1.0f);
    EXPECT_NEAR(face(bar)->getScale(), 1.1f, 1e-4f);
    driver.advance(0.75f);  // after the wait, halfway back
    // The tolerance is wider than at the peak because the scale is changing here, so a small
    // timing error shows.
    EXPECT_NEAR(face(bar)->getScale(), 1.05f, 1e-3f);
    driver.advance(0.75f);  // the next round has begun to swell again
    EXPECT_GT(face(bar)->getScale(), 1.0f);
}

TEST_F(ProgressBarTest, StoppingEndsTheRunBetweenAMarkAndTheEnd)
{
    setLength(500.0f);
    begin();
    driver.step(400);
    // Frame 400 lies after the second mark at 350, so the end is the one report left to suppress.
    bar->stopProgress();
    driver.step(200);
    EXPECT_EQ(reports, (Reports{{1, 210}, {2, 350}}));
    EXPECT_FLOAT_EQ(face(bar)->getPositionX(), 400.0f);
    bar->resumeProgress();
    driver.step(200);
    EXPECT_EQ(reports.size(), 2u) << "a stopped run does not resume";
}

TEST_F(ProgressBarTest, PausingTheNodeOrTheBarHoldsTheRunWhereTheFaceStands)
{
    setLength(500.0f);
    begin();
    driver.step(100);
    bar->pause();
    driver.step(50);
    EXPECT_FLOAT_EQ(face(bar)->getPositionX(), 100.0f);
    bar->resume();
    driver.step(150);
    // The driver's frame counter does not pause: 210 frames of travel plus the 50 held ones give
    // 260.
    EXPECT_EQ(reports, (Reports{{1, 260}}));

    bar->pauseProgress();
    float scale = face(bar)->getScale();
    driver.step(40);
    EXPECT_FLOAT_EQ(face(bar)->getPositionX(), 250.0f);
    EXPECT_FLOAT_EQ(face(bar)->getScale(), scale) << "the pulse holds too";
    bar->resumeProgress();
    driver.step(300);
    // The second hold adds 40 frames to the first 50, so 350 becomes 440 and 500 becomes 590.
    EXPECT_EQ(reports, (Reports{{1, 260}, {2, 440}, {3, 590}}));

    bar->pauseProgress();
    bar->resumeProgress();
    driver.step(10);
    EXPECT_EQ(reports.size(), 3u) << "resuming an ended run does not report the end again";
}

TEST_F(ProgressBarTest, ARunRestartedWhilePausedStartsFromTheStart)
{
    setLength(500.0f);
    for (bool asNode : {true, false}) {
        SCOPED_TRACE(asNode ? "the node paused" : "pauseProgress");
        begin();
        driver.step(300);
        ASSERT_EQ(reports, (Reports{{1, 210}}));
        reports.clear();
        if (asNode) {
            bar->pause();
        } else {
            bar->pauseProgress();
        }

        begin();
        EXPECT_FLOAT_EQ(face(bar)->getPositionX(), 0.0f);
        EXPECT_TRUE(shows(face(bar), kFace1));
        driver.step(100);
        if (asNode) {
            // The paused node holds the new run where it starts until it is resumed.
            EXPECT_FLOAT_EQ(face(bar)->getPositionX(), 0.0f);
            // The 100 held frames must not count, so the origin moves to the resume. The other
            // case keeps the origin set by begin, as its run has been moving since then.
            runStart = driver.getFrameCount();
            bar->resume();
        } else {
            // Starting a run starts the advance; resuming then only lets the pictures go on.
            EXPECT_FLOAT_EQ(face(bar)->getPositionX(), 100.0f);
            bar->resumeProgress();
        }
        driver.step(20);
        EXPECT_EQ(face(bar)->getNumberOfRunningActions(), 1u) << "one pulse";
        driver.step(500);
        EXPECT_EQ(reports, (Reports{{1, 210}, {2, 350}, {3, 500}}));
        reports.clear();
    }
}

TEST_F(ProgressBarTest, ADurationThatIsNotPositiveStartsNothing)
{
    setLength(500.0f);
    // NaN fails every ordered comparison, so a check written as duration <= 0 would let it
    // through; the rule has to be that duration > 0 holds.
    for (float duration : {0.0f, -15.0f, std::numeric_limits<float>::quiet_NaN()}) {
        SCOPED_TRACE(testing::Message() << "duration " << duration);
        driver.log().clear();
        begin(duration);
        driver.step(600);
        EXPECT_TRUE(reports.empty());
        EXPECT_FLOAT_EQ(face(bar)->getPositionX(), 0.0f);
        EXPECT_EQ(driver.log().count("progressbar: duration"), 1u);
    }
}

TEST_F(ProgressBarTest, PicturesAndReportsAreIndependent)
{
    setLength(500.0f);
    bar->stageCallback = nullptr;
    begin();
    driver.step(360);
    EXPECT_TRUE(shows(face(bar), kFace3)) << "pictures change without a callback";

    ProgressBar* plain = makeBar("", "", ProgressBar::DIRECTION_HORIZONTAL);
    bar->getParent()->addChild(plain);
    barPicture(plain)->setContentSize(Size(500.0f, 60.0f));
    // The first bar is still running, but its callback is null, so the reports below come from the
    // new bar alone.
    runStart = driver.getFrameCount();
    plain->beginProgress(15.0f);
    driver.step(510);
    EXPECT_EQ(reports, (Reports{{1, 210}, {2, 350}, {3, 500}}));
    EXPECT_TRUE(shows(face(plain), kFace1)) << "without stage pictures the face keeps its own";
}

TEST_F(ProgressBarTest, AnyOtherDirectionRunsUpFromTheBottom)
{
    ProgressBar* upright = makeBar(kFace2, kFace3, ProgressBar::DIRECTION_VERTICAL);
    bar->getParent()->addChild(upright);
    EXPECT_EQ(upright->getDirection(), ProgressBar::DIRECTION_VERTICAL);
    // The length is now the height: the face sits at half the width, 30, and climbs from 0 to 499.
    barPicture(upright)->setContentSize(Size(60.0f, 500.0f));
    runStart = driver.getFrameCount();
    upright->beginProgress(15.0f);
    EXPECT_EQ(face(upright)->getPosition(), Vec2(30.0f, 0.0f));
    driver.step(510);
    EXPECT_EQ(reports, (Reports{{1, 210}, {2, 350}, {3, 500}}));
    EXPECT_EQ(face(upright)->getPosition(), Vec2(30.0f, 499.0f));
}

}  // namespace
