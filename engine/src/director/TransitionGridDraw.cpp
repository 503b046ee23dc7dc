// The drawing of the grid transitions. The render module replaces these bodies with the real
// looks (the scenes drawn into textures and cut into pieces); until then each kind cuts from the
// outgoing to the incoming scene at the middle of its duration.
#include "engine/director/TransitionGrid.h"

namespace engine {

namespace {

void cutAtTheMiddle(TransitionScene* transition, Renderer* renderer, const Mat4& transform, bool transformChanged)
{
    Scene* shown = transition->getProgress() < 0.5f ? transition->getOutScene() : transition->getInScene();
    if (shown) shown->visit(renderer, transform, transformChanged);
}

}  // namespace

void TransitionPageTurn::drawScenes(Renderer* renderer, const Mat4& transform, bool transformChanged)
{
    cutAtTheMiddle(this, renderer, transform, transformChanged);
}

void TransitionSplitRows::drawScenes(Renderer* renderer, const Mat4& transform, bool transformChanged)
{
    cutAtTheMiddle(this, renderer, transform, transformChanged);
}

void TransitionSplitCols::drawScenes(Renderer* renderer, const Mat4& transform, bool transformChanged)
{
    cutAtTheMiddle(this, renderer, transform, transformChanged);
}

void TransitionTurnOffTiles::drawScenes(Renderer* renderer, const Mat4& transform, bool transformChanged)
{
    cutAtTheMiddle(this, renderer, transform, transformChanged);
}

}  // namespace engine
