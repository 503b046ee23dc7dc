// LayerColor's draw step: a quad of the content size in the displayed colour and opacity. The
// render module fills this in; until then the layer draws nothing.
#include "engine/scene/LayerColor.h"

namespace engine {

void LayerColor::draw(Renderer*, const Mat4&) {}

}  // namespace engine
