// A drink glass (a LiquidGlass): the back glass, the liquid clipped to the inside of the glass by a
// mask, and the front glass. On the share screen a drinkable copy sinks while a finger holds it,
// with the drinking sound; the plate model reads the level left to decide whether the meal is
// finished.
//
// The touch listener does not swallow and sits at the glass's place in the scene graph; a
// glass that is not drinkable declines every touch, so a holder under it takes the drag.
#pragma once

#include "LiquidGlass.h"
#include "engine/base/RefPtr.h"

namespace engine {
class Event;
class EventListenerTouchOneByOne;
class Touch;
}  // namespace engine

class DrinkUtil : public LiquidGlass {
public:
    static constexpr float kDrinkSpeed = -2.0f;  // points of liquid per frame of drinking

    // Without pictures; initWithIndex builds the glass.
    static DrinkUtil* create();
    // Liquid picture `drinkIndex`; `cupIndex` is kept for clone() only. A new glass is full.
    void initWithIndex(int cupIndex, int drinkIndex);

    void setDrinkable(bool drinkable) { this->drinkable = drinkable; }
    bool isDrinkable() const { return drinkable; }
    // The level in percent of the liquid picture's height, whole numbers.
    float getWaterPercent() const { return static_cast<float>(waterPercent); }

    // Sets the change per frame and starts the sound and the per-frame step.
    void addWater(float speed);
    void resumeAddWater();
    // Stops the per-frame step and the drinking sound.
    void pauseAddWater();
    // The sound this glass started is still on (it outlives the step at an empty glass).
    bool isDrinking() const { return drinking; }

    // A full, undrinkable glass of the same pictures at this glass's position.
    DrinkUtil* clone() const;

    // Kit operations the game does not call (with setWaterPercent and saveWaterImage).
    void showFinished(bool keepStraw);
    void updateWater(int drinkIndex);

    void update(float deltaSeconds) override;
    // Leaving the stage ends a drink in progress: the touch that would end it never comes.
    void onExit() override;

protected:
    DrinkUtil() = default;

private:
    bool _onTouchBegan(engine::Touch* touch, engine::Event* event);
    void _onTouchMoved(engine::Touch* touch, engine::Event* event);
    void _onTouchEnded(engine::Touch* touch, engine::Event* event);
    // The glass's rectangle in world space.
    bool _containsTouch(const engine::Touch* touch) const;

    engine::RefPtr<engine::EventListenerTouchOneByOne> listener;

    int cupIndex = 0;
    int drinkIndex = 0;
    bool drinkable = false;
    bool drinking = false;

    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&... args);
};
