// The default generator (a Mersenne twister seeded from std::random_device) and the install point
// for other generators.
#include "engine/io/Random.h"

#include <random>

namespace engine {

namespace {

// Random::next draws from the installed generator when there is one, and otherwise from a default
// that is built on first use. Seeding reaches only that default, so it changes nothing while
// another generator is installed. A FakeRandom installs itself on construction and puts the
// previous generator back on destruction, so nested fakes must end in reverse order.
class DefaultRandom : public Random {
public:
    DefaultRandom() : engine_(std::random_device{}()) {}
    uint32_t nextUInt32() override { return static_cast<uint32_t>(engine_()); }
    void seed(uint32_t seed) { engine_.seed(seed); }

private:
    std::mt19937 engine_;
};

DefaultRandom& defaultRandom()
{
    static DefaultRandom generator;
    return generator;
}

Random* installedRandom = nullptr;

}  // namespace

uint32_t Random::next()
{
    return installedRandom ? installedRandom->nextUInt32() : defaultRandom().nextUInt32();
}

void Random::seed(uint32_t seed)
{
    defaultRandom().seed(seed);
}

Random* Random::install(Random* generator)
{
    Random* previous = installedRandom;
    installedRandom = generator;
    return previous;
}

}  // namespace engine
