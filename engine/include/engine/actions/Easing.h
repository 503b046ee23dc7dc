// Easing curves: functions of progress 0..1 that answer exactly 0 at 0 and 1 at 1. Widgets use
// them directly; the ease actions wrap an action with one.
#pragma once

namespace engine::easing {

float sineIn(float t);
float sineOut(float t);
float sineInOut(float t);
// Overshoots by the classic 1.70158 factor (about 10%).
float backIn(float t);
float backOut(float t);
float backInOut(float t);
float bounceIn(float t);
float bounceOut(float t);
float bounceInOut(float t);
float elasticIn(float t, float period = 0.3f);
float elasticOut(float t, float period = 0.3f);
float exponentialIn(float t);
float exponentialOut(float t);
// Power curves: t^rate, and its mirror for the decelerating form.
float powerIn(float t, float rate);
float powerOut(float t, float rate);
float powerInOut(float t, float rate);
// 1 - (1 - t)^3: fast start, long gentle stop (scroll views' deceleration).
float cubicOut(float t);

}  // namespace engine::easing
