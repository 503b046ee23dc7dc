// Action timing at the fixed 1/60 s step: sub-frame steps, sequences of instants, spawn length,
// callbacks after the step before them, self-removal, waiting for the stage and the pause rule.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/actions/Actions.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "engine/testing/SceneTest.h"

namespace engine {
namespace {

// Pins down in which frame actions start, step, hand over and end, and what the node looks like at
// that moment. The fixture runs a new scene with one node in a frame driver before each test; the
// tests start actions, step the driver by frames or advance it by seconds, and then check the
// node. An action started between frames takes its first step in the coming frame, which the frame
// counts below rely on. A node class that counts its living instances shows the removal test when
// nodes are really freed.
class Counted : public Node {
public:
    static int alive;
    Counted() { ++alive; }
    ~Counted() override { --alive; }
};
int Counted::alive = 0;

class ActionTiming : public SceneTest {
protected:
    void SetUp() override
    {
        scene = runEmptyScene();
        node = Node::create();
        node->setPosition(Vec2(480, 300));
        scene->addChild(node);
    }

    Scene* scene = nullptr;
    Node* node = nullptr;
};

// Three moves whose deltas cancel out: +1, -2, +1. Each is shorter than a frame, so a single frame
// has to finish one and go on with the next; the first frame ends two thirds of the way through
// the second move.
FiniteTimeAction* jitter()
{
    return Sequence::create(
        {MoveBy::create(0.01f, Vec2(1, 1)), MoveBy::create(0.01f, Vec2(-2, -2)), MoveBy::create(0.01f, Vec2(1, 1))});
}

TEST_F(ActionTiming, SubFrameStepsCompleteSoAJitterNetsExactlyZero)
{
    node->runAction(Repeat::create(jitter(), 50));  // 1.5 s of 0.01 s steps inside 1/60 s frames
    // Three frames are 0.05 s: one full round of 0.03 s and 0.02 s of the next, which leaves the
    // node about (-1, -1) from its start.
    driver.step(3);
    EXPECT_NE(node->getPosition(), Vec2(480, 300));  // it does move
    // To end exactly on the start, each short move must apply its whole delta before the next
    // begins. A move cut off at a frame border would leave a small error, and 50 rounds would add
    // them up.
    driver.advance(1.5f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(node->getPosition(), Vec2(480, 300));
}

TEST_F(ActionTiming, RelativeMovesCombineAndStillAddTheirDeltas)
{
    // Moves running together must each add their own share. If one wrote its start plus its
    // progress, it would wipe out what the others did; here x has to gain 100 and y 50.
    node->runAction(MoveBy::create(1.0f, Vec2(100, 0)));
    node->runAction(MoveBy::create(0.5f, Vec2(0, 50)));
    node->runAction(RepeatForever::create(jitter()));
    driver.advance(1.0f);
    node->stopAllActions();
    // The forever jitter is stopped mid-round, so allow its amplitude.
    EXPECT_NEAR(node->getPositionX(), 580, 2.0f);
    EXPECT_NEAR(node->getPositionY(), 350, 2.0f);

    Node* pair = Node::create();
    scene->addChild(pair);
    pair->runAction(MoveBy::create(1.0f, Vec2(100, 0)));
    // A jump is back at height zero when it ends, so what remains is its delta of -40 in y, next
    // to the other action's 100 in x.
    pair->runAction(JumpBy::create(1.0f, Vec2(0, -40), 30, 2));
    driver.advance(1.0f);
    EXPECT_FLOAT_EQ(pair->getPositionX(), 100);
    EXPECT_FLOAT_EQ(pair->getPositionY(), -40);
}

TEST_F(ActionTiming, InstantSequencesCompleteInOneFrameInOrder)
{
    // None of the six actions below takes time, so one frame must run them all. The middle
    // callback records 2 only if the Hide before it has already taken effect, otherwise 0.
    std::vector<int> calls;
    node->runAction(
        Sequence::create({CallFunc::create([&] { calls.push_back(1); }), Hide::create(),
                          CallFunc::create([&] { calls.push_back(node->isVisible() ? 0 : 2); }),
                          Place::create(Vec2(1, 2)), Show::create(), CallFunc::create([&] { calls.push_back(3); })}));
    driver.step();
    EXPECT_EQ(calls, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(node->getPosition(), Vec2(1, 2));
    EXPECT_TRUE(node->isVisible());
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTiming, ACallbackRunsOnceTheStepBeforeItHasCompleted)
{
    Vec2 seen;
    std::uint64_t frame = 0;
    node->runAction(Sequence::create({MoveTo::create(0.5f, Vec2(100, 0)), CallFunc::create([&] {
                                          seen = node->getPosition();
                                          frame = driver.getFrameCount();
                                      })}));
    // The count before the move's first step. The advance runs well past the end, so the callback
    // has to keep the position and frame of its own moment.
    const std::uint64_t start = driver.getFrameCount();
    driver.advance(1.0f);
    EXPECT_EQ(seen, Vec2(100, 0));
    // 0.5 s is 30 frames, and the frame that starts an action already counts.
    EXPECT_EQ(frame - start, 30u);
}

TEST_F(ActionTiming, AnActionStartedInsideAFrameFirstStepsInTheNext)
{
    std::vector<std::uint64_t> frames;
    auto record = [&] { frames.push_back(driver.getFrameCount()); };
    // From a schedule: its call waits for the next frame, as does one started by an action.
    node->scheduleOnce(
        [&](float) {
            record();
            node->runAction(Sequence::create(
                {CallFunc::create(record), CallFunc::create([&] { node->runAction(CallFunc::create(record)); })}));
        },
        0.0f, "start");
    // Between frames (as input is): the coming frame.
    node->runAction(CallFunc::create(record));
    driver.step(4);
    const std::uint64_t first = frames.front();
    // The schedule and the action queued before the step both record in `first`. The sequence
    // started by the schedule records one frame later, and the action started by that sequence's
    // second callback waits for the frame after that.
    EXPECT_EQ(frames, (std::vector<std::uint64_t>{first, first, first + 1, first + 2}));
}

// A step that grows the manager (actions on many new nodes move its element list; a second
// action on the stepping node moves that node's list) leaves the rest of the frame in order and
// still retires the finished action.
TEST_F(ActionTiming, AStepThatGrowsTheManagerKeepsTheFrameInOrder)
{
    std::vector<std::string> order;
    Node* a = Node::create();
    Node* b = Node::create();
    scene->addChild(a);
    scene->addChild(b);
    a->runAction(CallFunc::create([&] {
        order.push_back("a");
        for (int i = 0; i < 100; ++i) {
            Node* extra = Node::create();
            scene->addChild(extra);
            extra->runAction(MoveBy::create(1.0f, Vec2(1, 0)));
        }
        a->runAction(CallFunc::create([&] { order.push_back("a again"); }));
    }));
    b->runAction(CallFunc::create([&] { order.push_back("b"); }));
    driver.step();
    EXPECT_EQ(order, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(a->getNumberOfRunningActions(), 1u);
    EXPECT_EQ(b->getNumberOfRunningActions(), 0u);
    driver.step();
    EXPECT_EQ(order, (std::vector<std::string>{"a", "b", "a again"}));
    EXPECT_EQ(a->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTiming, SpawnLastsAsLongAsItsLongestMember)
{
    Spawn* spawn = Spawn::create({MoveBy::create(0.5f, Vec2(10, 0)), ScaleTo::create(1.0f, 2.0f), Hide::create()});
    EXPECT_FLOAT_EQ(spawn->getDuration(), 1.0f);
    bool done = false;
    node->runAction(Sequence::create({spawn, CallFunc::create([&] { done = true; })}));
    driver.step();
    EXPECT_FALSE(node->isVisible());  // the instant member ran at once
    // With the single step before it this makes 31 frames: the 0.5 s move has ended and stays at
    // 480 + 10, while the 1 s scale is still running and holds back the callback.
    driver.advance(0.5f);
    EXPECT_EQ(node->getPosition(), Vec2(490, 300));
    EXPECT_FALSE(done);
    EXPECT_LT(node->getScale(), 2.0f);
    driver.advance(0.5f);
    EXPECT_TRUE(done);
    EXPECT_EQ(node->getScale(), 2.0f);
}

TEST_F(ActionTiming, ANodeMayRemoveAndFreeItselfInsideItsOwnCallback)
{
    Counted* doomed = createAutoreleased<Counted>();
    scene->addChild(doomed);
    // After the drain the pool no longer holds the node, so removing it from the scene takes away
    // what keeps it alive. The raw pointer must not be used once the callback has run.
    AutoreleasePool::current().drain();
    int after = 0;
    doomed->runAction(
        Sequence::create({DelayTime::create(0.1f), CallFunc::create([doomed] { doomed->removeFromParent(); }),
                          CallFunc::create([&after] { ++after; }), MoveBy::create(1.0f, Vec2(5, 5))}));
    Counted* other = createAutoreleased<Counted>();
    scene->addChild(other);
    other->runAction(Sequence::create({DelayTime::create(0.1f), RemoveSelf::create()}));
    AutoreleasePool::current().drain();
    // Both nodes must be alive here; one that died early would let the check for 0 below pass for
    // the wrong reason.
    ASSERT_EQ(Counted::alive, 2);

    driver.advance(0.5f);
    EXPECT_EQ(Counted::alive, 0);
    EXPECT_EQ(after, 0);  // removal with clean-up stopped the rest of the sequence
}

// Most frames of a loop of moves step without keeping the node alive: the frame that reaches the
// callback must still keep it, and the loop, until the step is over.
TEST_F(ActionTiming, ALoopOfMovesMayFreeItsNodeFromItsCallback)
{
    Counted* doomed = createAutoreleased<Counted>();
    scene->addChild(doomed);
    AutoreleasePool::current().drain();
    int rounds = 0;
    doomed->runAction(RepeatForever::create(Sequence::create(
        {MoveBy::create(0.5f, Vec2(10, 0)), CallFunc::create([&rounds, doomed] {
             if (++rounds == 2) doomed->removeFromParent();
         }),
         MoveBy::create(0.5f, Vec2(-10, 0))})));
    driver.advance(0.75f);
    EXPECT_EQ(rounds, 1);
    EXPECT_FLOAT_EQ(doomed->getPositionX(), 5);
    driver.advance(1.0f);
    EXPECT_EQ(rounds, 2);
    EXPECT_EQ(Counted::alive, 0);
}

TEST_F(ActionTiming, ActionsWaitUntilTheirNodeIsOnStage)
{
    RefPtr<Node> offstage = Node::create();  // kept: the frame drains the pool
    offstage->runAction(MoveBy::create(0.5f, Vec2(30, 0)));
    driver.step(10);
    EXPECT_EQ(offstage->getPosition(), Vec2::ZERO);
    // The frames spent off stage left the move unstarted, so its whole 0.5 s still lies ahead.
    scene->addChild(offstage);
    driver.advance(0.5f);
    EXPECT_EQ(offstage->getPosition(), Vec2(30, 0));
}

TEST_F(ActionTiming, PauseHoldsPresentActionsWhileNewOnesRun)
{
    node->runAction(MoveBy::create(1.0f, Vec2(60, 0)));
    // 30 frames are half of the move, so x stands near 510 when the pause comes. The pause applies
    // to actions present at the call: y can go to 330 meanwhile, and x covers its second half
    // after the resume.
    driver.step(30);
    node->pause();
    const float heldX = node->getPositionX();
    node->runAction(MoveBy::create(0.5f, Vec2(0, 30)));  // a paused bar can still be moved away
    driver.advance(0.5f);
    EXPECT_EQ(node->getPositionX(), heldX);
    EXPECT_EQ(node->getPositionY(), 330);
    node->resume();
    driver.advance(0.5f);
    EXPECT_EQ(node->getPosition(), Vec2(540, 330));
}

TEST_F(ActionTiming, ALoopOfZeroLengthStepsRunsOncePerFrame)
{
    int rounds = 0;
    // A round without length never uses up a frame's time, so a loop that kept starting rounds
    // until the time was gone would not return. It has to stop after one round and wait for the
    // next frame.
    node->runAction(
        RepeatForever::create(Sequence::create({CallFunc::create([&] { ++rounds; }), DelayTime::create(0)})));
    driver.step(5);
    EXPECT_EQ(rounds, 5);
}

TEST_F(ActionTiming, ForeverLoopsCarryTheRestOfAFrameIntoTheNextRound)
{
    int rounds = 0;
    node->runAction(
        RepeatForever::create(Sequence::create({DelayTime::create(0.1f), CallFunc::create([&] { ++rounds; })})));
    // A round is six frames, so ten rounds just fill the 60. A loop that slipped one frame in each
    // round would need 70.
    driver.advance(1.0f);
    EXPECT_EQ(rounds, 10);  // not 9: the sub-frame remainders do not get lost
}

// A subclass of each kind that overrides nothing: it takes the general (virtual) path, so it
// shows what the direct path of the exact classes must give, bit for bit.
class GeneralMove : public MoveBy {
public:
    static GeneralMove* create(float seconds, const Vec2& delta)
    {
        return createAutoreleased<GeneralMove>(seconds, delta);
    }
};

class GeneralForever : public RepeatForever {
public:
    static GeneralForever* create(FiniteTimeAction* action) { return createAutoreleased<GeneralForever>(action); }
};

// A move that doubles its progress: its own update must still be the one that runs.
class HastyMove : public MoveBy {
public:
    static HastyMove* create(float seconds, const Vec2& delta) { return createAutoreleased<HastyMove>(seconds, delta); }
    void update(float progress) override { MoveBy::update(std::min(1.0f, 2.0f * progress)); }
};

TEST_F(ActionTiming, LoopsOfMovesStepTheSameOnTheDirectAndTheGeneralPath)
{
    Node* general = Node::create();
    general->setPosition(node->getPosition());
    scene->addChild(general);
    node->runAction(RepeatForever::create(
        Sequence::create({MoveBy::create(0.7f, Vec2(10.3f, -3.1f)), MoveTo::create(0.45f, Vec2(7.7f, 2.9f))})));
    general->runAction(GeneralForever::create(
        Sequence::create({GeneralMove::create(0.7f, Vec2(10.3f, -3.1f)), MoveTo::create(0.45f, Vec2(7.7f, 2.9f))})));
    for (int frame = 0; frame < 200; ++frame) {
        driver.step();
        ASSERT_EQ(node->getPosition(), general->getPosition()) << "frame " << frame;
    }

    // A subclass that overrides the update keeps it inside a sequence and a loop.
    Node* hasty = Node::create();
    scene->addChild(hasty);
    hasty->runAction(
        RepeatForever::create(Sequence::create({HastyMove::create(1.0f, Vec2(60, 0)), DelayTime::create(1.0f)})));
    driver.advance(0.5f);
    EXPECT_FLOAT_EQ(hasty->getPositionX(), 60);
}

TEST_F(ActionTiming, TagsFindCountAndStopActions)
{
    Action* tagged = node->runAction(MoveBy::create(1.0f, Vec2(1, 0)));
    tagged->setTag(5);
    node->runAction(RotateBy::create(1.0f, 90))->setTag(5);
    node->runAction(DelayTime::create(1.0f))->setTag(6);
    EXPECT_EQ(node->getNumberOfRunningActions(), 3u);
    EXPECT_EQ(node->getActionByTag(5), tagged);
    EXPECT_EQ(node->getActionByTag(9), nullptr);
    // A tag need not be unique. This stops one of the two actions tagged 5, and
    // stopAllActionsByTag then takes the other and leaves the one tagged 6.
    node->stopActionByTag(5);
    EXPECT_EQ(node->getNumberOfRunningActions(), 2u);
    node->stopAllActionsByTag(5);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    node->pause();
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);  // paused ones still count
    node->stopAllActions();
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTiming, OneActionRunsOnOneNodeAtATime)
{
    Action* move = MoveBy::create(1.0f, Vec2(10, 0));
    node->runAction(move);
    Node* second = Node::create();
    scene->addChild(second);
    // An action that is still running cannot be shared: the second start is refused with a log
    // line, and the second node gets nothing.
    second->runAction(move);
    EXPECT_EQ(second->getNumberOfRunningActions(), 0u);
    EXPECT_TRUE(driver.log().contains("action: already running"));
}

TEST_F(ActionTiming, DirectorPauseHoldsEveryAction)
{
    node->runAction(MoveBy::create(0.5f, Vec2(30, 0)));
    driver.director()->pause();
    // 40 frames are more than the 30 the move needs, so progress during the pause could not go
    // unnoticed.
    driver.step(40);
    EXPECT_EQ(node->getPosition(), Vec2(480, 300));
    driver.director()->resume();
    driver.advance(0.5f);
    EXPECT_EQ(node->getPosition(), Vec2(510, 300));
}

}  // namespace
}  // namespace engine
