// The transitions whose look cuts the outgoing scene into pieces: page turn (forward or backward),
// split rows, split columns and turn-off tiles. Their timing and stage events are the base's; their
// drawing (`drawScenes`, defined in TransitionGridDraw.cpp) draws the scenes into a screen-size
// render target and animates its pieces by `getProgress()`.
#pragma once

#include <cstdint>

#include "engine/director/TransitionScene.h"

namespace engine {

class TransitionGrid : public TransitionScene {};

class TransitionPageTurn : public TransitionGrid {
public:
    // Forward turns the outgoing scene's page away; backward brings the incoming one's page down.
    static TransitionPageTurn* create(float seconds, Scene* incoming, bool backwards);
    bool isBackwards() const { return backwards_; }

protected:
    void drawScenes(Renderer* renderer, const Mat4& transform, bool transformChanged) override;

private:
    bool backwards_ = false;
};

// The outgoing scene's odd rows slide out to the left, its even rows to the right.
class TransitionSplitRows : public TransitionGrid {
public:
    static TransitionSplitRows* create(float seconds, Scene* incoming);

protected:
    void drawScenes(Renderer* renderer, const Mat4& transform, bool transformChanged) override;
};

// The outgoing scene's odd columns slide out upwards, its even columns downwards.
class TransitionSplitCols : public TransitionGrid {
public:
    static TransitionSplitCols* create(float seconds, Scene* incoming);

protected:
    void drawScenes(Renderer* renderer, const Mat4& transform, bool transformChanged) override;
};

// The outgoing scene disappears tile by tile in a random order fixed when the transition is made.
class TransitionTurnOffTiles : public TransitionGrid {
public:
    static TransitionTurnOffTiles* create(float seconds, Scene* incoming);
    // Seeds the tile order (drawn once from the engine's random numbers at creation).
    std::uint32_t getTileSeed() const { return tileSeed_; }

protected:
    void drawScenes(Renderer* renderer, const Mat4& transform, bool transformChanged) override;

private:
    std::uint32_t tileSeed_ = 0;
};

}  // namespace engine
