// DrinkUtil: the level moves by a fixed amount per frame (not per second) while the per-frame step
// is scheduled; the drinking sound is AudioHelp's kept drink effect, which never starts twice.
#include "DrinkUtil.h"

#include <string>

#include "AudioHelp.h"
#include "engine/base/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/input/Touch.h"
#include "engine/scene/Sprite.h"

using namespace engine;

namespace {

const char* const kBackGlass = "content/category/drink/glass0.png";
const char* const kFrontGlass = "content/category/drink/glass2.png";
const char* const kMask = "content/category/drink/mask.png";
const char* const kCup = "content/category/drink/cup2.png";
const char* const kStraw = "content/category/drink/straw.png";

std::string liquidPicture(int index)
{
    return "content/category/drink/drink" + std::to_string(index) + ".png";
}

std::string sodaPicture(int index)
{
    return "content/category/drink/soda/soda" + std::to_string(index) + ".png";
}

}  // namespace

DrinkUtil* DrinkUtil::create()
{
    return createAutoreleased<DrinkUtil>();
}

// Must run before the glass can be touched, since the hit test reads the back glass built here.
// Each call registers a further listener, so call it once per glass.
void DrinkUtil::initWithIndex(int cupIndex, int drinkIndex)
{
    this->cupIndex = cupIndex;
    this->drinkIndex = drinkIndex;

    _buildGlass(kBackGlass, kFrontGlass, kMask, liquidPicture(drinkIndex));

    listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(false);
    listener->onTouchBegan = [this](Touch* touch, Event* event) { return _onTouchBegan(touch, event); };
    listener->onTouchMoved = [this](Touch* touch, Event* event) { _onTouchMoved(touch, event); };
    listener->onTouchEnded = [this](Touch* touch, Event* event) { _onTouchEnded(touch, event); };
    // Shares the end handler, so a cancelled touch also stops the sinking and the sound.
    listener->onTouchCancelled = [this](Touch* touch, Event* event) { _onTouchEnded(touch, event); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener.get(), this);
}

// The speed is stored first because resumeAddWater takes none and carries on with the last one
// set. At kDrinkSpeed, 30 frames move the level by 60 points.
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

// One touch can get here several times, for every movement outside the glass and again when the
// finger lifts, so each step has to be harmless when drinking has already stopped.
void DrinkUtil::pauseAddWater()
{
    unscheduleUpdate();
    AudioHelp::getInstance()->stopDrinkEffect();
    drinking = false;
}

void DrinkUtil::onExit()
{
    // The check keeps a glass that is not drinking from stopping the drink sound another glass may
    // have started.
    if (drinking) pauseAddWater();
    LiquidGlass::onExit();
}

// Only the two indices and the position carry over, not the level, scale or rotation. The copy is
// autoreleased, so the caller must add it to a parent or retain it.
DrinkUtil* DrinkUtil::clone() const
{
    DrinkUtil* copy = DrinkUtil::create();
    copy->initWithIndex(cupIndex, drinkIndex);
    copy->setPosition(getPosition());
    return copy;
}

void DrinkUtil::update(float)
{
    // No liquid means no level to move, as on a glass whose pictures were never built.
    if (!liquid) return;
    // The sound goes on until the finger is lifted; only the step ends here.
    if (_stepLevel()) unscheduleUpdate();
}

bool DrinkUtil::_containsTouch(const Touch* touch) const
{
    // The anchor offset puts the rectangle's corner where the back glass begins: a middle anchor
    // on a 100 by 200 glass gives (-50, -100). It then goes through the glass's own transform, and
    // its origin through the parent's, to compare with the touch.
    Rect area(-backGlass->getAnchorPointInPoints(), getContentSize());
    area = getNodeToParentAffineTransform().applyToRect(area);
    if (Node* parent = getParent()) area.origin = parent->convertToWorldSpace(area.origin);
    return area.containsPoint(touch->getLocation());
}

bool DrinkUtil::_onTouchBegan(Touch* touch, Event*)
{
    // Tested before the position, so a glass that is not drinkable never claims a touch and gets
    // no later events from it.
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

void DrinkUtil::showFinished(bool keepStraw)
{
    _showFinished(kCup, kStraw, keepStraw);
}

void DrinkUtil::updateWater(int index)
{
    // Asking for the current index changes nothing, and neither does a glass without its clipped
    // liquid. The index is recorded only after the new picture is poured, so repeating a call is a
    // no-op.
    if (index == drinkIndex || !liquidClip) return;
    _pourOver(sodaPicture(index));
    drinkIndex = index;
}
