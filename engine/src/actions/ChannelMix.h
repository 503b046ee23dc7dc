// A colour or opacity channel between two values, for the fade and tint actions.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

// `from` moved towards `to` by `progress` (0 to 1), rounded and kept within 0-255.
inline std::uint8_t mixChannel(int from, int to, float progress)
{
    float value = static_cast<float>(from) + static_cast<float>(to - from) * progress;
    return static_cast<std::uint8_t>(std::clamp(std::lround(value), 0L, 255L));
}

}  // namespace engine
