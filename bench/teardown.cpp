// What a scene change pays to drop the old scene: a scene of N nodes, each running a forever
// back-and-forth (and, in the second family, each with a touch listener and a per-frame schedule
// as well, as the decoration scene's items have), is replaced by an empty scene and the frame that
// applies the change is timed (exit events, clean-up, releasing every node and action). A third
// family removes the N nodes from their layer in one call (removeAllChildren). The counter
// ns_per_node must stay flat from 500 to 8,000 nodes: removal is linear. A fourth line frees the
// same blocks with a plain loop, for the allocator's own share and how it scales.
//
// Every timed removal ends by asking the allocator for a large block (settleFreedBlocks): glibc
// sweeps its small bins then, so each size pays for sweeping the blocks it freed. Without it, a
// removal of 1,000 nodes or more paid for the sweep inside (freeing its list of children is
// enough to start it) and one of 500 left it to an untimed allocation, which made 500 nodes look a
// quarter cheaper per node. With it, the cost per node is flat from 500 to 8,000 but for the rise
// the plain loop of the fourth line shows too: the allocator's and the caches', not the managers'.
//
// Left out: building the scene (untimed, before each change) and drawing (the frames run without a
// renderer): this bench is about the managers' bookkeeping, not GL.
#include <benchmark/benchmark.h>

#include <iterator>
#include <new>
#include <vector>

#include "BenchTable.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/Sequence.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/testing/FrameDriver.h"

namespace {

using namespace engine;

enum class Kind { ACTIONS, ACTIONS_LISTENERS_SCHEDULES };

// glibc's free leaves small blocks in its fast bins and sweeps them into its free lists when a
// large block is freed or asked for; asking for one makes the sweep happen now.
void settleFreedBlocks()
{
    constexpr std::size_t kLargeBlock = 64 * 1024;
    void* large = ::operator new(kLargeBlock);
    benchmark::DoNotOptimize(large);
    ::operator delete(large);
}

// Ten layers of N / 10 nodes under the scene, each node running an action (and more, by kind).
Scene* buildScene(int nodes, Kind kind)
{
    Scene* scene = Scene::create();
    Layer* layer = nullptr;
    for (int i = 0; i < nodes; ++i) {
        if (i % (nodes / 10) == 0) {
            layer = Layer::create();
            scene->addChild(layer);
        }
        Node* node = Node::create();
        node->setPosition(static_cast<float>(i % 50), static_cast<float>(i / 50));
        layer->addChild(node);
        node->runAction(RepeatForever::create(
            Sequence::create({MoveBy::create(1.0f, Vec2(10, 0)), MoveBy::create(1.0f, Vec2(-10, 0))})));
        if (kind == Kind::ACTIONS_LISTENERS_SCHEDULES) {
            auto* listener = EventListenerTouchOneByOne::create();
            listener->onTouchBegan = [](Touch*, Event*) { return false; };
            Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
            node->schedule([](float) {}, "tick");
        }
    }
    return scene;
}

void BM_ReplaceScene(benchmark::State& state, Kind kind)
{
    const int nodes = static_cast<int>(state.range(0));
    FrameDriver driver;
    driver.runScene(Scene::create());
    for (auto _ : state) {
        state.PauseTiming();
        driver.director()->replaceScene(buildScene(nodes, kind));
        driver.step(2);
        driver.director()->replaceScene(Scene::create());
        state.ResumeTiming();
        // The change is applied in this frame; the old scene is released in it.
        driver.step();
        settleFreedBlocks();
    }
    state.counters["ns_per_node"] = benchmark::Counter(
        static_cast<double>(nodes) * 1e-9, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_ReplaceSceneActions(benchmark::State& state)
{
    BM_ReplaceScene(state, Kind::ACTIONS);
}

void BM_ReplaceSceneActionsListenersSchedules(benchmark::State& state)
{
    BM_ReplaceScene(state, Kind::ACTIONS_LISTENERS_SCHEDULES);
}

void BM_RemoveAllChildren(benchmark::State& state)
{
    const int nodes = static_cast<int>(state.range(0));
    FrameDriver driver;
    Scene* scene = Scene::create();
    driver.runScene(scene);
    for (auto _ : state) {
        state.PauseTiming();
        Layer* layer = Layer::create();
        scene->addChild(layer);
        for (int i = 0; i < nodes; ++i) {
            Node* node = Node::create();
            layer->addChild(node);
            node->runAction(RepeatForever::create(
                Sequence::create({MoveBy::create(1.0f, Vec2(10, 0)), MoveBy::create(1.0f, Vec2(-10, 0))})));
        }
        driver.step();
        state.ResumeTiming();
        layer->removeAllChildren();
        settleFreedBlocks();
        state.PauseTiming();
        layer->removeFromParent();
        driver.step();
        state.ResumeTiming();
    }
    state.counters["ns_per_node"] = benchmark::Counter(
        static_cast<double>(nodes) * 1e-9, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// The allocator's share, for scale: the same blocks a node with its action leaves behind (the
// node, the forever loop, the sequence and its member list, two moves, the manager's entry list),
// allocated in the same order and freed in the order the removal frees them (each node's actions
// during its clean-up, then the nodes), by a plain loop that does nothing else.
constexpr std::size_t kActionBlocks = 7;

// Out of line, so a profiler can count the freeing alone.
[[gnu::noinline]] void freeBlocks(const std::vector<void*>& nodeBlocks, const std::vector<void*>& actionBlocks)
{
    for (std::size_t a = 0; a < actionBlocks.size(); a += kActionBlocks) {
        // Freed outermost first, as the releases run: the loop, the sequence, its list, the moves.
        for (std::size_t k : {4u, 2u, 3u, 0u, 1u, 5u, 6u}) ::operator delete(actionBlocks[a + k]);
    }
    for (void* block : nodeBlocks) ::operator delete(block);
}

void BM_FreeSameBlocksPlainLoop(benchmark::State& state)
{
    const int nodes = static_cast<int>(state.range(0));
    // The manager's entry list and its look-up node come last.
    const std::size_t actionSizes[] = {
        sizeof(MoveBy), sizeof(MoveBy), sizeof(Sequence), 2 * 16, sizeof(RepeatForever), 24, 24};
    std::vector<void*> nodeBlocks(static_cast<std::size_t>(nodes));
    std::vector<void*> actionBlocks(static_cast<std::size_t>(nodes) * std::size(actionSizes));
    for (auto _ : state) {
        state.PauseTiming();
        std::size_t a = 0;
        for (int i = 0; i < nodes; ++i) {
            nodeBlocks[static_cast<std::size_t>(i)] = ::operator new(sizeof(Node));
            for (std::size_t size : actionSizes) actionBlocks[a++] = ::operator new(size);
            // The short-lived blocks of building (the member list before it grows, the list of
            // the sequence's arguments): freed at once, they wait in the allocator's small bins.
            void* shortLived[] = {::operator new(16), ::operator new(16)};
            benchmark::DoNotOptimize(shortLived);
            for (void* block : shortLived) ::operator delete(block);
        }
        benchmark::DoNotOptimize(actionBlocks.data());
        state.ResumeTiming();
        freeBlocks(nodeBlocks, actionBlocks);
        settleFreedBlocks();
        benchmark::ClobberMemory();
    }
    state.counters["ns_per_node"] = benchmark::Counter(
        static_cast<double>(nodes) * 1e-9, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void sizes(benchmark::internal::Benchmark* b)
{
    for (int nodes : {500, 1000, 2000, 4000, 8000}) b->Arg(nodes);
    b->Unit(benchmark::kMicrosecond);
}

BENCHMARK(BM_ReplaceSceneActions)->Apply(sizes);
BENCHMARK(BM_ReplaceSceneActionsListenersSchedules)->Apply(sizes);
BENCHMARK(BM_RemoveAllChildren)->Apply(sizes);
BENCHMARK(BM_FreeSameBlocksPlainLoop)->Apply(sizes);

}  // namespace

int main(int argc, char** argv)
{
    bench::follow("scene change, nodes with actions", "BM_ReplaceSceneActions", "ns_per_node");
    bench::follow("scene change, nodes with actions, listeners and schedules",
                  "BM_ReplaceSceneActionsListenersSchedules", "ns_per_node");
    bench::follow("removeAllChildren, nodes with actions", "BM_RemoveAllChildren", "ns_per_node");
    bench::follow("a plain loop freeing the same blocks (the allocator alone)", "BM_FreeSameBlocksPlainLoop",
                  "ns_per_node");
    return bench::runWithTable(argc, argv);
}
