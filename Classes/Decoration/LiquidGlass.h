// The base of the drink glass (DrinkUtil) and the soda cup (CupLayer): a back picture, the liquid
// standing on its bottom edge inside a clipping mask, and a front picture, all centred on the
// origin, with the front picture's size as content size. The level is in points of the liquid
// picture's height and moves by a fixed amount per frame, reading as a whole percent; the liquid
// is never shown below a fifth of its height. A child named "soda" (a pour stream) follows the
// level, bubbles are named "bubble".
#pragma once

#include <string>

#include "engine/scene/Layer.h"

namespace engine {
class ClippingNode;
class Sprite;
}  // namespace engine

class LiquidGlass : public engine::Layer {
public:
    float getWaterHeight() const { return waterHeight; }
    engine::Sprite* getLiquid() const { return liquid; }
    engine::ClippingNode* getLiquidClip() const { return liquidClip; }

    // Sets the level to `percent` held to 0..100 (a negative one also takes the bubbles away); the
    // liquid then shows a tenth more than its level.
    void setWaterPercent(int percent);
    // Draws what the clip holds (the stencil aside) into a picture of the liquid's size and saves
    // it, with alpha, as "water.png" in the writable folder.
    void saveWaterImage();

protected:
    LiquidGlass() = default;

    // Back picture, front picture (z-order 10) and the clip with the liquid, in that order; full.
    void _buildGlass(const std::string& backPicture, const std::string& frontPicture, const std::string& maskPicture,
                     const std::string& liquidPicture);
    // One frame: the level moves by `waterSpeed`, held within 0 and the liquid's height, and the
    // liquid shows it (logged as "====percent===%d"). Answers whether it is now full or empty.
    bool _stepLevel();
    // Adds the bubbles to the clip unless it has them.
    void _addBubbles();
    // Adds (once) the finished cup over the glass and a straw, mirrored unless `keepStraw`,
    // bubbling and full.
    void _showFinished(const std::string& cupPicture, const std::string& strawPicture, bool keepStraw);
    // The liquid takes the new picture; a copy of the old one stays beneath, fading to a trace.
    void _pourOver(const std::string& picture);

    // Children (owned through the tree).
    engine::Sprite* backGlass = nullptr;
    engine::Sprite* frontGlass = nullptr;
    engine::Sprite* cupSprite = nullptr;
    engine::Sprite* strawSprite = nullptr;
    engine::Sprite* liquid = nullptr;
    engine::ClippingNode* liquidClip = nullptr;

    float waterHeight = 0.0f;
    float waterSpeed = 5.0f;  // points of liquid per frame
    int waterPercent = 0;

private:
    void _placePourStream();
};
