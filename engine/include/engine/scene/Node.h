// The scene-graph node: a transform, children in draw order, stage events, opacity and colour,
// and the node's entry points into the action manager, the scheduler and the event dispatcher.
//
// Lifetime: a parent retains its children; `getParent()` borrows. `removeFromParent()` cleans up
// (stops the node's actions, schedules and listeners, recursively; their pending callbacks never
// fire); `removeFromParentAndCleanup(false)` keeps them, so a node can be re-parented (retain it
// across the detach if nothing else holds it). The managers keep a node alive while one of its
// callbacks runs, so a callback may remove its own node or replace the scene.
//
// Transform: position, then rotation (z is the 2D rotation, positive = clockwise; x and y turn the
// node in 3D and are drawn orthographically, z dropped), then scale, about the anchor point. With
// `setIgnoreAnchorPointForPosition(true)` (scenes and layers) the position places the node's
// bottom-left corner while rotation and scale still pivot about the anchor.
//
// Draw order: children with z < 0, then the node's own `draw`, then children with z >= 0; equal z
// keeps the order of arrival (adding, or `reorderChild`, gives a child a new arrival).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/director/Scheduler.h"
#include "engine/math/AffineTransform.h"
#include "engine/math/Color.h"
#include "engine/math/Mat4.h"
#include "engine/math/Rect.h"
#include "engine/math/Size.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"

namespace engine {

class Action;
class ActionManager;
class EventDispatcher;
class Renderer;  // declared by the render module; a null renderer visits without drawing
class Scene;
class Scheduler;
class Touch;

class Node : public Ref {
public:
    static constexpr int INVALID_TAG = -1;

    static Node* create();
    virtual bool init();

    // Children. Adding a child that already has a parent logs and does nothing. Adding to a
    // running parent enters the child at once (`onEnter`, and `onEnterTransitionDidFinish` when
    // the parent's transition has finished).
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int localZOrder);
    virtual void addChild(Node* child, int localZOrder, int tag);
    virtual void addChild(Node* child, int localZOrder, const std::string& name);
    // The first child in draw order with that tag or name, or null.
    Node* getChildByTag(int tag) const;
    Node* getChildByName(std::string_view name) const;
    template <class T>
    T* getChildByTag(int tag) const
    {
        return dynamic_cast<T*>(getChildByTag(tag));
    }
    template <class T>
    T* getChildByName(std::string_view name) const
    {
        return dynamic_cast<T*>(getChildByName(name));
    }
    // In draw order. The reference is invalidated by adding, removing or re-ordering children:
    // copy it before a loop that does so.
    const std::vector<Node*>& getChildren() const;
    std::size_t getChildrenCount() const { return children_.size(); }
    Node* getParent() const { return parent_; }

    void removeFromParent() { removeFromParentAndCleanup(true); }
    virtual void removeFromParentAndCleanup(bool cleanup);
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeChildByName(std::string_view name, bool cleanup = true);
    void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    // Exits and cleans up the children in draw order, then detaches them together (an exit
    // handler still finds the siblings exited before it among the children).
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    // Sets the child's z and gives it a new arrival (it draws last among equal z).
    virtual void reorderChild(Node* child, int localZOrder);

    // Z among siblings. Setting a different value re-orders the node in its parent.
    void setLocalZOrder(int localZOrder);
    int getLocalZOrder() const { return localZOrder_; }

    // Identity.
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    void setName(const std::string& name) { name_ = name; }
    const std::string& getName() const { return name_; }
    // A borrowed pointer the node never touches.
    void setUserData(void* data) { userData_ = data; }
    void* getUserData() const { return userData_; }
    // A retained object, released with the node.
    void setUserObject(Ref* object) { userObject_ = object; }
    Ref* getUserObject() const { return userObject_.get(); }

    // Geometry (points, parent space).
    // Not virtual, and inline: every move of every frame pays for it.
    void setPosition(const Vec2& position)
    {
        if (position == position_) return;
        position_ = position;
        markTransformDirty();
    }
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return position_; }
    void getPosition(float* x, float* y) const;
    void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
    void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }

    // Normalised anchor: (0, 0) bottom-left, (1, 1) top-right.
    virtual void setAnchorPoint(const Vec2& anchor);
    const Vec2& getAnchorPoint() const { return anchorPoint_; }
    const Vec2& getAnchorPointInPoints() const { return anchorPointInPoints_; }
    void setIgnoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchorPointForPosition_; }

    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return contentSize_; }

    void setScale(float scale) { setScale(scale, scale); }
    void setScale(float scaleX, float scaleY);
    void setScaleX(float scaleX) { setScale(scaleX, scaleY_); }
    void setScaleY(float scaleY) { setScale(scaleX_, scaleY); }
    // The x scale (both are equal unless set apart).
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }

    // Degrees, positive = clockwise; the same as the z of the 3D rotation.
    void setRotation(float degrees);
    float getRotation() const { return rotation_.z; }
    // Degrees about x, y and z (applied in that order).
    void setRotation3D(const Vec3& degrees);
    const Vec3& getRotation3D() const { return rotation_; }

    virtual void setVisible(bool visible) { visible_ = visible; }
    bool isVisible() const { return visible_; }

    // Opacity and colour. A node's displayed value is its own times its parent's displayed value
    // when the parent cascades, else its own. Drawing nodes read the displayed values.
    virtual void setOpacity(std::uint8_t opacity);
    std::uint8_t getOpacity() const { return realOpacity_; }
    std::uint8_t getDisplayedOpacity() const { return displayedOpacity_; }
    virtual void setColor(const Color3B& color);
    const Color3B& getColor() const { return realColor_; }
    const Color3B& getDisplayedColor() const { return displayedColor_; }
    void setCascadeOpacityEnabled(bool enabled);
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
    void setCascadeColorEnabled(bool enabled);
    bool isCascadeColorEnabled() const { return cascadeColor_; }
    // Recomputes the displayed value from the parent's and passes it on when cascading.
    virtual void updateDisplayedOpacity(std::uint8_t parentOpacity);
    virtual void updateDisplayedColor(const Color3B& parentColor);

    // Transforms (3D rotations included); conversions go through the drawn (xy) projection.
    const Mat4& getNodeToParentTransform() const;
    AffineTransform getNodeToParentAffineTransform() const;
    Mat4 getNodeToWorldTransform() const;
    AffineTransform getNodeToWorldAffineTransform() const;
    AffineTransform getWorldToNodeAffineTransform() const;
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    // The same, measured from the anchor point instead of the bottom-left corner.
    Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;
    Vec2 convertTouchToNodeSpace(const Touch* touch) const;
    Vec2 convertTouchToNodeSpaceAR(const Touch* touch) const;
    // The axis-aligned box of the transformed content rectangle, in the parent's space.
    Rect getBoundingBox() const;

    // Stage events. Overrides call the base. `onEnter` enters the children first and then lets
    // the node's actions, schedules and listeners run; `onExit` exits the children and holds them.
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    // Stops actions, schedules and listeners of this node and its descendants.
    virtual void cleanup();
    bool isRunning() const { return running_; }
    // The scene at the root of this node's tree, or null.
    Scene* getScene() const;

    // Drawing: `visit` walks the tree in draw order, skipping invisible nodes, and calls `draw`
    // with the node-to-world transform (recomputed on every visit). `parentTransformChanged` is a
    // hint passed down: false only when neither the caller's transform nor any transform on the
    // way down changed since the previous visit (the director always passes true). Both accept a
    // null renderer.
    virtual void visit(Renderer* renderer, const Mat4& parentTransform, bool parentTransformChanged);
    virtual void draw(Renderer* renderer, const Mat4& transform);
    // The node-to-world transform computed by the last visit.
    const Mat4& getVisitTransform() const { return visitTransform_; }

    // Actions (run by the director's action manager once the node is on stage).
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    void stopAllActionsByTag(int tag);
    Action* getActionByTag(int tag) const;
    std::size_t getNumberOfRunningActions() const;

    // Schedules (run by the director's scheduler once the node is on stage and not paused).
    // Callbacks get the time since their previous call. `repeat` counts the calls after the
    // first (REPEAT_FOREVER for no end); scheduling a key again replaces it and restarts its delay.
    void scheduleUpdate() { scheduleUpdateWithPriority(0); }
    void scheduleUpdateWithPriority(int priority);
    void unscheduleUpdate();
    virtual void update(float deltaSeconds);
    void schedule(const std::function<void(float)>& callback, const std::string& key);
    void schedule(const std::function<void(float)>& callback, float intervalSeconds, const std::string& key);
    void schedule(const std::function<void(float)>& callback, float intervalSeconds, unsigned repeat,
                  float delaySeconds, const std::string& key);
    void scheduleOnce(const std::function<void(float)>& callback, float delaySeconds, const std::string& key);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    void unscheduleAllCallbacks();

    // Suspends the actions and schedules present now; schedules added while paused wait for
    // `resume`, actions run at once (so a paused node can still be animated away). Listeners of a
    // paused node keep working.
    virtual void pause();
    virtual void resume();
    bool isPaused() const { return paused_; }

    ActionManager* getActionManager() const;
    Scheduler* getScheduler() const;
    EventDispatcher* getEventDispatcher() const;

protected:
    Node();
    ~Node() override;

    // Drawing subclasses may mark the transform stale when they change what it depends on.
    // Inline: every move of every frame pays for it.
    void markTransformDirty()
    {
        transformDirty_ = true;
        transformChangedSinceVisit_ = true;
    }

private:
    void insertChild(Node* child, int localZOrder);
    void detachChild(Node* child, bool cleanup);
    void sortChildrenIfNeeded() const
    {
        if (childrenOrderDirty_) sortChildren();
    }
    void sortChildren() const;
    // The visit after the visibility check. `parentPlanar` true says the parent matrix is known to
    // be planar (false: not known, so it is checked).
    void visitTree(Renderer* renderer, const Mat4& parentTransform, bool parentPlanar, bool parentTransformChanged);
    // `identity`: this node's world matrix is the identity (as under an unmoved scene or layer).
    void visitChild(std::size_t childIndex, Renderer* renderer, bool changed, bool identity);
    void computeNodeToParentTransform() const;
    // The 3D case, out of line: it keeps the visit's frame small.
    [[gnu::noinline]] void computeTurnedNodeToParentTransform(const Vec2& origin) const;
    void computeVisitTransform(const Mat4& parentTransform, bool parentPlanar, bool parentIdentity = false);
    bool visitTransformIsIdentity() const;

    // What every frame reads (moving, visiting, drawing) comes first, so a visit touches few
    // cache lines per node; the rest follows.
    Vec2 position_;
    float scaleX_ = 1.0f;
    float scaleY_ = 1.0f;
    Vec3 rotation_;
    Vec2 anchorPointInPoints_;
    bool visible_ = true;
    mutable bool transformDirty_ = true;
    bool transformChangedSinceVisit_ = true;
    bool ignoreAnchorPointForPosition_ = false;
    mutable bool childrenOrderDirty_ = false;
    bool running_ = false;
    // The matrices' entries outside the xy part hold the identity's values (both start as the
    // identity), so a 2D rebuild writes only the six entries that change.
    mutable bool nodeToParentPlanar_ = true;
    bool turned3D_ = false;  // turned about x or y
    bool visitTransformPlanar_ = true;
    // Of exactly this class (not a subclass): its visit and draw are known, so the walk takes
    // them without virtual calls.
    bool plainNode_ = false;
    std::uint8_t displayedOpacity_ = 255;
    Color3B displayedColor_ = Color3B::WHITE;
    int localZOrder_ = 0;
    mutable std::vector<Node*> children_;  // retained
    Node* parent_ = nullptr;

    mutable Mat4 nodeToParent_;
    Mat4 visitTransform_;

    Vec2 anchorPoint_;
    Size contentSize_;
    std::uint64_t orderOfArrival_ = 0;
    int tag_ = INVALID_TAG;
    std::string name_;
    void* userData_ = nullptr;
    RefPtr<Ref> userObject_;

    std::uint8_t realOpacity_ = 255;
    Color3B realColor_ = Color3B::WHITE;
    bool cascadeOpacity_ = false;
    bool cascadeColor_ = false;
    bool transitionFinished_ = false;
    bool paused_ = false;
    bool leavingParent_ = false;  // inside the parent's removeAllChildren

    template <class T, class... Args>
    friend T* createAutoreleased(Args&&... args);
};

}  // namespace engine
