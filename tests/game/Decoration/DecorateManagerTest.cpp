// The plate model: its layers by mode and in draw order, names that replace within one layer,
// emptying and re-attaching, the share screen's copies (their order, places and pictures), eating
// them again uneaten, the meal's finishing test, and the idle masked drink's bounds.
#include "DecorateManager.h"

#include <gtest/gtest.h>

#include <optional>

#include "../SceneLook.h"
#include "DecorationUtil.h"
#include "DrinkUtil.h"
#include "MakeEatLayer.h"
#include "MyRenderTexture.h"
#include "SauceUtil.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/io/Image.h"
#include "engine/scene/Layer.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

using namespace engine;

namespace {

using Meal = DecorateManager::MealProgress;

// Pure, fully opaque colours, so pixels read back can be compared for equality.
const Color4B kRed(255, 0, 0, 255);
const Color4B kGreen(0, 255, 0, 255);
const Color4B kBlue(0, 0, 255, 255);

// Drawn with the headless GL renderer: the plate's pictures are read back.
class DecorateManagerTest : public GameSceneLookTest {
protected:
    // The base set-up runs first because the pictures need its renderer. Mode 2 then builds a
    // layer for each of the kinds 0 to 10, so a test can fill whichever it wants; tests about
    // other modes reset and build again.
    void SetUp() override
    {
        GameSceneLookTest::SetUp();
        decoration = Scene::create();
        content = Layer::create();
        decoration->addChild(content);
        runScene(decoration);
        manager->initWithParent(content, 2);
    }

    // A solid block with its lower-left corner at `at`.
    static LayerColor* block(const Color4B& color, const Vec2& at, float side = 40)
    {
        // A colour layer is placed by its lower-left corner. With the default side of 40 a block
        // at (100, 100) covers 100 to 140, which is why the tests sample at +20.
        LayerColor* layer = LayerColor::create(color, side, side);
        layer->setPosition(at);
        return layer;
    }
    // A drag-only holder with the glass or cup at its origin under the name the plate looks for, as
    // the decoration scene makes them.
    static Node* holderOf(Node* inner, const char* name)
    {
        DecorationUtil* holder = DecorationUtil::createDefault(inner->getContentSize());
        holder->setIgnoreTip(true);
        // The name goes on the glass or cup, not on the holder around it. addDecoration is given a
        // separate name for the holder.
        inner->setName(name);
        holder->addChild(inner);
        return holder;
    }
    static Node* glassHolder()
    {
        // Wraps a full glass, which the share screen copies as a drinkable one.
        DrinkUtil* glass = DrinkUtil::create();
        glass->initWithIndex(0, 1);
        return holderOf(glass, DecorateManager::kDrinkName);
    }
    static Node* sauceHolder()
    {
        // initWithIndex gives the cup its sauce picture. A cup created without it yields a copy
        // that has nothing to eat, and one test uses exactly that.
        SauceUtil* cup = SauceUtil::create();
        cup->initWithIndex(1);
        return holderOf(cup, DecorateManager::kSauceName);
    }

    // The share screen over the decoration scene, with the food layer that receives the plate.
    Node* pushShareScreen(const Vec2& foodLayerAt = Vec2::ZERO)
    {
        Scene* share = Scene::create();
        foodLayer = Layer::create();
        foodLayer->setPosition(foodLayerAt);
        share->addChild(foodLayer);
        // Pushing keeps the decoration scene and its plate alive underneath. The director changes
        // scenes at the next frame, hence the step before the layer is used.
        driver.director()->pushScene(share);
        driver.step();
        return foodLayer;
    }

    // Bites over the whole of a sauce (100 x 40 points) centred on `centre`: ten, so its share
    // is measured twice.
    void eatSauce(const Vec2& centre)
    {
        // Two rows of five points, 20 apart, cover the picture. A layer measures its share at
        // every fifth bite, so the tenth measures after the last spot has been eaten.
        for (float dy : {-10.0f, 10.0f}) {
            for (float dx : {-40.0f, -20.0f, 0.0f, 20.0f, 40.0f}) manager->doEat(centre + Vec2(dx, dy));
        }
    }

    // Works on a layer that has a picture; one made from an empty plate layer has no render
    // texture. The cast allows exact integer comparisons.
    static int alphaAt(MakeEatLayer* layer, const Vec2& at)
    {
        return static_cast<int>(layer->getRenderTexture()->getAlphaWithLocation(at));
    }
    // The colour of a flat picture (a layer with one sprite of its own texture) at a screen point.
    static Color4B colourAt(Node* flat, const Vec2& at)
    {
        // at(0) throws if the flat layer is empty, so this is for layers known to have a picture.
        auto* sprite = dynamic_cast<Sprite*>(flat->getChildren().at(0));
        RenderTexture* copy = RenderTexture::create(960, 640);
        copy->beginWithClear(0, 0, 0, 0);
        // Drawing the sprite by itself from the identity leaves out its parents' offsets, so `at`
        // is a point of the flat picture even when the food layer has been moved.
        sprite->visit(Director::getInstance()->getRenderer(), Mat4::IDENTITY, true);
        copy->end();
        std::vector<std::uint8_t> pixels = copy->readPixels();
        // Rows run from the bottom up, as in the scene, 960 pixels each with four bytes per pixel.
        const std::size_t i = (static_cast<std::size_t>(at.y) * 960 + static_cast<std::size_t>(at.x)) * 4;
        return Color4B(pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]);
    }

    // One shared instance, so whatever a test changes stays until reset or initWithParent replaces
    // it.
    DecorateManager* manager = DecorateManager::getInstance();
    Scene* decoration = nullptr;
    Layer* content = nullptr;
    Layer* foodLayer = nullptr;
};

// Mode 0 makes kinds 0 to 2, mode 1 kinds 3 to 6, and both add 7 to 10; mode 2 and the unlisted 7
// make them all. Draw order is not numeric order: 5 comes before 4, and 8 before 7.
TEST_F(DecorateManagerTest, TheModeChoosesTheLayersWhichDrawInTheirFixedOrder)
{
    struct Case {
        int mode;
        std::vector<int> kinds;  // in draw order
    };
    const Case table[] = {
        {0, {0, 1, 2, 8, 7, 9, 10}},
        {1, {3, 5, 4, 6, 8, 7, 9, 10}},
        {2, {0, 1, 2, 3, 5, 4, 6, 8, 7, 9, 10}},
        {7, {0, 1, 2, 3, 5, 4, 6, 8, 7, 9, 10}},
    };
    for (const Case& c : table) {
        SCOPED_TRACE(c.mode);
        // Without the reset, food layers from the mode before would be kept when the plate is
        // attached again and would spoil the comparison.
        manager->reset();
        manager->initWithParent(content, c.mode);
        EXPECT_EQ(manager->getParent(), content);
        std::vector<Node*> expected;
        for (int kind : c.kinds) expected.push_back(manager->getLayer(kind));
        // Compares the pointers in order, so a missing, extra or misplaced layer fails here.
        EXPECT_EQ(manager->getChildren(), expected);
        for (int kind = 0; kind < LAYER_KIND_COUNT; ++kind) {
            const bool made = std::find(c.kinds.begin(), c.kinds.end(), kind) != c.kinds.end();
            // Asking for a kind the mode did not make must give null.
            EXPECT_EQ(manager->getLayer(kind) != nullptr, made) << "kind " << kind;
        }
    }
}

TEST_F(DecorateManagerTest, ANameReplacesOnlyTheChildOfThatNameInTheSameLayer)
{
    struct Case {
        const char* what;
        int firstKind;
        const char* firstName;
        int secondKind;
        const char* secondName;
        bool replaced;
    };
    // Replacing needs both the layer and a non-empty name to match. Unnamed decorations never
    // replace each other, so several can lie in one layer.
    const Case table[] = {
        {"same name, same layer", LAYER_UNEATABLE_FRONT, "bowl", LAYER_UNEATABLE_FRONT, "bowl", true},
        {"same name, other layer", LAYER_UNEATABLE_FRONT, "bowl", LAYER_EATABLE_FRONT, "bowl", false},
        {"other name", LAYER_FOOD_FRONT, "plate", LAYER_FOOD_FRONT, "bowl", false},
        {"empty names", LAYER_FOOD_FRONT, "", LAYER_FOOD_FRONT, "", false},
    };
    for (const Case& c : table) {
        SCOPED_TRACE(c.what);
        manager->reset();
        manager->initWithParent(content, 2);
        Node* first = Node::create();
        Node* second = Node::create();
        manager->addDecoration(first, c.firstKind, c.firstName, Vec2(100, 200), 1);
        manager->addDecoration(second, c.secondKind, c.secondName, Vec2(300, 400), 0);
        // A replaced node can still be asked for its parent here: create() leaves it to the
        // autorelease pool, which holds it until it is drained.
        EXPECT_EQ(first->getParent() == nullptr, c.replaced);
        EXPECT_EQ(second->getParent(), manager->getLayer(c.secondKind));
        EXPECT_EQ(second->getPosition(), Vec2(300, 400));
        EXPECT_EQ(second->getName(), c.secondName);
    }
}

TEST_F(DecorateManagerTest, ADecorationAddedAgainUnderItsNameStaysOnThePlate)
{
    Node* bowl = block(kRed, Vec2());
    manager->addDecoration(bowl, LAYER_UNEATABLE, "bowl", Vec2(100, 100), 0);
    AutoreleasePool::current().drain();  // the layer is its only owner now
    // The name lookup finds the very node being added. Taking it out of the layer drops the last
    // reference, so addDecoration has to hold on to it across the removal or it would add a
    // destroyed node.
    manager->addDecoration(bowl, LAYER_UNEATABLE, "bowl", Vec2(200, 100), 0);
    Layer* layer = manager->getLayer(LAYER_UNEATABLE);
    ASSERT_EQ(layer->getChildByName("bowl"), bowl);
    EXPECT_EQ(layer->getChildren().size(), 1u);
    EXPECT_EQ(bowl->getPosition(), Vec2(200, 100));
}

// Holders are kept in lists of their own beside the layers. Replacing one must drop it from its
// list too, or the share screen would get a copy for a glass that is no longer on the plate.
TEST_F(DecorateManagerTest, AReplacedDrinkOrSauceLeavesOneCopyOnTheShareScreen)
{
    manager->addDecoration(glassHolder(), LAYER_DRINKS, "drink", Vec2(600, 300), 1);
    manager->addDecoration(glassHolder(), LAYER_DRINKS, "drink", Vec2(700, 300), 1);
    manager->addDecoration(sauceHolder(), LAYER_SAUCES, "sauce", Vec2(300, 250), 1);
    manager->addDecoration(sauceHolder(), LAYER_SAUCES, "sauce", Vec2(400, 250), 1);
    ASSERT_EQ(manager->getDrinkHolders().size(), 1u);
    ASSERT_EQ(manager->getSauceHolders().size(), 1u);
    manager->showFinishedFood(pushShareScreen());
    ASSERT_EQ(manager->getShareDrinks().size(), 1u);
    // The place of the second holder. The food layer stands at the origin here, so screen and
    // layer positions are the same.
    EXPECT_EQ(manager->getShareDrinks()[0]->getPosition(), Vec2(700, 300));
    ASSERT_EQ(manager->getShareSauces().size(), 1u);
    EXPECT_EQ(manager->getShareSauces()[0]->getPosition(), Vec2(400, 250));
}

TEST_F(DecorateManagerTest, ADecorationForAKindWithoutALayerIsLoggedAndLeftOut)
{
    manager->reset();
    manager->initWithParent(content, 0);
    // Mode 0 makes no layer for the drink's front, while 11 and -1 lie just outside the valid
    // kinds 0 to 10. The cast gives the list a single type to deduce.
    for (int kind : {int(LAYER_DRINK_FRONT), 11, -1}) {
        SCOPED_TRACE(kind);
        Node* node = Node::create();
        // Cleared each time so that the message must come from this kind.
        driver.log().clear();
        manager->addDecoration(node, kind, "", Vec2(10, 10), 0);
        EXPECT_EQ(node->getParent(), nullptr);
        EXPECT_TRUE(driver.log().contains("decorate: no layer of kind"));
    }
}

// The second round resets a plate that is already empty, with no parent, layers or eat layers
// left, and must end in the same state.
TEST_F(DecorateManagerTest, ResetEmptiesThePlateAndIsHarmlessTwice)
{
    manager->addDecoration(glassHolder(), LAYER_DRINKS, "", Vec2(600, 300), 1);
    manager->addDecoration(sauceHolder(), LAYER_SAUCES, "", Vec2(300, 250), 1);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        manager->reset();
        EXPECT_EQ(manager->getParent(), nullptr);
        EXPECT_EQ(manager->getChildrenCount(), 0u);
        for (int kind = 0; kind < LAYER_KIND_COUNT; ++kind) EXPECT_EQ(manager->getLayer(kind), nullptr);
        EXPECT_TRUE(manager->getDrinkHolders().empty());
        EXPECT_TRUE(manager->getSauceHolders().empty());
        EXPECT_EQ(manager->getFoodEatLayer(), nullptr);
        EXPECT_FALSE(manager->finishedEat());
        // The masked drink counts as full again after a reset.
        EXPECT_EQ(manager->getDrinkLevel(), 100);
    }
    // And the plate can be built again.
    manager->initWithParent(content, 2);
    EXPECT_EQ(manager->getParent(), content);
}

// Attaching to a new parent moves the manager with its layers. What lies in the food layers goes
// along, but the other layers are emptied, and the glass and sauce lists must be cleared with
// them.
TEST_F(DecorateManagerTest, AttachingAgainLeavesTheOldParentAndForgetsTheRecycledHolders)
{
    Node* food = Node::create();
    manager->addDecoration(food, LAYER_EATABLE, "", Vec2(100, 100), 0);
    Node* bowl = Node::create();
    manager->addDecoration(bowl, LAYER_UNEATABLE_FRONT, "", Vec2(100, 100), 0);
    manager->addDecoration(glassHolder(), LAYER_DRINKS, "", Vec2(600, 300), 1);
    manager->addDecoration(sauceHolder(), LAYER_SAUCES, "", Vec2(300, 250), 1);

    Layer* elsewhere = Layer::create();
    decoration->addChild(elsewhere);
    manager->initWithParent(elsewhere, 2);
    EXPECT_EQ(manager->getParent(), elsewhere);
    EXPECT_EQ(content->getChildrenCount(), 0u);
    // The food layers are kept, the others emptied with their holders.
    EXPECT_EQ(food->getParent(), manager->getLayer(LAYER_EATABLE));
    EXPECT_EQ(bowl->getParent(), nullptr);
    EXPECT_TRUE(manager->getDrinkHolders().empty());
    EXPECT_TRUE(manager->getSauceHolders().empty());
    // Shows that the cleared lists really decide what is copied: neither the old glass nor the old
    // cup appears.
    manager->showFinishedFood(pushShareScreen());
    EXPECT_TRUE(manager->getShareDrinks().empty());
    EXPECT_TRUE(manager->getShareSauces().empty());
}

// Losing the context destroys what the graphics driver holds, so each flat picture must be able to
// restore itself without the nodes and the drawing that produced it.
TEST_F(DecorateManagerTest, TheFlatPicturesKeepThePlateAcrossALostContext)
{
    manager->addDecoration(block(kRed, Vec2()), LAYER_UNEATABLE, "", Vec2(100, 100), 0);
    manager->addDecoration(block(kBlue, Vec2()), LAYER_FOOD_FRONT, "", Vec2(300, 100), 0);
    manager->addDecoration(block(kGreen, Vec2()), LAYER_UNEATABLE_FRONT, "", Vec2(500, 100), 1);
    Node* parent = pushShareScreen();
    driver.log().clear();
    manager->showFinishedFood(parent);
    EXPECT_EQ(driver.log().count("960.000000,640.000000"), 2u) << "the two uneatable pictures log their size";
    driver.step(2);  // what drew the pictures has gone by now

    ASSERT_TRUE(GLTestContext::get()->loseContext());

    // Children 0, 2 and 5 are the uneatable, food front and uneatable front pictures; the order is
    // checked in full in the next test.
    const auto& added = parent->getChildren();
    EXPECT_EQ(colourAt(added[0], Vec2(120, 120)), kRed);
    // The blue block belongs to another picture, so a restored copy must not have picked it up.
    EXPECT_EQ(colourAt(added[0], Vec2(320, 120)).a, 0);
    EXPECT_EQ(colourAt(added[2], Vec2(320, 120)), kBlue);
    EXPECT_EQ(colourAt(added[5], Vec2(520, 120)), kGreen);
}

// Six layers come first, whether or not there is anything on them: uneatable, eatable, food front,
// drink front, eatable front and uneatable front. The glass copies follow, then the sauce copies.
// One glass and one sauce make eight children.
TEST_F(DecorateManagerTest, TheShareScreenGetsThePlateInOrderWhereItStood)
{
    manager->addDecoration(block(kRed, Vec2()), LAYER_UNEATABLE, "", Vec2(100, 100), 0);
    manager->addDecoration(block(kGreen, Vec2()), LAYER_EATABLE, "", Vec2(200, 100), 0);
    manager->addDecoration(block(kBlue, Vec2()), LAYER_FOOD_FRONT, "", Vec2(300, 100), 0);
    manager->addDecoration(block(kRed, Vec2()), LAYER_EATABLE_FRONT, "", Vec2(400, 100), 1);
    manager->addDecoration(block(kGreen, Vec2()), LAYER_UNEATABLE_FRONT, "", Vec2(500, 100), 1);
    Node* glass = glassHolder();
    manager->addDecoration(glass, LAYER_DRINKS, "", Vec2(700, 300), 1);
    Node* closedGlass = glassHolder();
    manager->addDecoration(closedGlass, LAYER_DRINKS, "", Vec2(800, 300), 1);
    closedGlass->removeFromParent();  // its close button was pressed
    manager->addDecoration(sauceHolder(), LAYER_SAUCES, "", Vec2(600, 500), 1);

    // Off the origin on purpose, so that a copy placed by its screen position without conversion
    // is noticed.
    const Vec2 foodLayerAt(10, 20);
    Node* parent = pushShareScreen(foodLayerAt);
    manager->showFinishedFood(parent);

    const auto& added = parent->getChildren();
    ASSERT_EQ(added.size(), 8u);
    Node* uneatable = added[0];
    auto* eatable = dynamic_cast<MakeEatLayer*>(added[1]);
    Node* foodFront = added[2];
    auto* eatableFront = dynamic_cast<MakeEatLayer*>(added[4]);
    Node* uneatableFront = added[5];
    ASSERT_NE(eatable, nullptr);
    ASSERT_NE(eatableFront, nullptr);
    EXPECT_EQ(eatable, manager->getFoodEatLayer());
    EXPECT_EQ(eatableFront, manager->getFrontEatLayer());
    // The layer is still added when empty; leaving it out would shift the children after it.
    EXPECT_EQ(added[3]->getChildrenCount(), 0u) << "nothing in the drink's front layer, so no picture";
    EXPECT_EQ(added[6], manager->getShareDrinks().at(0).get());
    EXPECT_EQ(added[7], manager->getShareSauces().at(0).get());

    // Each picture holds its own kinds at their screen places and nothing else.
    const Vec2 inRed(120, 120), inGreen(220, 120), inBlue(320, 120), inFront(420, 120), inUneatableFront(520, 120);
    EXPECT_EQ(colourAt(uneatable, inRed), kRed);
    EXPECT_EQ(colourAt(uneatable, inGreen).a, 0);
    EXPECT_EQ(alphaAt(eatable, inGreen), 255);
    EXPECT_EQ(alphaAt(eatable, inRed), 0);
    EXPECT_EQ(colourAt(foodFront, inBlue), kBlue);
    EXPECT_EQ(alphaAt(eatableFront, inFront), 255);
    EXPECT_EQ(alphaAt(eatableFront, inGreen), 0);
    EXPECT_EQ(colourAt(uneatableFront, inUneatableFront), kGreen);

    // The copies stand where their holders stood, in the food layer's space; the closed glass is gone.
    ASSERT_EQ(manager->getShareDrinks().size(), 1u);
    DrinkUtil* copy = manager->getShareDrinks()[0].get();
    // Screen place less the layer's offset: (700, 300) - (10, 20) = (690, 280), so the copy
    // appears where its holder stood.
    EXPECT_EQ(copy->getPosition(), Vec2(700, 300) - foodLayerAt);
    EXPECT_TRUE(copy->isDrinkable());
    // A copy starts full.
    EXPECT_FLOAT_EQ(copy->getWaterPercent(), 100.0f);
    EXPECT_EQ(manager->getShareSauces()[0]->getPosition(), Vec2(600, 500) - foodLayerAt);
    // The closed glass has also left the manager's own list, not just the share screen.
    EXPECT_EQ(manager->getDrinkHolders().size(), 1u);
}

// An empty layer costs no render texture but must act as if it had an empty one: it counts bites,
// measures itself at the fifth and reports 100 %. Otherwise a plate without front food could never
// be finished.
TEST_F(DecorateManagerTest, ALayerWithNothingOnItGetsNoPictureAndEatsAsAnEmptyOne)
{
    manager->addDecoration(block(kRed, Vec2()), LAYER_UNEATABLE, "", Vec2(100, 100), 0);
    manager->addDecoration(block(kGreen, Vec2()), LAYER_EATABLE, "", Vec2(200, 100), 0);
    Node* parent = pushShareScreen();
    driver.log().clear();
    manager->showFinishedFood(parent);

    // The uneatable and the edible picture; the four empty layers have none.
    const auto& added = parent->getChildren();
    ASSERT_EQ(added.size(), 6u);
    // Child 4, the empty front eat layer, is left out here and checked below through its missing
    // render texture.
    for (std::size_t k : {2u, 3u, 5u}) EXPECT_EQ(added[k]->getChildrenCount(), 0u) << "child " << k;
    MakeEatLayer* front = manager->getFrontEatLayer();
    ASSERT_EQ(front, added[4]);
    EXPECT_EQ(front->getRenderTexture(), nullptr);
    EXPECT_EQ(driver.log().count("960.000000,640.000000"), 2u) << "both uneatable pictures log their size as ever";
    EXPECT_EQ(colourAt(added[0], Vec2(120, 120)), kRed);

    // Bites count on the empty front layer, and its fifth measures it all eaten.
    for (int bite = 1; bite <= 5; ++bite) manager->doEat(Vec2(215, 115));
    EXPECT_EQ(front->getEatCount(), 5);
    EXPECT_EQ(front->getPercent(), 100);
    // The share is taken over the whole screen, and a 40-point block covers so little of it that
    // the measure is past 97 at once.
    EXPECT_GT(manager->getFoodEatLayer()->getPercent(), 97);
    // With no glass or sauce on the plate the two eat layers decide alone.
    EXPECT_TRUE(manager->finishedEat());

    // Something in the drink's front layer is drawn into a render texture of its own, as before.
    manager->addDecoration(block(kBlue, Vec2()), LAYER_DRINK_FRONT, "", Vec2(300, 100), 0);
    // Showing adds its layers after whatever is there, so the earlier set has to go for child 3 to
    // be the new drink front layer.
    parent->removeAllChildren();
    manager->showFinishedFood(parent);
    ASSERT_EQ(parent->getChildren().at(3)->getChildrenCount(), 1u);
    auto* drinkFront = dynamic_cast<RenderTexture*>(parent->getChildren()[3]->getChildren().at(0));
    ASSERT_NE(drinkFront, nullptr);
    const std::vector<std::uint8_t> pixels = drinkFront->readPixels();
    // Pixel (320, 120) is the middle of the block placed at (300, 100), and offset 2 is its blue
    // channel.
    EXPECT_EQ(pixels[(120 * 960 + 320) * 4 + 2], 255) << "the blue block";
}

// The meal is finished completely first, so anything carried over would show: eaten pixels, bite
// counts, the glass level or the finished state itself.
TEST_F(DecorateManagerTest, ASecondShowingGivesTheSamePlateUneaten)
{
    const Vec2 food(200, 100);
    manager->addDecoration(block(kGreen, Vec2(), 60), LAYER_EATABLE, "", food, 0);
    manager->addDecoration(glassHolder(), LAYER_DRINKS, "", Vec2(700, 300), 1);
    manager->addDecoration(sauceHolder(), LAYER_SAUCES, "", Vec2(600, 500), 1);
    Node* parent = pushShareScreen();
    manager->showFinishedFood(parent);
    // The middle of the 60-point block, well inside the food.
    const Vec2 bite = food + Vec2(30, 30);
    // Five bites in one place, because the share is not measured before the fifth.
    for (int k = 0; k < 5; ++k) manager->doEat(bite);
    MakeEatLayer* firstFood = manager->getFoodEatLayer();
    ASSERT_EQ(alphaAt(firstFood, bite), 0);
    // Below the 30 % that still counts as drunk.
    manager->getShareDrinks()[0]->setWaterPercent(10);
    eatSauce(Vec2(600, 500));
    ASSERT_TRUE(manager->finishedEat()) << "eaten up before it is shown again";

    parent->removeAllChildren();
    manager->showFinishedFood(parent);
    MakeEatLayer* again = manager->getFoodEatLayer();
    EXPECT_NE(again, firstFood);
    EXPECT_EQ(again->getEatCount(), 0);
    EXPECT_EQ(again->getPercent(), 0);
    EXPECT_EQ(alphaAt(again, bite), 255);
    EXPECT_FLOAT_EQ(manager->getShareDrinks()[0]->getWaterPercent(), 100.0f);
    auto* sauce = manager->getShareSauces()[0]->getChildByName<MakeEatLayer>("eatLayer");
    ASSERT_NE(sauce, nullptr);
    EXPECT_EQ(sauce->getEatCount(), 0);
    // The finished state does not fall back during a meal, so a new showing has to clear it.
    EXPECT_FALSE(manager->finishedEat());
    // Six layers, one glass and one sauce, with nothing left from the first showing.
    EXPECT_EQ(parent->getChildrenCount(), 8u);
}

TEST_F(DecorateManagerTest, AMealFinishesOnTheFifthBiteAtTheEarliestAndOnlyOnceTheGlassIsDrunk)
{
    // A small food on an empty screen: the empty parts count as eaten, so the food layer is past
    // 97 % at its first measure, and the empty front layer is all eaten.
    manager->addDecoration(block(kGreen, Vec2(), 30), LAYER_EATABLE, "", Vec2(200, 100), 0);
    manager->addDecoration(glassHolder(), LAYER_DRINKS, "", Vec2(700, 300), 1);
    manager->showFinishedFood(pushShareScreen());
    // Before the fifth bite nothing has been measured, so even this tiny food cannot finish the
    // meal.
    for (int bite = 1; bite <= 4; ++bite) {
        manager->doEat(Vec2(215, 115));
        EXPECT_FALSE(manager->finishedEat()) << "bite " << bite;
    }
    manager->doEat(Vec2(215, 115));
    EXPECT_GT(manager->getFoodEatLayer()->getPercent(), 97);
    EXPECT_EQ(manager->getFrontEatLayer()->getPercent(), 100);
    EXPECT_FALSE(manager->finishedEat());  // the glass is still full

    DrinkUtil* glass = manager->getShareDrinks()[0].get();
    // 30 is the highest level that still counts as drunk.
    glass->setWaterPercent(30);
    // A bite on an empty spot. It is the sixth and measures nothing new, so the shares from the
    // fifth still hold and the lowered glass makes the difference.
    manager->doEat(Vec2(50, 50));
    EXPECT_TRUE(manager->finishedEat());
    // Never back to unfinished by eating on.
    glass->setWaterPercent(100);
    // Bites 7 to 11 include the tenth, so the layers are measured again with a full glass and the
    // meal must still stay finished.
    for (int bite = 0; bite < 5; ++bite) manager->doEat(Vec2(50, 50));
    EXPECT_TRUE(manager->finishedEat());
}

TEST_F(DecorateManagerTest, AnUneatenSauceHoldsTheMealBackAndACupWithNothingToEatDoesNot)
{
    // The food is past 97 % at its first measure (see above), so only the sauces decide.
    manager->addDecoration(block(kGreen, Vec2(), 30), LAYER_EATABLE, "", Vec2(200, 100), 0);
    manager->addDecoration(sauceHolder(), LAYER_SAUCES, "", Vec2(600, 500), 1);
    // Without a sauce picture the cup's copy has no edible part.
    manager->addDecoration(holderOf(SauceUtil::create(), DecorateManager::kSauceName), LAYER_SAUCES, "", Vec2(300, 500),
                           1);
    manager->showFinishedFood(pushShareScreen());
    ASSERT_EQ(manager->getShareSauces().size(), 2u);
    // The copies keep the order in which the cups were added, so the second is the one without a
    // sauce picture. It must be passed over, or the meal could never end.
    ASSERT_EQ(manager->getShareSauces()[1]->getChildByName<MakeEatLayer>("eatLayer"), nullptr);

    for (int bite = 0; bite < 5; ++bite) manager->doEat(Vec2(215, 115));
    ASSERT_GT(manager->getFoodEatLayer()->getPercent(), 97);
    EXPECT_FALSE(manager->finishedEat()) << "the sauce is still there";
    // Ten bites across the sauce bring its share past 97, the last thing missing.
    eatSauce(Vec2(600, 500));
    EXPECT_TRUE(manager->finishedEat());
}

TEST_F(DecorateManagerTest, BitesReachTheEdibleSauces)
{
    manager->addDecoration(sauceHolder(), LAYER_SAUCES, "", Vec2(600, 500), 1);
    manager->showFinishedFood(pushShareScreen());
    auto* sauce = manager->getShareSauces()[0]->getChildByName<MakeEatLayer>("eatLayer");
    ASSERT_NE(sauce, nullptr);
    manager->doEat(Vec2(600, 500));
    EXPECT_EQ(sauce->getEatCount(), 1);
    // The sauce's texture is read in its own coordinates: (50, 20) is the centre of the 100 x 40
    // picture and matches the bite at (600, 500) on the screen.
    EXPECT_EQ(sauce->getRenderTexture()->getAlphaWithLocation(Vec2(50, 20)), 0.0f);
}

// isMealFinished is given everything it judges, so the limits can be tried directly without a
// plate. Food, front and sauces must be above 97, glasses at or below 30, and a masked drink below
// 30 or above 100. A single part that misses its limit holds the meal back.
TEST_F(DecorateManagerTest, TheFinishingTestAndItsBoundaries)
{
    struct Case {
        const char* what;
        Meal meal;
        bool finished;
    };
    // An empty optional means the layer does not exist and asks for nothing. That differs from -1,
    // a measure that failed, which is not above 97 and so blocks the finish.
    auto meal = [](std::optional<int> food, std::optional<int> front) {
        Meal m;
        m.foodEaten = food;
        m.frontEaten = front;
        return m;
    };
    // Takes the meal by value, so each case changes a copy and `eaten` stays the same for the
    // next.
    auto with = [](Meal m, auto change) {
        change(m);
        return m;
    };
    // 98 is the first whole percentage past the limit.
    const Meal eaten = meal(98, 98);
    const Case table[] = {
        {"both layers past 97", eaten, true},
        {"food at 97", meal(97, 98), false},
        {"front at 97", meal(98, 97), false},
        {"no layers at all", meal(std::nullopt, std::nullopt), true},
        {"no front layer", meal(98, std::nullopt), true},
        {"a measure that failed", meal(-1, 98), false},
        {"a glass at 30.0", with(eaten, [](Meal& m) { m.glassesLeft = {30.0f}; }), true},
        {"a glass at 31",
         with(eaten,
              [](Meal& m) {
                  // One empty glass does not make up for another that is still too full.
                  m.glassesLeft = {0.0f, 31.0f};
              }),
         false},
        {"a sauce past 97", with(eaten, [](Meal& m) { m.saucesEaten = {98}; }), true},
        {"a sauce at 97",
         with(eaten,
              [](Meal& m) {
                  // 97 itself is not enough, even beside a sauce that has passed.
                  m.saucesEaten = {98, 97};
              }),
         false},
        {"masked drink at 29", with(eaten, [](Meal& m) { m.maskedDrink = true, m.drinkLevel = 29; }), true},
        {"masked drink at 30", with(eaten, [](Meal& m) { m.maskedDrink = true, m.drinkLevel = 30; }), false},
        {"masked drink above 100", with(eaten, [](Meal& m) { m.maskedDrink = true, m.drinkLevel = 101; }), true},
    };
    for (const Case& c : table) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(DecorateManager::isMealFinished(c.meal), c.finished);
    }
}

// Level and picture part ways at the end: the level goes 100, 90, down to 0 and one step further
// to -10, while the picture's height must stop at 0 because a negative rectangle cannot be drawn.
TEST_F(DecorateManagerTest, TheMaskedDrinkSinksTenPercentASecondAndStopsAtEmpty)
{
    Sprite* drink = Sprite::create("content/category/drink/drink2.png");
    const float height = drink->getContentSize().height;
    manager->addDecoration(drink, LAYER_DRINK, "", Vec2(480, 320), 0);
    ASSERT_EQ(manager->getDrinkSprite(), drink);
    // A sprite added as the masked drink is not left in a layer; the manager keeps it and draws it
    // through a render texture.
    EXPECT_EQ(drink->getParent(), nullptr);
    // The sprite is placed by its lower edge, half a height below the given centre, so that
    // cutting its height lowers the surface while the bottom stays put.
    EXPECT_EQ(drink->getPosition(), Vec2(480, 320 - height / 2));

    Node* parent = pushShareScreen();
    manager->showFinishedFood(parent);
    EXPECT_EQ(manager->getDrinkRenderTexture()->getParent(), parent);
    manager->doDrink();  // one step at once, without a mask
    EXPECT_EQ(manager->getDrinkLevel(), 90);
    // Nine more steps take 90 down to 0. The extra half second keeps the check clear of the moment
    // of a step.
    driver.advance(9.5f);
    EXPECT_EQ(manager->getDrinkLevel(), 0);
    EXPECT_FLOAT_EQ(drink->getTextureRect().size.height, 0.0f);
    // Passes the 10-second step, from 0 to -10.
    driver.advance(1.0f);
    EXPECT_EQ(manager->getDrinkLevel(), -10);
    // Past empty the picture stays empty and the steps end.
    EXPECT_GE(drink->getTextureRect().size.height, 0.0f);
    driver.log().clear();
    driver.advance(3.0f);
    // The next step finds the drink past empty, logs the stop and ends the schedule. Three seconds
    // with a single entry show that no further step ran, and the level does not reach -20.
    EXPECT_EQ(driver.log().count("====DecorateManager::_updateDrink() stopDrink====-10"), 1u);
    EXPECT_EQ(manager->getDrinkLevel(), -10);
}

}  // namespace
