// A soda cup that fills up: the back of the cup, the liquid clipped to the inside by a mask, and
// the printed front; the twin of the drink glass without its touch or sound. The level moves by a
// fixed amount per frame while filling or emptying, and a cup that is 60 % full or more bubbles.
//
// The children are centred on the cup's origin and its content size is the front picture's size.
#pragma once

#include "engine/scene/Layer.h"

namespace engine {
class ClippingNode;
class Sprite;
}  // namespace engine

class CupLayer : public engine::Layer {
public:
    static constexpr float kDefaultSpeed = 5.0f;  // points of liquid per frame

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
    float getWaterHeight() const { return waterHeight; }
    int getFlavorIndex() const { return flavorIndex; }

    void setWaterPercent(int percent);
    // Closes the cup with its lid and a straw (mirrored unless `keepStraw`), bubbling, full.
    void showFinished(bool keepStraw);
    // Pours the new flavour over the old one, which fades to a trace beneath it.
    void updateWater(int flavour);
    // The liquid as a picture, "water.png" in the writable folder.
    void saveWaterImage();

    engine::Sprite* getLiquid() const { return liquid; }
    engine::ClippingNode* getLiquidClip() const { return liquidClip; }

    void update(float deltaSeconds) override;

protected:
    CupLayer() = default;

private:
    // Children (owned through the tree).
    engine::Sprite* backGlass = nullptr;
    engine::Sprite* frontGlass = nullptr;
    engine::Sprite* cupSprite = nullptr;
    engine::Sprite* strawSprite = nullptr;
    engine::Sprite* liquid = nullptr;
    engine::ClippingNode* liquidClip = nullptr;

    float waterHeight = 0.0f;
    float waterSpeed = kDefaultSpeed;
    int waterPercent = 0;
    int flavorIndex = -1;
    bool adding = false;

    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&... args);
};
