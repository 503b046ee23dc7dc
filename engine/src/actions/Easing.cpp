// Easing curves. Each pins its ends to exactly 0 and 1 so eased moves land on their targets.
#include "engine/actions/Easing.h"

#include <cmath>

#include "engine/math/MathUtil.h"

namespace engine::easing {

namespace {

// Pure functions that map linear progress to eased progress. Each goes through pinned, which
// answers the ends itself and asks the formula only about what lies between. Some are built from
// others: bounceIn mirrors bounceOut, and the in-out forms of back and bounce squeeze two curves
// into half the time and height each. Back and elastic curves can leave the range 0 to 1 on the
// way.
constexpr float kBackOvershoot = 1.70158f;

// Guards the ends; `curve` is only asked about the open interval.
template <class F>
float pinned(float t, F curve)
{
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    return curve(t);
}

}  // namespace

float sineIn(float t)
{
    return pinned(t, [](float x) { return 1.0f - std::cos(x * kPi / 2.0f); });
}

float sineOut(float t)
{
    return pinned(t, [](float x) { return std::sin(x * kPi / 2.0f); });
}

float sineInOut(float t)
{
    return pinned(t, [](float x) { return -0.5f * (std::cos(kPi * x) - 1.0f); });
}

float backIn(float t)
{
    // Negative while x is below about 0.63, so the motion first backs away: x = 0.5 gives 0.25 *
    // (1.35079 - 1.70158), about -0.088.
    return pinned(t, [](float x) { return x * x * ((kBackOvershoot + 1.0f) * x - kBackOvershoot); });
}

float backOut(float t)
{
    return pinned(t, [](float x) {
        // With x now running from -1 to 0, the formula equals 1 - backIn(1 - t).
        x -= 1.0f;
        return x * x * ((kBackOvershoot + 1.0f) * x + kBackOvershoot) + 1.0f;
    });
}

float backInOut(float t)
{
    // At x = 0.5 the second branch asks for backOut(0), which is 0, so the halves meet at 0.5.
    return pinned(t,
                  [](float x) { return x < 0.5f ? backIn(x * 2.0f) / 2.0f : backOut(x * 2.0f - 1.0f) / 2.0f + 0.5f; });
}

float bounceOut(float t)
{
    return pinned(t, [](float x) {
        // Four parabolic arcs of falling height, the first reaching the floor at 1/2.75.
        constexpr float k = 7.5625f;
        if (x < 1.0f / 2.75f) return k * x * x;
        if (x < 2.0f / 2.75f) {
            // Centres the arc on its lowest point, 0.75. At either edge x is 0.5 / 2.75 away from
            // it, which adds 0.25 and brings the value back to 1.
            x -= 1.5f / 2.75f;
            return k * x * x + 0.75f;
        }
        if (x < 2.5f / 2.75f) {
            x -= 2.25f / 2.75f;
            return k * x * x + 0.9375f;
        }
        x -= 2.625f / 2.75f;
        return k * x * x + 0.984375f;
    });
}

float bounceIn(float t)
{
    return pinned(t, [](float x) { return 1.0f - bounceOut(1.0f - x); });
}

float bounceInOut(float t)
{
    return pinned(
        t, [](float x) { return x < 0.5f ? bounceIn(x * 2.0f) * 0.5f : bounceOut(x * 2.0f - 1.0f) * 0.5f + 0.5f; });
}

float elasticIn(float t, float period)
{
    return pinned(t, [period](float x) {
        float s = period / 4.0f;
        x -= 1.0f;
        // The power grows to 1 as x goes from -1 to 0, so the swings widen towards the end. The
        // quarter-period shift s makes the sine -1 at x = 0, which lands the formula on 1.
        return -std::pow(2.0f, 10.0f * x) * std::sin((x - s) * 2.0f * kPi / period);
    });
}

float elasticOut(float t, float period)
{
    return pinned(t, [period](float x) {
        float s = period / 4.0f;
        return std::pow(2.0f, -10.0f * x) * std::sin((x - s) * 2.0f * kPi / period) + 1.0f;
    });
}

float exponentialIn(float t)
{
    // Near t = 0 the formula approaches 2^-10, about 0.001; the exact 0 comes from pinned.
    return pinned(t, [](float x) { return std::pow(2.0f, 10.0f * (x - 1.0f)); });
}

float exponentialOut(float t)
{
    return pinned(t, [](float x) { return 1.0f - std::pow(2.0f, -10.0f * x); });
}

float powerIn(float t, float rate)
{
    return pinned(t, [rate](float x) { return std::pow(x, rate); });
}

float powerOut(float t, float rate)
{
    // The inverse of powerIn: with rate 2 this takes 0.25 to 0.5, while powerIn takes 0.5 to 0.25.
    return pinned(t, [rate](float x) { return std::pow(x, 1.0f / rate); });
}

float powerInOut(float t, float rate)
{
    return pinned(t, [rate](float x) {
        x *= 2.0f;
        // With rate 2, t = 0.25 gives 0.5 * 0.25 = 0.125, and t = 0.75 gives the mirrored 0.875
        // below.
        if (x < 1.0f) return 0.5f * std::pow(x, rate);
        return 1.0f - 0.5f * std::pow(2.0f - x, rate);
    });
}

float cubicOut(float t)
{
    return pinned(t, [](float x) {
        float r = 1.0f - x;
        return 1.0f - r * r * r;
    });
}

}  // namespace engine::easing
