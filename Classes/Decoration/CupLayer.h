// A soda cup that fills up (a LiquidGlass): the back of the cup, the liquid clipped to the inside by
// a mask, and the printed front; the twin of the drink glass without its touch or sound. The level
// moves by a fixed amount per frame while filling or emptying, and a cup that is 60 % full or more
// bubbles.
#pragma once

#include "LiquidGlass.h"

class CupLayer : public LiquidGlass {
public:
    // Without pictures; initWithIndex builds the cup.
    static CupLayer* create();
    // Front picture `cup` + 1, liquid of `flavour`. A new cup is full.
    void initWithIndex(int cup, int flavour);

    // Sets the change per frame (negative empties) and starts the per-frame step.
    void addWater(float speed);
    void pauseAddWater();
    void resumeAddWater();
    bool isAddingWater() const { return adding; }

    int getWaterPercent() const { return waterPercent; }
    int getFlavorIndex() const { return flavorIndex; }

    // Closes the cup with its lid and a straw (mirrored unless `keepStraw`), bubbling, full.
    void showFinished(bool keepStraw);
    // Pours the new flavour over the old one, which fades to a trace beneath it.
    void updateWater(int flavour);

    void update(float deltaSeconds) override;

protected:
    CupLayer() = default;

private:
    int flavorIndex = -1;
    bool adding = false;

    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&... args);
};
