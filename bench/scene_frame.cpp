// One director frame of a busy scene: 2,000 nodes, each moved by an action (a forever
// back-and-forth of two relative moves) and turned, then visited (world transforms), side by side:
//   SceneFrame       the engine: Director::mainLoop (scheduler, actions, scene change, visit,
//                    autorelease pool);
//   FlatArrayFrame   a plain loop over a flat array doing the same arithmetic (the action clock,
//                    the relative move, the local transform with its trigonometry and the product
//                    with the parent): the limit; goal: the engine within 1.25x.
// Left out: drawing. The frames run without a renderer, so nothing reaches GL (bench_render_sprites
// times the drawing of sprites against hand-written GL). Counter: nodes_per_ms.
//
// Measured (callgrind, instructions per node in a steady frame): the engine 446, the flat loop
// 373; about 233 of each are the sine and cosine of the node's angle. The engine's other ~213: the
// action step ~121 (the manager's walk ~60; the loop's frame inside a move, which runs no other
// code and so is stepped without keep-alive references, ~60) and the visit ~81 (the local matrix,
// the world matrix, copied under an unmoved parent, and the walk, with a leaf's visit inlined);
// the rest is the frame's own bookkeeping.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "BenchTable.h"

#include "engine/actions/ActionManager.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/Sequence.h"
#include "engine/director/Director.h"
#include "engine/math/MathUtil.h"
#include "engine/scene/Scene.h"
#include "engine/testing/FrameDriver.h"

namespace {

using namespace engine;

constexpr int kNodes = 2000;
constexpr float kStepSeconds = 1.0f / 60.0f;

Vec2 startPosition(int i)
{
    return Vec2(static_cast<float>(i % 50) * 19.0f, static_cast<float>(i / 50) * 16.0f);
}

// Runs `frame` once per iteration and reports nodes per millisecond of frame time.
template <class F>
void runFrames(benchmark::State& state, F frame)
{
    for (auto _ : state) frame();
    state.counters["nodes_per_ms"] = benchmark::Counter(kNodes * 1e-3, benchmark::Counter::kIsIterationInvariantRate);
}

// The busy scene on stage, its actions running.
Scene* buildScene(FrameDriver& driver)
{
    Scene* scene = Scene::create();
    driver.runScene(scene);
    for (int i = 0; i < kNodes; ++i) {
        Node* node = Node::create();
        node->setContentSize(Size(16, 16));
        node->setAnchorPoint(Vec2(0.5f, 0.5f));
        node->setPosition(startPosition(i));
        node->setRotation(static_cast<float>(i % 360));
        scene->addChild(node);
        node->runAction(RepeatForever::create(
            Sequence::create({MoveBy::create(1.0f, Vec2(10, 0)), MoveBy::create(1.0f, Vec2(-10, 0))})));
    }
    driver.step();
    return scene;
}

void BM_SceneFrame(benchmark::State& state)
{
    FrameDriver driver;
    buildScene(driver);
    Director* director = driver.director();
    runFrames(state, [director] { director->mainLoop(kStepSeconds); });
}
BENCHMARK(BM_SceneFrame)->Unit(benchmark::kMicrosecond);

// Where the engine's frame goes: the action step alone (the moves included), and the visit alone
// of nodes that moved (local transforms rebuilt, world transforms multiplied).
void BM_SceneFrameActionStep(benchmark::State& state)
{
    FrameDriver driver;
    buildScene(driver);
    ActionManager* actions = driver.director()->getActionManager();
    runFrames(state, [actions] { actions->update(kStepSeconds); });
}
BENCHMARK(BM_SceneFrameActionStep)->Unit(benchmark::kMicrosecond);

void BM_SceneFrameVisitOfMovedNodes(benchmark::State& state)
{
    FrameDriver driver;
    Scene* scene = buildScene(driver);
    std::vector<Node*> nodes(scene->getChildren().begin(), scene->getChildren().end());
    float nudge = 0.0f;
    for (auto _ : state) {
        state.PauseTiming();
        nudge = nudge == 0.0f ? 1.0f : 0.0f;
        for (Node* node : nodes) node->setPositionX(node->getPositionX() + (nudge - 0.5f));
        state.ResumeTiming();
        scene->visit(nullptr, Mat4::IDENTITY, true);
    }
}
BENCHMARK(BM_SceneFrameVisitOfMovedNodes)->Unit(benchmark::kMicrosecond);

// The same work with everything known up front: no tree, no virtual calls, no reference counts.
struct FlatNode {
    Vec2 position;
    Vec2 start;
    Vec2 previous;
    Vec2 delta;
    float elapsed = 0.0f;
    float rotation = 0.0f;
    Mat4 world;
};

void BM_FlatArrayFrame(benchmark::State& state)
{
    std::vector<FlatNode> nodes(kNodes);
    for (int i = 0; i < kNodes; ++i) {
        nodes[i].position = nodes[i].start = nodes[i].previous = startPosition(i);
        nodes[i].delta = Vec2(10, 0);
        nodes[i].rotation = static_cast<float>(i % 360);
    }
    const Vec2 anchor(8, 8);
    const Mat4 parent = Mat4::IDENTITY;
    runFrames(state, [&] {
        for (FlatNode& n : nodes) {
            n.elapsed += kStepSeconds;
            if (n.elapsed >= 1.0f) {
                n.position = n.start + n.delta;
                n.start = n.previous = n.position;
                n.delta = -n.delta;
                n.elapsed -= 1.0f;
            }
            float t = std::min(1.0f, n.elapsed);
            n.start += n.position - n.previous;
            n.position = n.start + n.delta * t;
            n.previous = n.position;

            float c = cosDegrees(n.rotation), s = sinDegrees(n.rotation);
            Mat4 local;
            local.m[0] = c;
            local.m[1] = -s;
            local.m[4] = s;
            local.m[5] = c;
            local.m[12] = n.position.x - (c * anchor.x + s * anchor.y);
            local.m[13] = n.position.y - (-s * anchor.x + c * anchor.y);
            n.world = parent * local;
        }
        benchmark::DoNotOptimize(nodes.data());
        benchmark::ClobberMemory();
    });
}
BENCHMARK(BM_FlatArrayFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv)
{
    bench::compare("scene_frame (2,000 nodes with actions)", "BM_SceneFrame", "BM_FlatArrayFrame", 1.25);
    return bench::runWithTable(argc, argv);
}
