// The base of every action: something that changes a node over time, stepped once per frame by the
// action manager after `Node::runAction`.
//
// Protocol: `startWithTarget(node)` once, then `step(seconds)` every frame until `isDone()`, then
// `stop()`. Compound actions drive their members through `update(progress)` with progress 0..1
// (easing may go outside that range). An action runs on one node at a time; `stop()` forgets the
// target, so a compound action can tell that it was stopped from inside one of its members.
#pragma once

#include "engine/base/Ref.h"

namespace engine {

class Node;

class Action : public Ref {
public:
    static constexpr int INVALID_TAG = -1;

    virtual void startWithTarget(Node* target);
    virtual void stop();
    virtual void step(float deltaSeconds) = 0;
    virtual void update(float progress) = 0;
    // Kept by the kinds of action as they step (not a virtual call: every running action is
    // asked after every step).
    bool isDone() const { return done_; }

    Node* getTarget() const { return target_; }
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }

protected:
    Action() = default;

    // Elapsed times are sums of frame steps; a duration missed by rounding alone counts as reached.
    static constexpr float kTimeEpsilon = 1e-5f;

    Node* target_ = nullptr;  // borrowed while running
    bool done_ = false;

private:
    int tag_ = INVALID_TAG;
};

// An action with a known length in seconds (0 for instant actions).
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return duration_; }

protected:
    FiniteTimeAction() = default;

    float duration_ = 0.0f;
};

}  // namespace engine
