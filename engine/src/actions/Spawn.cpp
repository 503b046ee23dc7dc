// Spawns: every member starts together and finishes at its own length.
#include "engine/actions/Spawn.h"

#include <algorithm>

namespace engine {

// Runs several actions side by side, lasting as long as the longest. update turns the shared
// progress into elapsed time and then into each unfinished member's own progress; the finished
// flag keeps a completed member from being updated or stopped twice.
Spawn* Spawn::create(std::initializer_list<FiniteTimeAction*> actions)
{
    return create(std::vector<FiniteTimeAction*>(actions));
}

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions)
{
    return createAutoreleased<Spawn>(actions);
}

bool Spawn::init(const std::vector<FiniteTimeAction*>& actions)
{
    float longest = 0.0f;
    for (FiniteTimeAction* action : actions) {
        if (!action) continue;
        members_.push_back(Member{action, false});
        longest = std::max(longest, action->getDuration());
    }
    return initWithDuration(longest);
}

void Spawn::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    for (Member& member : members_) {
        member.finished = false;
        member.action->startWithTarget(target);
    }
}

void Spawn::stop()
{
    for (Member& member : members_) {
        // A member that has already lost its target is not stopped again.
        if (!member.finished && member.action->getTarget()) member.action->stop();
        member.finished = true;
    }
    ActionInterval::stop();
}

void Spawn::update(float progress)
{
    const float now = progress * duration_;
    for (Member& member : members_) {
        if (!target_) return;  // a member stopped the spawn
        if (member.finished) continue;
        const float length = member.action->getDuration();
        // With members of 1 and 3 seconds, progress 0.5 means 1.5 seconds: the first gets its
        // final update and the second gets 0.5. A zero-length member counts as reached at time 0,
        // so the division is skipped.
        bool reached = progress >= 1.0f || now + kTimeEpsilon >= length;
        member.action->update(reached ? 1.0f : std::max(0.0f, now / length));
        if (reached && target_) {
            member.action->stop();
            member.finished = true;
        }
    }
}

}  // namespace engine
