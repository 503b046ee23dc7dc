// Draws each kind of drawing the game makes once, out of sight, one kind a frame, and then leaves.
//
// A driver may make the code for a drawing state (program, blend, kind of texture, stencil use,
// target) the first time that state is drawn: Mesa's software rasteriser compiles it, 12 to 30 ms
// each on the development machine. Met in play, each is a dropped frame: at the first particle, the
// first sauce poured, the first dialog, the share screen's first frame, the first bite. Rehearsed
// on the loading screen, those frames are the loading screen's; with the driver's shader cache
// warm (every launch after the first) a rehearsal frame costs little.
//
// What it draws on the screen lies far outside it, so no pixel changes: GL clips it away, but the
// driver readies the state at the draw all the same. What it draws into textures goes into a
// small texture of its own. Nothing is drawn in the frame it comes on stage.
#pragma once

#include <cstddef>

#include "engine/scene/Node.h"

class DrawingRehearsal : public engine::Node {
public:
    static DrawingRehearsal* create();

    bool init() override;
    void onEnter() override;
    // Shows the next act for this frame's drawing; after the last, removes itself.
    void update(float dt) override;

    std::size_t getActCount() const { return getChildrenCount(); }

protected:
    DrawingRehearsal() = default;

private:
    std::size_t nextAct = 0;  // the acts are the children, in the order added

    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&... args);
};
