// The share screen's invisible touch layer: every touch goes on to the other listeners too (it
// does not swallow), its start reports whether it came down in the drink rectangle, and its end,
// or its cancellation by the system, reports where it ended: there a bite is taken.
#pragma once

#include <functional>

#include "engine/base/RefPtr.h"
#include "engine/math/Rect.h"
#include "engine/scene/Layer.h"

namespace engine {
class EventListenerTouchOneByOne;
}

class EatLayer : public engine::Layer {
public:
    static EatLayer* create();
    bool init() override;

    // World-space rectangle in which a touch-down counts as drinking.
    void setDrinkRect(const engine::Rect& rect) { drinkRect = rect; }
    const engine::Rect& getDrinkRect() const { return drinkRect; }

    // The touch-down location and whether it lies in the drink rectangle.
    std::function<void(const engine::Vec2&, bool)> eatBeganCallback;
    // Where the touch ended.
    std::function<void(const engine::Vec2&)> eatEndedCallback;

protected:
    EatLayer() = default;

private:
    engine::Rect drinkRect;
    engine::RefPtr<engine::EventListenerTouchOneByOne> listener;

    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&... args);
};
