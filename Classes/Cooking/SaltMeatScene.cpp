// SaltMeatScene: the bowl and the jars coming in, the drop test, each jar's pour and the layer it
// leaves on the meat, and the wrap after the last jar.
#include "SaltMeatScene.h"

#include <vector>

#include "AppDelegate.h"
#include "AudioHelp.h"
#include "DragNode.h"
#include "FoodPictures.h"
#include "GameDataManager.h"
#include "GameUIEvent.h"
#include "GameUILayoutLayer.h"
#include "SceneManager.h"
#include "TiskVisibleRect.h"
#include "engine/actions/Actions.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"

using namespace engine;

namespace {

// Chooses a jar's behaviour in three places: how it tilts and is layered in _pour, what happens at
// the end of the tilt, and how its layer appears on the meat.
enum class Pour { POWDER, SAUCE, GARLIC };

// One row per jar, in the order of SaltMeatScene::Jar.
struct JarRecipe {
    const char* resting;
    const char* held;  // null: the picture stays on pick-up
    Vec2 rest;         // design point
    // Sets the side of the starting point in init. It must agree with the _showIngridentsFromLeft
    // or _showIngridentsFromRight call made for the jar, or the flight ends away from the resting
    // place.
    bool fromLeft;
    Vec2 pourOffset;  // from the bowl's position
    // The tilt back uses the negated value, so the jar leaves upright. The garlic row holds 0
    // because its tilt comes from kGarlicTilt.
    float tiltDegrees;
    Pour pour;
    // Null for the garlic, whose branch in _pourAtTiltEnd adds no particle.
    const char* particle;  // at the spout
    bool mirrored;
    // Must cover what runs at the spout: the sauce's three squeezes take 3 x 0.6 = 1.8 s, within
    // its 3 s.
    float pourSeconds;  // the wait between the tilt and the tilt back
    Vec2 spout;         // in the jar picture
    const char* layer;  // left on the meat
};

// clang-format off
constexpr JarRecipe kJars[SaltMeatScene::JAR_COUNT] = {
    {"sugar0.png",  "sugar1.png",  {240, 350}, true,  {-150, 200},  120.0f, Pour::POWDER, "particle/redsugar.plist",
     false, 1.0f, {102, 179}, "sugar2.png"},
    {"sauce0.png",  "sauce1.png",  {120, 310}, true,  {-200, 300},  120.0f, Pour::SAUCE,  "particle/sauce.plist",
     false, 3.0f, {61, 300},  "sauce2.png"},
    {"salt0.png",   "salt1.png",   {780, 380}, false, {100, 200},  -120.0f, Pour::POWDER, "particle/salt.plist",
     true,  1.0f, {51, 161},  "salt2.png"},
    {"papper0.png", "papper1.png", {900, 300}, false, {120, 300},  -120.0f, Pour::POWDER, "particle/pepper.plist",
     true,  1.0f, {41, 158},  "pepper2.png"},
    {"garlic0.png", nullptr,       {750, 200}, false, {100, 200},     0.0f, Pour::GARLIC, nullptr,
     false, 1.0f, {0, 0},     "garlic2.png"},
};
// clang-format on

// The garlic basket tips over in 3D instead of turning.
const Vec3 kGarlicTilt(0.0f, -40.0f, 10.0f);
// The exact negative of kGarlicTilt; change both together, or the basket leaves askew.
const Vec3 kGarlicTiltBack(0.0f, 40.0f, -10.0f);

constexpr float kTiltSeconds = 0.3f;
constexpr float kLeaveSeconds = 0.5f;
constexpr int kSqueezes = 3;

// The middle in the node's own coordinates, which is what a child's position needs; it is not the
// node's place in its parent.
Vec2 centreOf(const Node* node)
{
    return Vec2(node->getContentSize().width / 2, node->getContentSize().height / 2);
}

}  // namespace

SaltMeatScene* SaltMeatScene::create()
{
    return createAutoreleased<SaltMeatScene>();
}

Scene* SaltMeatScene::scene()
{
    return SceneManager::wrapInScene(create(), "SaltMeatScene");
}

void SaltMeatScene::_initData()
{
    setExPath("content/make/bbq/");
    stepCode = NEXT_GRILL_MEAT;
    addedCount = 0;
    ingredientTotal = JAR_COUNT;
}

bool SaltMeatScene::init()
{
    if (!ExtensionScene::init()) return false;
    _initData();
    const float W = visibleSize.width;
    const float H = visibleSize.height;

    Sprite* background = Sprite::create("content/make/bg1.jpg");
    TiskVisibleRect::setPosition(background, 480, 320);
    addChildToBGLayer(background);

    bowl = Sprite::create(localPath("bowl0.png"));
    TiskVisibleRect::setPosition(bowl, 480, H + 250);
    addChildToContentLayer(bowl);
    bowlFront = Sprite::create(localPath("bowl1.png"));
    bowlFront->setLocalZOrder(kBowlFrontZ);
    // The front rim is a sibling of the bowl, not its child. Only the equal start and the
    // identical drop below keep the two aligned.
    bowlFront->setPosition(bowl->getPosition());
    addChildToContentLayer(bowlFront);
    meat = Sprite::create(FoodPictures::marinatingMeat(GameDataManager::getInstance()->bbqIndex, false));
    // The meat is a child of the bowl, so it is placed in the bowl's coordinates and falls with
    // it.
    meat->setPosition(centreOf(bowl));
    bowl->addChild(meat);
    for (Sprite* part : {bowl, bowlFront}) {
        part->runAction(
            Sequence::create({DelayTime::create(0.5f), EaseBounceOut::create(MoveBy::create(1.0f, Vec2(0, -H)))}));
    }

    // The order must match Jar and kJars, as _jars() does too: one index k then means the same jar
    // in the recipes, the fields and the dropped flags.
    DragNode** fields[JAR_COUNT] = {&sugarJar, &sauceJar, &saltJar, &pepperJar, &garlicJar};
    for (int k = 0; k < JAR_COUNT; ++k) {
        const JarRecipe& recipe = kJars[k];
        DragNode* jar = _createDrageNode(localPath(recipe.resting), true);
        if (!jar) return false;
        *fields[k] = jar;
        addChildToContentLayer(jar);
        // Each jar starts one visible width to its side and one visible height up, and its flight
        // undoes both. Sugar starts at (240 - W, H + 350) and flies by (W, -H) to (240, 350).
        TiskVisibleRect::setPosition(jar, recipe.rest.x + (recipe.fromLeft ? -W : W), H + recipe.rest.y);
    }
    _showIngridentsFromLeft(sugarJar);
    _showIngridentsFromLeft(sauceJar);
    _showIngridentsFromRight(saltJar);
    _showIngridentsFromRight(pepperJar);
    _showIngridentsFromRight(garlicJar);
    return true;
}

// Compares pointers. Callers must check for JAR_COUNT before using the result, since it is one
// past the end of kJars and dropped.
int SaltMeatScene::_jarIndex(const DragNode* node) const
{
    const auto jars = _jars();
    for (int k = 0; k < JAR_COUNT; ++k) {
        if (jars[k] == node) return k;
    }
    return JAR_COUNT;
}

void SaltMeatScene::_showIngridentsFromLeft(DragNode* jar)
{
    _showIngridents(jar, Vec2(visibleSize.width, -visibleSize.height));
}

void SaltMeatScene::_showIngridentsFromRight(DragNode* jar)
{
    _showIngridents(jar, Vec2(-visibleSize.width, -visibleSize.height));
}

// Touch stays off during the flight, so a drag cannot compete with the move. The home position is
// recorded only after landing, so that it is the resting place and not a point in the air.
void SaltMeatScene::_showIngridents(DragNode* jar, Vec2 flight)
{
    jar->setTouchEnabled(false);
    jar->runAction(Sequence::create({EaseBounceOut::create(MoveBy::create(1.0f, flight)), CallFunc::create([jar] {
                                         jar->setOrgPositionDefault();
                                         jar->setTouchEnabled(true);
                                     })}));
}

void SaltMeatScene::_hideShadow(DragNode* jar)
{
    int k = _jarIndex(jar);
    // The garlic has no held picture, and building a path from its null pointer must be avoided.
    if (k == JAR_COUNT || !kJars[k].held) return;
    jar->getDragSprite()->setTexture(localPath(kJars[k].held));
}

// The resting picture returns only when the glide has ended; until then the jar keeps its held
// one.
void SaltMeatScene::_showShadow(DragNode* jar)
{
    int k = _jarIndex(jar);
    if (k == JAR_COUNT) return;
    // The jars carry no tag of their own, so a returned jar lies under the bowl (z-order -1).
    jar->back(jar->getTag(), [this, jar, k] {
        if (kJars[k].held) jar->getDragSprite()->setTexture(localPath(kJars[k].resting));
    });
}

void SaltMeatScene::dragNodeTouchBegin(DragNode* node, Vec2)
{
    int k = _jarIndex(node);
    // This check must come before stopAllActions. A dropped jar is running its pour sequence,
    // whose last step is _addFinished; stopping it would leave the count short of five and the
    // wrap would never come.
    if (k == JAR_COUNT || dropped[k]) return;
    // A jar caught while it glides back after a miss stays in the hand: the glide would carry it
    // on under the finger, and away from its pouring spot if it is dropped before the glide ends.
    node->stopAllActions();
    _hideShadow(node);
    // 11 lifts the held jar over the bowl's front rim at 10.
    node->setLocalZOrder(kHeldZ);
}

void SaltMeatScene::dragNodeTouchMoved(DragNode*, Vec2) {}

void SaltMeatScene::dragNodeTouchEnded(DragNode* node, Vec2)
{
    int k = _jarIndex(node);
    // A second finger that held the jar since before its drop is let go here without effect.
    if (k == JAR_COUNT || dropped[k]) return;
    // Tests the jar's position, not its outline, against the bowl's bounding box. Both are
    // children of the content layer, so the coordinates compare directly.
    if (bowl->getBoundingBox().containsPoint(node->getPosition())) {
        _pour(k);
    } else {
        _showShadow(node);
    }
}

// A tap without a drag has already gone through the pick-up, so it needs the same ending: pour if
// over the bowl, otherwise go back.
void SaltMeatScene::dragNodeClicked(DragNode* node, Vec2 point)
{
    dragNodeTouchEnded(node, point);
}

void SaltMeatScene::_pour(int k)
{
    const JarRecipe& recipe = kJars[k];
    DragNode* jar = _jars()[k];
    // Set before anything else happens to the jar, so later touch hooks for it return early and it
    // cannot pour or count twice.
    dropped[k] = true;
    jar->setTouchEnabled(false);
    // For a bowl at (480, 250) the sugar's offset (-150, 200) puts the jar at (330, 450), whatever
    // point it was dropped at.
    jar->setPosition(bowl->getPosition() + recipe.pourOffset);
    // Between the bowl and its front rim; the garlic basket stays above the rim.
    if (recipe.pour != Pour::GARLIC) jar->setLocalZOrder(addedCount + 1);

    const bool garlic = recipe.pour == Pour::GARLIC;
    FiniteTimeAction* tilt =
        garlic ? RotateBy::create(kTiltSeconds, kGarlicTilt) : RotateBy::create(kTiltSeconds, recipe.tiltDegrees);
    FiniteTimeAction* tiltBack =
        garlic ? RotateBy::create(kTiltSeconds, kGarlicTiltBack) : RotateBy::create(kTiltSeconds, -recipe.tiltDegrees);
    // The jar counts as added only after it has left: 0.3 + 1 + 0.3 + 0.5 = 2.1 s for a powder,
    // 4.1 s for the sauce. Several jars may pour at once, so the last one dropped need not be the
    // last one counted.
    jar->runAction(Sequence::create(
        {tilt, CallFunc::create([this, k] { _pourAtTiltEnd(k); }), DelayTime::create(recipe.pourSeconds), tiltBack,
         MoveBy::create(kLeaveSeconds, Vec2(visibleSize.width, 0)), CallFunc::create([this] { _addFinished(); })}));
    // Runs alongside the jar's sequence, not after it: a powder's layer waits 0.5 s, so it begins
    // to fade in 0.2 s after the tilt has ended.
    _showLayerOnMeat(k);
}

// Called between the tilt and the wait. It starts its effects and returns at once; the length of
// the pour is set by pourSeconds alone.
void SaltMeatScene::_pourAtTiltEnd(int k)
{
    const JarRecipe& recipe = kJars[k];
    DragNode* jar = _jars()[k];
    switch (recipe.pour) {
        case Pour::POWDER:
            AudioHelp::getInstance()->playPourPowderEffect();
            // The spout must be set first, because _addSpoutParticle reads the particle's place
            // from the jar's action point.
            jar->setActionPoint(recipe.spout);
            _addSpoutParticle(jar, recipe.particle, recipe.mirrored);
            break;
        case Pour::SAUCE: {
            jar->setActionPoint(recipe.spout);
            std::vector<FiniteTimeAction*> squeezes;
            for (int s = 0; s < kSqueezes; ++s) {
                squeezes.push_back(CallFunc::create([this, jar, k] {
                    AudioHelp::getInstance()->playAddEffect();
                    _addSpoutParticle(jar, kJars[k].particle, kJars[k].mirrored);
                }));
                // One squeeze narrows the jar to 0.9 of its width and widens it again, 0.6 s in
                // all. The squeezes run beside the main sequence and touch only the scale, so they
                // do not disturb the tilt.
                squeezes.push_back(ScaleTo::create(0.3f, 0.9f, 1.0f));
                squeezes.push_back(ScaleTo::create(0.3f, 1.0f));
            }
            jar->runAction(Sequence::create(squeezes));
            break;
        }
        case Pour::GARLIC:
            jar->getDragSprite()->setTexture(localPath("garlic1.png"));
            break;
    }
}

void SaltMeatScene::_addSpoutParticle(DragNode* jar, const char* file, bool mirrored)
{
    ParticleSystem* particle = ParticleSystem::create(file);
    // The particle belongs to the content layer, so the spout's world position is converted to
    // that layer's space. It is taken once, at the end of the tilt; the particle does not follow
    // the jar when it tilts back and leaves.
    particle->setPosition(contentLayer->convertToNodeSpace(jar->getWorldSpaceActionPoint()));
    if (mirrored) particle->setScaleX(-1.0f);
    // addedCount is at most 4 while a jar still pours, so the value stays within 1 to 5, below the
    // front rim at 10.
    particle->setLocalZOrder(addedCount + 1);
    addChildToContentLayer(particle);
}

void SaltMeatScene::_showLayerOnMeat(int k)
{
    const JarRecipe& recipe = kJars[k];
    Sprite* layer = Sprite::create(localPath(recipe.layer));
    layer->setOpacity(0);
    // Powders and garlic lie directly in the bowl: half a second of waiting, then a one-second
    // fade-in, and the layer stays.
    if (recipe.pour != Pour::SAUCE) {
        layer->setPosition(centreOf(bowl));
        bowl->addChild(layer);
        layer->runAction(Sequence::create({DelayTime::create(0.5f), FadeIn::create(1.0f)}));
        return;
    }
    // The sauce shows only over the meat's outline.
    ClippingNode* clip = ClippingNode::create(Sprite::createWithTexture(meat->getTexture()));
    // Only where the stencil, a copy of the meat's picture, is more than half opaque does the
    // sauce show.
    clip->setAlphaThreshold(0.5f);
    clip->setPosition(centreOf(bowl));
    bowl->addChild(clip);
    // The sauce starts as a small blot above the middle, then spreads to full size while it sinks
    // from y 50 to 20.
    layer->setScale(0.1f);
    layer->setPosition(0, 50);
    clip->addChild(layer);
    const int item = GameDataManager::getInstance()->bbqIndex;
    // The group lasts as long as its longest part, 3 s. The meat's picture is changed while the
    // sauce still covers it, and only then does the sauce fade, gone by 3.5 s. The sauce jar is
    // counted at 4.1 s, so the wrap cannot come before the meat has turned.
    layer->runAction(Sequence::create(
        {Spawn::create({ScaleTo::create(3.0f, 1.0f), FadeIn::create(1.0f), MoveBy::create(2.0f, Vec2(0, -30))}),
         CallFunc::create([this, item] { meat->setTexture(FoodPictures::marinatingMeat(item, true)); }),
         FadeOut::create(0.5f)}));
}

void SaltMeatScene::_addFinished()
{
    ++addedCount;
    // The flag keeps the wrap to a single run even if this is reached again with the count full.
    if (addedCount >= ingredientTotal && !wrapped) _wrap();
}

void SaltMeatScene::_wrap()
{
    wrapped = true;
    const float H = visibleSize.height;
    Sprite* wrap = Sprite::create(localPath("plastic_wrap.png"));
    wrap->setLocalZOrder(kWrapZ);
    wrap->setScale(0.2f);
    // Starts one visible height above the bowl and drops by the same amount, so it lands centred
    // on the bowl while growing from 0.2 to full size.
    wrap->setPosition(bowl->getPositionX(), bowl->getPositionY() + H);
    addChildToContentLayer(wrap);
    wrap->runAction(Sequence::create(
        {Spawn::create({MoveBy::create(1.0f, Vec2(0, -H)), ScaleTo::create(1.0f, 1.0f)}), CallFunc::create([this] {
             // The sound, the particles and Next wait for the wrap to land, so the player cannot
             // move on while it is still falling.
             AudioHelp::getInstance()->playEffect("finish.mp3");
             ParticleSystem* finish = ParticleSystem::create("particle/finish.plist");
             finish->setPosition(visibleSize.width / 2, visibleSize.height / 2);
             addChildToUILayer(finish);
             uiLayout->showNextLayout(true);
         })}));
}
