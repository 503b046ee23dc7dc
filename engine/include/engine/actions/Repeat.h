// Repetition: `Repeat` runs an action a number of times (a finite action itself); `RepeatForever`
// restarts it whenever it completes, carrying the time left over into the next round. A round of
// zero length runs once per frame, so a loop of instant actions cannot hang the frame.
#pragma once

#include "engine/actions/ActionInterval.h"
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
    void step(float deltaSeconds) override;
    void update(float) override {}

private:
    RefPtr<FiniteTimeAction> inner_;
    float length_ = 0.0f;  // of a round: the inner action's fixed duration
    float roundElapsed_ = 0.0f;
};

}  // namespace engine
