// Repetition: `Repeat` runs an action a number of times (a finite action itself); `RepeatForever`
// restarts it whenever it completes, carrying the time left over into the next round. A round of
// zero length runs once per frame, so a loop of instant actions cannot hang the frame.
#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/actions/Sequence.h"
#include "engine/base/RefPtr.h"

namespace engine {

class Repeat : public ActionInterval {
public:
    static Repeat* create(FiniteTimeAction* action, unsigned times);
    bool init(FiniteTimeAction* action, unsigned times);

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float progress) override;

private:
    RefPtr<FiniteTimeAction> inner_;
    unsigned times_ = 0;
    unsigned completed_ = 0;
};

class RepeatForever : public Action {
public:
    static RepeatForever* create(FiniteTimeAction* action);
    bool init(FiniteTimeAction* action);

    void startWithTarget(Node* target) override;
    void stop() override;
    // Inline (the manager calls it directly), the frames inside a round; restarting out of line.
    void step(float deltaSeconds) override
    {
        roundElapsed_ += deltaSeconds;
        if (inner_->kind_ == Kind::Sequence) {
            static_cast<Sequence*>(inner_.get())->Sequence::step(deltaSeconds);
        } else {
            inner_->step(deltaSeconds);
        }
        if (target_ && inner_->isDone()) startRounds();
    }
    void update(float) override {}
    // A frame inside the current move of this loop's sequence (see Sequence::stepInsideMove): no
    // other code runs, so nothing can stop or free this loop or its target meanwhile. False, having
    // done nothing, for every other frame.
    bool stepInsideMove(float deltaSeconds)
    {
        if (inner_->kind_ != Kind::Sequence || !static_cast<Sequence*>(inner_.get())->stepInsideMove(deltaSeconds)) {
            return false;
        }
        roundElapsed_ += deltaSeconds;
        return true;
    }

private:
    // Restarts the inner action for as many rounds as the frame's time reaches.
    void startRounds();

    RefPtr<FiniteTimeAction> inner_;
    float length_ = 0.0f;  // of a round: the inner action's fixed duration
    float roundElapsed_ = 0.0f;
};

}  // namespace engine
