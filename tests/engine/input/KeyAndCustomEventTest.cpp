// Keys (Back once per press, on release; order and stopping), custom events, and the
// notification centre.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerCustom.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/input/NotificationCenter.h"
#include "engine/scene/Scene.h"
#include "engine/testing/FrameDriver.h"
#include "engine/testing/SceneTest.h"

namespace engine {
namespace {

using KeyCode = EventKeyboard::KeyCode;

// Sends keys, custom events and notifications to listeners and compares what those recorded with
// exact lists. The key tests share a fixture whose listeners append to one vector, so the order in
// which listeners were called can be read from the order of its entries. The custom event test has
// a driver of its own. The notification test uses the one shared center, with callbacks that refer
// to its local variables, so it has to remove its observers before it returns.
class Keys : public SceneTest {
protected:
    void SetUp() override { runEmptyScene(); }

    EventListenerKeyboard* keyListener(const std::string& label)
    {
        auto* listener = EventListenerKeyboard::create();
        // The label is captured by value because the parameter is only a reference that ends with
        // the call. The log is reached through the fixture, so a listener must not fire after the
        // fixture is gone.
        listener->onKeyPressed = [this, label](KeyCode code, Event*) {
            heard.push_back(label + " pressed " + std::to_string(static_cast<int>(code)));
        };
        listener->onKeyReleased = [this, label](KeyCode code, Event*) {
            heard.push_back(label + " released " + std::to_string(static_cast<int>(code)));
        };
        return listener;
    }

    std::vector<std::string> heard;
};

TEST_F(Keys, BackArrivesOncePerPressAsARelease)
{
    driver.director()->getEventDispatcher()->addEventListenerWithFixedPriority(keyListener("k"), 1);
    // Back yields just the release line with 6, while Enter below yields a press and a release
    // with 20.
    driver.pressBack();
    driver.pressKey(KeyCode::KEY_ENTER);
    EXPECT_EQ(heard, (std::vector<std::string>{"k released 6", "k pressed 20", "k released 20"}));
    EXPECT_EQ(static_cast<int>(KeyCode::KEY_BACK), 6);
}

TEST_F(Keys, KeyListenersFollowPriorityAndStopPropagation)
{
    EventDispatcher* dispatcher = driver.director()->getEventDispatcher();
    Node* node = Node::create();
    driver.director()->getRunningScene()->addChild(node);
    // Registered as late, node, first but heard as first, node, late: a negative fixed priority
    // precedes the scene graph and a positive one follows it.
    dispatcher->addEventListenerWithFixedPriority(keyListener("late"), 1);
    dispatcher->addEventListenerWithSceneGraphPriority(keyListener("node"), node);
    auto* first = keyListener("first");
    dispatcher->addEventListenerWithFixedPriority(first, -1);
    driver.keyUp(KeyCode::KEY_SPACE);
    EXPECT_EQ(heard, (std::vector<std::string>{"first released 21", "node released 21", "late released 21"}));

    heard.clear();
    // Swapping the callback on a registered listener takes effect without adding it again.
    first->onKeyReleased = [this](KeyCode, Event* event) {
        heard.push_back("stopper");
        event->stopPropagation();
    };
    driver.keyUp(KeyCode::KEY_SPACE);
    EXPECT_EQ(heard, (std::vector<std::string>{"stopper"}));
}

TEST(CustomEvents, ReachTheListenersOfTheirNameWithThePayload)
{
    FrameDriver driver;
    EventDispatcher* dispatcher = driver.director()->getEventDispatcher();
    std::vector<int> got;
    // The payload travels as an untyped pointer, so sender and listener must agree that it points
    // to an int.
    dispatcher->addCustomEventListener("score",
                                       [&](EventCustom* e) { got.push_back(*static_cast<int*>(e->getUserData())); });
    dispatcher->addCustomEventListener("other", [&](EventCustom*) { got.push_back(-1); });
    int value = 7;
    dispatcher->dispatchCustomEvent("score", &value);
    EXPECT_EQ(got, (std::vector<int>{7}));
    dispatcher->removeCustomEventListeners("score");
    dispatcher->dispatchCustomEvent("score", &value);
    EXPECT_EQ(got, (std::vector<int>{7}));
}

TEST(NotificationCenter, ObserversHearTheirNameUntilRemoved)
{
    NotificationCenter* center = NotificationCenter::getInstance();
    int a = 0, b = 0;
    std::vector<std::string> heard;
    Ref* posted = nullptr;
    Ref* seen = nullptr;
    // The addresses of a and b serve only as observer identities; their values are not read.
    center->addObserver(&a, EVENT_COME_TO_BACKGROUND, [&](Ref* object) {
        heard.push_back("a");
        seen = object;
        center->removeObserver(&b, EVENT_COME_TO_BACKGROUND);  // removal during a post
    });
    center->addObserver(&b, EVENT_COME_TO_BACKGROUND, [&](Ref*) { heard.push_back("b"); });
    center->addObserver(&b, "ShotScreenEvent", [&](Ref*) { heard.push_back("b-shot"); });
    center->postNotification(EVENT_COME_TO_BACKGROUND, posted);
    EXPECT_EQ(heard, (std::vector<std::string>{"a"}));
    EXPECT_EQ(seen, posted);

    center->addObserver(&a, EVENT_COME_TO_BACKGROUND, [&](Ref*) { heard.push_back("a2"); });  // replaces
    center->postNotification(EVENT_COME_TO_BACKGROUND);
    EXPECT_EQ(heard.back(), "a2");
    // One is left for b because the removal during the post named a single event, and one for a
    // because the second add replaced the first.
    EXPECT_EQ(center->removeAllObservers(&b), 1);
    EXPECT_EQ(center->removeAllObservers(&a), 1);
    center->postNotification(EVENT_COME_TO_BACKGROUND);
    center->postNotification("ShotScreenEvent");
    EXPECT_EQ(heard.size(), 2u);
    EXPECT_STREQ(EVENT_COME_TO_FOREGROUND, "event_come_to_foreground");
}

}  // namespace
}  // namespace engine
