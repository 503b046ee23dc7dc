// The node's ties to the director's managers: actions, schedules and pausing. Schedules are keyed
// by the node's address; the node passes itself as keep-alive so a callback may remove it.
#include "engine/actions/ActionManager.h"
#include "engine/director/Director.h"
#include "engine/director/Scheduler.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Node.h"

namespace engine {

// Forwards a node's requests to the director's shared managers, with the node as the target. The
// node keeps no list of its actions or schedules; what it adds is the pair running_ and paused_,
// which decide whether a schedule starts paused. The stage events in Node complete this: onEnter
// resumes what was scheduled off stage, unless pause() was called.
ActionManager* Node::getActionManager() const
{
    return Director::getInstance()->getActionManager();
}

Scheduler* Node::getScheduler() const
{
    return Director::getInstance()->getScheduler();
}

EventDispatcher* Node::getEventDispatcher() const
{
    return Director::getInstance()->getEventDispatcher();
}

Action* Node::runAction(Action* action)
{
    // A null action is ignored and gives null; otherwise the same pointer comes back, so the
    // caller can keep it for stopAction.
    if (!action) return nullptr;
    getActionManager()->addAction(action, this, false);
    return action;
}

void Node::stopAllActions()
{
    getActionManager()->removeAllActionsFromTarget(this);
}

void Node::stopAction(Action* action)
{
    // The action alone says what to stop; the node is not passed, unlike in the calls by tag.
    getActionManager()->removeAction(action);
}

void Node::stopActionByTag(int tag)
{
    getActionManager()->removeActionByTag(tag, this);
}

void Node::stopAllActionsByTag(int tag)
{
    getActionManager()->removeAllActionsByTag(tag, this);
}

Action* Node::getActionByTag(int tag) const
{
    return getActionManager()->getActionByTag(tag, this);
}

std::size_t Node::getNumberOfRunningActions() const
{
    return getActionManager()->getNumberOfRunningActionsInTarget(this);
}

void Node::scheduleUpdateWithPriority(int priority)
{
    // An update scheduled before the node is on stage starts paused and waits for onEnter.
    getScheduler()->scheduleUpdate([this](float dt) { update(dt); }, this, priority, !running_ || paused_, this);
}

void Node::unscheduleUpdate()
{
    getScheduler()->unscheduleUpdate(this);
}

void Node::update(float) {}

void Node::schedule(const std::function<void(float)>& callback, const std::string& key)
{
    schedule(callback, 0.0f, REPEAT_FOREVER, 0.0f, key);
}

void Node::schedule(const std::function<void(float)>& callback, float intervalSeconds, const std::string& key)
{
    schedule(callback, intervalSeconds, REPEAT_FOREVER, 0.0f, key);
}

void Node::schedule(const std::function<void(float)>& callback, float intervalSeconds, unsigned repeat,
                    float delaySeconds, const std::string& key)
{
    getScheduler()->schedule(callback, this, intervalSeconds, repeat, delaySeconds, !running_ || paused_, key, this);
}

void Node::scheduleOnce(const std::function<void(float)>& callback, float delaySeconds, const std::string& key)
{
    schedule(callback, 0.0f, 0, delaySeconds, key);
}

void Node::unschedule(const std::string& key)
{
    getScheduler()->unschedule(key, this);
}

bool Node::isScheduled(const std::string& key) const
{
    return getScheduler()->isScheduled(key, this);
}

void Node::unscheduleAllCallbacks()
{
    getScheduler()->unscheduleAllForTarget(this);
}

void Node::pause()
{
    // The flag outlives leaving and re-entering the stage, so onEnter does not restart the
    // schedules of a paused node. Children and event listeners are not touched here.
    paused_ = true;
    getActionManager()->pauseTarget(this);
    getScheduler()->pauseTarget(this);
}

void Node::resume()
{
    paused_ = false;
    getActionManager()->resumeTarget(this);
    // Off stage the schedules stay paused; with paused_ cleared above, the next onEnter resumes
    // them.
    if (running_) getScheduler()->resumeTarget(this);
}

}  // namespace engine
