// A node holding one sprite that the player picks up and drags with one finger, inside a limit
// rectangle, and that can glide back to a start position. It reports four things to its owner:
// the finger came down on it, it moved, it was let go after a drag, or it was tapped.
//
// A release counts as a drag when one move step of the touch went more than 5 points along x or
// y; otherwise it is a click (also when slow small steps carried the node far, and for a cancelled
// touch). Every callback receives the node and its action point in world space; an unset one is
// skipped. The touch listener is registered once, on the first entry to the stage, so a node that
// leaves and re-enters reports each touch once.
#pragma once

#include <functional>
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/math/Rect.h"
#include "engine/math/Vec2.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

namespace engine {
class Texture2D;
class Touch;
class Event;
}  // namespace engine

class DragNode : public engine::Node {
public:
    using Callback = std::function<void(DragNode*, engine::Vec2)>;

    // Null when the sprite cannot be made (a null texture). A missing picture file still gives a
    // node, showing the engine's placeholder.
    static DragNode* create(const std::string& file);
    static DragNode* createWithSpriteFrameName(const std::string& name);
    static DragNode* create(engine::Texture2D* texture);

    bool init() override;
    virtual bool init(const std::string& file);
    virtual bool initWithSpriteFrameName(const std::string& name);
    virtual bool initWithTexture(engine::Texture2D* texture);

    Callback touchBeginCallback;
    Callback touchMovedCallback;
    Callback touchEndedCallback;
    Callback clickedCallback;

    virtual bool getTouchEnabled() const { return touchEnabled; }
    virtual void setTouchEnabled(bool enabled) { touchEnabled = enabled; }
    virtual bool getMovable() const { return movable; }
    virtual void setMovable(bool value) { movable = value; }
    // Kept for callers; it plays no part in the order of touch delivery.
    virtual int getTouchPriority() const { return touchPriority; }
    virtual void setTouchPriority(int priority) { touchPriority = priority; }
    // In the sprite's own space; the anchor point (in points) after creation.
    virtual engine::Vec2 getActionPoint() const { return actionPoint; }
    virtual void setActionPoint(const engine::Vec2& point) { actionPoint = point; }
    // In world space; the zero rectangle means no limit.
    virtual engine::Rect getLimitRect() const { return limitRect; }
    virtual void setLimitRect(const engine::Rect& rect) { limitRect = rect; }
    virtual engine::Vec2 getOrgPosition() const { return orgPosition; }
    virtual void setOrgPosition(const engine::Vec2& position) { orgPosition = position; }
    void setOrgPositionDefault() { orgPosition = getPosition(); }
    virtual engine::Sprite* getDragSprite() const { return dragSprite; }
    // Replaces the sprite and takes its size; the action point stays. A null sprite is ignored.
    virtual void setDragSprite(engine::Sprite* sprite);

    engine::Vec2 getWorldSpaceActionPoint() const;
    // Glides to the start position in 0.5 s, then takes `zOrder` and calls `done` (if set).
    void back(int zOrder, std::function<void()> done);

    void onEnter() override;
    void onExit() override;

    virtual bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    virtual void onTouchMoved(engine::Touch* touch, engine::Event* event);
    virtual void onTouchEnded(engine::Touch* touch, engine::Event* event);
    virtual void onTouchCancelled(engine::Touch* touch, engine::Event* event);

protected:
    DragNode() = default;

private:
    // create() for the initialisers that are not named init.
    template <class Arg>
    static DragNode* createWith(bool (DragNode::*initialise)(Arg), Arg arg);
    // Adds the sprite as the one child and takes its anchor and size.
    bool adoptSprite(engine::Sprite* sprite);
    void report(const Callback& callback);

    bool touchEnabled = true;
    bool movable = true;
    int touchPriority = 0;
    engine::Vec2 actionPoint;
    engine::Rect limitRect;
    engine::Vec2 orgPosition;
    engine::Sprite* dragSprite = nullptr;  // a child
    bool dragged = false;
    engine::RefPtr<engine::EventListenerTouchOneByOne> touchListener;

    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&... args);
};
