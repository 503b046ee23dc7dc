// Every bench is a program that draws frames: it starts with the allocator tuning a host's main
// applies, so its numbers are those of the game's hosts.
#include "AllocatorTuning.h"

namespace {

const bool kTuned = (tuneAllocatorForFrames(), true);

}  // namespace
