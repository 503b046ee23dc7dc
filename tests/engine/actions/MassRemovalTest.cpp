// Removing thousands of nodes that run actions (and have schedules and listeners) in one go: every
// action is released exactly once, and the nodes that stay keep all of theirs, in their order.
// The managers compact lazily to keep such a removal linear; these are the faults that risks.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/actions/Actions.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/testing/SceneTest.h"

namespace engine {
namespace {

// An endless action that notes every step in a journal (its node's tag) and counts its instances.
class Probe : public ActionInterval {
public:
    static int alive;
    static int released;
    static std::vector<int>* journal;

    static Probe* create() { return createAutoreleased<Probe>(); }
    bool init() { return initWithDuration(1000.0f); }
    void update(float) override
    {
        if (journal && target_) journal->push_back(target_->getTag());
    }

    Probe() { ++alive; }
    ~Probe() override
    {
        --alive;
        ++released;
    }
};
int Probe::alive = 0;
int Probe::released = 0;
std::vector<int>* Probe::journal = nullptr;

constexpr int kDoomed = 3000;
constexpr int kKept = 300;

class MassRemoval : public SceneTest {
protected:
    void SetUp() override
    {
        Probe::alive = Probe::released = 0;
        Probe::journal = &journal;
        scene = runEmptyScene();
        build();
    }
    void TearDown() override { Probe::journal = nullptr; }

    // The doomed and the kept layer on the scene, their nodes, and a frame.
    void build()
    {
        doomed = Layer::create();
        kept = Layer::create();
        scene->addChild(doomed);
        scene->addChild(kept);
        // Interleaved, so the kept nodes' actions lie between the doomed ones in the manager.
        for (int i = 0; i < kDoomed; ++i) {
            addNode(doomed, -1 - i, 1 + i % 3);
            if (i % (kDoomed / kKept) == 0) keptNodes.push_back(addNode(kept, static_cast<int>(keptNodes.size()), 2));
        }
        AutoreleasePool::current().drain();
        driver.step();
    }

    // A node with `actions` probes, a schedule that counts its calls and a touch listener.
    Node* addNode(Node* layer, int tag, int actions)
    {
        Node* node = Node::create();
        node->setTag(tag);
        layer->addChild(node);
        for (int a = 0; a < actions; ++a) node->runAction(Probe::create());
        node->schedule([this, tag](float) { tag >= 0 ? ++keptTicks : ++doomedTicks; }, "tick");
        auto* listener = EventListenerTouchOneByOne::create();
        listener->onTouchBegan = [this, tag](Touch*, Event*) {
            tag >= 0 ? ++keptTouches : ++doomedTouches;
            return false;
        };
        driver.director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
        return node;
    }

    // The kept nodes' steps of one frame, in the order they ran.
    std::vector<int> keptStepsOfAFrame()
    {
        journal.clear();
        driver.step();
        std::vector<int> steps;
        for (int tag : journal) {
            if (tag >= 0) steps.push_back(tag);
        }
        return steps;
    }

    Scene* scene = nullptr;
    Layer* doomed = nullptr;
    Layer* kept = nullptr;
    std::vector<Node*> keptNodes;
    std::vector<int> journal;
    int keptTicks = 0, doomedTicks = 0, keptTouches = 0, doomedTouches = 0;
};

TEST_F(MassRemoval, EveryActionOfTheRemovedNodesIsReleasedOnceAndTheOthersKeepTheirsInOrder)
{
    struct Case {
        const char* name;
        std::function<void()> remove;
    };
    const Case cases[] = {
        {"the layer removed", [this] { doomed->removeFromParent(); }},
        {"its children removed at once", [this] { doomed->removeAllChildren(); }},
        {"removed by an action inside the frame's step",
         [this] {
             RefPtr<Layer> layer(doomed);
             kept->runAction(CallFunc::create([layer] { layer->removeFromParent(); }));
             driver.step();
         }},
        {"every node's actions stopped, node by node",
         [this] {
             for (Node* node : doomed->getChildren()) node->stopAllActions();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        keptNodes.clear();
        scene = Scene::create();
        driver.director()->replaceScene(scene);
        driver.step();
        ASSERT_EQ(Probe::alive, 0);
        build();
        const int doomedActions = Probe::alive - 2 * kKept;
        const std::vector<int> before = keptStepsOfAFrame();
        ASSERT_EQ(before.size(), 2u * kKept);

        Probe::released = 0;
        c.remove();
        AutoreleasePool::current().drain();
        EXPECT_EQ(Probe::released, doomedActions);
        EXPECT_EQ(Probe::alive, 2 * kKept);
        for (Node* node : keptNodes) ASSERT_EQ(node->getNumberOfRunningActions(), 2u);
        EXPECT_EQ(keptStepsOfAFrame(), before);
        // A new action of a kept node runs after that node's others.
        keptNodes.front()->runAction(Probe::create());
        driver.step();
        std::vector<int> expected = before;
        expected.insert(expected.begin() + 2, 0);
        EXPECT_EQ(keptStepsOfAFrame(), expected);
    }
}

TEST_F(MassRemoval, TheNodesThatStayKeepTheirSchedulesAndListeners)
{
    EventDispatcher* dispatcher = driver.director()->getEventDispatcher();
    ASSERT_EQ(dispatcher->getListenerCount(), static_cast<std::size_t>(kDoomed + kKept));
    doomed->removeFromParent();
    EXPECT_EQ(dispatcher->getListenerCount(), static_cast<std::size_t>(kKept));

    keptTicks = doomedTicks = 0;
    driver.step();
    EXPECT_EQ(keptTicks, kKept);
    EXPECT_EQ(doomedTicks, 0);
    driver.touchDown(Vec2(1, 1));
    driver.touchUp(Vec2(1, 1));
    EXPECT_EQ(keptTouches, kKept);
    EXPECT_EQ(doomedTouches, 0);

    // Leaving and entering the stage holds and resumes what is left.
    RefPtr<Layer> layer(kept);
    kept->removeFromParentAndCleanup(false);
    keptTicks = 0;
    driver.step(3);
    EXPECT_EQ(keptTicks, 0);
    scene->addChild(layer);
    driver.step();
    EXPECT_EQ(keptTicks, kKept);
}

TEST_F(MassRemoval, AnActionWhoseReleaseFreesAnotherNodeWithActionsIsReleasedOnceToo)
{
    // Each doomed node's extra action holds an off-stage node with actions of its own, which dies
    // while the manager is releasing the first.
    int held = 0;
    for (Node* node : doomed->getChildren()) {
        RefPtr<Node> passenger = Node::create();
        passenger->runAction(Probe::create());
        passenger->runAction(Probe::create());
        node->runAction(Sequence::create(
            {DelayTime::create(100.0f), CallFunc::create([passenger] { passenger->setVisible(false); })}));
        ++held;
    }
    AutoreleasePool::current().drain();
    const int alive = Probe::alive;
    Probe::released = 0;
    doomed->removeFromParent();
    AutoreleasePool::current().drain();
    EXPECT_EQ(Probe::released, alive - 2 * kKept);
    EXPECT_EQ(Probe::alive, 2 * kKept);
    EXPECT_GT(held, 0);
    for (Node* node : keptNodes) EXPECT_EQ(node->getNumberOfRunningActions(), 2u);
}

TEST_F(MassRemoval, AnExitHandlerMayRemoveOrAddSiblingsWhileAllChildrenAreRemoved)
{
    // A node whose exit removes a later sibling and adds a new child to the same layer.
    class Meddler : public Node {
    public:
        Node* victim = nullptr;
        Node* newcomer = nullptr;
        void onExit() override
        {
            Node::onExit();
            if (victim && victim->getParent()) victim->removeFromParent();
            if (newcomer) getParent()->addChild(newcomer);
            newcomer = nullptr;
        }
    };
    const std::vector<Node*> children = doomed->getChildren();
    auto* meddler = createAutoreleased<Meddler>();
    doomed->addChild(meddler, -1);  // first in draw order
    meddler->victim = children.back();
    RefPtr<Node> newcomer = Node::create();
    meddler->newcomer = newcomer.get();
    AutoreleasePool::current().drain();

    doomed->removeAllChildren();
    ASSERT_EQ(doomed->getChildrenCount(), 1u);
    EXPECT_EQ(doomed->getChildren()[0], newcomer.get());
    EXPECT_EQ(newcomer->getParent(), doomed);
    AutoreleasePool::current().drain();
    EXPECT_EQ(Probe::alive, 2 * kKept);
}

}  // namespace
}  // namespace engine
