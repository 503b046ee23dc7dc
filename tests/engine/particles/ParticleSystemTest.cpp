// The particle system without drawing: how many particles live over time for endless and finite
// emitters, the fixed step, stop/reset, auto-remove on stage, and loading good and bad files.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "engine/testing/FrameDriver.h"
#include "engine/testing/SceneTest.h"
#include "engine/testing/TempFolder.h"

namespace engine {
namespace {

// Counts living particles after a known number of fixed steps, and reads back settings and log
// lines for good and bad files. Count and playback tests build a system from emitter's map and
// call update through stepFrames; stage tests add the system to a scene and let the frame driver
// step it. Loading tests open a log capture before they make the system, since the lines are
// written while it loads. The expected counts rest on one rule: at one birth a step, a particle is
// gone a full life after the step it was born in.
constexpr float kStep = ParticleSystem::kStepSeconds;

// A plain emitter without variances: `maxParticles` over `life` seconds is one particle a step
// when life is maxParticles / 60.
ValueMap emitter(int maxParticles, float life, float duration)
{
    // No emissionRate is given, so the rate follows from the limit and the life: 30 particles over
    // 0.5 seconds are 60 a second, one per step of 1/60 second. A duration of -1 never ends, while
    // 0.25 seconds end after 15 steps.
    return {{"maxParticles", maxParticles}, {"particleLifespan", life}, {"duration", duration},
            {"startParticleSize", 8},       {"startColorRed", 1},       {"startColorAlpha", 1}};
}

RefPtr<ParticleSystem> systemOf(const ValueMap& settings)
{
    RefPtr<ParticleSystem> system = ParticleSystem::createWithTotalParticles(0);
    EXPECT_TRUE(system->initWithDictionary(settings, "test.plist"));
    return system;
}

void stepFrames(ParticleSystem* system, int frames, float frameSeconds = kStep)
{
    for (int i = 0; i < frames; ++i) system->update(frameSeconds);
}

// Created systems wait in the autorelease pool; a frame would drain it, these tests do.
class Particles : public ::testing::Test {
protected:
    void TearDown() override { AutoreleasePool::current().drain(); }
};
using ParticleCounts = Particles;
using ParticleSystemPlayback = Particles;
using ParticleSystemLoading = Particles;

TEST_F(ParticleCounts, FollowRateLifeAndDuration)
{
    struct Case {
        const char* name;
        ValueMap settings;
        int steps;
        int expectedCount;
        bool expectedActive;
    };
    // One particle a step; a particle born at step j dies at step j + life / step.
    const ValueMap endless = emitter(30, 0.5f, -1.0f);
    // A life is 30 steps. The first particle dies at step 31, which leaves 14; the last is born at
    // step 15 and dies at 45, so one is alive at step 44 and none a step later.
    const ValueMap finite = emitter(30, 0.5f, 0.25f);  // emits at steps 1..15
    ValueMap givenRate = emitter(30, 0.5f, -1.0f);
    // With 30 a second and half a second of life the level settles at 30 * 0.5 = 15, below the
    // limit of 30.
    givenRate["emissionRate"] = 30;  // one particle every other step
    const Case cases[] = {
        {"endless, first step", endless, 1, 1, true},
        {"endless, filling", endless, 10, 10, true},
        {"endless, full", endless, 30, 30, true},
        {"endless, steady once the first die", endless, 31, 30, true},
        {"endless, long after", endless, 600, 30, true},
        {"finite, emitting", finite, 10, 10, true},
        {"finite, emission over", finite, 15, 15, false},
        {"finite, the first still alive", finite, 30, 15, false},
        {"finite, the first died", finite, 31, 14, false},
        {"finite, the last alive", finite, 44, 1, false},
        {"finite, all gone", finite, 45, 0, false},
        {"rate from the file", givenRate, 10, 5, true},
        {"rate from the file, full", givenRate, 120, 15, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto system = systemOf(c.settings);
        stepFrames(system.get(), c.steps);
        EXPECT_EQ(system->getParticleCount(), c.expectedCount);
        // Active means still emitting, not still visible: the finite system is inactive from step
        // 15 while its 15 particles live on.
        EXPECT_EQ(system->isActive(), c.expectedActive);
    }
}

TEST_F(ParticleCounts, DependOnSimulatedTimeNotOnTheFrameLength)
{
    struct Case {
        const char* name;
        float frameSeconds;
        int frames;
        int expectedCount;
    };
    // At 60 births a second the count equals the steps taken: 8 frames of 1/30 second make 16, and
    // 30 frames of 1/120 second make 15, so time short of a step has to carry over to the next
    // frame.
    const Case cases[] = {
        {"60 Hz", 1.0f / 60.0f, 15, 15},
        {"30 Hz", 1.0f / 30.0f, 8, 16},
        {"120 Hz", 1.0f / 120.0f, 30, 15},
        {"144 Hz", 1.0f / 144.0f, 36, 15},
        {"a stalled frame simulates a few steps only", 2.0f, 1, ParticleSystem::kMaxStepsPerFrame},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Limit and life both reach 100 steps, so no row meets a full system or loses a particle.
        // The stalled row asks for 120 steps with its 2 seconds and gets kMaxStepsPerFrame, which
        // must stay at or under 100 for the count to match.
        auto system = systemOf(emitter(100, 100.0f / 60.0f, -1.0f));
        stepFrames(system.get(), c.frames, c.frameSeconds);
        EXPECT_EQ(system->getParticleCount(), c.expectedCount);
    }
}

TEST_F(ParticleSystemPlayback, StopLetsParticlesLiveOutAndResetStartsAgain)
{
    auto system = systemOf(emitter(30, 0.5f, -1.0f));
    stepFrames(system.get(), 20);
    system->stopSystem();
    EXPECT_FALSE(system->isActive());
    stepFrames(system.get(), 1);
    EXPECT_EQ(system->getParticleCount(), 20);  // none emitted, none died yet
    stepFrames(system.get(), 10);
    EXPECT_EQ(system->getParticleCount(), 19);  // the first one, born at step 1, died at step 31

    // Reset drops the 19 living particles at once and sets the elapsed time back to zero;
    // otherwise the steps before it would still be in the sum checked below.
    system->resetSystem();
    EXPECT_TRUE(system->isActive());
    EXPECT_EQ(system->getParticleCount(), 0);
    stepFrames(system.get(), 3);
    EXPECT_EQ(system->getParticleCount(), 3);
    EXPECT_FLOAT_EQ(system->getElapsed(), 3 * kStep);
}

class ParticlesOnStage : public SceneTest {
protected:
    void SetUp() override { scene = runEmptyScene(); }

    Scene* scene = nullptr;
};

TEST_F(ParticlesOnStage, AutoRemoveTakesAFinishedSystemOffItsParentAtItsLastParticle)
{
    // Emits at steps 1..6; the last particle, born at step 6, dies at step 18.
    RefPtr<ParticleSystem> removed = systemOf(emitter(12, 0.2f, 0.1f));
    RefPtr<ParticleSystem> kept = systemOf(emitter(12, 0.2f, 0.1f));
    // Only this one may leave. The other runs the same course and shows that a finished system
    // otherwise stays on its parent. Both are held by RefPtr, so the removed one can still be
    // asked for its parent after the scene lets go.
    removed->setAutoRemoveOnFinish(true);
    scene->addChild(removed.get());
    scene->addChild(kept.get());

    driver.step(17);
    EXPECT_EQ(removed->getParent(), scene);
    EXPECT_EQ(removed->getParticleCount(), 1);
    driver.step(1);
    EXPECT_EQ(removed->getParent(), nullptr);
    EXPECT_EQ(kept->getParent(), scene);
    EXPECT_FALSE(kept->isActive());
    EXPECT_EQ(kept->getParticleCount(), 0);
}

TEST_F(ParticlesOnStage, AnEndlessSystemIsRemovedOnlyAfterItIsStopped)
{
    RefPtr<ParticleSystem> system = systemOf(emitter(30, 0.5f, ParticleSystem::DURATION_INFINITY));
    system->setAutoRemoveOnFinish(true);
    Node* holder = Node::create();
    scene->addChild(holder);
    holder->addChild(system.get());

    driver.advance(10.0f);
    EXPECT_EQ(system->getParent(), holder);
    EXPECT_EQ(system->getParticleCount(), 30);
    system->stopSystem();
    // The youngest particle was born in the last step before the stop and lives 30 steps. After 29
    // it still keeps the system on stage; at the 30th it dies and the system leaves in the same
    // frame.
    driver.step(29);
    EXPECT_EQ(system->getParent(), holder);
    driver.step(1);
    EXPECT_EQ(system->getParent(), nullptr);
}

TEST_F(ParticlesOnStage, SimulatesOnlyWhileOnStage)
{
    RefPtr<ParticleSystem> system = systemOf(emitter(100, 100.0f / 60.0f, -1.0f));
    scene->addChild(system.get());
    driver.step(5);
    // Off stage the next five frames add nothing, but the five particles stay in the system, so
    // the count goes on from 5 to 10 after the return.
    system->removeFromParent();
    driver.step(5);
    EXPECT_EQ(system->getParticleCount(), 5);
    scene->addChild(system.get());  // removed with clean-up, it schedules itself again on entering
    driver.step(5);
    EXPECT_EQ(system->getParticleCount(), 10);
}

TEST_F(ParticleSystemLoading, BadFieldsTakeTheirDefaultsWithOneLogLineEach)
{
    ScopedLogCapture log;
    const std::string file = std::string(BBQ_TEST_FIXTURES_DIR) + "/particles/bad_fields.plist";
    RefPtr<ParticleSystem> system = ParticleSystem::create(file);
    ASSERT_NE(system, nullptr);
    const ParticleSystem::Config& c = system->getConfig();
    const ParticleSystem::Config defaults;

    // The good fields load.
    EXPECT_EQ(c.maxParticles, 20);
    EXPECT_FLOAT_EQ(c.life.value, 1.0f);
    EXPECT_FLOAT_EQ(c.emissionRate, 20.0f);
    EXPECT_FLOAT_EQ(c.duration, 1.5f);
    EXPECT_FLOAT_EQ(c.angle.value, 90.0f);
    EXPECT_FLOAT_EQ(c.speed.variance, 7.5f);  // a number written as text
    EXPECT_EQ(c.positionType, ParticleSystem::PositionType::GROUPED);
    EXPECT_EQ(c.blend.dst, BlendFunc::ONE);
    EXPECT_FLOAT_EQ(c.startColor.g, 0.25f);
    // The bad ones take the defaults.
    struct Bad {
        const char* key;
        bool isDefault;
    };
    // The key must be spelt as in the log line, where it is searched for. A further bad field in
    // the fixture needs a row here, or the total number of lines below no longer fits.
    const Bad bad[] = {
        {"speed", c.speed.value == defaults.speed.value},
        {"emitterType", c.mode == ParticleSystem::Mode::GRAVITY},
        {"blendFuncSource", c.blend.src == defaults.blend.src},
        {"startColorRed", c.startColor.r == defaults.startColor.r},
        {"finishParticleSize", c.endSize.value == defaults.endSize.value},
        {"textureFileName", system->getTexture() == nullptr},
    };
    for (const Bad& b : bad) {
        SCOPED_TRACE(b.key);
        EXPECT_TRUE(b.isDefault);
        EXPECT_EQ(log.count("particle: bad " + std::string(b.key) + " in " + file), 1u);
    }
    EXPECT_EQ(log.lines().size(), std::size(bad));

    // And it runs.
    stepFrames(system.get(), 10);
    EXPECT_GT(system->getParticleCount(), 0);
}

TEST_F(ParticleSystemLoading, ParticleLimitIsCheckedAtTheBoundary)
{
    struct Case {
        const char* name;
        Value maxParticles;
        int expected;
        const char* logged;  // null: nothing
    };
    // Text and negative numbers fall to 0 with a log line, 50.7 loses its fraction silently, and
    // 1e9 is cut to the ceiling with a line of different wording.
    const Case cases[] = {
        {"text", Value("lots"), 0, "particle: bad maxParticles"},
        {"negative", Value(-5), 0, "particle: bad maxParticles"},
        {"fraction", Value(50.7), 50, nullptr},
        {"huge", Value(1e9), ParticleSystem::kMaxParticles, "is taken as"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh capture for each row, so that a line from one row can't be counted in the next.
        ScopedLogCapture log;
        ValueMap settings = emitter(1, 1.0f, -1.0f);
        settings["maxParticles"] = c.maxParticles;
        auto system = systemOf(settings);
        EXPECT_EQ(system->getTotalParticles(), c.expected);
        if (c.logged) {
            EXPECT_EQ(log.count(c.logged), 1u);
        } else {
            EXPECT_TRUE(log.lines().empty());
        }
    }
}

// A sizzle or a sparkle is made again and again: a broken file says so once, and a file that is
// mended is read again.
TEST_F(ParticleSystemLoading, ABrokenFileIsLoggedOnceHoweverOftenItIsMade)
{
    TempFolder folder;
    const std::string file = folder.file("broken.plist");
    ASSERT_TRUE(FileUtils::getInstance()->writeStringToFile("<plist><dict><key>angle</key>", file));
    FrameDriver driver;
    ScopedLogCapture log;
    // Six systems are made in all, yet two lines are expected, one for each file. create still
    // returns an object every time, so a caller need not expect null for a bad file.
    for (int i = 0; i < 3; ++i) {
        RefPtr<ParticleSystem> system = ParticleSystem::create(file);
        ASSERT_NE(system, nullptr);
        EXPECT_FALSE(system->isActive());
        RefPtr<ParticleSystem> missing = ParticleSystem::create("particle/gone_for_good.plist");
        ASSERT_NE(missing, nullptr);
    }
    EXPECT_EQ(log.lines().size(), 2u) << testing::PrintToString(log.lines());
    EXPECT_EQ(log.count("particle: no settings in " + file + ": "), 1u);
    EXPECT_EQ(log.count("particle: missing particle/gone_for_good.plist"), 1u);

    const std::string fire = FileUtils::getInstance()->getStringFromFile("particle/fire.plist");
    // Same path, new content: the earlier failure must not be remembered past the change, or the
    // system would come back inactive.
    ASSERT_TRUE(FileUtils::getInstance()->writeStringToFile(fire, file));
    RefPtr<ParticleSystem> mended = ParticleSystem::create(file);
    ASSERT_NE(mended, nullptr);
    EXPECT_TRUE(mended->isActive());
}

TEST_F(ParticleSystemLoading, AMissingOrMalformedFileGivesAnEmptySystemThatFinishesAtOnce)
{
    // The table below keeps a bare pointer into this string, so it has to live as long as cases.
    const std::string malformed = std::string(BBQ_TEST_FIXTURES_DIR) + "/particles/malformed.plist";
    const struct {
        const char* file;
        const char* logged;
    } cases[] = {{"particle/none_such.plist", "particle: missing particle/none_such.plist"},
                 {malformed.c_str(), "particle: no settings in"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        FrameDriver driver;
        ScopedLogCapture log;
        Scene* scene = Scene::create();
        driver.runScene(scene);
        RefPtr<ParticleSystem> system = ParticleSystem::create(c.file);
        ASSERT_NE(system, nullptr);
        EXPECT_EQ(log.count(c.logged), 1u);
        EXPECT_FALSE(system->isActive());
        // Without settings there is nothing to emit, so a single frame is enough for the system to
        // count as finished and leave its parent. An effect whose file is bad therefore doesn't
        // linger in the scene.
        system->setAutoRemoveOnFinish(true);
        scene->addChild(system.get());
        driver.step(1);
        EXPECT_EQ(system->getParticleCount(), 0);
        EXPECT_EQ(system->getParent(), nullptr);
    }
}

TEST_F(ParticleSystemLoading, EmbeddedTextureDataIsRefusedWithALogLine)
{
    ScopedLogCapture log;
    ValueMap settings = emitter(10, 1.0f, -1.0f);
    // Both a picture name and embedded data are set. The data must not be taken in place of the
    // picture: the texture stays null and the log line names the settings it came from.
    settings["textureFileName"] = "not_shipped.png";
    settings["textureImageData"] = "H4sIAAAAAAAAA+3BMQEAAADCoPVP7WsIoAAAeAMAAA==";
    auto system = systemOf(settings);
    EXPECT_EQ(system->getTexture(), nullptr);
    EXPECT_EQ(log.count("particle: embedded texture data is not supported, test.plist"), 1u);
}

TEST_F(ParticleSystemLoading, ShippedFilesLoadCleanlyWithTheirTextures)
{
    const std::filesystem::path folder = std::filesystem::path(BBQ_GENERATED_ASSETS_DIR) / "particle";
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() == ".plist") files.push_back("particle/" + entry.path().filename().string());
    }
    // Without this an empty folder would pass, as the loop would have nothing to check.
    ASSERT_FALSE(files.empty());
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        ScopedLogCapture log;
        RefPtr<ParticleSystem> system = ParticleSystem::create(file);
        ASSERT_NE(system, nullptr);
        // The streamed front() is evaluated only when the check fails, and then there is at least
        // one line; on success the empty list is never touched.
        EXPECT_TRUE(log.lines().empty()) << log.lines().front();
        EXPECT_GT(system->getTotalParticles(), 0);
        EXPECT_GT(system->getEmissionRate(), 0.0f);
        // A placeholder is a texture too, so a pointer that isn't null does not yet prove that the
        // picture was loaded; the next check does.
        ASSERT_NE(system->getTexture(), nullptr);
        EXPECT_FALSE(TextureCache::getInstance()->isPlaceholder(system->getTexture()));
        stepFrames(system.get(), 6);
        EXPECT_GT(system->getParticleCount(), 0);
    }
}

}  // namespace
}  // namespace engine
