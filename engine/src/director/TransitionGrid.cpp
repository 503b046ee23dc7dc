// Creation of the grid transitions; their drawing is in TransitionGridDraw.cpp.
#include "engine/director/TransitionGrid.h"

#include "engine/io/Random.h"

namespace engine {

// Creates autoreleased transitions and stores the settings their drawing reads every frame. Those
// settings are assigned after creation, and only if it yielded an object.
TransitionPageTurn* TransitionPageTurn::create(float seconds, Scene* incoming, bool backwards)
{
    TransitionPageTurn* transition = createAutoreleased<TransitionPageTurn>(seconds, incoming);
    if (transition) transition->backwards_ = backwards;
    return transition;
}

TransitionSplitRows* TransitionSplitRows::create(float seconds, Scene* incoming)
{
    return createAutoreleased<TransitionSplitRows>(seconds, incoming);
}

TransitionSplitCols* TransitionSplitCols::create(float seconds, Scene* incoming)
{
    return createAutoreleased<TransitionSplitCols>(seconds, incoming);
}

TransitionTurnOffTiles* TransitionTurnOffTiles::create(float seconds, Scene* incoming)
{
    TransitionTurnOffTiles* transition = createAutoreleased<TransitionTurnOffTiles>(seconds, incoming);
    // Drawn once per transition: drawScenes reseeds its shuffle with this value each frame, so the
    // tile order stays the same and tiles already gone do not reappear.
    if (transition) transition->tileSeed_ = Random::next();
    return transition;
}

}  // namespace engine
