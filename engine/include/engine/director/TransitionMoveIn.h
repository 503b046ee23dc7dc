// The incoming scene slides in over the outgoing one, from one screen width or height away to its
// place, linearly over the duration: from the right, the top or the bottom.
#pragma once

#include "engine/director/TransitionScene.h"

namespace engine {

class TransitionMoveIn : public TransitionScene {
protected:
    // Where the incoming scene starts, relative to its place.
    virtual Vec2 startOffset() const = 0;
    void updateLook(float progress) override;
    void restoreScenes() override;
};

class TransitionMoveInR : public TransitionMoveIn {
public:
    static TransitionMoveInR* create(float seconds, Scene* incoming);

protected:
    Vec2 startOffset() const override;
};

class TransitionMoveInT : public TransitionMoveIn {
public:
    static TransitionMoveInT* create(float seconds, Scene* incoming);

protected:
    Vec2 startOffset() const override;
};

class TransitionMoveInB : public TransitionMoveIn {
public:
    static TransitionMoveInB* create(float seconds, Scene* incoming);

protected:
    Vec2 startOffset() const override;
};

}  // namespace engine
