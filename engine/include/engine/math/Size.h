// Width and height in points.
#pragma once

#include "engine/math/Vec2.h"

namespace engine {

// Pairs two extents with component-wise arithmetic that returns new values; nothing clamps, so a
// subtraction can leave a negative width or height.
struct Size {
    float width = 0.0f;
    float height = 0.0f;

    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}

    static const Size ZERO;

    constexpr Size operator*(float s) const { return {width * s, height * s}; }
    constexpr Size operator/(float s) const { return {width / s, height / s}; }
    constexpr Size operator+(const Size& o) const { return {width + o.width, height + o.height}; }
    constexpr Size operator-(const Size& o) const { return {width - o.width, height - o.height}; }
    // Exact float comparison without tolerance, so sizes reached by different arithmetic may
    // differ.
    constexpr bool operator==(const Size& o) const { return width == o.width && height == o.height; }
    constexpr bool operator!=(const Size& o) const { return !(*this == o); }
    // Explicit, so a size becomes a vector only where the caller writes the conversion.
    explicit constexpr operator Vec2() const { return {width, height}; }
};

}  // namespace engine
