// The action manager's bookkeeping. Removal only clears slots; the vectors are compacted when no
// call into the manager is on the stack (a stopped or released action may call back into it), so
// indexes held by a running loop stay valid. Compaction waits until the cleared slots are as many
// as the live ones, which keeps a mass removal linear.
#include "engine/actions/ActionManager.h"

#include <algorithm>

#include "engine/actions/Action.h"
#include "engine/actions/Repeat.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"

namespace engine {

namespace {

// Counts a call into the manager for as long as it runs.
class Depth {
public:
    explicit Depth(int& depth) : depth_(depth) { ++depth_; }
    ~Depth() { --depth_; }
    Depth(const Depth&) = delete;
    Depth& operator=(const Depth&) = delete;

private:
    int& depth_;
};

}  // namespace

// Keeps the running actions of each node and steps them once per update. An Element gathers one
// node's entries and byTarget_ finds it; addAction retains and starts an action, removeEntry stops
// and releases it. Removed entries stay as null slots until compact drops them. Actions added
// while inFrame_ or updating_ is set are marked fresh and get their first step in the next update.
ActionManager* ActionManager::create()
{
    return createAutoreleased<ActionManager>();
}

ActionManager::~ActionManager()
{
    removeAllActions();
}

ActionManager::Element* ActionManager::findElement(const Node* target)
{
    auto it = byTarget_.find(target);
    return it == byTarget_.end() ? nullptr : &elements_[it->second];
}

const ActionManager::Element* ActionManager::findElement(const Node* target) const
{
    auto it = byTarget_.find(target);
    return it == byTarget_.end() ? nullptr : &elements_[it->second];
}

void ActionManager::addAction(Action* action, Node* target, bool paused)
{
    if (!action || !target) return;
    if (action->getTarget()) {
        log("action: already running on a node; create a new action for another run");
        return;
    }
    Element* element = findElement(target);
    if (!element) {
        byTarget_[target] = elements_.size();
        element = &elements_.emplace_back();
        element->target = target;
        ++liveElements_;
    }
    action->retain();
    ++changes_;
    // Added inside a frame, it first steps in the next; added between frames, in the coming one.
    element->entries.push_back(Entry{action, paused, frame_ + 1});
    ++element->liveCount;
    ++liveEntries_;
    action->startWithTarget(target);
}

void ActionManager::removeEntry(std::size_t elementIndex, std::size_t entryIndex)
{
    Element& element = elements_[elementIndex];
    Action* action = element.entries[entryIndex].action;
    if (!action) return;
    element.entries[entryIndex].action = nullptr;
    ++changes_;
    --element.liveCount;
    --liveEntries_;
    ++clearedSlots_;
    // Both may run code that calls back into the manager (and grows `elements_`).
    if (action->getTarget()) action->stop();
    action->release();
}

void ActionManager::dropElement(std::size_t elementIndex)
{
    Element& element = elements_[elementIndex];
    if (!element.target) return;
    byTarget_.erase(element.target);
    element.target = nullptr;
    ++changes_;
    --liveElements_;
    ++clearedSlots_;
}

template <class Matches>
void ActionManager::removeMatching(Node* target, bool all, Matches matches)
{
    auto it = byTarget_.find(target);
    if (it == byTarget_.end()) return;
    const std::size_t e = it->second;
    {
        Depth depth(depth_);
        for (std::size_t i = 0; i < elements_[e].entries.size(); ++i) {
            Action* action = elements_[e].entries[i].action;
            if (!action || !matches(action)) continue;
            removeEntry(e, i);
            if (!all) break;
        }
        if (elements_[e].target && elements_[e].liveCount == 0) {
            // An element emptied during the step stays until the step ends (see update).
            updating_ ? emptiedInStep_.push_back(e) : dropElement(e);
        }
    }
    compactIfWorthIt();
}

void ActionManager::removeAction(Action* action)
{
    if (!action || !action->getTarget()) return;
    removeMatching(action->getTarget(), false, [action](Action* a) { return a == action; });
}

void ActionManager::removeActionByTag(int tag, Node* target)
{
    removeMatching(target, false, [tag](Action* a) { return a->getTag() == tag; });
}

void ActionManager::removeAllActionsByTag(int tag, Node* target)
{
    removeMatching(target, true, [tag](Action* a) { return a->getTag() == tag; });
}

void ActionManager::removeAllActionsFromTarget(Node* target)
{
    auto it = byTarget_.find(target);
    if (it == byTarget_.end()) return;
    const std::size_t e = it->second;
    {
        Depth depth(depth_);
        // The bound is read on every turn: an action stopped here may start another on the target.
        for (std::size_t i = 0; i < elements_[e].entries.size(); ++i) removeEntry(e, i);
        // The element goes too, even during a step: the target may be on its way out (its
        // destructor calls this).
        dropElement(e);
    }
    compactIfWorthIt();
}

void ActionManager::removeAllActions()
{
    std::vector<Node*> targets;
    targets.reserve(liveElements_);
    for (const Element& element : elements_) {
        if (element.target) targets.push_back(element.target);
    }
    {
        Depth depth(depth_);
        for (Node* target : targets) removeAllActionsFromTarget(target);
    }
    compactIfWorthIt();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const
{
    const Element* element = findElement(target);
    if (!element) return nullptr;
    for (const Entry& entry : element->entries) {
        if (entry.action && entry.action->getTag() == tag) return entry.action;
    }
    return nullptr;
}

std::size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const
{
    const Element* element = findElement(target);
    return element ? element->liveCount : 0;
}

void ActionManager::pauseTarget(Node* target)
{
    if (Element* element = findElement(target)) {
        // Reaches only the actions present now; one added later follows the paused argument of
        // addAction.
        for (Entry& entry : element->entries) entry.paused = true;
    }
}

void ActionManager::resumeTarget(Node* target)
{
    if (Element* element = findElement(target)) {
        for (Entry& entry : element->entries) entry.paused = false;
    }
}

void ActionManager::update(float deltaSeconds)
{
    // Stepped without the director's frame (as a bare manager is): this call is the frame.
    if (!inFrame_) ++frame_;
    const std::uint64_t frame = frame_;
    {
        Depth depth(depth_);
        updating_ = true;
        // Indexes, not references, across a step that changed the manager: elements and entries
        // may be appended while actions run, and `elements_` may move. Nothing is erased until the
        // step ends. A step that changed nothing (the common case) leaves the pointers valid.
        // The counts are read again only after a step that changed the manager.
        std::size_t elementCount = elements_.size();
        for (std::size_t e = 0; e < elementCount; ++e) {
            const Element* element = &elements_[e];
            if (!element->target || element->liveCount == 0 || !element->target->isRunning()) continue;
            // Kept alive from the first step that may run other code to the end of its actions.
            RefPtr<Node> target;
            std::size_t entryCount = element->entries.size();
            for (std::size_t i = 0; i < entryCount; ++i) {
                const Entry& entry = element->entries[i];
                if (!entry.action || entry.paused || entry.firstFrame > frame) continue;
                // The common frame of a loop of moves runs nothing but its own arithmetic: it can
                // neither change the manager nor free anything, and the loop is not done.
                if (entry.action->kind_ == Action::Kind::Forever &&
                    static_cast<RepeatForever*>(entry.action)->stepInsideMove(deltaSeconds)) {
                    continue;
                }
                if (!target) target = element->target;
                RefPtr<Action> action(entry.action);
                const std::uint64_t changes = changes_;
                // The common loop is stepped without the virtual call.
                if (action->kind_ == Action::Kind::Forever) {
                    static_cast<RepeatForever*>(action.get())->RepeatForever::step(deltaSeconds);
                } else {
                    action->step(deltaSeconds);
                }
                if (changes_ == changes && !action->isDone()) continue;
                const bool elementLives = settleAfterStep(e, i, action.get(), changes_ != changes);
                // The step or the settling may have added elements or entries, and moved them.
                elementCount = elements_.size();
                if (!elementLives) break;
                element = &elements_[e];
                entryCount = element->entries.size();
            }
        }
        // Emptied during the step and not refilled: the target gets a new element, last in the
        // order, with its next action.
        for (std::size_t e : emptiedInStep_) {
            if (elements_[e].liveCount == 0) dropElement(e);
        }
        emptiedInStep_.clear();
        updating_ = false;
        inFrame_ = false;
    }
    compactIfWorthIt();
}

bool ActionManager::settleAfterStep(std::size_t elementIndex, std::size_t entryIndex, Action* action,
                                    bool managerChanged)
{
    const Element* element = &elements_[elementIndex];
    if (managerChanged) {
        // The step may have removed this action, or every action of the node.
        if (!element->target) return false;
        if (entryIndex >= element->entries.size() || element->entries[entryIndex].action != action) return true;
    }
    if (action->isDone()) {
        removeEntry(elementIndex, entryIndex);
        element = &elements_[elementIndex];
        if (!element->target) return false;
        if (element->liveCount == 0) emptiedInStep_.push_back(elementIndex);
    }
    return true;
}

void ActionManager::compactIfWorthIt()
{
    if (depth_ == 0 && clearedSlots_ > 0 && clearedSlots_ >= liveEntries_ + liveElements_) compact();
}

void ActionManager::compact()
{
    std::size_t kept = 0;
    for (std::size_t e = 0; e < elements_.size(); ++e) {
        Element& element = elements_[e];
        if (!element.target) continue;
        if (element.liveCount < element.entries.size()) {
            std::erase_if(element.entries, [](const Entry& entry) { return entry.action == nullptr; });
        }
        if (kept != e) {
            elements_[kept] = std::move(element);
            byTarget_[elements_[kept].target] = kept;
        }
        ++kept;
    }
    elements_.erase(elements_.begin() + static_cast<std::ptrdiff_t>(kept), elements_.end());
    clearedSlots_ = 0;
    ++changes_;
}

}  // namespace engine
