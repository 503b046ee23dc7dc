// One frame of ten particle systems of 200 particles each at their steady state, side by side:
//   ParticleSystems   the engine: the fixed step of every system (ageing, gravity with radial and
//                     tangential acceleration, colour, size and spin, emission of the particles
//                     that died), the visit that turns particles into quads for the batching
//                     renderer, and the renderer's flush (one draw call: the systems share their
//                     blend and have no texture);
//   FlatArrayParticles the same arithmetic over one flat array with the quads written straight
//                     into a buffer, uploaded and drawn with one draw call (the limit; goal: the
//                     engine within 1.5x).
// Both clear the 256 x 256 screen first and end with glFinish, so wall time covers the rasteriser
// (Mesa's threads) and the driver's queue never grows; CPU time is the main thread's.
// Left out: the director's frame around the systems (the scheduler calls their update; see
// bench_scene_frame for that cost) and a texture (both draw plain squares).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "BenchTable.h"
#include "HandPipeline.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/io/Random.h"
#include "engine/math/MathUtil.h"
#include "engine/render/Quad.h"
#include "engine/render/Renderer.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/testing/GLTestContext.h"

namespace {

using namespace engine;

constexpr int kSystems = 10;
constexpr int kParticlesPerSystem = 200;
constexpr float kStep = ParticleSystem::kStepSeconds;
constexpr int kScreen = GLTestContext::kScreenWidth;

// spawn() and the gravity constants in BM_FlatArrayParticles repeat these numbers by hand, so a
// change here has to be made there too or the two benchmarks stop doing the same work.
ValueMap settings()
{
    return {{"maxParticles", kParticlesPerSystem},
            {"particleLifespan", 1.0},
            {"particleLifespanVariance", 0.0},
            {"duration", -1},
            {"angle", 90},
            {"angleVariance", 30},
            {"speed", 80},
            {"speedVariance", 20},
            {"gravityx", 5},
            {"gravityy", -40},
            {"radialAcceleration", 10},
            {"tangentialAcceleration", 15},
            {"startParticleSize", 24},
            {"startParticleSizeVariance", 6},
            {"finishParticleSize", 8},
            {"rotationStart", 0},
            {"rotationEnd", 180},
            {"rotationEndVariance", 45},
            {"startColorRed", 1},
            {"startColorGreen", 0.6},
            {"startColorAlpha", 1},
            {"startColorVarianceGreen", 0.2},
            {"finishColorRed", 1},
            {"finishColorAlpha", 0},
            {"sourcePositionVariancex", 30},
            {"blendFuncSource", 770},
            {"blendFuncDestination", 1}};
}

void countParticles(benchmark::State& state)
{
    state.counters["particles_per_ms"] = benchmark::Counter(static_cast<double>(kSystems) * kParticlesPerSystem * 1e-3,
                                                            benchmark::Counter::kIsIterationInvariantRate);
}

void BM_ParticleSystems(benchmark::State& state)
{
    GLTestContext* gl = GLTestContext::get();
    if (!gl) {
        state.SkipWithError("no headless GL context");
        return;
    }
    Renderer* renderer = gl->getRenderer();
    Random::seed(1);
    RefPtr<Node> root = Node::create();
    std::vector<ParticleSystem*> systems;
    for (int i = 0; i < kSystems; ++i) {
        ParticleSystem* system = ParticleSystem::createWithTotalParticles(0);
        system->initWithDictionary(settings(), "bench");
        system->setPosition(40.0f + 20.0f * static_cast<float>(i), 60.0f);
        root->addChild(system);
        systems.push_back(system);
    }
    AutoreleasePool::current().drain();
    // Two seconds: every system full, emitting as many as die.
    for (int frame = 0; frame < 120; ++frame) {
        for (ParticleSystem* system : systems) system->update(kStep);
    }

    for (auto _ : state) {
        renderer->beginFrame(Rect(0, 0, kScreen, kScreen), Size(kScreen, kScreen));
        for (ParticleSystem* system : systems) system->update(kStep);
        root->visit(renderer, Mat4::IDENTITY, true);
        renderer->endFrame();
        glFinish();
    }
    countParticles(state);
}
BENCHMARK(BM_ParticleSystems)->Unit(benchmark::kMicrosecond);

// The same work with everything known up front: one array, no nodes, no renderer: a bare
// pipeline draws the quads.
struct FlatParticle {
    float x, y, vx, vy, radial, tangential;
    // The d fields are changes per second. As a particle lives exactly one second, each is simply
    // finish minus start; another lifespan would need a division.
    float r, g, b, a, dr, dg, db, da;
    float size, dsize, spin, dspin, life;
};

struct Xorshift {
    // The state must not be zero, because the shifts and XORs would then return zero for ever.
    std::uint32_t state = 2463534242u;
    // Uniform in [-1, 1].
    float next()
    {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<float>(state / 4294967295.0 * 2.0 - 1.0);
    }
};

void spawn(FlatParticle& p, Xorshift& random)
{
    p.life = 1.0f;
    const float angle = 90.0f + 30.0f * random.next(), speed = 80.0f + 20.0f * random.next();
    // Positions are relative to the emitter, which the radial and tangential directions rely on;
    // the emitter's own place is added only when the quad is built.
    p.x = 30.0f * random.next();
    p.y = 0.0f;
    p.vx = cosDegrees(angle) * speed;
    p.vy = sinDegrees(angle) * speed;
    p.radial = 10.0f;
    p.tangential = 15.0f;
    p.r = 1.0f, p.g = std::clamp(0.6f + 0.2f * random.next(), 0.0f, 1.0f), p.b = 0.0f, p.a = 1.0f;
    p.dr = 0.0f, p.dg = -p.g, p.db = 0.0f, p.da = -1.0f;
    p.size = 24.0f + 6.0f * random.next();
    // A particle starting at size 30 gets -22 per second and so reaches 8 at the end of its life.
    p.dsize = 8.0f - p.size;
    p.spin = 0.0f;
    p.dspin = 180.0f + 45.0f * random.next();
}

void BM_FlatArrayParticles(benchmark::State& state)
{
    constexpr int kCount = kSystems * kParticlesPerSystem;
    std::vector<FlatParticle> particles(kCount);
    std::vector<Quad> quads(kCount);
    Xorshift random;
    for (int i = 0; i < kCount; ++i) {
        spawn(particles[i], random);
        particles[i].life = static_cast<float>(i % kParticlesPerSystem + 1) / kParticlesPerSystem;
    }
    const float gx = 5.0f, gy = -40.0f;
    GLTestContext* gl = GLTestContext::get();
    if (!gl) {
        state.SkipWithError("no headless GL context");
        return;
    }
    bench::HandPipeline pipeline(bench::HandPipeline::Fragment::SOLID, kCount);

    for (auto _ : state) {
        pipeline.begin(gl->getContext()->getScreenFramebuffer(), kScreen, kScreen, GL_ONE, GL_ONE);
        for (int i = 0; i < kCount; ++i) {
            FlatParticle& p = particles[i];
            p.life -= kStep;
            if (p.life <= 0.0f) spawn(p, random);
            const float distance = std::sqrt(p.x * p.x + p.y * p.y);
            const float nx = distance > 0.0f ? p.x / distance : 0.0f, ny = distance > 0.0f ? p.y / distance : 0.0f;
            p.vx += (nx * p.radial - ny * p.tangential + gx) * kStep;
            p.vy += (ny * p.radial + nx * p.tangential + gy) * kStep;
            p.x += p.vx * kStep;
            p.y += p.vy * kStep;
            p.r += p.dr * kStep, p.g += p.dg * kStep, p.b += p.db * kStep, p.a += p.da * kStep;
            p.size = std::max(0.0f, p.size + p.dsize * kStep);
            p.spin += p.dspin * kStep;

            const float cx = p.x + 40.0f + 20.0f * static_cast<float>(i / kParticlesPerSystem), cy = p.y + 60.0f;
            const float half = p.size * 0.5f, radians = degreesToRadians(p.spin);
            const float cs = std::cos(radians) * half, sn = std::sin(radians) * half;
            const float alpha = std::clamp(p.a, 0.0f, 1.0f);
            const Color4B color(static_cast<std::uint8_t>(std::clamp(p.r, 0.0f, 1.0f) * alpha * 255.0f + 0.5f),
                                static_cast<std::uint8_t>(std::clamp(p.g, 0.0f, 1.0f) * alpha * 255.0f + 0.5f),
                                static_cast<std::uint8_t>(std::clamp(p.b, 0.0f, 1.0f) * alpha * 255.0f + 0.5f),
                                static_cast<std::uint8_t>(alpha * 255.0f + 0.5f));
            Quad& q = quads[i];
            q.bottomLeft = {{cx - cs - sn, cy + sn - cs}, color, {0, 1}};
            q.bottomRight = {{cx + cs - sn, cy - sn - cs}, color, {1, 1}};
            q.topLeft = {{cx - cs + sn, cy + sn + cs}, color, {0, 0}};
            q.topRight = {{cx + cs + sn, cy - sn + cs}, color, {1, 0}};
        }
        pipeline.draw(0, quads.data(), quads.size());
        bench::HandPipeline::finish();
    }
    countParticles(state);
}
BENCHMARK(BM_FlatArrayParticles)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv)
{
    bench::compare("particles (10 systems of 200), timed whole", "BM_ParticleSystems", "BM_FlatArrayParticles", 1.5);
    return bench::runWithTable(argc, argv);
}
