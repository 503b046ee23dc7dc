// Frame animations from numbered pictures of the asset pack: the numbers up, down and single, png
// and jpg names, frames from the sprite-frame cache, frames that cannot be found left out with a
// log line, and an animate that plays the pictures in turn on a sprite.
#include "AnimationHelp.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/testing/SceneTest.h"

using namespace engine;

namespace {

constexpr const char* kGrill = "content/package/grill";  // grill0.png .. grill4.png

// This only looks the name up and loads nothing, so a null answer means that the picture is not in
// the cache. The tests rely on that to tell a loaded picture from one that was never loaded or has
// been removed.
Texture2D* cached(const std::string& name)
{
    return TextureCache::getInstance()->getTextureForKey(name);
}

// The frames show exactly these pictures, whole, in this order.
void expectPictures(const Animation::Frames& frames, const std::vector<std::string>& names)
{
    // The sizes must agree before the loop indexes frames by the positions of names. A failed
    // ASSERT leaves only this helper; the calling test goes on with its next check.
    ASSERT_EQ(frames.size(), names.size());
    for (std::size_t k = 0; k < names.size(); ++k) {
        SCOPED_TRACE(names[k]);
        Texture2D* texture = cached(names[k]);
        ASSERT_NE(texture, nullptr);
        // A placeholder texture would satisfy the null check above although the real picture was
        // not loaded, so it is ruled out separately.
        EXPECT_FALSE(TextureCache::getInstance()->isPlaceholder(texture));
        EXPECT_EQ(frames[k]->getTexture(), texture);
        EXPECT_EQ(frames[k]->getRect(), Rect(Vec2::ZERO, texture->getContentSize()));
    }
}

class AnimationHelpTest : public SceneTest {
protected:
};

// Each row gives a prefix, two bounds and the kind of picture. The order of the names matters as
// much as their number, because expectPictures compares position by position.
TEST_F(AnimationHelpTest, NumbersRunUpDownOrOnceInPngOrJpgPictures)
{
    const std::string grill = kGrill;
    const std::string bg = "content/category/bg/bg";
    struct Case {
        std::string prefix;
        int from, to;
        bool png;
        std::vector<std::string> names;
    };
    // The bounds are inclusive and their order sets the direction: 0 to 2 gives 0, 1, 2, while 3
    // to 1 gives 3, 2, 1. Equal bounds give one frame, not none.
    const Case cases[] = {
        {grill, 0, 2, true, {grill + "0.png", grill + "1.png", grill + "2.png"}},
        {grill, 3, 1, true, {grill + "3.png", grill + "2.png", grill + "1.png"}},
        {grill, 1, 1, true, {grill + "1.png"}},
        {bg, 4, 5, false, {bg + "4.jpg", bg + "5.jpg"}},
        // Longer than the names the game composes: nothing cuts it short.
        {std::string(BBQ_GENERATED_ASSETS_DIR) + "/" + grill,
         4,
         3,
         true,
         {std::string(BBQ_GENERATED_ASSETS_DIR) + "/" + grill + "4.png",
          std::string(BBQ_GENERATED_ASSETS_DIR) + "/" + grill + "3.png"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.prefix << " " << c.from << " to " << c.to);
        expectPictures(AnimationHelp::getAnimFrames(c.prefix, c.from, c.to, c.png), c.names);
    }
    // Every picture asked for exists, so no skip line, or any other line, may have been logged.
    EXPECT_TRUE(driver.log().lines().empty());
}

TEST_F(AnimationHelpTest, PicturesThatCannotBeFoundAreLeftOutWithALogLine)
{
    const std::string grill = "content/grill";  // grill0.png .. grill3.png
    // The range 2 to 5 runs past the last picture. 2 and 3 become frames, 4 and 5 are dropped, and
    // the result is shorter instead of holding null entries.
    expectPictures(AnimationHelp::getAnimFrames(grill, 2, 5, true), {grill + "2.png", grill + "3.png"});
    EXPECT_EQ(driver.log().count("animation: skipping missing frame content/grill4.png"), 1u);
    EXPECT_EQ(driver.log().count("animation: skipping missing frame content/grill5.png"), 1u);
    EXPECT_TRUE(AnimationHelp::getAnimFrames(grill, 0, 1, false).empty()) << "there are no jpg grills";
}

TEST_F(AnimationHelpTest, CacheFramesAreTakenByName)
{
    SpriteFrameCache* frames = SpriteFrameCache::getInstance();
    Texture2D* sheet = TextureCache::getInstance()->addImage(std::string(kGrill) + "0.png");
    // Three 10 × 10 pieces of one sheet, at x = 0, 10 and 20, are registered under made-up names.
    // They share a texture, so the texture could not tell them apart below.
    for (int n = 0; n < 3; ++n) {
        frames->addSpriteFrame(SpriteFrame::createWithTexture(sheet, Rect(10.0f * n, 0, 10, 10)),
                               "anim/flame" + std::to_string(n) + ".png");
    }
    // Counting down from 3 meets the one unregistered name first. It is skipped, which leaves
    // flame2, flame1, flame0, so place k holds number 2 - k.
    Animation::Frames taken = AnimationHelp::getAnimFramesCache("anim/flame", 3, 0, true);
    ASSERT_EQ(taken.size(), 3u);
    for (int k = 0; k < 3; ++k) {
        // The pointers are compared: the frames must be the cache's own objects, not equal copies.
        EXPECT_EQ(taken[k].get(), frames->getSpriteFrameByName("anim/flame" + std::to_string(2 - k) + ".png"));
    }
    EXPECT_EQ(driver.log().count("animation: skipping missing frame anim/flame3.png"), 1u);
    for (int n = 0; n < 3; ++n) frames->removeSpriteFrameByName("anim/flame" + std::to_string(n) + ".png");
}

TEST_F(AnimationHelpTest, AnAnimatePlaysThePicturesInTurn)
{
    Scene* scene = Scene::create();
    driver.runScene(scene);
    const std::string grill = kGrill;
    // The sprite starts on picture 4, which the animation does not use. A restored sprite can
    // therefore be told from one that kept the last frame, 0.
    Sprite* sprite = Sprite::create(grill + "4.png");
    scene->addChild(sprite);

    struct Case {
        bool restore;
        const char* last;  // shown after the end
    };
    for (const Case& c : {Case{false, "0.png"}, Case{true, "4.png"}}) {
        SCOPED_TRACE(c.restore ? "restoring the original frame" : "keeping the last frame");
        // The first pass leaves 0.png on the sprite, so the original picture is put back before
        // the second animate starts.
        sprite->setTexture(grill + "4.png");
        // Pictures 2, 1 and 0 at half a second each, played twice, make 3 × 0.5 × 2 = 3 seconds.
        Animate* animate = AnimationHelp::createAnimate(kGrill, 2, 0, c.restore, true, 0.5f, 2);
        ASSERT_NE(animate, nullptr);
        EXPECT_FLOAT_EQ(animate->getDuration(), 3.0f);
        sprite->runAction(animate);
        const char* expected[] = {"2.png", "1.png", "0.png", "2.png", "1.png", "0.png"};
        for (const char* picture : expected) {
            SCOPED_TRACE(picture);
            // The checks fall at 0.25, 0.75, 1.25 seconds and so on, away from the moments at
            // which the picture changes, where rounding could decide which one is shown.
            driver.advance(0.25f);  // the middle of each frame's half second
            EXPECT_EQ(sprite->getTexture(), cached(grill + picture));
            driver.advance(0.25f);
        }
        // The six rounds end right at 3 seconds. Two more steps carry the action past its end
        // before the remaining picture is read.
        driver.step(2);
        EXPECT_EQ(sprite->getTexture(), cached(grill + c.last));
    }
}

TEST_F(AnimationHelpTest, RemovingFramesDropsTheirPicturesFromTheCache)
{
    const std::string grill = kGrill;
    // The returned frames are dropped at once, yet the pictures stay in the texture cache, as the
    // next line proves. Without that proof the null checks at the end would also pass if nothing
    // had ever been loaded.
    AnimationHelp::getAnimFrames(kGrill, 0, 1, true);
    ASSERT_NE(cached(grill + "1.png"), nullptr);
    // The bounds are the reverse of those used for loading: removal covers the same numbers in
    // either direction.
    AnimationHelp::removeFrames(kGrill, 1, 0, true);
    EXPECT_EQ(cached(grill + "0.png"), nullptr);
    EXPECT_EQ(cached(grill + "1.png"), nullptr);
}

}  // namespace
