// Node: the tree (children in draw order), stage events, visiting, opacity and colour. The
// transform lives in NodeTransform.cpp, the ties to the director's managers in NodeRuntime.cpp.
#include "engine/scene/Node.h"

#include <algorithm>
#include <typeinfo>

#include "engine/actions/ActionManager.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/director/Scheduler.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {

// Arrival order across the whole process: a child added or re-ordered later draws later.
std::uint64_t nextArrival()
{
    static std::uint64_t counter = 0;
    return ++counter;
}

}  // namespace

Node* Node::create()
{
    return createAutoreleased<Node>();
}

Node::Node() = default;

Node::~Node()
{
    // Children can outlive this node when someone else holds a reference, so their parent pointer
    // is cleared before the release.
    for (Node* child : children_) {
        child->parent_ = nullptr;
        child->release();
    }
    children_.clear();
    // Whatever still refers to this node in the managers must not outlive it.
    Director* director = Director::getInstance();
    // Needed even though cleanup does the same kind of work: a node may be detached with cleanup
    // false and then destroyed.
    director->getActionManager()->removeAllActionsFromTarget(this);
    director->getScheduler()->unscheduleAllForTarget(this);
    director->getEventDispatcher()->removeEventListenersForTarget(this, false);
}

bool Node::init()
{
    return true;
}

void Node::addChild(Node* child)
{
    // The child keeps the z order it already has; a null child passes 0 and is reported by the
    // overload below.
    addChild(child, child ? child->localZOrder_ : 0);
}

void Node::addChild(Node* child, int localZOrder, int tag)
{
    addChild(child, localZOrder);
    // The tag is written after the child has been inserted and, under a running parent, entered,
    // so its onEnter still sees the old tag. A child refused because it belongs to another parent
    // keeps its own.
    if (child && child->parent_ == this) child->tag_ = tag;
}

void Node::addChild(Node* child, int localZOrder, const std::string& name)
{
    addChild(child, localZOrder);
    if (child && child->parent_ == this) child->name_ = name;
}

void Node::addChild(Node* child, int localZOrder)
{
    if (!child) {
        log("node: addChild with a null child");
        return;
    }
    // A child is not moved between parents implicitly; it has to be removed from the old one
    // first.
    if (child->parent_) {
        log("node: addChild of a node that already has a parent (tag %d)", child->tag_);
        return;
    }
    if (child == this) {
        log("node: addChild of a node to itself");
        return;
    }
    insertChild(child, localZOrder);
    // The child takes on the inherited opacity and colour before it enters, so its onEnter sees
    // the displayed values.
    if (cascadeOpacity_) child->updateDisplayedOpacity(displayedOpacity_);
    if (cascadeColor_) child->updateDisplayedColor(displayedColor_);
    // A child added to a running parent has missed the parent's events and gets them here. The
    // second one waits if the transition is still going on; onEnterTransitionDidFinish then
    // delivers it.
    if (running_) {
        child->onEnter();
        if (transitionFinished_) child->onEnterTransitionDidFinish();
    }
}

void Node::insertChild(Node* child, int localZOrder)
{
    // This reference is the parent's own. It is given back in detachChild,
    // removeAllChildrenWithCleanup or the destructor.
    child->retain();
    child->parent_ = this;
    child->leavingParent_ = false;
    child->localZOrder_ = localZOrder;
    child->orderOfArrival_ = nextArrival();
    child->transformChangedSinceVisit_ = true;
    // Its class is known for good once it is built; looked up once here, not on every visit.
    child->plainNode_ = typeid(*child) == typeid(Node);
    children_.push_back(child);
    // Sorting waits until the order is needed, so adding a hundred children in a row costs one
    // sort.
    childrenOrderDirty_ = true;
}

void Node::sortChildren() const
{
    // std::sort is not stable, but arrival numbers are unique, so siblings with equal z keep a
    // fixed order. Arrivals 3 and 7 at z 0 and arrival 9 at z -1 sort as 9, 3, 7.
    std::sort(children_.begin(), children_.end(), [](const Node* a, const Node* b) {
        if (a->localZOrder_ != b->localZOrder_) return a->localZOrder_ < b->localZOrder_;
        return a->orderOfArrival_ < b->orderOfArrival_;
    });
    childrenOrderDirty_ = false;
}

// The reference is to the live list, so adding or removing children while iterating over it
// invalidates the iterators.
const std::vector<Node*>& Node::getChildren() const
{
    sortChildrenIfNeeded();
    return children_;
}

Node* Node::getChildByTag(int tag) const
{
    // Looks at direct children only; with duplicate tags the first in draw order wins.
    for (Node* child : getChildren()) {
        if (child->tag_ == tag) return child;
    }
    return nullptr;
}

Node* Node::getChildByName(std::string_view name) const
{
    for (Node* child : getChildren()) {
        if (child->name_ == name) return child;
    }
    return nullptr;
}

void Node::removeFromParentAndCleanup(bool cleanup)
{
    if (parent_) parent_->removeChild(this, cleanup);
}

void Node::removeChild(Node* child, bool cleanup)
{
    if (!child || child->parent_ != this) return;
    detachChild(child, cleanup);
}

void Node::detachChild(Node* child, bool cleanup)
{
    // The child may be freed by the final release below; hold it through its exit events.
    RefPtr<Node> hold(child);
    // The exit events run while the child is still in the list and parent_ is set, so its handlers
    // can reach the parent.
    if (child->running_) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    // Without cleanup the child's callbacks and listeners stay registered but paused by onExit, so
    // a later addChild to a running parent can resume them.
    if (cleanup) child->cleanup();
    // An exit handler may already have detached it.
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) return;
    children_.erase(it);
    child->parent_ = nullptr;
    child->release();
}

void Node::removeChildByTag(int tag, bool cleanup)
{
    if (Node* child = getChildByTag(tag)) {
        removeChild(child, cleanup);
    } else {
        log("node: removeChildByTag found no child with tag %d", tag);
    }
}

void Node::removeChildByName(std::string_view name, bool cleanup)
{
    if (Node* child = getChildByName(name)) removeChild(child, cleanup);
}

void Node::removeAllChildrenWithCleanup(bool cleanup)
{
    // Exit events and clean-up child by child in draw order, then one pass takes them all out:
    // erasing them one at a time would shift the rest for each (quadratic in a large layer).
    // The snapshot holds every child until the pass is done.
    std::vector<RefPtr<Node>> children(children_.begin(), children_.end());
    for (const RefPtr<Node>& child : children) {
        // An exit handler may have detached it, or added children that stay.
        if (child->parent_ != this) continue;
        // The mark separates the children being removed from those a handler adds meanwhile.
        // insertChild clears it, so a child that a handler takes out and adds back stays.
        child->leavingParent_ = true;
        if (child->running_) {
            child->onExitTransitionDidStart();
            child->onExit();
        }
        if (cleanup) child->cleanup();
    }
    // Dropping the parent's reference inside the predicate is possible because the snapshot still
    // holds each child: no child destructor runs while the list is being compacted.
    std::erase_if(children_, [this](Node* child) {
        if (!child->leavingParent_ || child->parent_ != this) return false;
        child->leavingParent_ = false;
        child->parent_ = nullptr;
        child->release();
        return true;
    });
    // A marked child that a handler detached is not seen by the pass above, so its mark is cleared
    // here.
    for (const RefPtr<Node>& child : children) child->leavingParent_ = false;
}

void Node::reorderChild(Node* child, int localZOrder)
{
    if (!child || child->parent_ != this) return;
    child->localZOrder_ = localZOrder;
    // The new arrival number puts the child in front of siblings with the same z, even if its z
    // did not change. setLocalZOrder, by contrast, returns early for an equal value.
    child->orderOfArrival_ = nextArrival();
    childrenOrderDirty_ = true;
}

void Node::setLocalZOrder(int localZOrder)
{
    if (localZOrder == localZOrder_) return;
    if (parent_) {
        parent_->reorderChild(this, localZOrder);
    } else {
        localZOrder_ = localZOrder;
    }
}

Scene* Node::getScene() const
{
    const Node* node = this;
    while (node->parent_) node = node->parent_;
    // The topmost ancestor need not be a Scene; for a detached tree the cast gives null.
    return dynamic_cast<Scene*>(const_cast<Node*>(node));
}

void Node::onEnter()
{
    // Running first: a child added by a sibling's onEnter is entered by addChild, not twice.
    running_ = true;
    transitionFinished_ = false;
    // Handlers may add or remove children, so the loop walks a copy that also keeps them alive,
    // and checks the parent again for each. The other stage events do the same.
    std::vector<RefPtr<Node>> children(children_.begin(), children_.end());
    for (const RefPtr<Node>& child : children) {
        if (child->parent_ == this && !child->running_) child->onEnter();
    }
    Director* director = Director::getInstance();
    // A node paused explicitly stays paused in the scheduler when it enters; its event listeners
    // are resumed regardless.
    if (!paused_) director->getScheduler()->resumeTarget(this);
    director->getEventDispatcher()->resumeEventListenersForTarget(this);
}

void Node::onEnterTransitionDidFinish()
{
    transitionFinished_ = true;
    std::vector<RefPtr<Node>> children(children_.begin(), children_.end());
    for (const RefPtr<Node>& child : children) {
        if (child->parent_ == this) child->onEnterTransitionDidFinish();
    }
}

void Node::onExitTransitionDidStart()
{
    std::vector<RefPtr<Node>> children(children_.begin(), children_.end());
    for (const RefPtr<Node>& child : children) {
        if (child->parent_ == this) child->onExitTransitionDidStart();
    }
}

void Node::onExit()
{
    // This node stops and is paused before its children exit, the reverse of onEnter, where the
    // children come first.
    running_ = false;
    transitionFinished_ = false;
    Director* director = Director::getInstance();
    director->getScheduler()->pauseTarget(this);
    director->getEventDispatcher()->pauseEventListenersForTarget(this);
    std::vector<RefPtr<Node>> children(children_.begin(), children_.end());
    for (const RefPtr<Node>& child : children) {
        if (child->parent_ == this && child->running_) child->onExit();
    }
}

void Node::cleanup()
{
    stopAllActions();
    unscheduleAllCallbacks();
    getEventDispatcher()->removeEventListenersForTarget(this, false);
    std::vector<RefPtr<Node>> children(children_.begin(), children_.end());
    // The whole subtree is cleaned, running or not.
    for (const RefPtr<Node>& child : children) child->cleanup();
}

void Node::draw(Renderer*, const Mat4&) {}

void Node::setOpacity(std::uint8_t opacity)
{
    realOpacity_ = opacity;
    std::uint8_t parentOpacity = 255;
    // Only a cascading parent dims its children; under any other the node's own opacity counts in
    // full.
    if (parent_ && parent_->cascadeOpacity_) parentOpacity = parent_->displayedOpacity_;
    updateDisplayedOpacity(parentOpacity);
}

void Node::updateDisplayedOpacity(std::uint8_t parentOpacity)
{
    // The factors multiply down the tree: 128 under a displayed 128 gives 16384 / 255 = 64.
    // realOpacity_ stays untouched, so the value can be recomputed when the parent changes.
    displayedOpacity_ = static_cast<std::uint8_t>(realOpacity_ * parentOpacity / 255);
    // Propagation ends at a node that does not cascade; its descendants keep what they have.
    if (!cascadeOpacity_) return;
    for (Node* child : children_) child->updateDisplayedOpacity(displayedOpacity_);
}

void Node::setColor(const Color3B& color)
{
    realColor_ = color;
    Color3B parentColor = Color3B::WHITE;
    if (parent_ && parent_->cascadeColor_) parentColor = parent_->displayedColor_;
    updateDisplayedColor(parentColor);
}

void Node::updateDisplayedColor(const Color3B& parentColor)
{
    displayedColor_ = Color3B(static_cast<std::uint8_t>(realColor_.r * parentColor.r / 255),
                              static_cast<std::uint8_t>(realColor_.g * parentColor.g / 255),
                              static_cast<std::uint8_t>(realColor_.b * parentColor.b / 255));
    if (!cascadeColor_) return;
    for (Node* child : children_) child->updateDisplayedColor(displayedColor_);
}

void Node::setCascadeOpacityEnabled(bool enabled)
{
    if (cascadeOpacity_ == enabled) return;
    cascadeOpacity_ = enabled;
    // Switching off passes 255, the neutral factor, so the children return to their own opacity
    // instead of keeping the last inherited one.
    for (Node* child : children_) child->updateDisplayedOpacity(enabled ? displayedOpacity_ : 255);
}

void Node::setCascadeColorEnabled(bool enabled)
{
    if (cascadeColor_ == enabled) return;
    cascadeColor_ = enabled;
    for (Node* child : children_) child->updateDisplayedColor(enabled ? displayedColor_ : Color3B::WHITE);
}

}  // namespace engine
