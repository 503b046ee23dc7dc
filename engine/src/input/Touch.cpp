// Touches: where one began, was and is.
#include "engine/input/Touch.h"

namespace engine {

// Creates touches and listeners, and tracks where a touch started, where it was before its last
// move and where it is now.
Touch* Touch::create(int id, const Vec2& location)
{
    return createAutoreleased<Touch>(id, location);
}

bool Touch::init(int id, const Vec2& location)
{
    id_ = id;
    // All three points start equal, so a touch that has not moved shows no displacement.
    location_ = previous_ = start_ = location;
    return true;
}

void Touch::moveTo(const Vec2& location)
{
    // The old location must be saved before it is overwritten. After a start at (0,0) and moves to
    // (3,0) and (5,0), the previous point is (3,0) and the start is still (0,0).
    previous_ = location_;
    location_ = location;
}

}  // namespace engine
