// SodaMachine: the pictures are placed around (106, 100) of the machine's layer; the disc's clip
// sits between the back (z 1) and the front (z 10) so the disc shows only through the window, and
// the flavour button and the name picture are drawn over the front.
#include "SodaMachine.h"

#include "engine/actions/Repeat.h"
#include "engine/actions/RotateTo.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/input/Touch.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"

using namespace engine;

namespace {

// Assembles a machine whose flavour disc turns while its button is held, and which can itself be
// tapped. init places the body and the touch listener, initWithFlavor adds the disc, its bubbles
// and the button, and initWithName adds the picture whose size becomes the tap area. Until
// initWithName has had a non-empty path, the listener accepts no touch. Holding the button and
// tapping the machine report through separate callbacks.
const char* const kBack = "content/make/soda/machine0.png";
const char* const kFront = "content/make/soda/machine1.png";
const char* const kMask = "content/make/soda/machine_mask.png";
const char* const kBubbles = "particle/soda.plist";

const Vec2 kMachineAt(106.0f, 100.0f);
const Vec2 kButtonAt(106.0f, 245.0f);
const Vec2 kValve(110.0f, 25.0f);  // in the front picture
constexpr int kBackZ = 1;
constexpr int kClipZ = 5;
constexpr int kFrontZ = 10;
constexpr int kButtonZ = 11;
constexpr int kNameZ = 12;
// The clip tests the mask's alpha against this, so the window takes the shape drawn in the mask
// and not its whole rectangle.
constexpr float kMaskAlphaThreshold = 0.5f;
constexpr float kTurnSeconds = 5.0f;

std::string flavourPicture(const char* stem, int flavour, const char* suffix)
{
    return std::string("content/make/soda/") + stem + std::to_string(flavour) + suffix;
}

}  // namespace

SodaMachine* SodaMachine::create()
{
    return createAutoreleased<SodaMachine>();
}

bool SodaMachine::init()
{
    if (!Layer::init()) return false;
    machineBack = Sprite::create(kBack);
    machineBack->setPosition(kMachineAt);
    addChild(machineBack, kBackZ);
    machineFront = Sprite::create(kFront);
    machineFront->setPosition(kMachineAt);
    addChild(machineFront, kFrontZ);

    listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(false);
    listener->onTouchBegan = [this](Touch* touch, Event* event) { return _onTouchBegan(touch, event); };
    listener->onTouchEnded = [this](Touch* touch, Event* event) { _onTouchEnded(touch, event); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener.get(), this);
    return true;
}

void SodaMachine::initWithFlavor(int flavour)
{
    flavorClip = ClippingNode::create(Sprite::create(kMask));
    flavorClip->setAlphaThreshold(kMaskAlphaThreshold);
    flavorClip->setPosition(kMachineAt);
    // The disc stays on the clip's origin, which puts its centre at (106, 100) with the body; the
    // bubbles start 100 below that.
    flavorDisc = Sprite::create(flavourPicture("flavor", flavour, ".png"));
    flavorClip->addChild(flavorDisc);
    ParticleSystem* bubbles = ParticleSystem::create(kBubbles);
    bubbles->setPosition(0.0f, -100.0f);
    flavorClip->addChild(bubbles);
    addChild(flavorClip, kClipZ);

    const std::string normal = flavourPicture("flavor_button", flavour, "_0.png");
    // The normal picture also serves as the third, so disabling the button does not change its
    // look.
    flavorButton = ui::Button::create(normal, flavourPicture("flavor_button", flavour, "_1.png"), normal);
    flavorButton->setPosition(kButtonAt);
    flavorButton->setEnabled(true);
    flavorButton->addTouchEventListener([this](Ref*, ui::Widget::TouchEventType type) {
        switch (type) {
            case ui::Widget::TouchEventType::BEGAN:
                // The disc is already turning when the owner hears of the press, and has stopped
                // when it hears of the release.
                rotateFlaver();
                if (flavorPressedCallback) flavorPressedCallback(this);
                break;
            case ui::Widget::TouchEventType::ENDED:
            // A cancelled press counts as a release; otherwise a finger that slid off the button
            // would leave the disc turning and the owner without a release call.
            case ui::Widget::TouchEventType::CANCELED:
                stopRotateFlavor();
                if (flavorReleasedCallback) flavorReleasedCallback(this);
                break;
            case ui::Widget::TouchEventType::MOVED:
                break;
        }
    });
    addChild(flavorButton, kButtonZ);
}

void SodaMachine::initWithName(const std::string& picture)
{
    // An empty path leaves nameSprite null, so the machine cannot be tapped, though its flavour
    // button still works.
    if (picture.empty()) return;
    nameSprite = Sprite::create(picture);
    addChild(nameSprite, kNameZ);
    setContentSize(nameSprite->getContentSize());
}

Vec2 SodaMachine::getMaterialValveWorldPoint() const
{
    // kValve is measured within the front picture, so the conversion keeps the point on the valve
    // wherever the machine is moved.
    return machineFront->convertToWorldSpace(kValve);
}

void SodaMachine::rotateFlaver()
{
    // There is no disc before initWithFlavor.
    if (!flavorDisc) return;
    // Two turns at once would spin the disc twice as fast.
    flavorDisc->stopAllActions();
    // One turn of 360 degrees in 5 seconds is 72 degrees a second. The turn is relative, so the
    // disc goes on from the angle where it last stopped.
    flavorDisc->runAction(RepeatForever::create(RotateBy::create(kTurnSeconds, 360.0f)));
}

void SodaMachine::stopRotateFlavor()
{
    if (flavorDisc) flavorDisc->stopAllActions();
}

bool SodaMachine::_containsTouch(const Touch* touch) const
{
    // nameSprite must exist here, which both callers test first.
    const Vec2& anchor = nameSprite->getAnchorPoint();
    const Size& size = getContentSize();
    // The name picture keeps its anchor on the layer's origin. At 200 x 100 with a centred anchor
    // the area starts at (-100, -50).
    Rect area(Vec2(-size.width * anchor.x, -size.height * anchor.y), size);
    area = getNodeToParentAffineTransform().applyToRect(area);
    // The area is in the parent's coordinates by now. Only its origin goes on to world space, so
    // the size holds as long as the ancestors are not scaled.
    if (Node* parent = getParent()) area.origin = parent->convertToWorldSpace(area.origin);
    return area.containsPoint(touch->getLocation());
}

bool SodaMachine::_onTouchBegan(Touch* touch, Event*)
{
    return nameSprite && _containsTouch(touch);
}

void SodaMachine::_onTouchEnded(Touch* touch, Event*)
{
    // The place is tested again at the end, so sliding off the name picture before lifting the
    // finger drops the tap.
    if (nameSprite && _containsTouch(touch) && machineTappedCallback) machineTappedCallback(this);
}
