// Back-key routing: the newest registered receiver gets each Back press once, objects that are
// not receivers are passed over, other keys are ignored, a receiver may unregister (and so
// release) itself inside its handler, and a pushed scene's receiver takes Back until it is popped.
#include "KeypadDispatchCenter.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "KeypadBaseLayer.h"
#include "KeypadDelegate.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "engine/testing/SceneTest.h"

using namespace engine;

namespace {

// A node that also takes Back presses. It counts them and can run an extra action, which lets a
// test change the registrations from inside the handler.
class Receiver : public Node, public KeypadDelegate {
public:
    static Receiver* create() { return createAutoreleased<Receiver>(); }
    void onKeyBackClicked() override
    {
        // Counted before the action runs, so code in onBack already sees the current press
        // included.
        ++backs;
        if (onBack) onBack();
    }
    int backs = 0;
    std::function<void()> onBack;
};

// The center is a singleton that outlives the test, so receivers added through add() are noted and
// unregistered in TearDown. The `registered` list holds plain pointers; the registration is what
// keeps the objects alive.
class KeypadDispatchCenterTest : public SceneTest {
protected:
    void TearDown() override
    {
        for (Ref* object : registered) center->removeDelegate(object);
    }
    void add(Ref* object)
    {
        center->addDelegate(object);
        registered.push_back(object);
    }

    KeypadDispatchCenter* center = KeypadDispatchCenter::getInstance();
    std::vector<Ref*> registered;
};

TEST_F(KeypadDispatchCenterTest, TheNewestReceiverGetsEachBackPressOnce)
{
    Receiver* older = Receiver::create();
    Node* notAReceiver = Node::create();
    Receiver* newer = Receiver::create();
    add(older);
    add(newer);
    // Added last on purpose: the newest entry is a plain node, so the press has to pass over it to
    // reach `newer`.
    add(notAReceiver);

    driver.pressBack();
    EXPECT_EQ(newer->backs, 1);
    EXPECT_EQ(older->backs, 0);

    // Once the newer one leaves, the key goes past the non-receiver to the older one.
    center->removeDelegate(newer);
    driver.keyDown(EventKeyboard::KeyCode::KEY_BACK);
    EXPECT_EQ(older->backs, 0) << "Back acts at its release";
    driver.keyUp(EventKeyboard::KeyCode::KEY_BACK);
    EXPECT_EQ(older->backs, 1);
    EXPECT_EQ(newer->backs, 1);
}

TEST_F(KeypadDispatchCenterTest, OtherKeysAreLoggedAndIgnored)
{
    Receiver* receiver = Receiver::create();
    add(receiver);
    driver.pressKey(EventKeyboard::KeyCode::KEY_MENU);
    // Escape is a key code of its own here and does not count as Back.
    driver.pressKey(EventKeyboard::KeyCode::KEY_ESCAPE);
    EXPECT_EQ(receiver->backs, 0);
    EXPECT_TRUE(driver.log().contains("operator() 7 onKeyReleased"));
    EXPECT_TRUE(driver.log().contains("operator() 24 onKeyPressed"));
}

TEST_F(KeypadDispatchCenterTest, BackWithNoReceiverDoesNothing)
{
    // A plain node can be registered, so the list is not empty and the log reports size 1, yet
    // nobody in it can take the key.
    add(Node::create());
    center->removeDelegate(Node::create());  // never registered: ignored
    driver.pressBack();
    EXPECT_TRUE(driver.log().contains("keyBackClicked size:1"));
}

TEST_F(KeypadDispatchCenterTest, AReceiverMayUnregisterItselfInItsHandler)
{
    Receiver* older = Receiver::create();
    add(older);
    // Held only by the registration: unregistering releases it while its handler still runs.
    Receiver* leaving = Receiver::create();
    // Registered directly instead of through add(), because it is destroyed during the test and
    // TearDown would otherwise use a dangling pointer.
    center->addDelegate(leaving);
    // Draining drops the reference held by the pool, so the registration owns the last one.
    AutoreleasePool::current().drain();
    int backsSeen = 0;
    // The closure lives inside the receiver it unregisters. If the center did not keep the
    // receiver alive during delivery, the removal would destroy the closure while it is running.
    leaving->onBack = [&, leaving] {
        center->removeDelegate(leaving);
        backsSeen = leaving->backs;  // still alive here
    };

    driver.pressBack();
    EXPECT_EQ(backsSeen, 1);
    // The older receiver becomes the newest in mid-press but must not get the same press as well.
    EXPECT_EQ(older->backs, 0) << "one delivery per press";
    EXPECT_EQ(center->getDelegateCount(), 1u);
}

TEST_F(KeypadDispatchCenterTest, AKeypadLayerReceivesBackWhileOnStage)
{
    struct Layer : KeypadBaseLayer {
        void onKeyBackClicked() override { ++backs; }
        int backs = 0;
    };
    auto* layer = createAutoreleased<Layer>();
    Scene* scene = Scene::create();
    scene->addChild(layer);
    driver.runScene(scene);
    // Taken once the scene is running, so it already includes the layer.
    std::size_t before = center->getDelegateCount();

    driver.pressBack();
    EXPECT_EQ(layer->backs, 1);
    // Leaving the parent may release the last reference, and `backs` is still read afterwards. The
    // release() at the end balances this.
    layer->retain();
    layer->removeFromParent();
    EXPECT_EQ(center->getDelegateCount(), before - 1);
    driver.pressBack();
    EXPECT_EQ(layer->backs, 1);
    layer->release();
}

TEST_F(KeypadDispatchCenterTest, APushedSceneTakesBackFromTheOneItCoversUntilItIsPopped)
{
    struct Layer : KeypadBaseLayer {
        void onKeyBackClicked() override { ++backs; }
        int backs = 0;
    };
    // Returns a scene holding a new layer and hands the layer back through the reference
    // parameter.
    auto sceneWith = [](Layer*& layer) {
        layer = createAutoreleased<Layer>();
        Scene* scene = Scene::create();
        scene->addChild(layer);
        return scene;
    };
    // Registered before both, so only the newest registration may answer.
    Receiver* older = Receiver::create();
    add(older);
    Layer* below = nullptr;
    Layer* above = nullptr;
    driver.runScene(sceneWith(below));
    // This local count hides the fixture's list of the same name.
    const std::size_t registered = center->getDelegateCount();

    driver.director()->pushScene(sceneWith(above));
    RefPtr<Layer> keepAbove = above;  // past its scene's pop
    driver.step();
    // The count is unchanged because one layer left and the other joined.
    EXPECT_EQ(center->getDelegateCount(), registered) << "the covered layer left the routing";
    driver.pressBack();
    EXPECT_EQ(above->backs, 1);
    EXPECT_EQ(below->backs, 0);

    driver.director()->popScene();
    driver.step();
    EXPECT_EQ(center->getDelegateCount(), registered);
    driver.pressBack();
    EXPECT_EQ(below->backs, 1);
    EXPECT_EQ(above->backs, 1) << "a popped scene hears nothing more";
    EXPECT_EQ(older->backs, 0);
}

TEST_F(KeypadDispatchCenterTest, TheListenerComesBackAfterADirectorReset)
{
    Receiver* receiver = Receiver::create();
    add(receiver);
    driver.director()->reset();
    // Called for its effect, not its result: after the reset the center has to listen for keys
    // again. The receiver is not added a second time, so its registration must have survived.
    KeypadDispatchCenter::getInstance();
    driver.pressBack();
    EXPECT_EQ(receiver->backs, 1);
}

}  // namespace
