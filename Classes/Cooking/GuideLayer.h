// Tutorial hints: a hand, a shake picture or an arrow that swells, moves, turns or fades in a loop
// over the place where the player should act, until the owner removes it. The grill scenes show
// the tap hint over the food when it becomes tappable.
//
// The layer shows at most one hint picture (`guideNode`): every show operation except the scroll
// hint replaces it. The scroll hint's two arrows are found again by their names and are replaced
// only by another scroll hint. Every cycle of a hint begins with the wait of `delay` seconds.
// Positions are in the layer's own coordinates.
#pragma once

#include <vector>

#include "engine/math/Vec2.h"
#include "engine/scene/Layer.h"

namespace engine {
class FiniteTimeAction;
}

class GuideLayer : public engine::Layer {
public:
    static constexpr const char* kHandPicture = "content/common/tip/hand.png";
    static constexpr const char* kShakePicture = "content/common/tip/shake.png";
    static constexpr const char* kArrowPicture = "content/common/tip/arrow.png";

    // Autoreleased; the caller adds it to a parent.
    static GuideLayer* create();

    // The hand with its top centre at `position`: swells and shrinks twice over 4 s, hides for 3 s.
    void showGuideTap(const engine::Vec2& position, float delay);
    // Removes the hint picture and the scroll arrows; nothing shown is fine.
    void removeGuide();

    // Hints no scene shows.
    void showGuideMove(const engine::Vec2& from, const engine::Vec2& to, float delay);
    void showGuideTapVertical(const engine::Vec2& position, float delay);
    void showGuideTapHorizonal(const engine::Vec2& position, float delay);
    void showGuideShake(const engine::Vec2& position, float delay);
    void showGuideRotateRight(const engine::Vec2& position, float delay);
    void showGuideRotateLeft(const engine::Vec2& position, float delay);
    void showGuideMix(const engine::Vec2& position, float delay);
    // Two arrows, 30 points either side of `position`, swinging outward together.
    void showGuideScrollHorizonal(const engine::Vec2& position, float delay);

    // The current hint picture, or null.
    engine::Node* getGuideNode() const { return guideNode; }

protected:
    GuideLayer() = default;

private:
    // Replaces the hint picture by a new one at `position` and starts its loop.
    void showGuide(const char* picture, const engine::Vec2& anchor, const engine::Vec2& position, float delay,
                   std::vector<engine::FiniteTimeAction*> cycle);
    void showGuideTapAlong(const engine::Vec2& position, float delay, const engine::Vec2& anchor,
                           const engine::Vec2& swing);
    void showGuideRotate(const engine::Vec2& position, float delay, float degrees);
    void removeScrollArrows();

    engine::Node* guideNode = nullptr;  // a child of the layer

    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&... args);
};
