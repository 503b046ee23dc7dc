// Waiting.
#include "engine/actions/DelayTime.h"

namespace engine {

// Creates an action that waits for the given seconds.
DelayTime* DelayTime::create(float seconds)
{
    return createAutoreleased<DelayTime>(seconds);
}

}  // namespace engine
