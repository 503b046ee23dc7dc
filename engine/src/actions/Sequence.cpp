// Sequences: a cursor walks the members; every member it passes gets its final update before the
// next one starts, however many fit into one frame.
#include "engine/actions/Sequence.h"

#include <algorithm>

namespace engine {

Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> actions)
{
    return create(std::vector<FiniteTimeAction*>(actions));
}

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions)
{
    return createAutoreleased<Sequence>(actions);
}

bool Sequence::init(const std::vector<FiniteTimeAction*>& actions)
{
    float total = 0.0f;
    members_.reserve(actions.size());
    for (FiniteTimeAction* action : actions) {
        if (!action) continue;
        // The total so far is the member's start: lengths 1, 2 and 0.5 start at 0, 1 and 3, and
        // the sequence lasts 3.5. With no members it lasts 0.
        members_.push_back(Member{action, total, action->getDuration()});
        total += action->getDuration();
    }
    return initWithDuration(total);
}

void Sequence::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    current_ = 0;
    currentStarted_ = false;
}

void Sequence::stop()
{
    // Only the current member can be running: those before it were stopped as the cursor passed
    // them, and those after it have not started.
    if (current_ < members_.size() && currentStarted_ && members_[current_].action->getTarget()) {
        members_[current_].action->stop();
    }
    currentStarted_ = false;
    ActionInterval::stop();
}

void Sequence::moveThroughMembers(float progress)
{
    const float now = progress * duration_;
    // The target is tested again on each turn, because starting or stopping a member may run code
    // that stops this sequence.
    while (target_ && current_ < members_.size()) {
        const Member& member = members_[current_];
        FiniteTimeAction* action = member.action.get();
        if (!currentStarted_) {
            action->startWithTarget(target_);
            currentStarted_ = true;
        }
        const float start = member.start;
        const float length = member.length;
        // At full progress every remaining member is finished, whatever rounding did to the summed
        // lengths. Earlier, the clock decides: with lengths 1, 2 and 0.5, a frame that reaches 3.2
        // finishes the first two and leaves the cursor on the third.
        if (progress >= 1.0f || now + kTimeEpsilon >= start + length) {
            action->update(1.0f);
            if (!target_) return;  // the member stopped this sequence
            action->stop();
            currentStarted_ = false;
            ++current_;
            continue;
        }
        updateMember(action, memberProgress(member, progress));
        return;
    }
}

}  // namespace engine
