// DrinkUtil: the level moves by a fixed amount per frame (not per second) while the per-frame step
// is scheduled; the drinking sound is AudioHelp's kept drink effect, which never starts twice.
#include "DrinkUtil.h"

#include <algorithm>
#include <string>

#include "AudioHelp.h"
#include "PlateDrawing.h"
#include "engine/actions/FadeTo.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/input/Touch.h"
#include "engine/io/Image.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"

using namespace engine;

namespace {

const char* const kBackGlass = "content/category/drink/glass0.png";
const char* const kFrontGlass = "content/category/drink/glass2.png";
const char* const kMask = "content/category/drink/mask.png";
const char* const kCup = "content/category/drink/cup2.png";
const char* const kStraw = "content/category/drink/straw.png";
const char* const kBubbles = "particle/soda.plist";

constexpr int kFrontGlassZ = 10;
constexpr int kCupZ = 11;
constexpr int kStrawZ = 12;
constexpr float kMaskAlphaThreshold = 0.5f;
// Below a fifth the liquid would vanish behind the glass's bottom edge.
constexpr float kLeastLiquidScale = 0.2f;

std::string liquidPicture(int index)
{
    return "content/category/drink/drink" + std::to_string(index) + ".png";
}

std::string sodaPicture(int index)
{
    return "content/category/drink/soda/soda" + std::to_string(index) + ".png";
}

Sprite* makeLiquid(const std::string& picture)
{
    Sprite* sprite = Sprite::create(picture);
    sprite->setAnchorPoint(Vec2(0.5f, 0.0f));
    sprite->setPosition(0.0f, -sprite->getContentSize().height / 2.0f);
    return sprite;
}

}  // namespace

DrinkUtil* DrinkUtil::create()
{
    return createAutoreleased<DrinkUtil>();
}

void DrinkUtil::initWithIndex(int cupIndex, int drinkIndex)
{
    this->cupIndex = cupIndex;
    this->drinkIndex = drinkIndex;

    backGlass = Sprite::create(kBackGlass);
    addChild(backGlass);
    frontGlass = Sprite::create(kFrontGlass);
    addChild(frontGlass, kFrontGlassZ);

    Sprite* mask = Sprite::create(kMask);
    liquidClip = ClippingNode::create(mask);
    liquidClip->setAlphaThreshold(kMaskAlphaThreshold);
    liquid = makeLiquid(liquidPicture(drinkIndex));
    liquidClip->addChild(liquid);
    addChild(liquidClip, 0);

    setContentSize(frontGlass->getContentSize());
    waterHeight = liquid->getContentSize().height;
    waterPercent = 100;

    listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(false);
    listener->onTouchBegan = [this](Touch* touch, Event* event) { return _onTouchBegan(touch, event); };
    listener->onTouchMoved = [this](Touch* touch, Event* event) { _onTouchMoved(touch, event); };
    listener->onTouchEnded = [this](Touch* touch, Event* event) { _onTouchEnded(touch, event); };
    listener->onTouchCancelled = [this](Touch* touch, Event* event) { _onTouchEnded(touch, event); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener.get(), this);
}

void DrinkUtil::addWater(float speed)
{
    waterSpeed = speed;
    resumeAddWater();
}

void DrinkUtil::resumeAddWater()
{
    AudioHelp::getInstance()->playDrinkEffect();
    drinking = true;
    scheduleUpdate();
}

void DrinkUtil::pauseAddWater()
{
    unscheduleUpdate();
    AudioHelp::getInstance()->stopDrinkEffect();
    drinking = false;
}

void DrinkUtil::onExit()
{
    if (drinking) pauseAddWater();
    Layer::onExit();
}

DrinkUtil* DrinkUtil::clone() const
{
    DrinkUtil* copy = DrinkUtil::create();
    copy->initWithIndex(cupIndex, drinkIndex);
    copy->setPosition(getPosition());
    return copy;
}

void DrinkUtil::update(float)
{
    if (!liquid) return;
    const float fullHeight = liquid->getContentSize().height;
    waterHeight = std::clamp(waterHeight + waterSpeed, 0.0f, fullHeight);
    waterPercent = fullHeight > 0.0f ? static_cast<int>(waterHeight * 100.0f / fullHeight) : 0;
    log("====percent===%d", waterPercent);
    liquid->setScaleY(std::max(static_cast<float>(waterPercent) / 100.0f, kLeastLiquidScale));
    _placeSoda();
    // The sound goes on until the finger is lifted; only the step ends here.
    if (waterHeight >= fullHeight || waterHeight <= 0.0f) unscheduleUpdate();
}

void DrinkUtil::_placeSoda()
{
    Node* soda = getChildByName("soda");
    if (!soda) return;
    const float full = liquid->getContentSize().height;
    const float level = waterHeight;
    float y = full / 2.0f;
    if (level < 80.0f) {
        y = 120.0f - full / 2.0f;
    } else if (level <= full - 20.0f) {
        y = level - full / 2.0f + 50.0f;
    }
    soda->setPosition(liquid->getPositionX(), y);
}

bool DrinkUtil::_containsTouch(const Touch* touch) const
{
    Rect area(-backGlass->getAnchorPointInPoints(), getContentSize());
    area = getNodeToParentAffineTransform().applyToRect(area);
    if (Node* parent = getParent()) area.origin = parent->convertToWorldSpace(area.origin);
    return area.containsPoint(touch->getLocation());
}

bool DrinkUtil::_onTouchBegan(Touch* touch, Event*)
{
    if (!drinkable) return false;
    if (!_containsTouch(touch)) {
        log("dont contain");
        return false;
    }
    addWater(kDrinkSpeed);
    return true;
}

void DrinkUtil::_onTouchMoved(Touch* touch, Event*)
{
    // Sliding back onto the glass does not resume: a new touch does.
    if (!_containsTouch(touch)) pauseAddWater();
}

void DrinkUtil::_onTouchEnded(Touch*, Event*)
{
    pauseAddWater();
}

void DrinkUtil::setWaterPercent(int percent)
{
    // Bubbles go with an emptied glass; the level itself stays within 0..100.
    if (percent < 0 && liquidClip) liquidClip->removeChildByName("bubble");
    waterPercent = std::clamp(percent, 0, 100);
    if (!liquid) return;
    liquid->setScaleY(static_cast<float>(waterPercent) / 100.0f + 0.1f);
    waterHeight = liquid->getContentSize().height * static_cast<float>(waterPercent) / 100.0f;
}

void DrinkUtil::showFinished(bool keepStraw)
{
    if (!cupSprite) {
        cupSprite = Sprite::create(kCup);
        cupSprite->setPosition(0.0f, 0.0f);
        addChild(cupSprite);
    }
    if (!strawSprite) {
        strawSprite = Sprite::create(kStraw);
        strawSprite->setAnchorPoint(Vec2(0.95f, 0.0f));
        strawSprite->setPosition(0.0f, 120.0f);
        addChild(strawSprite);
    }
    if (!keepStraw) strawSprite->setScaleX(-1.0f);
    cupSprite->setLocalZOrder(kCupZ);
    strawSprite->setLocalZOrder(kStrawZ);
    if (liquidClip && !liquidClip->getChildByName("bubble")) {
        ParticleSystem* bubbles = ParticleSystem::create(kBubbles);
        bubbles->setPosition(0.0f, -100.0f);
        liquidClip->addChild(bubbles, 0, "bubble");
    }
    setWaterPercent(100);
}

void DrinkUtil::updateWater(int index)
{
    if (index == drinkIndex || !liquidClip) return;
    const std::string picture = sodaPicture(index);
    if (!liquid) {
        liquid = makeLiquid(picture);
        liquidClip->addChild(liquid);
    } else {
        // The old liquid stays behind, half faded, under the new one.
        Sprite* old = Sprite::createWithTexture(liquid->getTexture());
        old->setAnchorPoint(liquid->getAnchorPoint());
        old->setPosition(liquid->getPosition());
        old->setScale(liquid->getScaleX(), liquid->getScaleY());
        liquidClip->addChild(old);
        old->runAction(FadeTo::create(2.0f, 50));
        liquid->setTexture(picture);
    }
    drinkIndex = index;
}

void DrinkUtil::saveWaterImage()
{
    if (!liquid || !liquidClip) return;
    const Size size = liquid->getContentSize();
    RenderTexture* texture = RenderTexture::create(static_cast<int>(size.width), static_cast<int>(size.height));
    if (!texture) return;
    Renderer* renderer = Director::getInstance()->getRenderer();
    texture->begin();
    const std::vector<Node*> children = liquidClip->getChildren();
    for (Node* child : children) {
        const Vec2 place = child->getPosition();
        child->setPosition(size.width / 2.0f, 0.0f);
        child->visit(renderer, Mat4::IDENTITY, true);
        child->setPosition(place);
    }
    PlateDrawing::finish(texture);
    if (!texture->saveToFile("water.png", true)) log("drink: could not save water.png");
}
