// The marinating scene under injected drags on the real asset pack: the bowl and jars coming in,
// each jar's pour (spot, tilt, sound, particles, layer, timing), the wrap after the fifth jar in
// several orders, the marinated meat only from the sauce, misses and taps sending a jar back under
// the bowl, and a jar that two fingers hold being used once.
#include "SaltMeatScene.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../GameSceneTest.h"
#include "DragNode.h"
#include "GameUIEvent.h"
#include "GameUILayoutLayer.h"
#include "SceneProbes.h"
#include "engine/input/Touch.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"

using namespace engine;
using ::testing::EndsWith;

namespace {

using Jar = SaltMeatScene::Jar;

// Drives the marinating scene with injected drags and checks each jar against one table of
// expected values. A test starts the scene, waits 1.6 s until the jars and the bowl are in place,
// then drops jars on the bowl and steps time. An accepted jar jumps to its pouring spot, adds its
// layer, and raises the scene's added count when it has finished; the fifth one brings the wrap
// and, a second later, Next. A jar that misses glides back to its resting place instead. The
// fixture's scene pointer is replaced on a restart, so jars are looked up through it anew.
struct JarRow {
    Jar jar;
    const char* name;
    const char* resting;
    const char* held;  // the resting picture again for the garlic basket
    Vec2 rest;         // design point
    // Added to the bowl's position: sugar at (-150, 200) from a bowl at (480, 250) pours at (330,
    // 450).
    Vec2 pourOffset;
    // Degrees in the plane. Garlic has 0 here because it tips with a 3D rotation, which the test
    // checks separately.
    float tilt;
    const char* layer;
    // Also picks the expected sound: exactly 1 means the powder sound, while the sauce with 3
    // plays its own sound three times and garlic plays neither.
    int particles;         // spout particle systems
    float particleScaleX;  // -1: mirrored
    // Measured from the drop to the moment the scene's added count goes up.
    float secondsToFinish;
};

// clang-format off
const JarRow kJarRows[] = {
    {SaltMeatScene::JAR_SUGAR,  "sugar",  "sugar0.png",  "sugar1.png",  {240, 350}, {-150, 200},  120, "sugar2.png",
     1,  1, 2.1f},
    {SaltMeatScene::JAR_SAUCE,  "sauce",  "sauce0.png",  "sauce1.png",  {120, 310}, {-200, 300},  120, "sauce2.png",
     3,  1, 4.1f},
    {SaltMeatScene::JAR_SALT,   "salt",   "salt0.png",   "salt1.png",   {780, 380}, {100, 200},  -120, "salt2.png",
     1, -1, 2.1f},
    {SaltMeatScene::JAR_PEPPER, "pepper", "papper0.png", "papper1.png", {900, 300}, {120, 300},  -120, "pepper2.png",
     1, -1, 2.1f},
    {SaltMeatScene::JAR_GARLIC, "garlic", "garlic0.png", "garlic0.png", {750, 200}, {100, 200},     0, "garlic2.png",
     0,  1, 2.1f},
};
// clang-format on

class SaltMeatSceneTest : public GameSceneTest {
protected:
    SaltMeatScene* start()
    {
        scene = runGameScene<SaltMeatScene>();
        // EXPECT is needed here, as a fatal ASSERT cannot be used in a function that returns a
        // value.
        EXPECT_NE(scene, nullptr);
        return scene;
    }
    // A new scene in place of the running one, as the next test case.
    SaltMeatScene* restart()
    {
        director()->replaceScene(SaltMeatScene::scene());
        // One frame lets the replacement take hold, so that the search below looks in the new
        // scene. The audio log is cleared too, and sound counts start from zero for each case.
        driver.step();
        audio->clear();
        scene = findInScene<SaltMeatScene>();
        return scene;
    }
    DragNode* jar(Jar which) const { return scene->getJar(which); }

    // Drags the jar, held `grab` points from its anchor, until its anchor is at `worldTarget`.
    void dragJarTo(Jar which, const Vec2& worldTarget, const Vec2& grab = Vec2::ZERO)
    {
        driver.drag(straightPath(worldOf(jar(which)) + grab, worldTarget + grab));
    }
    void dropOnBowl(Jar which) { dragJarTo(which, worldOf(scene->getBowl())); }

    // A missing button counts as not shown, so this can be asked at any time after the start.
    bool nextShown() const
    {
        Node* next = scene->getUILayout()->getButton(TAG_NEXT);
        return next && next->isVisible();
    }
    std::size_t plays(const std::string& name) const { return playsOf(*audio, name); }
    std::vector<Sprite*> spritesShowing(const std::string& picture) const
    {
        // The leading slash makes the whole file name match, so a longer name that merely ends the
        // same way is not taken. The search covers the whole scene, and a layer added twice gives
        // a count of 2.
        return findAll<Sprite>(scene, [&](Sprite* s) { return pictureOf(s).ends_with("/" + picture); });
    }
    std::vector<ParticleSystem*> contentParticles() const
    {
        std::vector<ParticleSystem*> found;
        // Looks at direct children of the content layer, which is where the pouring particles are
        // expected.
        for (Node* child : scene->getContentLayer()->getChildren()) {
            if (auto* particle = dynamic_cast<ParticleSystem*>(child)) found.push_back(particle);
        }
        return found;
    }

    SaltMeatScene* scene = nullptr;
};

TEST_F(SaltMeatSceneTest, TheBowlDropsInWithTheChosenMeatAndTheJarsFlyToTheirPlaces)
{
    GameDataManager::getInstance()->bbqIndex = 3;
    start();
    const float W = visibleSize.width, H = visibleSize.height;
    const Vec2 offset = TiskVisibleRect::getDesignOffset();
    EXPECT_EQ(scene->getStepCode(), NEXT_GRILL_MEAT);
    EXPECT_THAT(pictureOf(scene->getMeat()), EndsWith("content/make/bbq/marinade/marinade3_0.png"));
    EXPECT_EQ(scene->getMeat()->getParent(), scene->getBowl());
    EXPECT_EQ(scene->getBowl()->getPosition(), offset + Vec2(480, H + 250));
    for (const JarRow& row : kJarRows) {
        SCOPED_TRACE(row.name);
        // Touch stays off during the flight, so a jar cannot be caught before it has a resting
        // place to return to.
        EXPECT_FALSE(jar(row.jar)->getTouchEnabled());
        // Jars resting left of the middle come from one screen width further left, the others from
        // the right: with W = 960, sugar at 240 starts at -720 and pepper at 900 starts at 1860.
        const float startX = row.rest.x + (row.rest.x < 480 ? -W : W);
        EXPECT_EQ(jar(row.jar)->getPosition(), offset + Vec2(startX, H + row.rest.y));
        EXPECT_THAT(pictureOf(jar(row.jar)->getDragSprite()), EndsWith("content/make/bbq/" + std::string(row.resting)));
    }

    driver.advance(1.0f);
    for (const JarRow& row : kJarRows) {
        SCOPED_TRACE(row.name);
        EXPECT_TRUE(jar(row.jar)->getTouchEnabled());
        EXPECT_EQ(jar(row.jar)->getPosition(), offset + row.rest);
        // This stored place is where a missed jar goes back to, so it must be the resting place
        // and not the start of the flight.
        EXPECT_EQ(jar(row.jar)->getOrgPosition(), offset + row.rest);
        EXPECT_EQ(jar(row.jar)->getLocalZOrder(), 0);
    }
    EXPECT_NE(scene->getBowl()->getPosition(), offset + Vec2(480, 250)) << "still falling";
    driver.advance(0.5f);
    EXPECT_EQ(scene->getBowl()->getPosition(), offset + Vec2(480, 250));
    EXPECT_FALSE(nextShown());
    // The message part runs only when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(missingAssetLines().empty()) << missingAssetLines().front();
}

TEST_F(SaltMeatSceneTest, EachJarPoursAtItsSpotLeavesItsLayerAndFinishesInTime)
{
    start();
    for (const JarRow& row : kJarRows) {
        SCOPED_TRACE(row.name);
        // A fresh scene for each jar means the added count of 1 and the sound counts below belong
        // to this jar alone.
        restart();
        driver.advance(1.6f);
        const Vec2 bowlAt = scene->getBowl()->getPosition();
        dropOnBowl(row.jar);
        DragNode* poured = jar(row.jar);
        const double droppedAt = driver.getElapsedSeconds();
        EXPECT_FALSE(poured->getTouchEnabled());
        // No time has passed since the drop, so the jar is put at its spot at once rather than
        // moved there.
        EXPECT_EQ(poured->getPosition(), bowlAt + row.pourOffset);
        // Garlic keeps the height it was dragged at. The other jars go to 1, one above the count
        // of finished jars, which is 0 here.
        EXPECT_EQ(poured->getLocalZOrder(), row.jar == SaltMeatScene::JAR_GARLIC ? SaltMeatScene::kHeldZ : 1);
        EXPECT_THAT(pictureOf(poured->getDragSprite()), EndsWith(row.held));

        driver.advance(0.3f);
        if (row.jar == SaltMeatScene::JAR_GARLIC) {
            EXPECT_EQ(poured->getRotation3D(), Vec3(0, -40, 10));
            EXPECT_THAT(pictureOf(poured->getDragSprite()), EndsWith("garlic1.png"));
        } else {
            EXPECT_FLOAT_EQ(poured->getRotation(), row.tilt);
        }
        // At 1.6 s after the drop even the shortest pour, 2.1 s, is still running, so sounds,
        // particles and layer can be checked together.
        driver.advance(1.3f);
        EXPECT_EQ(plays("sound/add_powder.mp3"), row.particles == 1 ? 1u : 0u);
        EXPECT_EQ(plays("sound/basic/add.mp3"), row.jar == SaltMeatScene::JAR_SAUCE ? 3u : 0u);
        std::vector<ParticleSystem*> particles = contentParticles();
        ASSERT_EQ(particles.size(), static_cast<std::size_t>(row.particles));
        for (ParticleSystem* particle : particles) {
            EXPECT_EQ(particle->getLocalZOrder(), 1);
            EXPECT_EQ(particle->getScaleX(), row.particleScaleX);
        }
        std::vector<Sprite*> layers = spritesShowing(row.layer);
        ASSERT_EQ(layers.size(), 1u);
        // The sauce's layer sits in a clipping node, while the other layers hang directly on the
        // bowl and are fully opaque by now.
        if (row.jar != SaltMeatScene::JAR_SAUCE) {
            EXPECT_EQ(layers[0]->getParent(), scene->getBowl());
            EXPECT_EQ(layers[0]->getOpacity(), 255);
        } else {
            EXPECT_NE(dynamic_cast<ClippingNode*>(layers[0]->getParent()), nullptr);
        }

        ASSERT_TRUE(stepUntil([&] { return scene->getAddedCount() == 1; }, 5.0f));
        // One and a half frames at 60 per second, about 0.025 s, covers the rounding of the times
        // to whole frames.
        EXPECT_NEAR(driver.getElapsedSeconds() - droppedAt, row.secondsToFinish, 1.5 / 60);
        // Every jar leaves by one screen width to the right, also those that rest on the left, and
        // it is upright again by then.
        EXPECT_FLOAT_EQ(poured->getPositionX(), bowlAt.x + row.pourOffset.x + visibleSize.width);
        EXPECT_NEAR(poured->getRotation(), 0.0f, 1e-3);
        EXPECT_NEAR(poured->getRotation3D().y, 0.0f, 1e-3);
    }
}

TEST_F(SaltMeatSceneTest, AllFiveJarsInAnyOrderWrapTheBowlOnceAndShowNextASecondAfterTheLast)
{
    using S = SaltMeatScene;
    struct Order {
        const char* name;
        std::vector<Jar> jars;
        float pauseSeconds;  // between drops; 0 drops each while the ones before still pour
    };
    const Order orders[] = {
        {"in table order, one after another",
         {S::JAR_SUGAR, S::JAR_SAUCE, S::JAR_SALT, S::JAR_PEPPER, S::JAR_GARLIC},
         4.5f},
        {"backwards", {S::JAR_GARLIC, S::JAR_PEPPER, S::JAR_SALT, S::JAR_SAUCE, S::JAR_SUGAR}, 2.5f},
        {"all at once, sauce last", {S::JAR_PEPPER, S::JAR_GARLIC, S::JAR_SUGAR, S::JAR_SALT, S::JAR_SAUCE}, 0.0f},
        {"all at once, sauce first", {S::JAR_SAUCE, S::JAR_SALT, S::JAR_SUGAR, S::JAR_GARLIC, S::JAR_PEPPER}, 0.0f},
    };
    start();
    for (const Order& order : orders) {
        SCOPED_TRACE(order.name);
        restart();
        driver.advance(1.6f);
        for (Jar which : order.jars) {
            // The pause comes before each jar except the first. At 4.5 s it outlasts even the
            // sauce's 4.1 s; at 2.5 s a powder is done but the sauce still pours when sugar
            // follows it.
            if (which != order.jars.front()) driver.advance(order.pauseSeconds);
            // Counts jars that have finished, not jars dropped. With long pauses the values run 0,
            // 1, 2, 3 and the jars get 1, 2, 3, 4; jars pouring at the same time can share a
            // value.
            const int before = scene->getAddedCount();
            dropOnBowl(which);
            if (which != S::JAR_GARLIC) {
                EXPECT_EQ(jar(which)->getLocalZOrder(), before + 1) << "between the bowl and its rim";
            }
        }
        // The wrap is there as soon as the fifth jar is counted, whichever jar that is, while Next
        // must wait.
        ASSERT_TRUE(stepUntil([&] { return scene->getAddedCount() == 5; }, 10.0f));
        EXPECT_FALSE(nextShown());
        EXPECT_TRUE(spritesShowing("plastic_wrap.png").size() == 1u);
        driver.advance(0.95f);
        EXPECT_FALSE(nextShown());
        driver.advance(0.1f);
        EXPECT_TRUE(nextShown());
        // The extra time would bring out a second wrap or finish sound, had overlapping jars
        // triggered the ending more than once.
        driver.advance(3.0f);
        std::vector<Sprite*> wraps = spritesShowing("plastic_wrap.png");
        ASSERT_EQ(wraps.size(), 1u);
        EXPECT_EQ(wraps[0]->getLocalZOrder(), SaltMeatScene::kWrapZ);
        EXPECT_EQ(wraps[0]->getPosition(), scene->getBowl()->getPosition());
        EXPECT_FLOAT_EQ(wraps[0]->getScale(), 1.0f);
        EXPECT_EQ(plays("sound/finish.mp3"), 1u);
        EXPECT_EQ(scene->getAddedCount(), 5);
        EXPECT_THAT(pictureOf(scene->getMeat()), EndsWith("marinade0_1.png"));
    }
}

TEST_F(SaltMeatSceneTest, TheMeatIsMarinatedThreeSecondsAfterTheSauceAndNeverWithoutIt)
{
    start();
    driver.advance(1.6f);
    for (Jar which :
         {SaltMeatScene::JAR_SUGAR, SaltMeatScene::JAR_SALT, SaltMeatScene::JAR_PEPPER, SaltMeatScene::JAR_GARLIC}) {
        dropOnBowl(which);
    }
    // Long enough for all four jars to finish, so the meat stays plain for want of the sauce and
    // not for want of time.
    driver.advance(6.0f);
    EXPECT_EQ(scene->getAddedCount(), 4);
    EXPECT_THAT(pictureOf(scene->getMeat()), EndsWith("marinade0_0.png"));

    dropOnBowl(SaltMeatScene::JAR_SAUCE);
    // The change falls between 2.95 s and 3.05 s, before the sauce jar itself is done at 4.1 s, so
    // it cannot depend on the added count.
    driver.advance(2.95f);
    EXPECT_THAT(pictureOf(scene->getMeat()), EndsWith("marinade0_0.png"));
    driver.advance(0.1f);
    EXPECT_THAT(pictureOf(scene->getMeat()), EndsWith("marinade0_1.png"));
}

TEST_F(SaltMeatSceneTest, AJarThatMissesOrIsTappedGoesBackUnderTheBowlWithItsRestingPicture)
{
    start();
    driver.advance(1.6f);
    const Rect box = scene->getBowl()->getBoundingBox();
    for (const JarRow& row : kJarRows) {
        SCOPED_TRACE(row.name);
        DragNode* held = jar(row.jar);
        const Vec2 home = worldOf(held);

        // Picked up: the held picture, above the rim.
        driver.touchDown(home);
        EXPECT_THAT(pictureOf(held->getDragSprite()), EndsWith(row.held));
        EXPECT_EQ(held->getLocalZOrder(), SaltMeatScene::kHeldZ);
        driver.touchUp(home);
        // Even a jar released where it was picked up takes about half a second to go back, and it
        // stays above the rim until then.
        driver.advance(0.45f);
        EXPECT_EQ(held->getLocalZOrder(), SaltMeatScene::kHeldZ) << "still gliding";
        driver.advance(0.1f);
        // Lower than the 0 it had after flying in: a returned jar lies under the bowl.
        EXPECT_EQ(held->getLocalZOrder(), -1);
        EXPECT_THAT(pictureOf(held->getDragSprite()), EndsWith(row.resting));

        // Held by its edge nearer the bowl, the finger ends over the bowl but the jar's anchor does not.
        const bool leftOfBowl = row.rest.x < 480;
        // The grab point lies 4 points inside the jar's edge on the side of the bowl, so the sign
        // depends on where the jar rests.
        const Vec2 grab((held->getContentSize().width / 2 - 4) * (leftOfBowl ? 1.0f : -1.0f), 0);
        // The anchor ends 2 points outside the bowl's box. For a jar 100 wide the grab is 46,
        // which puts the finger 44 points inside.
        const Vec2 justOutside = held->getParent()->convertToWorldSpace(
            Vec2(leftOfBowl ? box.getMinX() - 2 : box.getMaxX() + 2, box.getMidY()));
        dragJarTo(row.jar, justOutside, grab);
        // Makes sure the case is the intended one: the finger is over the bowl, so a drop judged
        // by the finger would be accepted.
        EXPECT_TRUE(box.containsPoint(held->getParent()->convertToNodeSpace(justOutside + grab)));
        driver.advance(0.55f);
        EXPECT_EQ(worldOf(held), home);
        EXPECT_EQ(held->getLocalZOrder(), -1);
        EXPECT_THAT(pictureOf(held->getDragSprite()), EndsWith(row.resting));
        EXPECT_TRUE(held->getTouchEnabled());
    }
    EXPECT_EQ(scene->getAddedCount(), 0);
    EXPECT_TRUE(contentParticles().empty());

    // Still draggable after going back.
    dropOnBowl(SaltMeatScene::JAR_SUGAR);
    // Touch going off is the sign that the drop was accepted.
    EXPECT_FALSE(jar(SaltMeatScene::JAR_SUGAR)->getTouchEnabled());
}

TEST_F(SaltMeatSceneTest, AJarCaughtWhileGlidingBackPoursAtItsSpot)
{
    start();
    driver.advance(1.6f);
    DragNode* sugar = jar(SaltMeatScene::JAR_SUGAR);
    dragJarTo(SaltMeatScene::JAR_SUGAR, worldOf(sugar) + Vec2(0, 120));
    // The way back takes about 0.5 s, so the jar is caught here in mid glide.
    driver.advance(0.2f);
    const Vec2 bowlAt = scene->getBowl()->getPosition();
    dropOnBowl(SaltMeatScene::JAR_SUGAR);
    // Long enough for the old glide to have ended. Had it not been cancelled, it would have pulled
    // the jar home, put it under the bowl and restored its resting picture.
    driver.advance(0.5f);
    EXPECT_EQ(sugar->getPosition(), bowlAt + Vec2(-150, 200));
    EXPECT_EQ(sugar->getLocalZOrder(), 1);
    EXPECT_THAT(pictureOf(sugar->getDragSprite()), EndsWith("sugar1.png"));
}

// A phone delivers a second finger to the jar's own listener; the engine's dispatcher follows one
// finger, so the second one is handed to the jar directly.
TEST_F(SaltMeatSceneTest, AJarHeldByASecondFingerAcrossItsDropIsUsedOnce)
{
    start();
    driver.advance(1.6f);
    std::vector<Jar> order = {SaltMeatScene::JAR_SAUCE, SaltMeatScene::JAR_SUGAR, SaltMeatScene::JAR_SALT,
                              SaltMeatScene::JAR_PEPPER, SaltMeatScene::JAR_GARLIC};
    for (Jar which : order) {
        SCOPED_TRACE(which);
        DragNode* twice = jar(which);
        // The RefPtr holds the touch through the frames stepped below, while the scene runs with
        // it still down.
        RefPtr<Touch> second(Touch::create(1, worldOf(twice)));
        // The second finger goes down first and the dragging finger after it. The event is null in
        // these direct calls, so the jar's handlers must manage without one.
        ASSERT_TRUE(twice->onTouchBegan(second.get(), nullptr));
        dropOnBowl(which);
        const Vec2 spot = twice->getPosition();
        const int z = twice->getLocalZOrder();

        // The second finger moves and lifts while the jar pours.
        second->moveTo(second->getLocation() + Vec2(40, -40));
        twice->onTouchMoved(second.get(), nullptr);
        twice->onTouchEnded(second.get(), nullptr);
        // Longer than the half second of a glide home, so a jar wrongly sent back by the lifted
        // finger would have left its spot.
        driver.advance(0.6f);
        EXPECT_EQ(twice->getPosition(), spot) << "not sent back while pouring";
        EXPECT_EQ(twice->getLocalZOrder(), z);
    }
    ASSERT_TRUE(stepUntil([&] { return nextShown(); }, 10.0f));
    driver.advance(3.0f);
    EXPECT_EQ(scene->getAddedCount(), 5);
    EXPECT_EQ(spritesShowing("plastic_wrap.png").size(), 1u);
    EXPECT_EQ(plays("sound/finish.mp3"), 1u);
    // A jar used twice would leave its layer twice, even if the added count still came out at 5.
    for (const JarRow& row : kJarRows) EXPECT_EQ(spritesShowing(row.layer).size(), 1u) << row.name;
}

TEST_F(SaltMeatSceneTest, NextHandsTheGrillStepToTheDispatcher)
{
    start();
    driver.advance(1.6f);
    // Dropped without pauses, as the pours run side by side and none has to wait for another.
    for (const JarRow& row : kJarRows) dropOnBowl(row.jar);
    ASSERT_TRUE(stepUntil([&] { return nextShown(); }, 10.0f));
    driver.advance(1.0f);
    Node* next = scene->getUILayout()->getButton(TAG_NEXT);
    // Drops the pouring and finishing sounds, so that the count below is for the tap alone.
    audio->clear();
    driver.tap(worldOf(next));
    // The same code that the scene gives as its step code from the start; the tap passes it on
    // through the shared event object.
    EXPECT_EQ(GameUIEvent::getInstance()->stepCode, NEXT_GRILL_MEAT);
    EXPECT_EQ(plays("sound/basic/next.mp3"), 1u);
}

}  // namespace
