// What the meat grill and the skewer grill do alike, run on both: taps only from the first mark,
// the flip and the finish, burns on either side, one sizzle however often the food burns, the
// carried loop, the Next question, and the celebration's particles that come and go.
#include "GrillScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "AudioHelp.h"
#include "Dialog.h"
#include "GameUIEvent.h"
#include "GameUILayoutLayer.h"
#include "GrillTest.h"
#include "GuideLayer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/MenuItemImage.h"

using namespace engine;

namespace {

// Typed over the scene class. The helpers read `grill`, the base-class pointer that start() fills
// in, so a test has to call start() before any of them. After resetPlay() that pointer is null
// until the next start().
template <class T>
class GrillSceneTest : public GrillTest {
protected:
    // Recording the scene's food appends one entry to finishedFoods, so a scene started on fresh
    // data already counts one finished food.
    T* start() { return startGrill<T>(); }

    // The bar's face, where the marks are measured.
    float barProgress() const
    {
        // Depends on the order of the sprites under the bar node: the bar itself first, its moving
        // face second. A changed child order would measure the wrong pair; a missing sprite makes
        // at() throw. The result is the face's x as a share of the bar's width, so 0.42 means 42%
        // of the way along.
        std::vector<Sprite*> sprites = findAll<Sprite>(grill->getProgressBar());
        Sprite* bar = sprites.at(0);
        Sprite* face = sprites.at(1);
        return face->getPosition().x / bar->getContentSize().width;
    }
    GuideLayer* guide() const { return findInScene<GuideLayer>(); }
    bool loopPlays(const char* name) const
    {
        // The active list holds bare ids, and the call record holds names but not whether a sound
        // was stopped since. Joining the two by id tells a loop that still runs from one that
        // merely ran earlier. Names are passed without the "sound/" prefix, which is added here.
        for (unsigned int id : audio->activeEffects()) {
            for (const auto& call : audio->callsTo("playEffect")) {
                if (call.id == id && call.name == std::string("sound/") + name) return true;
            }
        }
        return false;
    }
    std::vector<ParticleSystem*> roundParticles() const
    {
        return findAll<ParticleSystem>(
            grill->getUILayer(), [](ParticleSystem* p) { return p->getName() == GrillScene::kRoundParticleName; });
    }
    void finishTheFood()
    {
        // Works on food that has not been flipped yet. grillOneSide() lets the turn play out
        // before it returns, so the second call waits for the other side's mark. A failed ASSERT
        // in these helpers returns from the helper alone; the calling test carries on with the
        // failure recorded.
        grillOneSide();
        grillOneSide();
        ASSERT_EQ(grill->getFlipCount(), 2);
    }
};

using GrillScenes = ::testing::Types<RoastMeatScene, RoastStickScene>;
// Every TYPED_TEST below is built once per listed scene. A scene added to the list also needs a
// GrillFood specialization, since start() records its food through it. Inside the tests, fixture
// members need `this->` because the fixture is a dependent base class.
TYPED_TEST_SUITE(GrillSceneTest, GrillScenes);

TYPED_TEST(GrillSceneTest, TheFoodTakesATapOnlyFromTheFirstMarkOnEitherSideThenFlipsAndFinishes)
{
    TypeParam* scene = this->start();
    // `side` doubles as the flip count expected before the side's tap: 0 on the first side, 1 on
    // the second.
    for (int side = 0; side < 2; ++side) {
        SCOPED_TRACE(side);
        // A tap every other frame until the first mark: none of them counts.
        while (!this->food()->isTouchEnabled()) {
            // Keeps a food that never becomes tappable from looping forever. The limit is on the
            // driver's total time, so both sides share the 20 seconds.
            ASSERT_LT(this->driver.getElapsedSeconds(), 20.0);
            this->tapFood();
            ASSERT_EQ(scene->getFlipCount(), side);
        }
        // The lower bound is the mark itself; the extra 0.01 leaves room for the few frames that a
        // tap and the check may take after the bar reaches it.
        EXPECT_GE(this->barProgress(), 0.42f);
        EXPECT_LT(this->barProgress(), 0.43f);
        ASSERT_NE(this->guide()->getGuideNode(), nullptr);
        // Where the food was at the mark; it has sizzled on since.
        EXPECT_NEAR(this->guide()->getGuideNode()->getPosition().x, this->food()->getPosition().x, kJitterSlack);
        EXPECT_NEAR(this->guide()->getGuideNode()->getPosition().y, this->food()->getPosition().y, kJitterSlack);

        this->tapFood();
        EXPECT_EQ(scene->getFlipCount(), side + 1);
        // These four are read before the clock is advanced again, so the tap itself has to lock
        // the food, remove the hint and pause the bar, not the end of the turn. A lock that came
        // later would let a second tap count during the turn.
        EXPECT_FALSE(this->food()->isTouchEnabled());
        EXPECT_EQ(this->guide()->getGuideNode(), nullptr);
        EXPECT_TRUE(scene->getProgressBar()->isPaused());
        this->driver.advance(0.6f);
        EXPECT_FALSE(scene->getProgressBar()->isVisible()) << "the bar slides away while the food turns";
        this->driver.advance(0.5f);
        // Together the two waits make 1.1 seconds, enough for the turn. After the second tap there
        // is no other side to come back for, so these checks hold for the first side alone.
        if (side == 0) {
            EXPECT_TRUE(scene->getProgressBar()->isVisible()) << "and comes back with the other side";
            EXPECT_FALSE(scene->getProgressBar()->isPaused());
            EXPECT_LT(this->barProgress(), 0.05f) << "from zero";
            EXPECT_FALSE(this->nextShown());
        }
    }
    EXPECT_TRUE(this->nextShown());
    EXPECT_FALSE(scene->getProgressBar()->isVisible());
    // The last effect started is the finish sound, which also shows that no sizzle loop was
    // started after it.
    EXPECT_EQ(this->audio->callsTo("playEffect").back().name, "sound/finish.mp3");
    EXPECT_EQ(this->driver.log().count(GrillScene::kBurntLog), 0u);
    // The bar stays still for good, the finished food takes no tap.
    const float held = this->barProgress();
    // Ten seconds is as long as waitForBurn() waits by default, so a bar that had quietly resumed
    // would show here. Exact equality fits because nothing may move the face at all.
    this->driver.advance(10.0f);
    EXPECT_EQ(this->barProgress(), held);
    EXPECT_FALSE(this->food()->isTouchEnabled());
    EXPECT_TRUE(this->missingAssetLines().empty()) << this->missingAssetLines().front();
}

TYPED_TEST(GrillSceneTest, ABurnOnEitherSideDropsTheFoodInRawAndItNeedsTwoTapsAgain)
{
    // Side 0 burns the food before any flip; side 1 flips it once first, so the burn also has to
    // throw away a flip already earned.
    for (int side = 0; side < 2; ++side) {
        SCOPED_TRACE(side);
        TypeParam* scene = this->start();
        this->driver.advance(2.0f);
        // Two seconds in, the food has landed and is already sizzling, so this reading may itself
        // be off by kJitterSlack. The later comparison allows for both readings: 2 * 3.01 = 6.02
        // points.
        const Vec2 resting = this->food()->getPosition();
        if (side == 1) this->grillOneSide();

        ASSERT_TRUE(this->waitForBurn());
        EXPECT_NEAR(this->barProgress(), 0.70f, 0.01f);
        EXPECT_EQ(scene->getRoastStage(), 0);
        EXPECT_FALSE(this->food()->isTouchEnabled());
        EXPECT_EQ(this->guide()->getGuideNode(), nullptr);
        EXPECT_FALSE(this->nextShown());
        EXPECT_NE(this->food()->getActionByTag(GrillScene::kJitterTag), nullptr) << "it sizzles on while burnt";

        // The burnt food is followed in two steps: 1.05 seconds after the burn it is above the
        // screen, and by 1.65 seconds it has landed with the flip count cleared and the bar just
        // restarted.
        this->driver.advance(1.05f);
        EXPECT_GT(this->food()->getPosition().y, visibleSize.height) << "back above the screen";
        this->driver.advance(0.6f);
        EXPECT_NEAR(this->food()->getPosition().x, resting.x, 2 * kJitterSlack);
        EXPECT_NEAR(this->food()->getPosition().y, resting.y, 2 * kJitterSlack);
        EXPECT_EQ(scene->getFlipCount(), 0);
        EXPECT_LT(this->barProgress(), 0.05f);

        // One side must not be enough, even in the pass where a side was done before the burn. If
        // the old flip survived, Next would already show here.
        this->grillOneSide();
        EXPECT_FALSE(this->nextShown());
        this->grillOneSide();
        EXPECT_TRUE(this->nextShown());
        this->resetPlay();
    }
}

TYPED_TEST(GrillSceneTest, HoweverOftenTheFoodBurnsItSizzlesOnce)
{
    this->start();
    for (int burn = 1; burn <= 3; ++burn) {
        SCOPED_TRACE(burn);
        ASSERT_TRUE(this->waitForBurn());
        // Longer than the 1.65 seconds a drop needs, so the drop's own actions are over and the
        // jitter is the one action left. A landing that added a jitter without stopping the former
        // one would raise the count with every burn.
        this->driver.advance(2.0f);
        EXPECT_EQ(this->food()->getNumberOfRunningActions(), 1u);
        EXPECT_NE(this->food()->getActionByTag(GrillScene::kJitterTag), nullptr);
        // One jitter moves the food by at most a point from where it rests.
        const Vec2 resting = this->food()->getPosition();
        float widest = 0.0f;
        for (int frame = 0; frame < 30; ++frame) {
            this->driver.step();
            widest = std::max(widest, std::fabs(this->food()->getPosition().x - resting.x));
        }
        // The reference position may be caught at either end of the swing. From one point left to
        // one point right is 2 points, plus 0.01 for rounding.
        EXPECT_LE(widest, 2.01f);
    }
}

TYPED_TEST(GrillSceneTest, AGrillLoopCarriedInHoldsOffTheSizzleSoundUntilTheFirstPause)
{
    // The carried loop has to start before the scene does, because the scene settles at its start
    // whether to play its own. In either pass exactly one of the two loops is heard until the
    // first tap.
    for (bool carried : {false, true}) {
        SCOPED_TRACE(carried);
        if (carried) AudioHelp::getInstance()->playLoopEffect("BBQGrill.mp3");
        this->start();
        this->driver.advance(2.0f);
        EXPECT_EQ(this->loopPlays(GrillScene::kGrillLoop), !carried);
        EXPECT_EQ(this->loopPlays("BBQGrill.mp3"), carried);

        ASSERT_TRUE(this->waitUntilTappable());
        this->tapFood();
        EXPECT_FALSE(this->loopPlays(GrillScene::kGrillLoop));
        EXPECT_FALSE(this->loopPlays("BBQGrill.mp3"));
        this->driver.advance(1.1f);
        // Holds in both passes: the first tap stopped the carried loop for good, so from the
        // second side on the scene plays its own.
        EXPECT_TRUE(this->loopPlays(GrillScene::kGrillLoop)) << "grilling the other side";
        ASSERT_TRUE(this->waitUntilTappable());
        this->tapFood();
        EXPECT_FALSE(this->loopPlays(GrillScene::kGrillLoop)) << "finished";
        this->resetPlay();
    }
}

TYPED_TEST(GrillSceneTest, NextLeadsToDecorationWithFourFoodsAndOtherwiseAsks)
{
    struct Case {
        std::size_t foods;
        int answer;  // 0 no dialog, 1 yes (decoration), 2 no (another food)
        int step;
    };
    const Case cases[] = {
        {3, 1, NEXT_DECORATE}, {3, 2, NEXT_PACKAGE_LOADING}, {1, 2, NEXT_PACKAGE_LOADING},
        {4, 0, NEXT_DECORATE}, {5, 0, NEXT_DECORATE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.foods << " foods, answer " << c.answer);
        // One blank food fewer than the case asks for, because start() appends the scene's own.
        // For 3 foods, 2 blanks plus 1 make 3 and Next asks; for 4, 3 plus 1 make 4 and it goes
        // straight to decoration. Assigning after start() would overwrite the recorded food.
        GameDataManager::getInstance()->finishedFoods.assign(c.foods - 1, FoodData());
        this->start();
        this->finishTheFood();
        // Stands for "no step taken", so a step seen later must come from the tap on Next or from
        // the dialog's answer. It is set after the grilling so that nothing earlier can leave a
        // value behind.
        GameUIEvent::getInstance()->stepCode = -1;
        ui::Button* next = this->nextButton();
        this->driver.tap(
            next->convertToWorldSpace(Vec2(next->getContentSize().width / 2, next->getContentSize().height / 2)));

        Dialog* dialog = this->runningScene()->template getChildByTag<Dialog>(DIALOG_TAG);
        if (c.answer == 0) {
            EXPECT_EQ(dialog, nullptr);
        } else {
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(GameUIEvent::getInstance()->stepCode, -1) << "nothing goes on before the answer";
            EXPECT_EQ(dialog->getContentLabel()->getString(), "Do you want to cook another food? Or go to Decoration?");
            EXPECT_EQ(dialog->getDialogSize(), Size(651, 456));
            EXPECT_EQ(dialog->getLocalZOrder(), DIALOG_TAG);
            EXPECT_EQ(dialog->getPosition(), this->director()->getVisibleOrigin());
            const std::vector<Node*> buttons = dialog->getButtonMenu()->getChildren();
            ASSERT_EQ(buttons.size(), 2u);
            auto picture = [](Node* item) {
                return dynamic_cast<Sprite*>(dynamic_cast<MenuItemImage*>(item)->getNormalImage());
            };
            EXPECT_TRUE(this->shows(picture(buttons[0]), "dialog/btn_dec.png"));
            EXPECT_TRUE(this->shows(picture(buttons[1]), "dialog/btn_cook.png"));
            // The order in the menu matters: the first button leads to decoration, the second to
            // another food, as the two pictures checked above confirm.
            Node* chosen = buttons[c.answer == 1 ? 0 : 1];
            this->driver.tap(chosen->convertToWorldSpace(
                Vec2(chosen->getContentSize().width / 2, chosen->getContentSize().height / 2)));
            this->driver.advance(0.4f);
        }
        EXPECT_EQ(GameUIEvent::getInstance()->stepCode, c.step);
        EXPECT_EQ(this->audio->callsTo("playEffect").back().name, "sound/basic/next.mp3");
        // For another food the step code is not enough; the scene must really change.
        if (c.step == NEXT_PACKAGE_LOADING) {
            EXPECT_TRUE(this->stepUntilScene("PackageLoadingScene"));
        }
        this->resetPlay();
    }
}

TYPED_TEST(GrillSceneTest, OtherBarButtonsReachTheDispatcherUnchanged)
{
    TypeParam* scene = this->start();
    ui::Button* back = ui::Button::create();
    back->setTag(TAG_BACK);
    // Calls the handler directly with a bare button that carries nothing but its tag, so the tag
    // alone must decide. The grill adds its question for Next and passes this one on.
    scene->onButtonCallback(back);
    EXPECT_EQ(this->runningScene()->getChildByTag(DIALOG_TAG), nullptr);
    EXPECT_EQ(GameUIEvent::getInstance()->stepCode, NEXT_PACKAGE_LOADING);
    EXPECT_EQ(this->audio->callsTo("playEffect").back().name, "sound/basic/previous.mp3");
}

TYPED_TEST(GrillSceneTest, TheFinishDarkensTheGrillAndEachRoundParticleGoesOnceItHasPlayedOut)
{
    TypeParam* scene = this->start();
    this->grillOneSide();
    ASSERT_TRUE(this->waitUntilTappable());
    this->tapFood();
    // The finish detaches both particles and clears the scene's pointers. These references keep
    // the objects alive so that their parent can still be asked for afterwards.
    const RefPtr<ParticleSystem> fire(scene->getFireParticle());
    const RefPtr<ParticleSystem> smoke(scene->getSmokeParticle());
    ASSERT_TRUE(fire && smoke);
    this->driver.advance(1.05f);

    EXPECT_EQ(scene->getFireParticle(), nullptr);
    EXPECT_EQ(scene->getSmokeParticle(), nullptr);
    EXPECT_EQ(fire->getParent(), nullptr);
    EXPECT_EQ(smoke->getParent(), nullptr);
    // The parent test limits the search to direct children of the content layer, so a colour layer
    // nested deeper is not taken for the dark one.
    LayerColor* dark = this->template findFirst<LayerColor>(
        scene->getContentLayer(), [&](LayerColor* layer) { return layer->getParent() == scene->getContentLayer(); });
    ASSERT_NE(dark, nullptr);
    EXPECT_EQ(dark->getOpacity(), 150);
    EXPECT_EQ(dark->getLocalZOrder(), 10);
    EXPECT_EQ(dark->getContentSize(), this->director()->getWinSize());
    EXPECT_EQ(this->food()->getLocalZOrder(), 11) << "the food shows above the dark";
    EXPECT_EQ(this->roundParticles().size(), 1u);

    // One comes every 13 s and none stays past its playing out.
    int arrivals = 0;
    // The particle already present is the starting count, so it is not an arrival. Six more need 6
    // * 13 = 78 seconds, which fit in the 85; a seventh would need 91.
    std::size_t before = this->roundParticles().size();
    for (int second = 0; second < 85; ++second) {
        this->driver.advance(1.0f);
        std::size_t now = this->roundParticles().size();
        EXPECT_LE(now, 1u) << "at " << second << " s";
        // An arrival shows as a rise between two samples a second apart, which works because the
        // previous particle has gone before the next one comes.
        if (now > before) ++arrivals;
        before = now;
    }
    EXPECT_GE(arrivals, 6);
}

TYPED_TEST(GrillSceneTest, TheFinishsLightIsDecodedInTheBackgroundBeforeTheFoodIsDone)
{
    TypeParam* scene = this->start();
    TextureCache* cache = TextureCache::getInstance();
    // Waits for the queued decoding to end, so the lookup below does not depend on thread timing.
    // It comes before any grilling, so the picture must have been asked for by the scene's start.
    cache->finishBackgroundLoads();
    Texture2D* light = cache->getTextureForKey("content/common/light.png");
    ASSERT_NE(light, nullptr);
    this->grillOneSide();
    ASSERT_TRUE(this->waitUntilTappable());
    this->tapFood();
    this->driver.advance(1.05f);
    // Compares texture pointers, so a second copy decoded at the finish would not pass.
    EXPECT_NE(this->template findFirst<Sprite>(scene->getContentLayer(),
                                               [light](Sprite* sprite) { return sprite->getTexture() == light; }),
              nullptr)
        << "the finish shows the picture decoded beforehand";
}

}  // namespace
