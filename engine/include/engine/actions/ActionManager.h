// The action manager: holds the running actions of every node and steps them once per frame,
// after the scheduler. Nodes reach it through Node::runAction and friends.
//
// Rules: a node's actions step only while the node is on stage (actions added before `onEnter`
// wait for it). Pausing a target pauses the actions it has at that moment; actions added later run.
// An action added between frames (from input, a platform event, scene building) first steps in the
// coming frame; one added while a frame runs its schedules or actions first steps in the next. The target and the
// action are kept alive while a step runs, so a callback may stop actions or remove (and free) its node (a step that
// can run no other code, a loop's frame inside a plain move, needs neither). The manager retains actions, not
// targets: a node that dies takes its actions with it.
#pragma once

#include <cstddef>
#include <cstdint>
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
    void beginFrame()
    {
        inFrame_ = true;
        ++frame_;
    }
    void update(float deltaSeconds);

private:
    struct Entry {
        Action* action = nullptr;  // retained; null once removed
        bool paused = false;
        // The first frame (a count of frames begun) in which the entry steps.
        std::uint64_t firstFrame = 0;
    };
    struct Element {
        Node* target = nullptr;  // borrowed; null once the element is dropped
        std::vector<Entry> entries;
        std::size_t liveCount = 0;
    };

    ActionManager() = default;
    ~ActionManager() override;
    bool init() { return true; }
    Element* findElement(const Node* target);
    const Element* findElement(const Node* target) const;
    void removeEntry(std::size_t elementIndex, std::size_t entryIndex);
    // Removes the target's first action that `matches` (or every one, with `all`).
    template <class Matches>
    void removeMatching(Node* target, bool all, Matches matches);
    // Takes an element without actions off its target (it stays in place, empty, until compacted).
    void dropElement(std::size_t elementIndex);
    // After a step that changed the manager or finished its action: removes a finished action and
    // answers whether the target's element is still there to go on with.
    bool settleAfterStep(std::size_t elementIndex, std::size_t entryIndex, Action* action, bool managerChanged);
    void compactIfWorthIt();
    void compact();

    // Elements in order of their target's first action, entries in order of adding. Removal only
    // clears slots and counts them; the vectors are compacted outside steps once the cleared
    // slots are as many as the live ones, so removing N nodes costs O(N) in all.
    std::vector<Element> elements_;
    std::unordered_map<const Node*, std::size_t> byTarget_;
    std::size_t liveEntries_ = 0;
    std::size_t liveElements_ = 0;
    std::size_t clearedSlots_ = 0;
    // Calls into the manager on the stack: a stop or a release may re-enter it, and indexes
    // held by an outer call must stay valid, so compaction waits for the outermost to return.
    int depth_ = 0;
    // Elements emptied during a step; dropped when the step ends unless refilled meanwhile.
    std::vector<std::size_t> emptiedInStep_;
    std::uint64_t frame_ = 0;
    // Counts every change to the vectors (an entry added or cleared, an element dropped, a
    // compaction): a step that changed nothing needs no re-check of where it stood.
    std::uint64_t changes_ = 0;
    bool updating_ = false;
    bool inFrame_ = false;

    template <class T, class... Args>
    friend T* createAutoreleased(Args&&... args);
};

}  // namespace engine
