// Runs actions one after another. Each member completes fully (its last update is progress 1)
// before the next starts, even when both fall inside one frame, so relative moves net exactly and a
// callback runs after the step before it has finished. Progress only moves forward: an easing curve
// that dips back does not re-run finished members.
#pragma once

#include <initializer_list>
#include <vector>

#include "engine/actions/ActionInterval.h"
#include "engine/actions/MoveBy.h"
#include "engine/base/RefPtr.h"

namespace engine {

class Sequence final : public ActionInterval {
public:
    // Null members are skipped; an empty sequence completes at once.
    static Sequence* create(std::initializer_list<FiniteTimeAction*> actions);
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    bool init(const std::vector<FiniteTimeAction*>& actions);

    void startWithTarget(Node* target) override;
    void stop() override;
    // The interval's clock, then this sequence's update without a second virtual call. Inline: a
    // forever loop calls it directly.
    void step(float deltaSeconds) override { update(advance(deltaSeconds)); }
    // A step that stays inside the current member, a plain move: the clock and the move's update,
    // and no other code runs (no virtual call, no callback). Anything else (the member ends, the
    // sequence ends, the member is of another kind) answers false having done nothing, and goes
    // the general way.
    [[gnu::always_inline]] bool stepInsideMove(float deltaSeconds)
    {
        // The same arithmetic as the general way (`advance`, then `update`), so the same result.
        const float progress = progressWithin(deltaSeconds);
        if (progress < 0.0f) return false;
        const Member* member = memberGoingOn(progress);
        if (!member || member->action->kind_ != Kind::Move) return false;
        advanceWithin(deltaSeconds);
        static_cast<MoveBy*>(member->action.get())->MoveBy::update(memberProgress(*member, progress));
        return true;
    }
    // Inline, the frames in which the current member goes on (most of them); the rest out of line.
    void update(float progress) override
    {
        if (const Member* member = memberGoingOn(progress)) {
            updateMember(member->action.get(), memberProgress(*member, progress));
            return;
        }
        moveThroughMembers(progress);
    }

private:
    Sequence() { setKind(Kind::Sequence); }
    // Completes every member that `progress` has passed, starts the next, and updates it.
    void moveThroughMembers(float progress);
    static void updateMember(FiniteTimeAction* action, float progress)
    {
        if (action->kind_ == Kind::Move) {
            static_cast<MoveBy*>(action)->MoveBy::update(progress);
        } else {
            action->update(progress);
        }
    }

    // One vector (not one per field): a step reads the current member's action and times together.
    struct Member {
        RefPtr<FiniteTimeAction> action;
        float start = 0.0f;
        float length = 0.0f;
    };
    // The current member when `progress` falls inside it (it goes on, nothing ends), else null.
    const Member* memberGoingOn(float progress) const
    {
        if (!target_ || !currentStarted_ || current_ >= members_.size() || progress >= 1.0f) return nullptr;
        const Member& member = members_[current_];
        return progress * duration_ + kTimeEpsilon < member.start + member.length ? &member : nullptr;
    }
    float memberProgress(const Member& member, float progress) const
    {
        return std::max(0.0f, (progress * duration_ - member.start) / member.length);
    }
    std::vector<Member> members_;
    std::size_t current_ = 0;
    bool currentStarted_ = false;

    template <class T, class... Args>
    friend T* createAutoreleased(Args&&... args);
};

}  // namespace engine
