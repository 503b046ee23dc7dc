// A modal award overlay: the screen darkens, a bar grows, a trophy pops up with the
// congratulations sound, a light pulses behind it while the text falls in, then a ribbon flips over
// a burst of ribbon particles, and 3 s later the layer removes itself. While it is shown it claims
// and swallows every touch, so nothing beneath hears one.
#pragma once

#include "engine/scene/Layer.h"

namespace engine {
class Sprite;
}

class CongratulationLayer : public engine::Layer {
public:
    // Add it to a running scene; the show starts at once.
    static CongratulationLayer* create();
    bool init() override;

    engine::Sprite* getTrophy() const { return trophy; }
    engine::Sprite* getBar() const { return bar; }
    engine::Sprite* getLight() const { return light; }
    engine::Sprite* getText() const { return text; }

protected:
    CongratulationLayer() = default;

private:
    void _showTrophy();
    void _showLightAndText();
    void _showRibbon();

    // Children (owned through the tree).
    engine::Sprite* light = nullptr;
    engine::Sprite* trophy = nullptr;
    engine::Sprite* text = nullptr;
    engine::Sprite* bar = nullptr;

    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&... args);
};
