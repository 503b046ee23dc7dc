// Exact quarter turns: reduce to [0, 360) and answer the table value at multiples of 90°.
#include "engine/math/MathUtil.h"

#include <cmath>

namespace engine {

namespace {

// Quarter index 0..3 when `degrees` is an exact multiple of 90, otherwise -1.
int exactQuarter(float degrees)
{
    float turns = degrees / 90.0f;
    if (turns != std::floor(turns) || !std::isfinite(turns)) return -1;
    int quarter = static_cast<int>(std::fmod(turns, 4.0f));
    return quarter < 0 ? quarter + 4 : quarter;
}

}  // namespace

float sinDegrees(float degrees)
{
    static constexpr float kTable[4] = {0.0f, 1.0f, 0.0f, -1.0f};
    int quarter = exactQuarter(degrees);
    if (quarter >= 0) return kTable[quarter];
    return static_cast<float>(std::sin(static_cast<double>(degrees) * 3.14159265358979323846 / 180.0));
}

float cosDegrees(float degrees)
{
    static constexpr float kTable[4] = {1.0f, 0.0f, -1.0f, 0.0f};
    int quarter = exactQuarter(degrees);
    if (quarter >= 0) return kTable[quarter];
    return static_cast<float>(std::cos(static_cast<double>(degrees) * 3.14159265358979323846 / 180.0));
}

}  // namespace engine
