// A sauce cup decoration: the cup with a numbered sauce over it, both centred on the origin. On the
// share screen it gives an edible copy of itself, whose sauce can be bitten away.
#pragma once

#include "engine/scene/Layer.h"

namespace engine {
class Node;
class Sprite;
}  // namespace engine

class SauceUtil : public engine::Layer {
public:
    static constexpr char kEatLayerName[] = "eatLayer";

    static SauceUtil* create();
    // Builds the cup with sauce picture `index`; the content size is the cup's.
    void initWithIndex(int index);

    // A new node: a copy of the cup with an edible sauce (a MakeEatLayer named "eatLayer") over it,
    // both centred on the node's origin as in the cup. Autoreleased.
    engine::Node* getDecorateResult();

    engine::Sprite* getCupSprite() const { return cupSprite; }
    engine::Sprite* getSauceSprite() const { return sauceSprite; }

protected:
    SauceUtil() = default;

private:
    // Children (owned through the tree).
    engine::Sprite* cupSprite = nullptr;
    engine::Sprite* sauceSprite = nullptr;

    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&... args);
};
