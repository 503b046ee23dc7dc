// Random numbers: a seed gives a repeatable sequence, and a fake generator hands out exactly the
// numbers a test asks for while it lives.
#include "engine/io/Random.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/testing/FakeRandom.h"

using engine::FakeRandom;
using engine::Random;

namespace {

std::vector<uint32_t> draw(int count)
{
    std::vector<uint32_t> numbers;
    for (int i = 0; i < count; ++i) numbers.push_back(Random::next());
    return numbers;
}

TEST(Random, SameSeedGivesTheSameSequence)
{
    Random::seed(7);
    std::vector<uint32_t> first = draw(8);
    Random::seed(7);
    EXPECT_EQ(draw(8), first);
    Random::seed(8);
    EXPECT_NE(draw(8), first);
}

TEST(Random, FakeHandsOutItsNumbersInOrderAndRepeats)
{
    Random::seed(3);
    std::vector<uint32_t> expected = draw(2);
    Random::seed(3);
    {
        FakeRandom fake({5, 4000000000u, 0});
        EXPECT_EQ(draw(5), (std::vector<uint32_t>{5, 4000000000u, 0, 5, 4000000000u}));
        EXPECT_EQ(fake.drawn(), 5u);
        {
            FakeRandom inner({9});
            EXPECT_EQ(Random::next(), 9u);
        }
        EXPECT_EQ(Random::next(), 0u);
    }
    EXPECT_EQ(draw(2), expected) << "the default generator was not consumed by the fakes";
}

}  // namespace
