// DragNode: hit test against the sprite's box, moves within the limit rectangle, and the
// drag-or-click decision per touch.
#include "DragNode.h"

#include <cmath>

#include "engine/actions/ActionInstant.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/Touch.h"
#include "engine/render/Texture2D.h"

using namespace engine;

namespace {

// A move step longer than this along either axis makes the touch a drag.
constexpr float kDragStep = 5.0f;

}  // namespace

// Shared by the frame-name and texture variants so that both follow one ownership rule: a node
// that initialises is autoreleased, and one that fails is deleted at once and answered with null.
template <class Arg>
DragNode* DragNode::createWith(bool (DragNode::*initialise)(Arg), Arg arg)
{
    auto* node = new DragNode();
    if ((node->*initialise)(arg)) {
        node->autorelease();
        return node;
    }
    delete node;
    return nullptr;
}

DragNode* DragNode::create(const std::string& file)
{
    return createAutoreleased<DragNode>(file);
}

DragNode* DragNode::createWithSpriteFrameName(const std::string& name)
{
    // The argument type is written out because deduction from name would give std::string, which
    // conflicts with the const std::string& in the initialiser's signature.
    return createWith<const std::string&>(&DragNode::initWithSpriteFrameName, name);
}

DragNode* DragNode::create(Texture2D* texture)
{
    return createWith<Texture2D*>(&DragNode::initWithTexture, texture);
}

// The other initialisers call this first, so the sprite is added to a node that is already set up.
bool DragNode::init()
{
    movable = true;
    return Node::init();
}

bool DragNode::init(const std::string& file)
{
    return init() && adoptSprite(Sprite::create(file));
}

bool DragNode::initWithSpriteFrameName(const std::string& name)
{
    return init() && adoptSprite(Sprite::createWithSpriteFrameName(name));
}

bool DragNode::initWithTexture(Texture2D* texture)
{
    // The texture is tested before it reaches the sprite factory, so null simply fails the
    // initialisation.
    return init() && texture && adoptSprite(Sprite::createWithTexture(texture));
}

bool DragNode::adoptSprite(Sprite* sprite)
{
    if (!sprite) return false;
    dragSprite = sprite;
    addChild(sprite);
    // The action point starts at the sprite's anchor in the sprite's own points: (50, 30) for a
    // centred 100 × 60 sprite. The content size set next is what the hit test measures.
    actionPoint = sprite->getAnchorPointInPoints();
    setContentSize(sprite->getContentSize());
    return true;
}

void DragNode::setDragSprite(Sprite* sprite)
{
    // Passing the current sprite again must do nothing, as it is already a child.
    if (!sprite || sprite == dragSprite) return;
    if (dragSprite) dragSprite->removeFromParent();
    dragSprite = sprite;
    addChild(sprite);
    setContentSize(sprite->getContentSize());
}

Vec2 DragNode::getWorldSpaceActionPoint() const
{
    // The point is kept in the sprite's space, so it follows the sprite's own scale and rotation;
    // without a sprite it is read in the node's space.
    Vec2 point = dragSprite ? dragSprite->convertToWorldSpace(actionPoint) : convertToWorldSpace(actionPoint);
    log("====%f,%f===", point.x, point.y);
    return point;
}

void DragNode::back(int zOrder, std::function<void()> done)
{
    // The new z-order applies only after the 0.5 s move, so the node travels back at its present
    // depth, and done runs last. orgPosition is in the parent's space, like any MoveTo target.
    runAction(Sequence::create({MoveTo::create(0.5f, orgPosition), CallFunc::create([this, zOrder, done] {
                                    setLocalZOrder(zOrder);
                                    if (done) done();
                                })}));
}

void DragNode::onEnter()
{
    Node::onEnter();
    // Registered once: the listener follows the node's stage events from then on. Only a clean-up
    // (removal for good) drops it, and then a re-added node registers a fresh one.
    if (!touchListener) {
        touchListener = EventListenerTouchOneByOne::create();
        touchListener->setSwallowTouches(true);
        touchListener->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
        touchListener->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
        touchListener->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
        touchListener->onTouchCancelled = [this](Touch* t, Event* e) { onTouchCancelled(t, e); };
    }
    if (!touchListener->isRegistered())
        getEventDispatcher()->addEventListenerWithSceneGraphPriority(touchListener.get(), this);
}

void DragNode::onExit()
{
    Node::onExit();
}

void DragNode::report(const Callback& callback)
{
    // The point is worked out, and logged, only when somebody listens.
    if (callback) callback(this, getWorldSpaceActionPoint());
}

bool DragNode::onTouchBegan(Touch* touch, Event*)
{
    // Declining leaves the touch to the listeners below; a claimed one is swallowed.
    if (!touchEnabled) return false;
    dragged = false;
    Vec2 location = touch->getLocation();

    // The box is laid around the sprite's anchor, because the sprite sits with its anchor on the
    // node's origin. A centred 100 × 60 sprite spans -50 to 50 and -30 to 30; with an unscaled,
    // unrotated node whose origin is at (200, 100) in its parent, that becomes 150 to 250 and 70
    // to 130.
    const Size& size = getContentSize();
    Vec2 anchor = dragSprite ? dragSprite->getAnchorPoint() : Vec2::ANCHOR_MIDDLE;
    Rect box = getNodeToParentAffineTransform().applyToRect(
        Rect(-size.width * anchor.x, -size.height * anchor.y, size.width, size.height));
    if (Node* parent = getParent()) box.origin = parent->convertToWorldSpace(box.origin);

    if (!box.containsPoint(location)) {
        log("dont contain");
        return false;
    }
    log("contain");
    report(touchBeginCallback);
    return true;
}

void DragNode::onTouchMoved(Touch* touch, Event*)
{
    // A node that is not movable still claims its touches, but they are not marked as drags, so
    // the release reports a click however far the finger went.
    if (!touchEnabled || !movable) return;
    Vec2 delta = touch->getDelta();
    Vec2 candidate = getPosition() + delta;
    Vec2 candidateInWorld = getParent() ? getParent()->convertToWorldSpace(candidate) : candidate;
    // Compares the step of a single event, not the distance from the start: (6, 0) makes a drag,
    // (5, 5) does not. The mark lasts for the rest of the touch and is set even when the limit
    // below refuses the move.
    if (std::fabs(delta.x) > kDragStep || std::fabs(delta.y) > kDragStep) dragged = true;

    // A zero rectangle means no limit. Otherwise the node's position, in world space, must lie
    // inside. A step that leaves is refused whole, not clamped: with a right edge at 100, a node
    // at 98 moved by 5 stays at 98.
    if (limitRect.equals(Rect::ZERO) || limitRect.containsPoint(candidateInWorld)) {
        setPosition(candidate);
        report(touchMovedCallback);
    }
}

void DragNode::onTouchEnded(Touch*, Event*)
{
    // Exactly one of the two callbacks is considered per touch, so a drag does not also count as a
    // click.
    if (dragged) {
        log("=========dragNodeMoveEnd ===");
        report(touchEndedCallback);
    } else {
        log("=========dragNodeClicked ===");
        report(clickedCallback);
    }
}

void DragNode::onTouchCancelled(Touch* touch, Event* event)
{
    // A cancelled touch closes like a released one, so a caller that reacted to the beginning
    // still gets its drag end or click.
    onTouchEnded(touch, event);
}
