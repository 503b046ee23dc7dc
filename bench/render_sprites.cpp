// One frame of 2,000 moving sprites spread over 8 textures (each texture's sprites consecutive in
// draw order, as a scene built from sheets has them), side by side in one run:
//   Engine        Sprite nodes under a scene root, visited into the batching renderer;
//   HandBatched   the least a GLES 2 program must do for the same quads: compute them into one
//                 array and make one draw call per texture (the goal: Engine within 1.3× of it);
//   PerSprite     the same quads with one draw call each.
// Every frame ends with glFinish, so the GPU's share is in the real time; the CPU time is the
// main thread's. Counters: draw_calls per frame. A summary line compares the three at the end
// (the medians with --benchmark_repetitions=N, which a loaded machine wants).
#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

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

// A bare GLES 2 pipeline for the same quads: the renderer's own vertex layout and shader text.
class HandPipeline {
public:
    HandPipeline()
    {
        const char* vertex =
            "attribute vec2 a_position; attribute vec4 a_color; attribute vec2 a_texCoord;"
            "uniform mat4 u_projection; varying lowp vec4 v_color; varying mediump vec2 v_texCoord;"
            "void main() { gl_Position = u_projection * vec4(a_position, 0.0, 1.0);"
            " v_color = a_color; v_texCoord = a_texCoord; }";
        const char* fragment =
            "precision mediump float; uniform sampler2D u_texture; varying lowp vec4 v_color;"
            "varying mediump vec2 v_texCoord;"
            "void main() { gl_FragColor = texture2D(u_texture, v_texCoord) * v_color; }";
        program_ = glCreateProgram();
        for (auto [type, source] : {std::pair{GL_VERTEX_SHADER, vertex}, std::pair{GL_FRAGMENT_SHADER, fragment}}) {
            GLuint shader = glCreateShader(type);
            glShaderSource(shader, 1, &source, nullptr);
            glCompileShader(shader);
            glAttachShader(program_, shader);
            glDeleteShader(shader);
        }
        glBindAttribLocation(program_, 0, "a_position");
        glBindAttribLocation(program_, 1, "a_color");
        glBindAttribLocation(program_, 2, "a_texCoord");
        glLinkProgram(program_);
        glGenBuffers(1, &vertices_);
        glGenBuffers(1, &indices_);
        std::vector<GLushort> index;
        for (GLushort q = 0; q < kSprites; ++q) {
            GLushort v = static_cast<GLushort>(q * 4);
            index.insert(index.end(),
                         {v, static_cast<GLushort>(v + 1), static_cast<GLushort>(v + 2), static_cast<GLushort>(v + 2),
                          static_cast<GLushort>(v + 1), static_cast<GLushort>(v + 3)});
        }
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(index.size() * sizeof(GLushort)), index.data(),
                     GL_STATIC_DRAW);
        quads_.resize(kSprites);
    }
    ~HandPipeline()
    {
        glDeleteProgram(program_);
        glDeleteBuffers(1, &vertices_);
        glDeleteBuffers(1, &indices_);
    }

    // Binds everything for a frame on the screen.
    void begin(World& w)
    {
        glBindFramebuffer(GL_FRAMEBUFFER, w.context->getScreenFramebuffer());
        glViewport(0, 0, kScreen, kScreen);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        glDisable(GL_STENCIL_TEST);
        glDisable(GL_SCISSOR_TEST);
        glEnable(GL_BLEND);
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glUseProgram(program_);
        Mat4 projection = Mat4::orthographic(0, kScreen, 0, kScreen, -1, 1);
        glUniformMatrix4fv(glGetUniformLocation(program_, "u_projection"), 1, GL_FALSE, projection.m);
        glBindBuffer(GL_ARRAY_BUFFER, vertices_);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_);
        const GLsizei stride = sizeof(QuadVertex);
        for (GLuint a = 0; a < 3; ++a) glEnableVertexAttribArray(a);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, nullptr);
        glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(8));
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(12));
    }

    // The frame's quads, in sprite order.
    std::vector<Quad>& computeQuads(int frame)
    {
        for (int i = 0; i < kSprites; ++i) {
            Vec2 p = positionOf(i, frame);
            float h = kSide / 2;
            Quad& q = quads_[i];
            q.bottomLeft = {{p.x - h, p.y - h}, Color4B::WHITE, {0, 1}};
            q.bottomRight = {{p.x + h, p.y - h}, Color4B::WHITE, {1, 1}};
            q.topLeft = {{p.x - h, p.y + h}, Color4B::WHITE, {0, 0}};
            q.topRight = {{p.x + h, p.y + h}, Color4B::WHITE, {1, 0}};
        }
        return quads_;
    }

    void draw(Texture2D* texture, const Quad* quads, std::size_t count)
    {
        glBindTexture(GL_TEXTURE_2D, texture->getName());
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(count * sizeof(Quad)), quads, GL_STREAM_DRAW);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count * 6), GL_UNSIGNED_SHORT, nullptr);
    }

private:
    GLuint program_ = 0;
    GLuint vertices_ = 0;
    GLuint indices_ = 0;
    std::vector<Quad> quads_;
};

// Frames of the hand-written pipeline; `draw` issues the draw calls for the frame's quads.
template <class Draw>
void runHandWritten(benchmark::State& state, std::uint32_t drawCalls, Draw draw)
{
    World& w = world();
    if (!w.renderer) return state.SkipWithError("no headless GL");
    HandPipeline pipeline;
    int frame = 0;
    for (auto _ : state) {
        pipeline.begin(w);
        draw(pipeline, w, pipeline.computeQuads(++frame));
        finishFrame(state, drawCalls);
    }
}

void BM_HandBatched(benchmark::State& state)
{
    runHandWritten(state, kTextures, [](HandPipeline& pipeline, World& w, std::vector<Quad>& quads) {
        constexpr int perTexture = kSprites / kTextures;
        for (int t = 0; t < kTextures; ++t) pipeline.draw(w.textures[t].get(), &quads[t * perTexture], perTexture);
    });
}

void BM_PerSprite(benchmark::State& state)
{
    runHandWritten(state, kSprites, [](HandPipeline& pipeline, World& w, std::vector<Quad>& quads) {
        for (int i = 0; i < kSprites; ++i) pipeline.draw(w.textures[textureOf(i)].get(), &quads[i], 1);
    });
}

BENCHMARK(BM_Engine)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HandBatched)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PerSprite)->Unit(benchmark::kMicrosecond);

// The console report, then one line comparing the engine with the two hand-written frames.
class SummaryReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        // Single runs, or the medians of repeated ones.
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Iteration && run.repetitions > 1) continue;
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "median") continue;
            cpuMicroseconds_[run.run_name.function_name] = run.GetAdjustedCPUTime();
        }
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        double engine = cpuMicroseconds_["BM_Engine"], batched = cpuMicroseconds_["BM_HandBatched"];
        double perSprite = cpuMicroseconds_["BM_PerSprite"];
        if (engine > 0 && batched > 0 && perSprite > 0) {
            std::printf(
                "CPU per frame: engine %.0f us = %.2fx hand-batched (%.0f us; goal <= 1.30x), %.2fx faster "
                "than one draw per sprite (%.0f us)\n",
                engine, engine / batched, batched, perSprite / engine, perSprite);
        }
    }

private:
    std::map<std::string, double> cpuMicroseconds_;
};

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
