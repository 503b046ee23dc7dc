// A soda machine: the machine's back and front pictures, between them a flavour disc seen through
// a round window (with bubbles rising in it) that spins while the flavour button is held, and an
// optional name picture that makes the machine tappable.
//
// The machine's touch listener does not swallow and sits at the machine's place in the scene
// graph; without a name picture it declines every touch. The flavour button takes its own touches.
// Callbacks get the machine; each is kept alive while it runs.
#pragma once

#include <functional>
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/math/Vec2.h"
#include "engine/scene/Layer.h"

namespace engine {
class ClippingNode;
class Event;
class EventListenerTouchOneByOne;
class Sprite;
class Touch;
namespace ui {
class Button;
}
}  // namespace engine

class SodaMachine : public engine::Layer {
public:
    using Callback = std::function<void(SodaMachine* machine)>;

    // The machine pictures and the touch listener; initWithFlavor adds the disc and the button.
    static SodaMachine* create();
    bool init() override;

    void initWithFlavor(int flavour);
    // A name picture; its size becomes the machine's content size and its touch area. An empty
    // path does nothing.
    void initWithName(const std::string& picture);

    // Where the soda comes out, in world space.
    engine::Vec2 getMaterialValveWorldPoint() const;

    // The disc turns once every 5 s until stopped; starting again first stops the turn in progress.
    void rotateFlaver();
    void stopRotateFlavor();

    Callback flavorPressedCallback;
    Callback flavorReleasedCallback;
    Callback machineTappedCallback;

    engine::Sprite* getFlavorDisc() const { return flavorDisc; }
    engine::ui::Button* getFlavorButton() const { return flavorButton; }
    engine::ClippingNode* getFlavorClip() const { return flavorClip; }
    engine::Sprite* getNameSprite() const { return nameSprite; }

protected:
    SodaMachine() = default;

private:
    bool _onTouchBegan(engine::Touch* touch, engine::Event* event);
    void _onTouchEnded(engine::Touch* touch, engine::Event* event);
    // The name picture's area in world space.
    bool _containsTouch(const engine::Touch* touch) const;

    // Children (owned through the tree).
    engine::Sprite* machineBack = nullptr;
    engine::Sprite* machineFront = nullptr;
    engine::ClippingNode* flavorClip = nullptr;
    engine::Sprite* flavorDisc = nullptr;
    engine::ui::Button* flavorButton = nullptr;
    engine::Sprite* nameSprite = nullptr;
    engine::RefPtr<engine::EventListenerTouchOneByOne> listener;

    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&... args);
};
