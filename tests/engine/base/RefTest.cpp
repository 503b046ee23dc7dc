/*
 * Checks when reference-counted objects are freed, and which sink a log line reaches. A counter of
 * live Tracked objects stands in for memory: a test creates objects through the autorelease pool,
 * drains it, and compares the counter. The fixture drains once more after each test and expects
 * zero, so a test may leave objects in the pool but must give up its own references.
 */
#include <gtest/gtest.h>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"

namespace {

class Tracked : public engine::Ref {
public:
    static int alive;
    Tracked() { ++alive; }
    ~Tracked() override { --alive; }
    bool init(bool succeed) { return succeed; }
};
int Tracked::alive = 0;

class RefLifetime : public ::testing::Test {
protected:
    void TearDown() override
    {
        engine::AutoreleasePool::current().drain();
        EXPECT_EQ(Tracked::alive, 0);
    }
};

TEST_F(RefLifetime, CreateHandsTheObjectToThePoolAndTheDrainFreesIt)
{
    Tracked* t = engine::createAutoreleased<Tracked>(true);
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(engine::AutoreleasePool::current().contains(t));
    EXPECT_EQ(Tracked::alive, 1);
    engine::AutoreleasePool::current().drain();
    EXPECT_EQ(Tracked::alive, 0);
}

TEST_F(RefLifetime, FailedInitDeletesAndAnswersNull)
{
    EXPECT_EQ(engine::createAutoreleased<Tracked>(false), nullptr);
    EXPECT_EQ(Tracked::alive, 0);
}

TEST_F(RefLifetime, RefPtrKeepsAnObjectAcrossTheDrain)
{
    engine::RefPtr<Tracked> kept = engine::createAutoreleased<Tracked>(true);
    engine::AutoreleasePool::current().drain();
    EXPECT_EQ(Tracked::alive, 1);
    // The drain gave up the pool's reference, so the one left belongs to `kept`.
    EXPECT_EQ(kept->getReferenceCount(), 1u);

    engine::RefPtr<Tracked> copy = kept;
    EXPECT_EQ(kept->getReferenceCount(), 2u);
    engine::RefPtr<Tracked>& same = copy;
    copy = same;  // self-assignment keeps the object
    copy.reset(kept.get());
    EXPECT_EQ(kept->getReferenceCount(), 2u);
    // A move hands over the reference, so the count stays at 2 while `copy` becomes empty.
    engine::RefPtr<Tracked> moved = std::move(copy);
    EXPECT_FALSE(copy);
    EXPECT_EQ(kept->getReferenceCount(), 2u);
    moved.reset();
    kept = nullptr;
    EXPECT_EQ(Tracked::alive, 0);
}

class Spawner : public engine::Ref {
public:
    // Runs in the middle of a drain, so the new object enters the pool while it is being emptied.
    ~Spawner() override { engine::createAutoreleased<Tracked>(true); }
    bool init() { return true; }
};

TEST_F(RefLifetime, ObjectsAutoreleasedWhileDrainingWaitForTheNextDrain)
{
    engine::createAutoreleased<Spawner>();
    engine::AutoreleasePool::current().drain();
    // The survivor is freed by the drain in TearDown.
    EXPECT_EQ(Tracked::alive, 1);
    EXPECT_EQ(engine::AutoreleasePool::current().size(), 1u);
}

TEST(Log, CaptureSeesFormattedLinesAndRestoresThePreviousSink)
{
    engine::ScopedLogCapture outer;
    {
        engine::ScopedLogCapture inner;
        engine::log("====percent===%d", 42);
        engine::log("%s", "100% from outside");
        ASSERT_EQ(inner.lines().size(), 2u);
        EXPECT_EQ(inner.lines()[0], "====percent===42");
        EXPECT_EQ(inner.lines()[1], "100% from outside");
    }
    engine::log("after");
    // The two earlier lines went to `inner` alone; its destructor made `outer` the sink again.
    EXPECT_EQ(outer.lines(), std::vector<std::string>{"after"});
}

}  // namespace
