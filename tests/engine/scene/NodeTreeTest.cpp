// The node tree: draw order by z and arrival, look-ups, stage events as children come and go,
// cascaded opacity and colour, and what removal with and without clean-up keeps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/actions/MoveBy.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/testing/FrameDriver.h"
#include "engine/testing/SceneTest.h"

namespace engine {
namespace {

// Records its draws and stage events into a shared journal, and counts live instances.
class Probe : public Node {
public:
    // Counts constructions less destructions over the whole program, and a Trimmer counts too
    // because its base is Probe. RemovalFreesTheChildUnlessSomeoneKeepsIt compares it with
    // absolute numbers, so a Probe left over from an earlier test would upset it.
    static int alive;
    static Probe* create(std::string name, std::vector<std::string>* journal)
    {
        // The pool owns the new probe until something else retains it, such as a parent through
        // addChild. The journal is a plain pointer and has to outlive the probe.
        Probe* p = createAutoreleased<Probe>();
        p->label = std::move(name);
        p->journal = journal;
        return p;
    }
    Probe() { ++alive; }
    ~Probe() override { --alive; }

    void draw(Renderer*, const Mat4&) override { note("draw"); }
    void onEnter() override
    {
        Node::onEnter();
        note("enter");
    }
    void onEnterTransitionDidFinish() override
    {
        Node::onEnterTransitionDidFinish();
        note("enterDone");
    }
    void onExitTransitionDidStart() override
    {
        // Leaving is noted before the base call passes the event down, so a parent's entry
        // precedes its children's. Entering does it the other way round, and the stage event test
        // depends on both orders.
        note("exitStart");
        Node::onExitTransitionDidStart();
    }
    void onExit() override
    {
        note("exit");
        Node::onExit();
    }

    std::string label;
    std::vector<std::string>* journal = nullptr;

private:
    void note(const char* what)
    {
        // A null journal makes the probe silent, which suits tests that look at the live count
        // alone. An entry joins label and event, as in "a0:draw".
        if (journal) journal->push_back(label + ":" + what);
    }
};
int Probe::alive = 0;

class NodeTree : public SceneTest {
protected:
    // Lets go of pooled nodes while the fixture still exists, because probes point into its
    // journal, and lowers Probe::alive before the next test starts.
    void TearDown() override { AutoreleasePool::current().drain(); }

    // Visits the tree directly, so the root needs no running scene. The null renderer is fine for
    // probes, whose draw ignores it. Clearing first drops earlier stage events, and the result is
    // a copy that a later call leaves alone.
    std::vector<std::string> drawsOf(Node* root)
    {
        journal.clear();
        root->visit(nullptr, Mat4::IDENTITY, true);
        return journal;
    }

    std::vector<std::string> journal;
};

TEST_F(NodeTree, DrawOrderIsZThenArrivalWithTheParentBetweenNegativeAndNonNegative)
{
    // The number in each child's label is its z, so the expected order can be read from the names.
    Probe* root = Probe::create("root", &journal);
    root->addChild(Probe::create("a0", &journal), 0);
    root->addChild(Probe::create("b-1", &journal), -1);
    root->addChild(Probe::create("c1", &journal), 1);
    root->addChild(Probe::create("d0", &journal), 0);
    root->addChild(Probe::create("e-1", &journal), -1);

    EXPECT_EQ(drawsOf(root),
              (std::vector<std::string>{"b-1:draw", "e-1:draw", "root:draw", "a0:draw", "d0:draw", "c1:draw"}));

    // Re-ordering gives a new arrival (a0 now draws after d0); setting the same z changes nothing.
    Node* a0 = root->getChildren()[2];
    // Guards the cast and the index. In draw order the children are b-1, e-1, a0, d0, c1, which
    // puts a0 at index 2; in plain arrival order c1 would be there.
    ASSERT_EQ(static_cast<Probe*>(a0)->label, "a0");
    a0->setLocalZOrder(0);
    // Index 3 counts the root's own draw as well: b-1, e-1, root, then a0.
    EXPECT_EQ(drawsOf(root)[3], "a0:draw");
    root->reorderChild(a0, 0);
    EXPECT_EQ(drawsOf(root),
              (std::vector<std::string>{"b-1:draw", "e-1:draw", "root:draw", "d0:draw", "a0:draw", "c1:draw"}));
    // Changing z after adding moves the child into its new group.
    a0->setLocalZOrder(-5);
    EXPECT_EQ(drawsOf(root).front(), "a0:draw");
}

TEST_F(NodeTree, InvisibleNodesAreSkippedWithTheirChildren)
{
    Probe* root = Probe::create("root", &journal);
    Probe* hidden = Probe::create("hidden", &journal);
    // The inner node stays visible itself, so its missing draw can come only from the hidden
    // parent.
    hidden->addChild(Probe::create("inner", &journal));
    root->addChild(hidden);
    hidden->setVisible(false);
    EXPECT_EQ(drawsOf(root), (std::vector<std::string>{"root:draw"}));
}

// A draw hook that trims its own children (a list dropping a row it no longer shows).
class Trimmer : public Probe {
public:
    static Trimmer* create(std::vector<std::string>* journal)
    {
        Trimmer* t = createAutoreleased<Trimmer>();
        t->label = "trimmer";
        t->journal = journal;
        return t;
    }
    void draw(Renderer* renderer, const Mat4& transform) override
    {
        Probe::draw(renderer, transform);
        // Runs in the middle of the parent's visit, before the children with z 0 or more are
        // drawn. The visit therefore cannot rely on a child count or position taken before draw.
        if (!getChildren().empty()) getChildren().back()->removeFromParent();
    }
};

TEST_F(NodeTree, ADrawThatRemovesAChildVisitsOnlyWhatIsLeft)
{
    Trimmer* root = Trimmer::create(&journal);
    root->addChild(Probe::create("kept", &journal));
    root->addChild(Probe::create("dropped", &journal));
    EXPECT_EQ(drawsOf(root), (std::vector<std::string>{"trimmer:draw", "kept:draw"}));
    // The second visit trims again, this time the remaining child, before it gets to draw.
    EXPECT_EQ(drawsOf(root), (std::vector<std::string>{"trimmer:draw"}));
}

TEST_F(NodeTree, LookupsAnswerTheFirstMatchInDrawOrder)
{
    Node* root = Node::create();
    Node* late = Node::create();
    Node* early = Node::create();
    // Both children carry tag 7, and the one added first has the higher z. A search by arrival
    // would return late, so the result tells the two orders apart.
    root->addChild(late, 1, 7);
    root->addChild(early, 0, 7);
    EXPECT_EQ(root->getChildByTag(7), early);
    EXPECT_EQ(root->getChildByTag(8), nullptr);
    EXPECT_EQ(Node::create()->getTag(), Node::INVALID_TAG);
    EXPECT_EQ(Node::INVALID_TAG, -1);

    Node* named = Node::create();
    root->addChild(named, 5, std::string("net"));
    EXPECT_EQ(root->getChildByName("net"), named);
    EXPECT_EQ(named->getTag(), -1);
    // Tag 7 does exist here, but on plain nodes. The typed look-up answers null instead of handing
    // out a wrongly cast pointer.
    EXPECT_EQ(root->getChildByTag<Scene>(7), nullptr);  // typed look-up checks the type
}

TEST_F(NodeTree, StageEventsFollowChildrenOnAndOffARunningTree)
{
    Scene* scene = Scene::create();
    driver.runScene(scene);

    Probe* parent = Probe::create("parent", &journal);
    parent->addChild(Probe::create("child", &journal));
    EXPECT_FALSE(parent->isRunning());
    // Drops whatever was noted while the pair was put together off stage, so the journal holds
    // just what joining the scene causes.
    journal.clear();

    // The scene is already running, so both enter and enterDone arrive within this one call,
    // without a frame step.
    scene->addChild(parent);
    // The base onEnter enters the children before the override notes its own.
    EXPECT_EQ(journal,
              (std::vector<std::string>{"child:enter", "parent:enter", "child:enterDone", "parent:enterDone"}));
    EXPECT_TRUE(parent->isRunning());
    EXPECT_TRUE(parent->getChildren()[0]->isRunning());

    journal.clear();
    parent->removeFromParent();
    // The two leaving events go out as separate passes: the whole subtree hears exitStart before
    // the parent hears exit.
    EXPECT_EQ(journal, (std::vector<std::string>{"parent:exitStart", "child:exitStart", "parent:exit", "child:exit"}));
    EXPECT_FALSE(parent->isRunning());
}

TEST_F(NodeTree, RemovalFreesTheChildUnlessSomeoneKeepsIt)
{
    Node* root = Node::create();
    // Without this reference the drain below would free the root along with its child. The release
    // at the end balances it.
    root->retain();
    root->addChild(Probe::create("a", nullptr));
    // Once the pool has let go, the root's child list is the sole owner of the probe, so the
    // counts that follow show exactly who holds it.
    AutoreleasePool::current().drain();
    EXPECT_EQ(Probe::alive, 1);

    RefPtr<Node> kept = root->getChildren()[0];
    root->removeAllChildren();
    EXPECT_EQ(Probe::alive, 1);
    // Dropping the last reference deletes the probe at once, with no further drain.
    kept = nullptr;
    EXPECT_EQ(Probe::alive, 0);
    root->release();
}

TEST_F(NodeTree, CleanupStopsActionsSchedulesAndListenersButPlainRemovalKeepsThem)
{
    Scene* scene = Scene::create();
    driver.runScene(scene);
    EventDispatcher* dispatcher = driver.director()->getEventDispatcher();

    // One row per way of removing: with clean-up nothing is left, without it one action, the
    // schedule and one listener stay attached to the node.
    struct Case {
        bool cleanup;
        std::size_t actionsAfter;
        bool scheduledAfter;
        std::size_t listenersAfter;
    };
    for (const Case& c : {Case{true, 0, false, 0}, Case{false, 1, true, 1}}) {
        SCOPED_TRACE(c.cleanup ? "with clean-up" : "without clean-up");
        // Keeps the node alive after the scene lets go of it, so it can still be questioned and
        // added again.
        RefPtr<Node> node = Node::create();
        scene->addChild(node);
        // The move lasts a second, far longer than the seven frames stepped at most, so a count of
        // 0 comes from clean-up and not from the action finishing.
        node->runAction(MoveBy::create(1.0f, Vec2(60, 0)));
        int ticks = 0;
        // The callback refers to a local of the loop body. The node is off stage by the end of
        // either case, so the schedule does not run after that local is gone.
        node->schedule([&ticks](float) { ++ticks; }, "tick");
        dispatcher->addEventListenerWithSceneGraphPriority(EventListenerTouchOneByOne::create(), node);
        driver.step();
        ASSERT_EQ(ticks, 1);

        node->removeFromParentAndCleanup(c.cleanup);
        EXPECT_EQ(node->getNumberOfRunningActions(), c.actionsAfter);
        EXPECT_EQ(node->isScheduled("tick"), c.scheduledAfter);
        EXPECT_EQ(dispatcher->getListenerCount(), c.listenersAfter);

        // Off stage nothing runs, either way.
        driver.step(5);
        EXPECT_EQ(ticks, 1);
        if (!c.cleanup) {
            // Re-parented, the kept action and schedule carry on from where they were.
            Vec2 before = node->getPosition();
            scene->addChild(node);
            driver.step();
            EXPECT_EQ(ticks, 2);
            EXPECT_GT(node->getPositionX(), before.x);
            node->removeFromParent();
        }
    }
}

TEST_F(NodeTree, DisplayedOpacityAndColourCascadeOnlyWhereEnabled)
{
    Node* parent = Node::create();
    Node* child = Node::create();
    Node* grandchild = Node::create();
    parent->addChild(child);
    child->addChild(grandchild);
    parent->setOpacity(128);
    parent->setColor(Color3B(255, 0, 128));
    child->setOpacity(128);
    EXPECT_EQ(child->getDisplayedOpacity(), 128);  // no cascade yet
    EXPECT_EQ(child->getDisplayedColor(), Color3B::WHITE);

    parent->setCascadeOpacityEnabled(true);
    parent->setCascadeColorEnabled(true);
    // Own and parent opacity multiply over 255: 128 * 128 / 255 = 64.25, shown as 64. The white
    // child simply takes the parent's colour.
    EXPECT_EQ(child->getDisplayedOpacity(), 64);
    EXPECT_EQ(child->getDisplayedColor(), Color3B(255, 0, 128));
    EXPECT_EQ(grandchild->getDisplayedOpacity(), 255);  // the child itself does not cascade
    child->setCascadeOpacityEnabled(true);
    // The grandchild's own 255 times the child's displayed 64, over 255, gives 64. What is passed
    // down is the displayed value, not the child's own 128.
    EXPECT_EQ(grandchild->getDisplayedOpacity(), 64);

    parent->setOpacity(0);
    EXPECT_EQ(grandchild->getDisplayedOpacity(), 0);
    EXPECT_EQ(child->getOpacity(), 128);  // the own value is kept
    parent->setOpacity(255);
    // Displayed values are worked out afresh from the own ones, so passing through 0 loses
    // nothing: the child shows 128 again and hands that on.
    EXPECT_EQ(grandchild->getDisplayedOpacity(), 128);

    // A child added later takes the cascade at once.
    Node* late = Node::create();
    parent->addChild(late);
    parent->setOpacity(51);
    EXPECT_EQ(late->getDisplayedOpacity(), 51);
}

TEST_F(NodeTree, AddingTwiceOrToItselfIsRefusedWithALogLine)
{
    Node* a = Node::create();
    Node* b = Node::create();
    a->addChild(b);
    Node* c = Node::create();
    // The child already has a parent, so this call is refused and must leave both parents as they
    // were. Adding a node to itself would make the tree a loop.
    c->addChild(b);
    a->addChild(a);
    EXPECT_EQ(b->getParent(), a);
    EXPECT_EQ(c->getChildrenCount(), 0u);
    EXPECT_EQ(a->getChildrenCount(), 1u);
    // Two refusals give two lines, so the first, accepted addChild logged none.
    EXPECT_EQ(driver.log().count("node: addChild"), 2u);
}

TEST(Layer, LayersAndScenesFillTheScreenAndPlaceTheirCorner)
{
    // NO_BORDER takes the larger scale, max(1920 / 960, 1080 / 640) = 2, so 1920 / 2 by 1080 / 2 =
    // 960 x 540 points are visible. The layer takes that visible size, while the scene keeps the
    // full design size of 960 x 640.
    FrameDriver wide(Size(1920, 1080), Size(960, 640), ResolutionPolicy::NO_BORDER);
    LayerColor* layer = LayerColor::create(Color4B(10, 20, 30, 40));
    EXPECT_EQ(layer->getContentSize(), Size(960, 540));
    EXPECT_EQ(layer->getColor(), Color3B(10, 20, 30));
    // The colour's fourth component becomes the opacity, and the first three become the node
    // colour.
    EXPECT_EQ(layer->getOpacity(), 40);
    layer->setPosition(Vec2(3, 4));
    // The position places the lower left corner. If it placed the middle, the origin would be at x
    // = 3 - 480.
    EXPECT_EQ(layer->getBoundingBox().origin, Vec2(3, 4));
    EXPECT_EQ(Scene::create()->getContentSize(), Size(960, 640));
    EXPECT_EQ(LayerColor::create()->getOpacity(), 0);
}

}  // namespace
}  // namespace engine
