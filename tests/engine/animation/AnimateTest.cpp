// Frame animations at the fixed 1/60 s frame: which frame shows when, the total length over loops,
// the last frame staying or the original picture coming back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/testing/SceneTest.h"

namespace engine {
namespace {

class AnimateTiming : public SceneTest {
protected:
    void SetUp() override
    {
        // Four one-pixel frames of one small texture: A, B, C, and the sprite's own picture.
        const std::uint8_t pixels[4 * 4] = {};
        texture = createAutoreleased<Texture2D>();
        texture->initWithData(pixels, sizeof pixels, Texture2D::PixelFormat::RGBA8888, 4, 1);
        for (int i = 0; i < 4; ++i)
            frames.emplace_back(SpriteFrame::createWithTexture(texture.get(), Rect(i, 0, 1, 1)));
        scene = runEmptyScene();
        sprite = Sprite::createWithSpriteFrame(frames[3].get());
        scene->addChild(sprite);
    }

    Animate* animateOf(int frameCount, float delay, unsigned loops, bool restore = false)
    {
        Animation::Frames shown(frames.begin(), frames.begin() + frameCount);
        Animation* animation = Animation::createWithSpriteFrames(shown, delay, loops);
        animation->setRestoreOriginalFrame(restore);
        return Animate::create(animation);
    }

    // "A", "B", "C" or "own" for the sprite's picture.
    std::string shown() const
    {
        const char* names[] = {"A", "B", "C", "own"};
        for (int i = 0; i < 4; ++i) {
            if (sprite->isFrameDisplayed(frames[i].get())) return names[i];
        }
        return "?";
    }

    RefPtr<Texture2D> texture;
    std::vector<RefPtr<SpriteFrame>> frames;
    Scene* scene = nullptr;
    Sprite* sprite = nullptr;
};

TEST_F(AnimateTiming, FrameIIsShownFromIDelaysOnAndTheLastStays)
{
    // Three frames of 0.1 s (6 frames at 60 Hz), two loops: 0.6 s in all.
    bool finished = false;
    sprite->runAction(Sequence::create({animateOf(3, 0.1f, 2), CallFunc::create([&] { finished = true; })}));
    struct Row {
        int atFrame;
        const char* expected;
        bool expectFinished;
    };
    const Row rows[] = {
        {1, "A", false},  {5, "A", false},  {6, "B", false},  {11, "B", false},
        {12, "C", false}, {17, "C", false}, {18, "A", false},  // the second loop
        {24, "B", false}, {35, "C", false}, {36, "C", true},  {90, "C", true},
    };
    int frame = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.atFrame);
        driver.step(row.atFrame - frame);
        frame = row.atFrame;
        EXPECT_EQ(shown(), row.expected);
        EXPECT_EQ(finished, row.expectFinished);
    }
}

TEST_F(AnimateTiming, LengthIsFramesTimesDelayTimesLoops)
{
    struct Case {
        int frames;
        float delay;
        unsigned loops;
        float expectedSeconds;
    };
    const Case cases[] = {{3, 0.1f, 1, 0.3f},
                          {3, 0.1f, 2, 0.6f},
                          {2, 0.3f, 1, 0.6f},
                          {1, 1.0f, 3, 3.0f},
                          {2, 0.1f, 0, 0.2f}};  // no loops plays once
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.frames << " x " << c.delay << " x " << c.loops);
        Animate* animate = animateOf(c.frames, c.delay, c.loops);
        EXPECT_FLOAT_EQ(animate->getDuration(), c.expectedSeconds);
        EXPECT_EQ(animate->getAnimation()->getFrames().size(), static_cast<std::size_t>(c.frames));
    }
}

TEST_F(AnimateTiming, RestoringBringsTheOriginalPictureBackAtTheEndOrWhenStopped)
{
    sprite->runAction(animateOf(3, 0.1f, 1, true));
    driver.step(17);
    EXPECT_EQ(shown(), "C");
    driver.step(1);
    EXPECT_EQ(shown(), "own");

    Action* running = sprite->runAction(animateOf(3, 0.1f, 1, true));
    driver.step(7);
    EXPECT_EQ(shown(), "B");
    sprite->stopAction(running);
    EXPECT_EQ(shown(), "own");

    sprite->runAction(animateOf(3, 0.1f, 1, false));
    driver.step(7);
    sprite->stopAllActions();
    EXPECT_EQ(shown(), "B");  // without restoring, what was shown stays
}

TEST_F(AnimateTiming, AnEasingThatDipsBelowZeroShowsTheFirstFrame)
{
    // Back-in easing holds the progress below 0 for the first 40 % (down to -0.1, that is more
    // than one frame back over four loops of three); until then the first frame shows.
    sprite->runAction(EaseBackIn::create(animateOf(3, 0.1f, 4)));
    for (int frame = 1; frame <= 30; ++frame) {
        SCOPED_TRACE(frame);
        driver.step();
        EXPECT_EQ(shown(), "A");
    }
}

TEST_F(AnimateTiming, ASpriteThatDiesWithARestoringAnimateIsNotTouchedWhileItDies)
{
    // The animate still holds the sprite when the sprite's last reference goes; restoring the
    // picture then would write into a sprite already half destroyed (and keep its texture).
    const std::uint32_t textureReferences = texture->getReferenceCount();
    {
        RefPtr<Sprite> dying(Sprite::createWithSpriteFrame(frames[3].get()));
        dying->runAction(animateOf(3, 0.1f, 1, true));
        driver.step(1);
    }
    driver.step(1);
    EXPECT_EQ(texture->getReferenceCount(), textureReferences);
}

TEST_F(AnimateTiming, AnimationsWithoutFramesOrSpritesChangeNothing)
{
    Node* plain = Node::create();
    scene->addChild(plain);
    plain->runAction(animateOf(3, 0.1f, 1));
    sprite->runAction(Animate::create(Animation::create()));
    driver.step(30);
    EXPECT_EQ(shown(), "own");
    EXPECT_EQ(driver.log().count("animate: the target is not a sprite"), 1u);
    EXPECT_EQ(Animate::create(nullptr), nullptr);
}

}  // namespace
}  // namespace engine
