// The singleton base and the play record it carries: one instance, built on first use.
#include "SingleTon.h"

#include <gtest/gtest.h>

#include "GameDataManager.h"

namespace {

// Counts the constructions of a small SingleTon subclass to show that nothing is built before the
// first getInstance(), then checks the values that setup() leaves in a GameDataManager.
int probesBuilt = 0;

class Probe : public SingleTon<Probe> {
public:
    Probe() { ++probesBuilt; }
};

TEST(SingleTon, BuildsItsInstanceOnceOnFirstUse)
{
    // Holds only while nothing earlier in the process has asked for Probe's instance.
    EXPECT_EQ(probesBuilt, 0);
    Probe* first = SingleTon<Probe>::getInstance();
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Probe::getInstance(), first);
    EXPECT_EQ(probesBuilt, 1);
}

TEST(GameDataManager, AFreshRecordHoldsNoPlay)
{
    GameDataManager* record = SingleTon<GameDataManager>::getInstance();
    record->setup();
    EXPECT_EQ(record->packageIndex, PACKAGE_SKEWER);
    EXPECT_EQ(record->bbqType, BBQ_MARINADE);
    EXPECT_EQ(record->bbqIndex, 0);
    EXPECT_TRUE(record->stickItems.empty());
    EXPECT_TRUE(record->finishedFoods.empty());
    EXPECT_FALSE(record->enteredFromHome);
}

}  // namespace
