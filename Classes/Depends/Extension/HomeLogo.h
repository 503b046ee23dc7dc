// The animated title logo: a board with a tomato, a tool, three leaves, the title text and a star
// over it, placed around the layer's origin. showAnimation starts their loops (the tomato hops and
// turns a little further each time, the tool waves, the leaves wiggle, the star twinkles); they run
// until the owner removes the logo.
#pragma once

#include "engine/scene/Layer.h"

namespace engine {
class Sprite;
}

class HomeLogo : public engine::Layer {
public:
    static HomeLogo* create();
    bool init() override;

    void showAnimation();

    engine::Sprite* getTomato() const { return tomato; }
    engine::Sprite* getTool() const { return tool; }
    engine::Sprite* getStar() const { return star; }
    engine::Sprite* getLeaf(int number) const;  // 1 to 3

protected:
    HomeLogo() = default;

private:
    // Children (owned through the tree).
    engine::Sprite* frame = nullptr;
    engine::Sprite* tomato = nullptr;
    engine::Sprite* tool = nullptr;
    engine::Sprite* leave3 = nullptr;
    engine::Sprite* leave1 = nullptr;
    engine::Sprite* leave2 = nullptr;
    engine::Sprite* text = nullptr;
    engine::Sprite* star = nullptr;

    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&... args);
};
