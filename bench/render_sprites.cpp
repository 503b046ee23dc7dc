// One frame of 2,000 moving sprites spread over 8 textures (each texture's sprites consecutive in
// draw order, as a scene built from sheets has them), side by side in one run:
//   Engine        the game's update (every sprite moved), the scene visited into the batching
//                 renderer and flushed;
//   HandBatched   the least a GLES 2 program must do for the same quads: compute them into one
//                 array and make one draw call per texture (the limit; goal: Engine within 1.1x);
//   PerSprite     the same quads with one draw call each (for scale).
// Every frame clears the screen first and ends with glFinish, so wall time covers the rasteriser
// (Mesa's threads); CPU time is the main thread's. Counter: draw_calls per frame.
// Left out: the director's frame around the visit (actions, schedules: see bench_scene_frame) and
// the buffer swap of a window (the headless screen is a framebuffer object).
#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "BenchTable.h"
#include "HandPipeline.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/io/Image.h"
#include "engine/render/GLContext.h"
#include "engine/render/Quad.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

namespace {

using namespace engine;

constexpr int kSprites = 2000;
constexpr int kTextures = 8;
constexpr int kScreen = 256;
constexpr float kSide = 8.0f;

struct World {
    std::unique_ptr<GLContext> context;
    std::unique_ptr<Renderer> renderer;
    std::vector<RefPtr<Texture2D>> textures;
};

World& world()
{
    static World w = [] {
        World made;
        made.context = GLContext::createHeadless(kScreen, kScreen);
        if (!made.context) return made;
        made.renderer = Renderer::create();
        for (int t = 0; t < kTextures; ++t) {
            std::vector<std::uint8_t> rgba(16 * 16 * 4);
            for (std::size_t i = 0; i < rgba.size(); i += 4) {
                rgba[i] = static_cast<std::uint8_t>(40 * t);
                rgba[i + 1] = static_cast<std::uint8_t>(255 - 30 * t);
                rgba[i + 2] = 128;
                rgba[i + 3] = 255;
            }
            RefPtr<Image> image = Image::create();
            image->initWithRawData(rgba.data(), rgba.size(), 16, 16);
            made.textures.push_back(Texture2D::createWithImage(image.get()));
        }
        AutoreleasePool::current().drain();
        return made;
    }();
    return w;
}

// Where sprite i stands in frame f: a grid, every sprite nudged along each frame.
Vec2 positionOf(int i, int frame)
{
    return Vec2(static_cast<float>(i % 40) * 6.0f + 8.0f + static_cast<float>(frame % 8),
                static_cast<float>(i / 40) * 5.0f + 8.0f);
}

int textureOf(int i)
{
    return i * kTextures / kSprites;
}

void finishFrame(benchmark::State& state, std::uint32_t drawCalls)
{
    glFinish();
    state.counters["draw_calls"] = drawCalls;
}

void BM_Engine(benchmark::State& state)
{
    World& w = world();
    if (!w.renderer) return state.SkipWithError("no headless GL");
    RefPtr<Scene> scene = Scene::create();
    std::vector<Sprite*> sprites;
    for (int i = 0; i < kSprites; ++i) {
        Sprite* sprite = Sprite::createWithTexture(w.textures[textureOf(i)].get());
        sprite->setScale(kSide / 16.0f);
        scene->addChild(sprite);
        sprites.push_back(sprite);
    }
    AutoreleasePool::current().drain();
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        for (int i = 0; i < kSprites; ++i) sprites[i]->setPosition(positionOf(i, frame));
        w.renderer->beginFrame(Rect(0, 0, kScreen, kScreen), Size(kScreen, kScreen));
        scene->visit(w.renderer.get(), Mat4::IDENTITY, true);
        w.renderer->endFrame();
        finishFrame(state, w.renderer->getDrawCalls());
    }
}

// The frame's quads, in sprite order, as the hand-written frames compute them.
void computeQuads(std::vector<Quad>& quads, int frame)
{
    for (int i = 0; i < kSprites; ++i) {
        Vec2 p = positionOf(i, frame);
        float h = kSide / 2;
        Quad& q = quads[i];
        q.bottomLeft = {{p.x - h, p.y - h}, Color4B::WHITE, {0, 1}};
        q.bottomRight = {{p.x + h, p.y - h}, Color4B::WHITE, {1, 1}};
        q.topLeft = {{p.x - h, p.y + h}, Color4B::WHITE, {0, 0}};
        q.topRight = {{p.x + h, p.y + h}, Color4B::WHITE, {1, 0}};
    }
}

// Frames of the hand-written pipeline; `draw` issues the draw calls for the frame's quads.
template <class Draw>
void runHandWritten(benchmark::State& state, std::uint32_t drawCalls, Draw draw)
{
    World& w = world();
    if (!w.renderer) return state.SkipWithError("no headless GL");
    bench::HandPipeline pipeline(bench::HandPipeline::Fragment::TEXTURED, kSprites);
    std::vector<Quad> quads(kSprites);
    int frame = 0;
    for (auto _ : state) {
        pipeline.begin(w.context->getScreenFramebuffer(), kScreen, kScreen, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        computeQuads(quads, ++frame);
        draw(pipeline, w, quads);
        finishFrame(state, drawCalls);
    }
}

void BM_HandBatched(benchmark::State& state)
{
    runHandWritten(state, kTextures, [](bench::HandPipeline& pipeline, World& w, std::vector<Quad>& quads) {
        constexpr int perTexture = kSprites / kTextures;
        for (int t = 0; t < kTextures; ++t) pipeline.draw(w.textures[t]->getName(), &quads[t * perTexture], perTexture);
    });
}

void BM_PerSprite(benchmark::State& state)
{
    runHandWritten(state, kSprites, [](bench::HandPipeline& pipeline, World& w, std::vector<Quad>& quads) {
        for (int i = 0; i < kSprites; ++i) pipeline.draw(w.textures[textureOf(i)]->getName(), &quads[i], 1);
    });
}

BENCHMARK(BM_Engine)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HandBatched)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PerSprite)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv)
{
    bench::compare("render_sprites (2,000 sprites, 8 textures)", "BM_Engine", "BM_HandBatched", 1.1);
    bench::compare("render_sprites, one draw call per sprite (for scale)", "BM_PerSprite", "BM_HandBatched", 0.0);
    return bench::runWithTable(argc, argv);
}
