// The action manager: holds the running actions of every node and steps them once per frame,
// after the scheduler. Nodes reach it through Node::runAction and friends.
//
// Rules: a node's actions step only while the node is on stage (actions added before `onEnter`
// wait for it). Pausing a target pauses the actions it has at that moment; actions added later run.
// An action added between frames (from input, a platform event, scene building) first steps in the
// coming frame; one added while a frame runs its schedules or actions first steps in the next. The target and the
// action are kept alive while a step runs, so a callback may stop actions or remove (and free) its node. The manager
// retains actions, not targets: a node that dies takes its actions with it.
#pragma once

#include <cstddef>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

class Action;
class Node;

class ActionManager : public Ref {
public:
    static ActionManager* create();

    // Starts `action` on `target` (an action already running somewhere logs and is ignored).
    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsByTag(int tag, Node* target);
    void removeAllActionsFromTarget(Node* target);
    void removeAllActions();
    Action* getActionByTag(int tag, const Node* target) const;
    // Running and paused actions of the target.
    std::size_t getNumberOfRunningActionsInTarget(const Node* target) const;

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);

    // The director's frame: actions added from here until the end of `update` wait a frame.
    void beginFrame() { inFrame_ = true; }
    void update(float deltaSeconds);

private:
    struct Entry {
        Action* action = nullptr;  // retained; null once removed
        bool paused = false;
        bool fresh = true;  // added during the current step
    };
    struct Element {
        Node* target = nullptr;  // borrowed; null once the element is dropped
        std::vector<Entry> entries;
        std::size_t liveCount = 0;
    };

    ActionManager() = default;
    ~ActionManager() override;
    bool init() { return true; }
    Element* findElement(const Node* target) const;
    void removeEntry(Element& element, std::size_t index);
    void compact();

    std::vector<std::unique_ptr<Element>> elements_;
    std::unordered_map<const Node*, Element*> byTarget_;
    bool updating_ = false;
    bool inFrame_ = false;
    bool needsCompaction_ = false;

    template <class T, class... Args>
    friend T* createAutoreleased(Args&&... args);
};

}  // namespace engine
