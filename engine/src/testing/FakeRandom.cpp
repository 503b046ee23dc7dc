// The fake random source: installed for its lifetime, hands out its list in turn.
#include "engine/testing/FakeRandom.h"

#include <utility>

namespace engine {

FakeRandom::FakeRandom(std::vector<uint32_t> numbers) : numbers_(std::move(numbers)), previous_(Random::install(this))
{
}

FakeRandom::~FakeRandom()
{
    Random::install(previous_);
}

uint32_t FakeRandom::nextUInt32()
{
    if (numbers_.empty()) return 0;
    return numbers_[drawn_++ % numbers_.size()];
}

}  // namespace engine
