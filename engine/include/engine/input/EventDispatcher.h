// The event dispatcher: hands touches, keys and custom events to listeners in priority order.
//
// Order: fixed priorities below zero (lower first), then scene-graph listeners of on-stage nodes
// of the running scene in reverse draw order (what is drawn on top is asked first; listeners of one
// node in the order they were added), then fixed priorities above zero.
//
// Visibility plays no part: a listener decides itself whether an invisible node takes a touch.
//
// Touches: one is tracked at a time; other fingers are ignored until it ends. Keys: the Back key
// is delivered once per press, as a release (a press of Back is dropped). While input is suspended
// (during a scene transition) touches and keys are dropped and a touch in progress is cancelled.
//
// Lifetime: the dispatcher retains registered listeners and borrows their nodes. Listeners may be
// added and removed during a dispatch: one added does not hear the current event, one removed
// hears nothing more. The listener and its node are kept alive while a handler runs.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/input/EventKeyboard.h"
#include "engine/input/EventListener.h"
#include "engine/input/EventTouch.h"
#include "engine/math/Vec2.h"

namespace engine {

class EventListenerCustom;
class EventCustom;
class Node;
class Touch;

class EventDispatcher : public Ref {
public:
    static EventDispatcher* create();

    // A listener already registered logs and is ignored.
    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    // Priority 0 belongs to the scene graph: it logs and is ignored.
    void addEventListenerWithFixedPriority(EventListener* listener, int priority);
    // A fixed-priority (1) listener for the custom event `name`.
    EventListenerCustom* addCustomEventListener(const std::string& name, std::function<void(EventCustom*)> callback);

    void removeEventListener(EventListener* listener);
    void removeEventListenersForTarget(Node* node, bool recursive = false);
    void removeCustomEventListeners(const std::string& name);
    void removeAllEventListeners();
    std::size_t getListenerCount() const;

    // Held listeners of a node hear nothing until resumed (the node's stage events do this).
    void pauseEventListenersForTarget(Node* node, bool recursive = false);
    void resumeEventListenersForTarget(Node* node, bool recursive = false);

    // Input entry points for hosts and tests; locations in world points (y up).
    void handleTouchBegan(int id, const Vec2& location);
    void handleTouchMoved(int id, const Vec2& location);
    void handleTouchEnded(int id, const Vec2& location);
    void handleTouchCancelled(int id, const Vec2& location);
    void handleKey(EventKeyboard::KeyCode code, bool pressed);
    void dispatchCustomEvent(const std::string& name, void* userData = nullptr);

    void setInputSuspended(bool suspended);
    bool isInputSuspended() const { return inputSuspended_; }
    // The tracked touch, or null.
    Touch* getActiveTouch() const { return activeTouch_.get(); }

private:
    EventDispatcher() = default;
    ~EventDispatcher() override;
    bool init() { return true; }
    void registerListener(EventListener* listener);
    void unregister(EventListener* listener);
    // Live listeners of a type in dispatch order, as a snapshot that survives changes.
    std::vector<RefPtr<EventListener>> orderedListeners(EventListener::Type type) const;
    void finishTouch(EventTouch::EventCode code, const Vec2& location);

    void compactIfWorthIt();

    // In order of registration (ascending `order`). A removed listener is released at once and
    // leaves an empty slot, erased once the empty slots are as many as the live ones: removing
    // every listener of a large scene stays linear.
    struct Slot {
        std::uint64_t order = 0;
        RefPtr<EventListener> listener;
    };
    std::vector<Slot> listeners_;
    std::size_t liveListeners_ = 0;
    // The scene-graph listeners of each node, for the per-node calls every node makes on
    // entering, leaving and dying.
    std::unordered_map<const Node*, std::vector<EventListener*>> byNode_;
    std::uint64_t nextOrder_ = 0;
    RefPtr<Touch> activeTouch_;
    std::vector<RefPtr<EventListener>> claimers_;
    bool inputSuspended_ = false;

    template <class T, class... Args>
    friend T* createAutoreleased(Args&&... args);
};

}  // namespace engine
