// The rounding slack of frame clocks. Elapsed times and frame counts are sums of float frame steps,
// so a due point can be missed by rounding alone; one missed by less than this counts as reached.
// It is far below any step that means something (a 1/60 s frame, one animation frame) and far
// above the error of the longest sums a scene runs.
#pragma once

namespace engine {

inline constexpr float kFrameTimeTolerance = 1e-4f;

}  // namespace engine
