// Angle helpers. Angles are degrees unless a name says radians; the degree forms are exact at
// multiples of 90° so that a quarter turn lands on whole numbers, not on 6e-17.
#pragma once

namespace engine {

inline constexpr float kPi = 3.14159265358979323846f;

constexpr float degreesToRadians(float degrees)
{
    return degrees * kPi / 180.0f;
}
constexpr float radiansToDegrees(float radians)
{
    return radians * 180.0f / kPi;
}

float sinDegrees(float degrees);
float cosDegrees(float degrees);

}  // namespace engine
