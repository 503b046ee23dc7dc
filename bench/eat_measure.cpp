// The eating measure: the share of fully transparent pixels of an edible picture's render texture
// (the screen size, 1136 x 640, as the share screen makes it), taken after a bite. Side by side:
//   EngineMeasure   MyRenderTexture::getPercentageTransparent, as the game calls it;
//   ReadAndCount    the limit: glReadPixels of the same texture into a buffer made once, and a
//                   plain count of the zero alpha bytes (goal: the engine within 1.2x).
// Before each measure (untimed, the same for both) a bite is erased out of the plate drawn in the
// texture, so GL has fresh drawing to finish: glReadPixels waits for it in both, which is the
// synchronisation. CPU time is the main thread's.
// Left out: the bite itself (the erase draw) and the rest of the share screen's frame.
#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "BenchTable.h"
#include "MyRenderTexture.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/director/Director.h"
#include "engine/render/BlendFunc.h"
#include "engine/render/GLContext.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Sprite.h"

namespace {

using namespace engine;

constexpr int kWidth = 1136;
constexpr int kHeight = 640;

struct Plate {
    std::unique_ptr<GLContext> context;
    std::unique_ptr<Renderer> renderer;
    RefPtr<MyRenderTexture> texture;
    RefPtr<Sprite> bite;
    int bites = 0;

    // Erases one bite out of the plate and leaves the drawing queued in GL.
    void eat()
    {
        ++bites;
        bite->setPosition(static_cast<float>(300 + (bites * 37) % 500), static_cast<float>(150 + (bites * 53) % 300));
        texture->begin();
        bite->visit(renderer.get(), Mat4::IDENTITY, true);
        texture->end();
        renderer->flush();
        // A new plate now and then, so the bites never eat it all.
        if (bites % 200 == 0) drawPlate();
    }

    void drawPlate()
    {
        Sprite* plate = Sprite::create("content/decoration/plate.png");
        plate->setPosition(kWidth / 2.0f, kHeight / 2.0f);
        texture->beginWithClear(0, 0, 0, 0);
        plate->visit(renderer.get(), Mat4::IDENTITY, true);
        texture->end();
        renderer->flush();
    }
};

Plate& plate()
{
    static Plate p = [] {
        Plate made;
        made.context = GLContext::createHeadless(kWidth, kHeight);
        if (!made.context) return made;
        made.renderer = Renderer::create();
        Director::getInstance()->setRenderer(made.renderer.get());
        made.texture = MyRenderTexture::create(kWidth, kHeight);
        made.bite = Sprite::create("content/eatShape.png");
        made.bite->setBlendFunc(BlendFunc::ERASE);
        made.drawPlate();
        AutoreleasePool::current().drain();
        return made;
    }();
    return p;
}

void BM_EngineMeasure(benchmark::State& state)
{
    Plate& p = plate();
    if (!p.texture) return state.SkipWithError("no headless GL");
    for (auto _ : state) {
        state.PauseTiming();
        p.eat();
        state.ResumeTiming();
        benchmark::DoNotOptimize(p.texture->getPercentageTransparent());
    }
}
BENCHMARK(BM_EngineMeasure)->Unit(benchmark::kMicrosecond);

void BM_ReadAndCount(benchmark::State& state)
{
    Plate& p = plate();
    if (!p.texture) return state.SkipWithError("no headless GL");
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, p.texture->getTexture()->getName(), 0);
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(kWidth) * kHeight * 4);
    for (auto _ : state) {
        state.PauseTiming();
        p.eat();
        state.ResumeTiming();
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        std::size_t transparent = 0;
        for (std::size_t i = 3; i < pixels.size(); i += 4) transparent += pixels[i] == 0;
        benchmark::DoNotOptimize(static_cast<float>(transparent) * 100.0f / (kWidth * kHeight));
    }
    glDeleteFramebuffers(1, &framebuffer);
    // The renderer binds its framebuffers through a cache; the next frame must not trust it.
    p.renderer->beginFrame(Rect(0, 0, kWidth, kHeight), Size(kWidth, kHeight));
    p.renderer->endFrame();
}
BENCHMARK(BM_ReadAndCount)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv)
{
    bench::compare("eating measure (1136 x 640 texture)", "BM_EngineMeasure", "BM_ReadAndCount", 1.2);
    return bench::runWithTable(argc, argv);
}
