// Particle systems drawn on a headless GL context: where particles land for each position type
// when the emitter or its parent moves, mirrored and rotated systems, blending of the file's
// factors over premultiplied pictures, batching of several systems, and a shipped fire for a look.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/io/FileUtils.h"
#include "engine/io/Image.h"
#include "engine/io/Random.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/testing/GLTest.h"

namespace engine {
namespace {

// Steps particle systems by hand, draws them into an off-screen target of 160 by 160 pixels and
// checks what comes back. A test builds a system from a settings map, calls update with the fixed
// step, then hands the node to render, whose Picture is measured by its centre of lit pixels or by
// single bytes. Nothing here is on a running scene, so particles are born and move only when a
// test calls update. One pixel stands for one point and rows run bottom-up, so pixel and node
// coordinates agree.
constexpr int kSize = 160;

// One white, untextured particle that stays where it is born for as long as the test runs.
ValueMap stillParticle(int size = 6)
{
    // One step at 60 particles a second gives birth to one particle, and the limit of 1 keeps a
    // second from joining it. The life of 100 seconds is far beyond the 30 steps of the longest
    // use.
    return {{"maxParticles", 1},        {"particleLifespan", 100}, {"emissionRate", 60},    {"startParticleSize", size},
            {"finishParticleSize", -1}, {"startColorRed", 1},      {"startColorGreen", 1},  {"startColorBlue", 1},
            {"startColorAlpha", 1},     {"finishColorRed", 1},     {"finishColorGreen", 1}, {"finishColorBlue", 1},
            {"finishColorAlpha", 1}};
}

RefPtr<ParticleSystem> systemOf(const ValueMap& settings)
{
    RefPtr<ParticleSystem> system = ParticleSystem::createWithTotalParticles(0);
    EXPECT_TRUE(system->initWithDictionary(settings, "test.plist"));
    return system;
}

struct Picture {
    std::vector<std::uint8_t> pixels;  // bottom-up

    // Four bytes to a pixel with red first: for (80, 80) the index is (80 * 160 + 80) * 4 = 51520.
    // There is no range check, so x and y must lie in 0..159.
    std::uint8_t red(int x, int y) const { return pixels[(static_cast<std::size_t>(y) * kSize + x) * 4]; }
    // The centre of the pixels with any red in them, in points; (-1, -1) when there are none.
    Vec2 centreOfLitPixels() const
    {
        double sx = 0, sy = 0;
        int n = 0;
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x) {
                // The half moves from a pixel's corner to its centre: a 6-point square around 70
                // lights columns 67 to 72, whose centres average exactly 70. Any red counts, so
                // the picture needs a background without red.
                if (red(x, y) > 0) sx += x + 0.5, sy += y + 0.5, ++n;
            }
        }
        return n ? Vec2(static_cast<float>(sx / n), static_cast<float>(sy / n)) : Vec2(-1, -1);
    }
};

class ParticleDrawing : public GLTest {
protected:
    Picture render(Node* root, const Color4F& background = {0, 0, 0, 0})
    {
        RefPtr<RenderTarget> target = RenderTarget::create(kSize, kSize, false);
        renderer_->pushRenderTarget(target.get());
        renderer_->clear(background);
        root->visit(renderer_, Mat4::IDENTITY, true);
        renderer_->popRenderTarget();
        return {target->readPixels()};
    }
};

void expectNear(const Vec2& actual, const Vec2& expected)
{
    EXPECT_NEAR(actual.x, expected.x, 0.5f);
    EXPECT_NEAR(actual.y, expected.y, 0.5f);
}

TEST_F(ParticleDrawing, PositionTypeSaysWhatAParticleFollows)
{
    using PT = ParticleSystem::PositionType;
    struct Case {
        const char* name;
        PT type;
        bool moveParent;  // else the emitter moves, by 40 points to the right either way
        Vec2 expected;
    };
    const Case cases[] = {
        {"free, emitter moves", PT::FREE, false, {70, 70}},
        {"free, parent moves", PT::FREE, true, {70, 70}},
        {"relative, emitter moves", PT::RELATIVE, false, {70, 70}},
        {"relative, parent moves", PT::RELATIVE, true, {110, 70}},
        {"grouped, emitter moves", PT::GROUPED, false, {110, 70}},
        {"grouped, parent moves", PT::GROUPED, true, {110, 70}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RefPtr<Node> parent = Node::create();
        parent->setPosition(50, 50);
        auto system = systemOf(stillParticle());
        system->setPositionType(c.type);
        system->setPosition(20, 20);
        parent->addChild(system.get());
        // The only step. The emitter or parent moves after the birth at 50 + 20 = 70 and no update
        // follows, so the second picture shows purely which transforms still act on a living
        // particle.
        system->update(ParticleSystem::kStepSeconds);
        expectNear(render(parent.get()).centreOfLitPixels(), {70, 70});

        if (c.moveParent) {
            parent->setPosition(90, 50);
        } else {
            system->setPosition(60, 20);
        }
        expectNear(render(parent.get()).centreOfLitPixels(), c.expected);
    }
}

TEST_F(ParticleDrawing, TheNodeTransformTurnsMirrorsAndScalesTheWholeSystem)
{
    struct Case {
        const char* name;
        float scaleX, scaleY, rotation;
        Vec2 expected;
    };
    // Shot to the right at 60 points a second: 29 points after 30 steps (it moves from its second).
    const Case cases[] = {
        {"as loaded", 1, 1, 0, {109, 80}},
        {"mirrored", -1, 1, 0, {51, 80}},
        {"turned a quarter clockwise", 1, 1, 90, {80, 51}},
        {"doubled", 2, 2, 0, {138, 80}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ValueMap settings = stillParticle();
        settings["speed"] = 60;
        settings["angle"] = 0;
        auto system = systemOf(settings);
        system->setPosition(80, 80);
        system->setScale(c.scaleX, c.scaleY);
        system->setRotation(c.rotation);
        // The node transform acts on the 29 points travelled: mirrored gives 80 - 29 = 51, doubled
        // 80 + 2 * 29 = 138. Doubling also makes the square 12 points wide; it ends at 144, inside
        // the target, so its centre is not shifted by clipping.
        for (int i = 0; i < 30; ++i) system->update(ParticleSystem::kStepSeconds);
        expectNear(render(system.get()).centreOfLitPixels(), c.expected);
    }
}

TEST_F(ParticleDrawing, FileBlendFactorsMeanStraightAlphaOverPremultipliedPictures)
{
    struct Case {
        const char* name;
        int source, destination;
        std::uint8_t expectedRed, expectedGreen;
    };
    // Half-transparent red over mid grey.
    const Case cases[] = {
        {"alpha blending", 0x302, 0x303, 191, 64},  // 0.5 * 1 + 0.5 * 0.5, 0.5 * 0.5
        {"additive", 0x302, 1, 255, 128},           // 0.5 * 1 + 0.5, 0.5
        {"premultiplied", 1, 0x303, 191, 64},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ValueMap settings = stillParticle(20);
        settings["startColorGreen"] = settings["startColorBlue"] = 0;
        settings["finishColorGreen"] = settings["finishColorBlue"] = 0;
        settings["startColorAlpha"] = settings["finishColorAlpha"] = 0.5;
        // The premultiplied row shows that the colour is scaled by its alpha before blending: 0.5
        // * 1 + 0.5 * 0.5 = 0.75, or 191. Unscaled red with a source factor of 1 would add up to
        // 1.25 and clamp to 255.
        settings["blendFuncSource"] = c.source;
        settings["blendFuncDestination"] = c.destination;
        auto system = systemOf(settings);
        system->setPosition(80, 80);
        system->update(ParticleSystem::kStepSeconds);
        Picture picture = render(system.get(), {0.5f, 0.5f, 0.5f, 1});
        const std::uint8_t* p = &picture.pixels[(80u * kSize + 80u) * 4];
        EXPECT_NEAR(p[0], c.expectedRed, 1);
        EXPECT_NEAR(p[1], c.expectedGreen, 1);
    }
}

TEST_F(ParticleDrawing, SystemsOfOneTextureAndBlendDrawInOneCall)
{
    RefPtr<Node> root = Node::create();
    for (int i = 0; i < 10; ++i) {
        ValueMap settings = stillParticle();
        settings["maxParticles"] = 5;
        // 300 a second over one step of 1/60 second is 5 births, which fills the limit of 5 at
        // once.
        settings["emissionRate"] = 300;
        settings["sourcePositionVariancex"] = 30;
        auto system = systemOf(settings);
        system->setPosition(20.0f + 12.0f * i, 80);
        root->addChild(system.get());
        system->update(ParticleSystem::kStepSeconds);
        EXPECT_EQ(system->getParticleCount(), 5);
    }
    // Work queued earlier is flushed before the counters are zeroed, so that the 10 * 5 = 50 quads
    // and the one call belong to this render alone.
    renderer_->flush();
    renderer_->resetStatistics();
    render(root.get());
    EXPECT_EQ(renderer_->getDrawnQuads(), 50u);
    EXPECT_EQ(renderer_->getDrawCalls(), 1u);
}

TEST_F(ParticleDrawing, ShippedFireBurnsUpwardsFromItsEmitter)
{
    // Seeded before the system exists, so that the random numbers it draws start from the same
    // point on each run.
    Random::seed(7);
    RefPtr<ParticleSystem> fire = ParticleSystem::create("particle/fire.plist");
    // Born within 9 points of the emitter's height (its variance at this scale), 10 points across.
    fire->setPosition(80, 40);
    fire->setScale(0.3f);
    for (int i = 0; i < 90; ++i) fire->update(ParticleSystem::kStepSeconds);
    Picture picture = render(fire.get(), {0.1f, 0.1f, 0.15f, 1});

    int lit = 0, fallen = 0;
    double heights = 0;
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            // The background's red of 0.1 reads as about 26, well under 60, so only flame pixels
            // pass.
            if (picture.red(x, y) <= 60) continue;
            ++lit;
            heights += y;
            // Row 20 is the floor: 40 less the 9 points of birth spread and 11 more for a
            // particle's own size.
            if (y < 40 - 9 - 11) ++fallen;
        }
    }
    EXPECT_GT(lit, 1000);
    EXPECT_EQ(fallen, 0);
    // With no lit pixel this is 0.0 / 0, a NaN that fails the comparison too, so the test goes on
    // without a crash.
    EXPECT_GT(heights / lit, 42.0);  // the flames rise

    // For a look: <build>/test-output/particles_fire.png.
    RefPtr<Image> image = Image::create();
    std::vector<std::uint8_t> topDown(picture.pixels.size());
    for (int y = 0; y < kSize; ++y) {
        // Row y takes row 159 - y, because the pixels arrive bottom-up and the image file starts
        // at the top.
        std::copy_n(&picture.pixels[static_cast<std::size_t>(kSize - 1 - y) * kSize * 4], kSize * 4,
                    &topDown[static_cast<std::size_t>(y) * kSize * 4]);
    }
    image->initWithRawData(topDown.data(), topDown.size(), kSize, kSize, 8, true);
    const std::string folder = std::string(BBQ_BINARY_DIR) + "/test-output";
    FileUtils::getInstance()->createDirectory(folder);
    EXPECT_TRUE(image->saveToFile(folder + "/particles_fire.png"));
}

}  // namespace
}  // namespace engine
