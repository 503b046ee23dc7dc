// A full-screen grouping node: the size of the visible area, its position placing its bottom-left
// corner (the anchor is the centre, for scaling and turning).
#pragma once

#include "engine/scene/Node.h"

namespace engine {

class Layer : public Node {
public:
    static Layer* create();
    bool init() override;
};

}  // namespace engine
