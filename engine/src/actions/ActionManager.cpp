// The action manager's bookkeeping. Removal during a step only clears slots; the vectors are
// compacted when no step is on the stack, so indexes held by the running loop stay valid.
#include "engine/actions/ActionManager.h"

#include <algorithm>

#include "engine/actions/Action.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"

namespace engine {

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

ActionManager::Element* ActionManager::findElement(const Node* target) const
{
    auto it = byTarget_.find(target);
    return it == byTarget_.end() ? nullptr : it->second;
}

void ActionManager::addAction(Action* action, Node* target, bool paused)
{
    if (!action || !target) return;
    // A target is also set on an action that an ease or a repeat is running inside itself, so that
    // one is refused too.
    if (action->getTarget()) {
        log("action: already running on a node; create a new action for another run");
        return;
    }
    Element* element = findElement(target);
    if (!element) {
        elements_.push_back(std::make_unique<Element>());
        element = elements_.back().get();
        element->target = target;
        byTarget_[target] = element;
    }
    // The manager's own reference, given back in removeEntry.
    action->retain();
    // Without the fresh mark, an action added during an update could be reached by the same loop
    // and charged for time that passed before it started.
    element->entries.push_back(Entry{action, paused, inFrame_ || updating_});
    ++element->liveCount;
    action->startWithTarget(target);
}

void ActionManager::removeEntry(Element& element, std::size_t index)
{
    Action* action = element.entries[index].action;
    // A slot emptied earlier must not lower liveCount a second time.
    if (!action) return;
    // Cleared before stop and release, so a removal triggered from within them finds an empty slot
    // and cannot release the action twice.
    element.entries[index].action = nullptr;
    --element.liveCount;
    needsCompaction_ = true;
    if (action->getTarget()) action->stop();
    action->release();
}

void ActionManager::removeAction(Action* action)
{
    if (!action || !action->getTarget()) return;
    Element* element = findElement(action->getTarget());
    if (!element) return;
    // An action run inside another one has a target but no entry of its own; the loop then finds
    // no match and removes nothing.
    for (std::size_t i = 0; i < element->entries.size(); ++i) {
        if (element->entries[i].action == action) {
            removeEntry(*element, i);
            break;
        }
    }
    compact();
}

void ActionManager::removeActionByTag(int tag, Node* target)
{
    Element* element = findElement(target);
    if (!element) return;
    for (std::size_t i = 0; i < element->entries.size(); ++i) {
        Action* action = element->entries[i].action;
        // Only the earliest added action with this tag goes; removeAllActionsByTag takes the rest
        // as well.
        if (action && action->getTag() == tag) {
            removeEntry(*element, i);
            break;
        }
    }
    compact();
}

void ActionManager::removeAllActionsByTag(int tag, Node* target)
{
    Element* element = findElement(target);
    if (!element) return;
    for (std::size_t i = 0; i < element->entries.size(); ++i) {
        Action* action = element->entries[i].action;
        if (action && action->getTag() == tag) removeEntry(*element, i);
    }
    compact();
}

void ActionManager::removeAllActionsFromTarget(Node* target)
{
    Element* element = findElement(target);
    if (!element) return;
    for (std::size_t i = 0; i < element->entries.size(); ++i) removeEntry(*element, i);
    // The element goes too: the target may be on its way out (its destructor calls this).
    byTarget_.erase(target);
    // The null target makes a running update leave this element, and compact then drops it.
    element->target = nullptr;
    needsCompaction_ = true;
    compact();
}

void ActionManager::removeAllActions()
{
    // The targets are collected first because each removal may compact elements_, which would
    // invalidate a loop over it.
    std::vector<Node*> targets;
    for (const auto& element : elements_) {
        if (element->target) targets.push_back(element->target);
    }
    for (Node* target : targets) removeAllActionsFromTarget(target);
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const
{
    Element* element = findElement(target);
    if (!element) return nullptr;
    for (const Entry& entry : element->entries) {
        if (entry.action && entry.action->getTag() == tag) return entry.action;
    }
    return nullptr;
}

std::size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const
{
    Element* element = findElement(target);
    // The size of entries would also count slots emptied but not yet compacted.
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
    updating_ = true;
    // Indexes, not iterators: elements and entries may be appended while actions run.
    for (std::size_t e = 0; e < elements_.size(); ++e) {
        // Elements sit behind unique_ptr, so this pointer stays valid when elements_ grows during
        // a step.
        Element* element = elements_[e].get();
        if (!element->target || element->liveCount == 0) continue;
        // Keeps the node alive while its actions run, since one of them may remove it.
        RefPtr<Node> target(element->target);
        // Actions of a node that is not running stay in place, but no time passes for them.
        if (!target->isRunning()) continue;
        for (std::size_t i = 0; i < element->entries.size() && element->target; ++i) {
            Entry& entry = element->entries[i];
            if (!entry.action || entry.paused || entry.fresh) continue;
            // Keeps the action alive through its own step, which may remove it. The step may also
            // append to entries and move them in memory, so the entry reference is not used
            // afterwards and the slot is looked up again by index.
            RefPtr<Action> action(entry.action);
            action->step(deltaSeconds);
            // The step may have removed this action, or every action of the node.
            if (element->target && i < element->entries.size() && element->entries[i].action == action.get() &&
                action->isDone()) {
                removeEntry(*element, i);
            }
        }
    }
    for (const auto& element : elements_) {
        // Cleared only after the whole pass, so an action added to a node further down the list is
        // not stepped early.
        for (Entry& entry : element->entries) entry.fresh = false;
    }
    updating_ = false;
    inFrame_ = false;
    compact();
}

void ActionManager::compact()
{
    // A removal made during update returns here with needsCompaction_ still set, and the call at
    // the end of update does the work.
    if (updating_ || !needsCompaction_) return;
    needsCompaction_ = false;
    for (const auto& element : elements_) {
        std::erase_if(element->entries, [](const Entry& entry) { return entry.action == nullptr; });
    }
    // An element without actions is dropped; the target gets a new one on its next action.
    std::erase_if(elements_, [this](const std::unique_ptr<Element>& element) {
        if (element->target && element->liveCount > 0) return false;
        // The lookup entry must go with its element, or it would point to freed memory.
        if (element->target) byTarget_.erase(element->target);
        return true;
    });
}

}  // namespace engine
