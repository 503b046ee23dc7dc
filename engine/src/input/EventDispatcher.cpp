// Dispatch order is computed per event from the running scene's tree; dispatches walk snapshots,
// so handlers may change the listener set freely.
#include "engine/input/EventDispatcher.h"

#include <algorithm>
#include <unordered_map>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/input/EventListenerCustom.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/input/EventTouch.h"
#include "engine/input/Touch.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {

// Numbers every node of the tree in draw order (z < 0 children, the node, the rest).
void numberInDrawOrder(const Node* node, std::unordered_map<const Node*, int>& order, int& next)
{
    // Relies on the children being sorted by local z-order, because the first loop stops at the
    // first child that is not negative. A node with leaf children at z -1, 0 and 2 numbers them 0,
    // 2 and 3 and itself 1, so a higher number means drawn later and lying on top.
    const auto& children = node->getChildren();
    std::size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) numberInDrawOrder(children[i], order, next);
    order[node] = next++;
    for (; i < children.size(); ++i) numberInDrawOrder(children[i], order, next);
}

// Whether a listener may hear an event now: registered and enabled, and (unless OFF_STAGE_TOO)
// its node on stage. The end of a touch reaches its claimers wherever their nodes are.
enum class Hearing { ON_STAGE, OFF_STAGE_TOO };

bool canHear(const EventListener& listener, const Node* node, Hearing hearing)
{
    return listener.isRegistered() && listener.isEnabled() &&
           (hearing == Hearing::OFF_STAGE_TOO || !node || node->isRunning());
}

// The one delivery loop: hands `event`, aimed at each listener's node, to `call` for every
// listener in `listeners` that can hear it, until `call` answers false or a handler stops the
// event. The listener and its node are held while `call` runs.
template <class Listener, class Call>
void deliver(const std::vector<RefPtr<EventListener>>& listeners, Event& event, Hearing hearing, Call call)
{
    for (const RefPtr<EventListener>& listener : listeners) {
        RefPtr<Node> node(listener->getAssociatedNode());
        if (!canHear(*listener, node.get(), hearing)) continue;
        event.setCurrentTarget(node.get());
        if (!call(static_cast<Listener&>(*listener)) || event.isStopped()) return;
    }
}

}  // namespace

EventDispatcher* EventDispatcher::create()
{
    return createAutoreleased<EventDispatcher>();
}

EventDispatcher::~EventDispatcher()
{
    removeAllEventListeners();
}

void EventDispatcher::registerListener(EventListener* listener)
{
    listener->registered_ = true;
    listener->paused_ = false;
    listener->order_ = ++nextOrder_;
    listeners_.push_back(Slot{listener->order_, listener});
    ++liveListeners_;
    if (listener->node_) byNode_[listener->node_].push_back(listener);
}

// Ties the listener's turn to where its node is drawn, worked out anew for each event, so a later
// change of z-order needs no new registration. The stored priority 0 marks it as a scene-graph
// listener.
void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node)
{
    if (!listener || !node) return;
    if (listener->registered_) {
        log("input: listener registered twice; create a new listener");
        return;
    }
    listener->node_ = node;
    listener->fixedPriority_ = 0;
    registerListener(listener);
}

// Negative priorities run before all scene-graph listeners and positive ones after them, with
// lower values first on each side.
void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int priority)
{
    if (!listener) return;
    if (listener->registered_) {
        log("input: listener registered twice; create a new listener");
        return;
    }
    if (priority == 0) {
        log("input: fixed priority 0 is reserved for the scene graph");
        return;
    }
    listener->node_ = nullptr;
    listener->fixedPriority_ = priority;
    registerListener(listener);
}

EventListenerCustom* EventDispatcher::addCustomEventListener(const std::string& name,
                                                             std::function<void(EventCustom*)> callback)
{
    EventListenerCustom* listener = EventListenerCustom::create(name, std::move(callback));
    // Priority 1 puts the listener behind those tied to nodes. Keep the returned pointer if this
    // one listener is to be removed later.
    addEventListenerWithFixedPriority(listener, 1);
    return listener;
}

void EventDispatcher::unregister(EventListener* listener)
{
    listener->registered_ = false;
    if (Node* node = listener->node_) {
        auto it = byNode_.find(node);
        if (it != byNode_.end()) {
            std::erase(it->second, listener);
            if (it->second.empty()) byNode_.erase(it);
        }
        listener->node_ = nullptr;
    }
    auto slot = std::lower_bound(listeners_.begin(), listeners_.end(), listener->order_,
                                 [](const Slot& s, std::uint64_t order) { return s.order < order; });
    if (slot == listeners_.end() || slot->listener.get() != listener) return;
    --liveListeners_;
    // Released last: the listener's handlers may hold what frees more listeners.
    RefPtr<EventListener> released = std::move(slot->listener);
    slot->listener = nullptr;
    compactIfWorthIt();
}

void EventDispatcher::compactIfWorthIt()
{
    if (listeners_.size() - liveListeners_ <= liveListeners_) return;
    std::erase_if(listeners_, [](const Slot& slot) { return !slot.listener; });
}

void EventDispatcher::removeEventListener(EventListener* listener)
{
    if (listener && listener->registered_) unregister(listener);
}

void EventDispatcher::removeEventListenersForTarget(Node* node, bool recursive)
{
    if (!node) return;
    auto it = byNode_.find(node);
    if (it != byNode_.end()) {
        // A copy (unregistering edits the node's list), held: releasing one may free others.
        std::vector<RefPtr<EventListener>> doomed(it->second.begin(), it->second.end());
        for (const RefPtr<EventListener>& listener : doomed) {
            if (listener->registered_ && listener->node_ == node) unregister(listener.get());
        }
    }
    if (recursive) {
        for (Node* child : node->getChildren()) removeEventListenersForTarget(child, true);
    }
}

void EventDispatcher::removeCustomEventListeners(const std::string& name)
{
    // Held: releasing one listener may free others.
    std::vector<RefPtr<EventListener>> doomed;
    for (const Slot& slot : listeners_) {
        const EventListener* listener = slot.listener.get();
        if (listener && listener->getType() == EventListener::Type::CUSTOM &&
            static_cast<const EventListenerCustom*>(listener)->getEventName() == name) {
            doomed.push_back(slot.listener);
        }
    }
    for (const RefPtr<EventListener>& listener : doomed) {
        if (listener->registered_) unregister(listener.get());
    }
}

void EventDispatcher::removeAllEventListeners()
{
    std::vector<Slot> all;
    all.swap(listeners_);
    byNode_.clear();
    liveListeners_ = 0;
    for (const Slot& slot : all) {
        if (!slot.listener) continue;
        slot.listener->registered_ = false;
        slot.listener->node_ = nullptr;
    }
    claimers_.clear();
    activeTouch_ = nullptr;
}

std::size_t EventDispatcher::getListenerCount() const
{
    return liveListeners_;
}

void EventDispatcher::pauseEventListenersForTarget(Node* node, bool recursive)
{
    if (auto it = byNode_.find(node); it != byNode_.end()) {
        for (EventListener* listener : it->second) listener->paused_ = true;
    }
    if (recursive && node) {
        for (Node* child : node->getChildren()) pauseEventListenersForTarget(child, true);
    }
}

void EventDispatcher::resumeEventListenersForTarget(Node* node, bool recursive)
{
    if (auto it = byNode_.find(node); it != byNode_.end()) {
        for (EventListener* listener : it->second) listener->paused_ = false;
    }
    if (recursive && node) {
        for (Node* child : node->getChildren()) resumeEventListenersForTarget(child, true);
    }
}

std::vector<RefPtr<EventListener>> EventDispatcher::orderedListeners(EventListener::Type type) const
{
    std::vector<RefPtr<EventListener>> before, graph, after;
    bool anyGraph = false;
    for (const Slot& slot : listeners_) {
        const RefPtr<EventListener>& listener = slot.listener;
        if (!listener || listener->getType() != type || listener->paused_) continue;
        if (listener->node_) {
            anyGraph = true;
            graph.push_back(listener);
        } else {
            (listener->fixedPriority_ < 0 ? before : after).push_back(listener);
        }
    }
    auto byPriority = [](const RefPtr<EventListener>& a, const RefPtr<EventListener>& b) {
        if (a->fixedPriority_ != b->fixedPriority_) return a->fixedPriority_ < b->fixedPriority_;
        return a->order_ < b->order_;
    };
    std::sort(before.begin(), before.end(), byPriority);
    std::sort(after.begin(), after.end(), byPriority);

    std::vector<RefPtr<EventListener>> ordered = std::move(before);
    if (anyGraph) {
        std::unordered_map<const Node*, int> drawOrder;
        if (Scene* scene = Director::getInstance()->getRunningScene()) {
            int next = 0;
            numberInDrawOrder(scene, drawOrder, next);
        }
        std::vector<std::pair<int, RefPtr<EventListener>>> onStage;
        for (auto& listener : graph) {
            auto it = drawOrder.find(listener->node_);
            if (it != drawOrder.end() && listener->node_->isRunning()) onStage.emplace_back(it->second, listener);
        }
        std::sort(onStage.begin(), onStage.end(), [](const auto& a, const auto& b) {
            if (a.first != b.first) return a.first > b.first;
            return a.second->order_ < b.second->order_;
        });
        for (auto& entry : onStage) ordered.push_back(std::move(entry.second));
    }
    ordered.insert(ordered.end(), after.begin(), after.end());
    return ordered;
}

void EventDispatcher::handleTouchBegan(int id, const Vec2& location)
{
    if (inputSuspended_) return;
    if (activeTouch_) {
        if (activeTouch_->getID() != id) return;  // a second finger
        finishTouch(EventTouch::EventCode::CANCELLED, activeTouch_->getLocation());
    }
    RefPtr<Touch> touch = Touch::create(id, location);
    activeTouch_ = touch;
    claimers_.clear();

    EventTouch event(EventTouch::EventCode::BEGAN, touch.get());
    auto ask = [&](EventListenerTouchOneByOne& listener) {
        if (!listener.onTouchBegan) return true;
        auto began = listener.onTouchBegan;
        bool claimed = began(touch.get(), &event);
        // A handler may have ended this touch (by suspending input, say): stop asking.
        if (activeTouch_ != touch) return false;
        if (claimed && listener.isRegistered()) {
            claimers_.emplace_back(&listener);
            if (listener.isSwallowTouches()) return false;
        }
        return true;
    };
    deliver<EventListenerTouchOneByOne>(orderedListeners(EventListener::Type::TOUCH_ONE_BY_ONE), event,
                                        Hearing::ON_STAGE, ask);
}

void EventDispatcher::handleTouchMoved(int id, const Vec2& location)
{
    if (inputSuspended_ || !activeTouch_ || activeTouch_->getID() != id) return;
    RefPtr<Touch> touch = activeTouch_;
    touch->moveTo(location);
    EventTouch event(EventTouch::EventCode::MOVED, touch.get());
    // A copy: a handler may end the touch, and with it the claimers.
    std::vector<RefPtr<EventListener>> claimers = claimers_;
    deliver<EventListenerTouchOneByOne>(claimers, event, Hearing::ON_STAGE, [&](EventListenerTouchOneByOne& listener) {
        if (!listener.onTouchMoved) return true;
        auto moved = listener.onTouchMoved;
        moved(touch.get(), &event);
        return activeTouch_ == touch;
    });
}

void EventDispatcher::handleTouchEnded(int id, const Vec2& location)
{
    if (inputSuspended_ || !activeTouch_ || activeTouch_->getID() != id) return;
    finishTouch(EventTouch::EventCode::ENDED, location);
}

void EventDispatcher::handleTouchCancelled(int id, const Vec2& location)
{
    if (!activeTouch_ || activeTouch_->getID() != id) return;
    finishTouch(EventTouch::EventCode::CANCELLED, location);
}

void EventDispatcher::finishTouch(EventTouch::EventCode code, const Vec2& location)
{
    // Forget the touch first, so a handler may start the next one.
    RefPtr<Touch> touch = std::move(activeTouch_);
    activeTouch_ = nullptr;
    std::vector<RefPtr<EventListener>> claimers = std::move(claimers_);
    claimers_.clear();
    if (location != touch->getLocation()) touch->moveTo(location);

    EventTouch event(code, touch.get());
    auto tell = [&](EventListenerTouchOneByOne& listener) {
        auto handler = code == EventTouch::EventCode::ENDED ? listener.onTouchEnded : listener.onTouchCancelled;
        if (handler) handler(touch.get(), &event);
        return true;
    };
    deliver<EventListenerTouchOneByOne>(claimers, event, Hearing::OFF_STAGE_TOO, tell);
}

void EventDispatcher::handleKey(EventKeyboard::KeyCode code, bool pressed)
{
    if (inputSuspended_) return;
    if (code == EventKeyboard::KeyCode::KEY_BACK && pressed) return;
    EventKeyboard event(code, pressed);
    auto tell = [&](EventListenerKeyboard& listener) {
        auto handler = pressed ? listener.onKeyPressed : listener.onKeyReleased;
        if (handler) handler(code, &event);
        return true;
    };
    deliver<EventListenerKeyboard>(orderedListeners(EventListener::Type::KEYBOARD), event, Hearing::ON_STAGE, tell);
}

void EventDispatcher::dispatchCustomEvent(const std::string& name, void* userData)
{
    EventCustom event(name, userData);
    auto tell = [&](EventListenerCustom& listener) {
        if (listener.getEventName() == name) listener.invoke(&event);
        return true;
    };
    deliver<EventListenerCustom>(orderedListeners(EventListener::Type::CUSTOM), event, Hearing::ON_STAGE, tell);
}

void EventDispatcher::setInputSuspended(bool suspended)
{
    if (suspended && activeTouch_) finishTouch(EventTouch::EventCode::CANCELLED, activeTouch_->getLocation());
    inputSuspended_ = suspended;
}

}  // namespace engine
