// Touch dispatch: who is asked in which order, claiming and swallowing, listeners changing during
// a dispatch, nodes leaving, one finger at a time, and suspension while a transition runs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/director/Director.h"
#include "engine/director/TransitionScene.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/input/Touch.h"
#include "engine/scene/Scene.h"
#include "engine/testing/SceneTest.h"

namespace engine {
namespace {

// Plays touches through the driver and checks which listeners heard which phase, and in what
// order. The fixture starts an empty scene, builds listeners that log to one shared vector, and
// offers a complete down, move and up gesture that empties the log first. Most expectations are
// therefore the exact log of the last gesture. Tests that need special handlers build their own
// listener and register it with the same dispatcher.
class TouchDispatch : public SceneTest {
protected:
    void SetUp() override { scene = runEmptyScene(); }

    // A listener on `node` that logs each phase as "<label>:<phase>".
    EventListenerTouchOneByOne* listen(Node* node, const std::string& label, bool claim, bool swallow)
    {
        auto* listener = EventListenerTouchOneByOne::create();
        listener->setSwallowTouches(swallow);
        // The return value is the claim: a listener that answers false here is not sent the moved
        // or ended phase of that touch.
        listener->onTouchBegan = [this, label, claim](Touch*, Event*) {
            heard.push_back(label + ":began");
            return claim;
        };
        listener->onTouchMoved = [this, label](Touch*, Event*) { heard.push_back(label + ":moved"); };
        listener->onTouchEnded = [this, label](Touch*, Event*) { heard.push_back(label + ":ended"); };
        listener->onTouchCancelled = [this, label](Touch*, Event*) { heard.push_back(label + ":cancelled"); };
        // With a null node the listener is returned unregistered, so that the caller can add it
        // with a fixed priority instead.
        if (node) {
            dispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
        }
        return listener;
    }
    EventDispatcher* dispatcher() { return driver.director()->getEventDispatcher(); }
    void gesture()
    {
        // Clearing first means that an empty log after a gesture proves nothing was heard during
        // that gesture, whatever came before.
        heard.clear();
        driver.touchDown(Vec2(10, 10));
        driver.touchMove(Vec2(20, 20));
        driver.touchUp(Vec2(20, 20));
    }

    // Set once in SetUp. It keeps naming the first scene after a replacement, so a test that
    // switches scenes has to ask the director for the running one.
    Scene* scene = nullptr;
    std::vector<std::string> heard;
};

TEST_F(TouchDispatch, WhatIsDrawnOnTopIsAskedFirstAndSwallowingStopsTheRest)
{
    // Draw order: back (z -1), parent, child, front (z 1 sibling of parent).
    Node* parent = Node::create();
    Node* child = Node::create();
    Node* back = Node::create();
    Node* front = Node::create();
    scene->addChild(parent);
    parent->addChild(child);
    parent->addChild(back, -1);
    scene->addChild(front, 1);

    struct Case {
        const char* name;
        bool frontSwallows;
        bool childClaims;
        // Swallowing counts only together with a claim: in the third case the child swallows but
        // refuses, and parent and back are still asked.
        bool childSwallows;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"nobody swallows: every claimer hears everything",
         false,
         true,
         false,
         {"front:began", "child:began", "parent:began", "back:began", "front:moved", "child:moved", "parent:moved",
          "back:moved", "front:ended", "child:ended", "parent:ended", "back:ended"}},
        {"a swallowing claimer ends the asking",
         false,
         true,
         true,
         {"front:began", "child:began", "front:moved", "child:moved", "front:ended", "child:ended"}},
        {"a refusing listener is passed by and hears no more",
         false,
         false,
         true,
         {"front:began", "child:began", "parent:began", "back:began", "front:moved", "parent:moved", "back:moved",
          "front:ended", "parent:ended", "back:ended"}},
        {"the top one swallows", true, true, true, {"front:began", "front:moved", "front:ended"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The nodes are kept from case to case, so the listeners of the previous case must go or
        // each phase would be logged by both sets.
        dispatcher()->removeAllEventListeners();
        // Listeners are added from the bottom of the picture to the top, the reverse of the
        // expected order, so the result has to come from the draw order and not from the order of
        // registration.
        listen(back, "back", true, false);
        listen(parent, "parent", true, false);
        listen(child, "child", c.childClaims, c.childSwallows);
        listen(front, "front", true, c.frontSwallows);
        gesture();
        EXPECT_EQ(heard, c.expected);
    }
}

TEST_F(TouchDispatch, FixedPrioritiesComeBeforeAndAfterTheSceneGraph)
{
    Node* node = Node::create();
    scene->addChild(node);
    // Added as 2, -1, 1 to show that the value decides the order. Nobody claims the touch, so only
    // the began phase appears.
    dispatcher()->addEventListenerWithFixedPriority(listen(nullptr, "after2", false, false), 2);
    dispatcher()->addEventListenerWithFixedPriority(listen(nullptr, "before", false, false), -1);
    dispatcher()->addEventListenerWithFixedPriority(listen(nullptr, "after1", false, false), 1);
    listen(node, "graph", false, false);
    // Priority 0 is refused for fixed listeners. This one would claim and swallow, so if it were
    // registered after all, it would show up in the log.
    auto* zero = listen(nullptr, "zero", true, true);
    dispatcher()->addEventListenerWithFixedPriority(zero, 0);
    EXPECT_FALSE(zero->isRegistered());
    gesture();
    EXPECT_EQ(heard, (std::vector<std::string>{"before:began", "graph:began", "after1:began", "after2:began"}));
}

TEST_F(TouchDispatch, ListenersMayComeAndGoDuringADispatch)
{
    Node* top = Node::create();
    Node* below = Node::create();
    scene->addChild(below);
    scene->addChild(top);
    auto* belowListener = listen(below, "below", true, false);
    auto* topListener = EventListenerTouchOneByOne::create();
    // Both nodes have the same z, and top was added later, so it is asked first. That lets it
    // remove the listener below before its turn comes, which is why "below" is missing even from
    // the first gesture.
    topListener->onTouchBegan = [&](Touch*, Event*) {
        heard.push_back("top:began");
        dispatcher()->removeEventListener(belowListener);
        listen(top, "added", true, false);  // hears the next touch, not this one
        return false;
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(topListener, top);
    gesture();
    EXPECT_EQ(heard, (std::vector<std::string>{"top:began"}));
    // The same handler runs again and adds one more listener, yet "added" is logged once per
    // phase: the newest one again has to wait for the next touch.
    gesture();
    EXPECT_EQ(heard, (std::vector<std::string>{"top:began", "added:began", "added:moved", "added:ended"}));
}

TEST_F(TouchDispatch, ANodeMayRemoveItselfInItsOwnHandlerAndItsListenersDieWithIt)
{
    RefPtr<Node> button = Node::create();
    scene->addChild(button);
    auto* listener = EventListenerTouchOneByOne::create();
    // The handler captures a plain pointer, because a counted one inside the listener would itself
    // keep the node alive.
    Node* raw = button.get();
    listener->onTouchBegan = [](Touch*, Event*) { return true; };
    listener->onTouchEnded = [raw, this](Touch*, Event*) {
        raw->removeFromParent();
        heard.push_back("removed");
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(listener, raw);
    // From here on the test no longer keeps the node alive, so the handler removes it while its
    // own listener is still being called.
    button = nullptr;
    gesture();
    EXPECT_EQ(heard, (std::vector<std::string>{"removed"}));
    // Nobody removed the listener explicitly; it went with its node.
    EXPECT_EQ(dispatcher()->getListenerCount(), 0u);
    gesture();
    EXPECT_TRUE(heard.empty());
}

TEST_F(TouchDispatch, NodesOffStageHearNothing)
{
    // Held by a counted pointer because the node spends part of the test without a parent.
    RefPtr<Node> loose = Node::create();
    listen(loose, "loose", true, false);
    gesture();
    EXPECT_TRUE(heard.empty());
    // The listener registered while the node was loose becomes active now, without being added
    // again. The three entries are began, moved and ended.
    scene->addChild(loose);
    gesture();
    EXPECT_EQ(heard.size(), 3u);
    loose->removeFromParentAndCleanup(false);  // kept, but off stage
    gesture();
    EXPECT_TRUE(heard.empty());
}

TEST_F(TouchDispatch, OneFingerAtATimeWithItsLocations)
{
    Node* node = Node::create();
    scene->addChild(node);
    std::vector<Vec2> deltas;
    Vec2 start;
    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&](Touch* t, Event*) {
        heard.push_back("began " + std::to_string(t->getID()));
        return true;
    };
    listener->onTouchMoved = [&](Touch* t, Event*) {
        deltas.push_back(t->getDelta());
        start = t->getStartLocation();
    };
    listener->onTouchEnded = [&](Touch* t, Event*) { heard.push_back("ended " + std::to_string(t->getID())); };
    dispatcher()->addEventListenerWithSceneGraphPriority(listener, node);

    driver.touchDown(Vec2(100, 100), 0);
    driver.touchDown(Vec2(300, 300), 1);  // ignored while finger 0 is down
    // Each delta is measured from the previous position of the same finger: (110, 95) - (100, 100)
    // = (10, -5), then (130, 95) - (110, 95) = (20, 0). The start location stays at (100, 100)
    // throughout, and the move of finger 1 adds no delta.
    driver.touchMove(Vec2(110, 95), 0);
    driver.touchMove(Vec2(400, 400), 1);
    driver.touchMove(Vec2(130, 95), 0);
    // Lifting the ignored finger must not end the touch of finger 0, so "ended 0" comes only from
    // the next line.
    driver.touchUp(Vec2(130, 95), 1);
    driver.touchUp(Vec2(130, 95), 0);
    EXPECT_EQ(heard, (std::vector<std::string>{"began 0", "ended 0"}));
    EXPECT_EQ(deltas, (std::vector<Vec2>{{10, -5}, {20, 0}}));
    EXPECT_EQ(start, Vec2(100, 100));
}

TEST_F(TouchDispatch, ATransitionSuspendsTouchesAndCancelsTheOneInProgress)
{
    Node* node = Node::create();
    scene->addChild(node);
    listen(node, "old", true, false);
    driver.touchDown(Vec2(1, 1));
    driver.director()->replaceScene(TransitionScene::create(0.5f, Scene::create()));
    // The replacement takes effect in this step. The finger is still down, so the old listener
    // gets a cancel in place of an end.
    driver.step();
    EXPECT_EQ(heard, (std::vector<std::string>{"old:began", "old:cancelled"}));

    Node* fresh = Node::create();
    driver.director()->getRunningScene()->addChild(fresh);
    listen(fresh, "new", true, false);
    gesture();
    EXPECT_TRUE(heard.empty());
    // Runs the half-second transition to its end. The listener added meanwhile then hears touches
    // without being registered again.
    driver.advance(0.5f);
    gesture();
    EXPECT_EQ(heard, (std::vector<std::string>{"new:began", "new:moved", "new:ended"}));
}

TEST_F(TouchDispatch, ADisabledListenerStaysRegisteredButIsSkipped)
{
    Node* node = Node::create();
    scene->addChild(node);
    auto* listener = listen(node, "n", true, true);
    // Although it would claim and swallow, a disabled listener gets no phase at all; enabling it
    // again is enough to bring it back.
    listener->setEnabled(false);
    gesture();
    EXPECT_TRUE(heard.empty());
    listener->setEnabled(true);
    gesture();
    EXPECT_EQ(heard.size(), 3u);
}

}  // namespace
}  // namespace engine
