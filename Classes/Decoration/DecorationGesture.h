// The move, scale and rotate arithmetic shared by the two movable holders (DecorationUtil and
// FillMaterialModel). The holder's parent sits at the screen origin, so the holder's position is a
// screen position and compares directly with touch locations.
#pragma once

namespace engine {
class Node;
class Touch;
struct Rect;
}  // namespace engine

namespace DecorationGesture {

enum TouchMode { MODE_NONE = 0, MODE_MOVE = 1, MODE_SCALE_ROTATE = 2, MODE_ROTATE = 3 };

// Half the diagonal of a frame of that size, √(width × height × 0.5), computed in double.
float halfDiagonal(double width, double height);

// One touch movement in `mode` (MOVE, SCALE_ROTATE or ROTATE; NONE does nothing):
// - MOVE adds the touch's movement to the position when the zero `limit` or the limit (edges
//   included) allows the new position, and otherwise drops the movement whole;
// - SCALE_ROTATE scales by the finger's distance over `halfDiagonal`: below 0.5 the scale becomes
//   0.55 and from 1.5 it becomes 1.45, without turning; in between the holder turns with the finger
//   from `startRotation`. The two buttons keep their size on screen (scale 1 / scale);
// - ROTATE turns without scaling.
void applyMovement(engine::Node* holder, int mode, const engine::Touch* touch, const engine::Rect& limit,
                   float halfDiagonal, float startRotation, engine::Node* closeButton, engine::Node* handle);

}  // namespace DecorationGesture
