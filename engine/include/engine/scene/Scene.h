// The root of a tree the director puts on stage. Its size is the window's design size and its
// position places its bottom-left corner (the anchor is the centre, for scaling and turning).
#pragma once

#include "engine/scene/Node.h"

namespace engine {

class Scene : public Node {
public:
    static Scene* create();
    bool init() override;
};

}  // namespace engine
