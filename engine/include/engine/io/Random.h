// Random numbers: uniform 32-bit unsigned values. Code asks Random::next(); the default generator
// is seeded from the system at start and can be reseeded for a repeatable run; tests install a
// FakeRandom with the exact numbers they want. Main thread only.
#pragma once

#include <cstdint>

namespace engine {

class Random {
public:
    virtual ~Random() = default;
    virtual uint32_t nextUInt32() = 0;

    // The next number from the installed generator, or from the default one when none is.
    static uint32_t next();
    // Restarts the default generator from `seed`: the same seed gives the same sequence.
    static void seed(uint32_t seed);
    // Borrows `generator` (nullptr = the default one) and answers the one it replaces.
    static Random* install(Random* generator);
};

}  // namespace engine
