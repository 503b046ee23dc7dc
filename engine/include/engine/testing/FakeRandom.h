// A generator that hands out a given list of numbers in order, starting again after the last. While
// one is alive it is the installed generator; on destruction the one it replaced comes back.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/io/Random.h"

namespace engine {

class FakeRandom : public Random {
public:
    explicit FakeRandom(std::vector<uint32_t> numbers);
    ~FakeRandom() override;
    FakeRandom(const FakeRandom&) = delete;
    FakeRandom& operator=(const FakeRandom&) = delete;

    uint32_t nextUInt32() override;
    std::size_t drawn() const { return drawn_; }

private:
    std::vector<uint32_t> numbers_;
    std::size_t drawn_ = 0;
    Random* previous_;
};

}  // namespace engine
