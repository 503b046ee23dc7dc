// A render texture that measures its transparency: how much of an edible picture has been eaten
// away. Always RGBA8888 without a depth or stencil buffer.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Vec2.h"
#include "engine/scene/RenderTexture.h"

class MyRenderTexture : public engine::RenderTexture {
public:
    // Width and height in pixels; null (logged by the engine) when no texture of that size can be
    // made. Autoreleased.
    static MyRenderTexture* create(int width, int height);

    // The share of pixels whose alpha is exactly 0, in percent (0 to 100, not rounded); -1 when
    // there are no pixels to measure. Reads the whole texture back: call it once per bite, not per
    // frame.
    float getPercentageTransparent();
    // Makes the shared read-back buffer ready for a measure of this texture (its memory faulted
    // in, about a millisecond for a screen), so that a light frame pays for it instead of the
    // frame that measures first.
    void prepareToMeasure();
    // The alpha (0 to 255) of the pixel at `point` (texture pixels, origin bottom-left); 0 outside
    // the texture; -1 when there are no pixels to read.
    float getAlphaWithLocation(const engine::Vec2& point);

protected:
    MyRenderTexture() = default;

private:
    // The pixels of the rectangle (rows bottom-up) into the shared read-back buffer, or false after
    // a log line.
    bool readBack(int x, int y, int width, int height, const char* operation);

    // One read-back buffer for every measuring texture alive (bites measure one at a time): a
    // screen-size read-back would otherwise allocate and fault in megabytes per bite. Freed with
    // the last texture that used it.
    std::shared_ptr<std::vector<std::uint8_t>> readBack_;

    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&... args);
};
