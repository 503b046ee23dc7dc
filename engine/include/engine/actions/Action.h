// The base of every action: something that changes a node over time, stepped once per frame by the
// action manager after `Node::runAction`.
//
// Protocol: `startWithTarget(node)` once, then `step(seconds)` every frame until `isDone()`, then
// `stop()`. Compound actions drive their members through `update(progress)` with progress 0..1
// (easing may go outside that range). An action runs on one node at a time; `stop()` forgets the
// target, so a compound action can tell that it was stopped from inside one of its members.
#pragma once

#include <cstdint>

#include "engine/base/Ref.h"

namespace engine {

class ActionManager;
class Node;
class RepeatForever;
class Sequence;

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

    // The kinds a compound action steps through a direct, inlined call instead of the virtual one.
    // Set only for an object of exactly that class (a subclass may override the step).
    enum class Kind : std::uint8_t { Other, Forever, Sequence, Move };
    void setKind(Kind kind) { kind_ = kind; }

    // Elapsed times are sums of frame steps; a duration missed by rounding alone counts as reached.
    static constexpr float kTimeEpsilon = 1e-5f;

    Node* target_ = nullptr;  // borrowed while running
    bool done_ = false;

private:
    friend class ActionManager;
    friend class RepeatForever;
    friend class Sequence;

    int tag_ = INVALID_TAG;
    Kind kind_ = Kind::Other;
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
