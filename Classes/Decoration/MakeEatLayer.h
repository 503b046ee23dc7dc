// An edible picture: a render texture that bites erase a shape out of, keeping a measure of how
// much has gone. The measure is the share of fully transparent pixels in the whole texture, so the
// empty parts of a picture count as eaten; it is refreshed only on every fifth bite (reading a
// screen-size texture back is slow) and keeps its last value in between.
#pragma once

#include "engine/base/RefPtr.h"
#include "engine/math/Vec2.h"
#include "engine/scene/Layer.h"

namespace engine {
class Sprite;
}
class MyRenderTexture;

class MakeEatLayer : public engine::Layer {
public:
    static constexpr int kBitesPerMeasure = 5;

    // Without a texture: bites do nothing until setRenderTexture gives one.
    static MakeEatLayer* create();
    bool init() override;

    // Shows `texture` with its lower-left corner on the layer's origin, in place of the previous
    // one (which leaves the layer), and takes it off the engine's context notifications.
    void setRenderTexture(MyRenderTexture* texture);
    MyRenderTexture* getRenderTexture() const { return renderTexture.get(); }
    // A picture with nothing on it, kept without a texture (any texture leaves): bites count and
    // every fifth measures it all eaten, as a transparent texture would, with nothing to draw into
    // or read back. A texture given later ends it.
    void setNothingToEat();

    // One bite at a point in world space; a bite outside the texture erases nothing but counts.
    void doEat(const engine::Vec2& worldPoint);
    // In the frame after the layer comes on stage (or gets its texture there), the measure's memory
    // and the brush's picture are readied, so that neither the scene change nor the first bite
    // pays for them.
    void onEnter() override;
    // The eaten percentage as last measured: 0 before the fifth bite, -1 when it could not be read.
    int getPercent() const { return percent; }
    int getEatCount() const { return eatCount; }

protected:
    MakeEatLayer() = default;

private:
    void scheduleReady();
    void readyToEat();

    engine::RefPtr<MyRenderTexture> renderTexture;
    engine::RefPtr<engine::Sprite> eatShape;  // the brush, never on the stage
    int percent = 0;
    int eatCount = 0;
    bool nothingToEat = false;

    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&... args);
};
