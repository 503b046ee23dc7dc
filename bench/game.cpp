// The game's own numbers: the real game, headless at 1136 x 640 on this machine's software GL with
// the real asset pack and the desktop host's platform objects, played through whole meals by
// injected touches (Classes/Testing/GamePlay.h), every frame stepped by the frame driver with its CPU split
// by phase. It reports
//   - start-up: from exec to the first drawn frame and to Home's first interactive frame (a fresh
//     process each run, through the host's own loop), with the game's own waits reported apart;
//   - the busiest scenes: median, 99th percentile and worst frame, CPU split into update, visit and
//     flush, and the whole frame's wall time (ended with glFinish, as a shown frame must be);
//   - every scene change of a meal: its frames split into building, picture decoding, uploading,
//     dropping and drawing, against two frame budgets and the scene's median plus its decoding;
//   - every other frame of the play above the goal, wherever it falls;
//   - whether the package-loading screen's preloading spares the package choice its decoding;
//   - resident and texture memory over the plays, and after the last play against the first.
// Left out: sound (the headless host is silent) and the buffer swap of a window.
//
//   bench_game [--plays N]     (default 20; the first is measured frame by frame)
#include <GLES2/gl2.h>
#include <fcntl.h>
#include <malloc.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "AppDelegate.h"
#include "DesktopPlatform.h"
#include "GamePlay.h"
#include "HostHooks.h"
#include "PackageLoadingScene.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/FrameProfile.h"
#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/platform/MainLoop.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"
#include "engine/testing/FrameDriver.h"
#include "engine/view/HeadlessGLView.h"

extern char** environ;

namespace {

using namespace engine;

constexpr int kWidth = 1136;
constexpr int kHeight = 640;
constexpr int kStartupRuns = 5;
constexpr int kDecorations = 40;
constexpr int kBites = 48;
constexpr double kBudget = 1.0 / 60.0;

double monotonicSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Resident and peak resident memory in bytes, from /proc.
std::size_t residentBytes(const char* field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(field, 0) == 0)
            return static_cast<std::size_t>(std::atoll(line.c_str() + std::strlen(field))) * 1024;
    }
    return 0;
}

double megabytes(std::size_t bytes)
{
    return static_cast<double>(bytes) / (1024.0 * 1024.0);
}

double ms(double seconds)
{
    return seconds * 1e3;
}

// The value below which `share` of the sorted values lie.
double percentile(std::vector<double> values, double share)
{
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    const auto at = static_cast<std::size_t>(share * static_cast<double>(values.size() - 1) + 0.5);
    return values[std::min(at, values.size() - 1)];
}

// ---- start-up: a fresh process per run --------------------------------------------------------

// The child: the host's launch and loop, headless, until Home takes taps. Prints its times.
int runStartupChild(double spawnedAt)
{
    registerDesktopPlatform();
    GLView::setFactory([](const std::string& title) -> GLView* {
        return HeadlessGLView::create(title, Size(static_cast<float>(kWidth), static_cast<float>(kHeight)));
    });
    AppDelegate app;
    MainLoopOptions loop;
    loop.fixedStep = true;
    loop.frameLimit = 3000;
    int frames = 0, fadeStart = 0, homeFrame = 0;
    double firstFrame = 0.0, home = 0.0;
    FreedMemory freedMemory;
    loop.afterFrame = [&] {
        freedMemory.afterFrame();
        ++frames;
        Director* d = Director::getInstance();
        if (frames == 1) {
            glFinish();  // drawn, not just queued
            firstFrame = monotonicSeconds();
        }
        if (fadeStart == 0 && d->isInTransition()) fadeStart = frames;
        Scene* running = d->getRunningScene();
        if (homeFrame == 0 && !d->isInTransition() && running && running->getName() == "HomeScene" &&
            !d->getEventDispatcher()->isInputSuspended()) {
            glFinish();
            home = monotonicSeconds();
            homeFrame = frames;
            d->end();
        }
    };
    MainLoop::run(app, loop);
    GLView::setFactory(nullptr);
    std::printf("startup %.6f %.6f %d %d\n", firstFrame - spawnedAt, home - spawnedAt, fadeStart, homeFrame);
    return homeFrame > 0 ? 0 : 1;
}

struct Startup {
    double firstFrame = 0.0;
    double home = 0.0;
    int fadeStartFrame = 0;
    int homeFrame = 0;
};

bool measureStartup(const char* self, Startup& result)
{
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    char spawnedAt[64];
    const double now = monotonicSeconds();
    std::snprintf(spawnedAt, sizeof spawnedAt, "%.9f", now);
    std::string program = self;
    char* argv[] = {program.data(), const_cast<char*>("--startup-child"), spawnedAt, nullptr};
    pid_t child = 0;
    const int failed = posix_spawn(&child, self, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeEnds[1]);
    std::string output;
    char buffer[256];
    ssize_t got = 0;
    while (!failed && (got = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0)
        output.append(buffer, static_cast<std::size_t>(got));
    ::close(pipeEnds[0]);
    int status = 0;
    if (!failed) ::waitpid(child, &status, 0);
    const std::size_t line = output.find("startup ");
    return !failed && line != std::string::npos &&
           std::sscanf(output.c_str() + line, "startup %lf %lf %d %d", &result.firstFrame, &result.home,
                       &result.fadeStartFrame, &result.homeFrame) == 4;
}

// ---- the measured play -------------------------------------------------------------------------

struct FrameRecord {
    std::uint64_t index = 0;
    std::string scene;  // the running (incoming) scene
    std::string segment;
    bool inTransition = false;
    FrameDriver::FrameCpu cpu;
    double wall = 0.0;
    double wallWithInput = 0.0;  // since the previous frame ended: the input before it included
    std::size_t textureBytes = 0;
    std::vector<std::string> decoded;  // pictures that came into the texture cache
};

class Recorder {
public:
    explicit Recorder(FrameDriver& driver) : driver_(driver) { keys_ = cacheKeys(); }

    void setSegment(const std::string& segment) { segment_ = segment; }
    void setRecording(bool recording) { recording_ = recording; }

    void frame()
    {
        const auto begin = std::chrono::steady_clock::now();
        driver_.step();
        if (GLView* view = Director::getInstance()->getOpenGLView()) view->swapBuffers();
        glFinish();
        const auto end = std::chrono::steady_clock::now();
        const double wall = std::chrono::duration<double>(end - begin).count();
        const double wallWithInput = std::chrono::duration<double>(end - lastEnd_).count();
        // The host's hook after the frame, timed on its own: the CPU of giving memory back.
        const double trimStart = FrameProfile::getInstance()->now();
        if (freedMemory_.afterFrame()) trims_.push_back(FrameProfile::getInstance()->now() - trimStart);
        lastEnd_ = std::chrono::steady_clock::now();
        const std::size_t textures = Texture2D::getTotalGLBytes();
        peakTextureBytes_ = std::max(peakTextureBytes_, textures);
        if (!recording_) return;
        FrameRecord record;
        record.index = driver_.getFrameCount();
        Director* d = Director::getInstance();
        record.scene = d->getRunningScene() ? d->getRunningScene()->getName() : "";
        record.segment = segment_;
        record.inTransition = d->isInTransition();
        record.cpu = driver_.getLastFrameCpu();
        record.wall = wall;
        record.wallWithInput = wallWithInput;
        record.textureBytes = textures;
        if (record.cpu.picturesDecoded > 0) {
            std::set<std::string> now = cacheKeys();
            for (const std::string& key : now) {
                if (!keys_.count(key)) record.decoded.push_back(key);
            }
            keys_ = std::move(now);
        }
        frames_.push_back(std::move(record));
    }

    const std::vector<FrameRecord>& frames() const { return frames_; }
    const std::vector<double>& trims() const { return trims_; }
    std::size_t getPeakTextureBytes() const { return peakTextureBytes_; }

private:
    static std::set<std::string> cacheKeys()
    {
        std::vector<std::string> keys = TextureCache::getInstance()->getKeys();
        return {keys.begin(), keys.end()};
    }

    FrameDriver& driver_;
    std::string segment_;
    bool recording_ = true;
    std::vector<FrameRecord> frames_;
    std::set<std::string> keys_;
    std::size_t peakTextureBytes_ = 0;
    std::chrono::steady_clock::time_point lastEnd_ = std::chrono::steady_clock::now();
    FreedMemory freedMemory_;
    std::vector<double> trims_;  // CPU seconds of each time freed memory went back
};

std::size_t bytesOf(Texture2D* texture)
{
    return static_cast<std::size_t>(texture->getPixelsWide()) * texture->getPixelsHigh() * 4;
}

// The textures in the texture cache that the scene does not draw: what GL holds of them, and the
// decoded pixels of those not uploaded yet (in main memory until their first draw).
void cachedTextureBytes(const std::set<Texture2D*>& drawn, std::size_t& inGL, std::size_t& waiting)
{
    inGL = waiting = 0;
    for (const std::string& key : TextureCache::getInstance()->getKeys()) {
        Texture2D* texture = TextureCache::getInstance()->getTextureForKey(key);
        if (!texture || drawn.count(texture)) continue;
        inGL += texture->getGLBytes();
        if (texture->getGLBytes() == 0) waiting += bytesOf(texture);
    }
}

// The distinct textures the running scene draws (sprites, particles, render textures).
std::set<Texture2D*> drawnTextures()
{
    std::set<Texture2D*> shown;
    std::function<void(Node*)> walk = [&](Node* node) {
        if (!node || !node->isVisible()) return;
        if (auto* sprite = dynamic_cast<Sprite*>(node); sprite && sprite->getTexture())
            shown.insert(sprite->getTexture());
        if (auto* particles = dynamic_cast<ParticleSystem*>(node); particles && particles->getTexture()) {
            shown.insert(particles->getTexture());
        }
        if (auto* texture = dynamic_cast<RenderTexture*>(node)) walk(texture->getSprite());
        for (Node* child : node->getChildren()) walk(child);
    };
    walk(Director::getInstance()->getRunningScene());
    return shown;
}

struct TextureSplit {
    std::size_t held = 0;     // every texture GL holds
    std::size_t drawn = 0;    // those the running scene draws
    std::size_t cached = 0;   // in the texture cache, not drawn, held by GL
    std::size_t waiting = 0;  // in the texture cache, decoded, not uploaded yet
};

TextureSplit splitTextures()
{
    TextureSplit split;
    split.held = Texture2D::getTotalGLBytes();
    const std::set<Texture2D*> drawn = drawnTextures();
    for (Texture2D* texture : drawn) split.drawn += texture->getGLBytes();
    cachedTextureBytes(drawn, split.cached, split.waiting);
    return split;
}

struct Stats {
    std::size_t frames = 0;
    double median = 0, p99 = 0, worst = 0;
};

Stats statsOf(const std::vector<double>& values)
{
    Stats s;
    s.frames = values.size();
    s.median = percentile(values, 0.5);
    s.p99 = percentile(values, 0.99);
    s.worst = values.empty() ? 0.0 : *std::max_element(values.begin(), values.end());
    return s;
}

std::string cell(const Stats& s)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.2f / %.2f / %.2f", ms(s.median), ms(s.p99), ms(s.worst));
    return text;
}

void reportSegments(const std::vector<FrameRecord>& frames)
{
    std::vector<std::string> order;
    std::map<std::string, std::vector<const FrameRecord*>> bySegment;
    for (const FrameRecord& f : frames) {
        if (f.segment.empty() || f.segment == "start-up") continue;
        if (!bySegment.count(f.segment)) order.push_back(f.segment);
        bySegment[f.segment].push_back(&f);
    }
    std::printf("\n### The busiest scenes, per frame: median / 99th percentile / worst (ms)\n\n");
    std::printf("| scene | frames | update | visit | flush | CPU, whole frame | wall, whole frame |\n");
    std::printf("|---|---|---|---|---|---|---|\n");
    double worstCpu = 0.0;
    for (const std::string& name : order) {
        std::vector<double> update, visit, flush, cpu, wall;
        for (const FrameRecord* f : bySegment[name]) {
            update.push_back(f->cpu.update + f->cpu.input);
            visit.push_back(f->cpu.visit);
            flush.push_back(f->cpu.flush);
            cpu.push_back(f->cpu.total());
            wall.push_back(f->wall);
            worstCpu = std::max(worstCpu, f->cpu.total());
        }
        std::printf("| %s | %zu | %s | %s | %s | %s | %s |\n", name.c_str(), cpu.size(), cell(statsOf(update)).c_str(),
                    cell(statsOf(visit)).c_str(), cell(statsOf(flush)).c_str(), cell(statsOf(cpu)).c_str(),
                    cell(statsOf(wall)).c_str());
    }
    std::printf(
        "\nUpdate includes the input dispatched before the frame. Goal: no frame's CPU work above a "
        "quarter of the 16.7 ms budget (4.2 ms); worst here: %.2f ms.\n",
        ms(worstCpu));
}

// The loading screen's frames after its first. In them it draws each of the game's drawing states
// once, out of sight, so that a driver that compiles a state at its first draw does it there.
void reportLoadingFrames(const std::vector<FrameRecord>& frames)
{
    std::vector<double> cpu;
    std::size_t over = 0;
    for (const FrameRecord& f : frames) {
        if (f.scene != "LoadingScene" || f.inTransition || f.index <= 1) continue;
        cpu.push_back(f.cpu.total());
        if (f.cpu.total() > kBudget / 4.0) ++over;
    }
    if (cpu.empty()) return;
    std::printf(
        "\nThe loading screen's %zu frames after its first, median / 99th percentile / worst: %s ms; %zu of "
        "them above 4.2 ms. In its first frames it draws each of the game's drawing states once, out of "
        "sight, so that the driver compiles them there and not in play.\n",
        cpu.size(), cell(statsOf(cpu)).c_str(), over);
}

// The median CPU frame of each scene outside its changes, for the scene-change goal.
std::map<std::string, double> sceneMedians(const std::vector<FrameRecord>& frames)
{
    std::map<std::string, std::vector<double>> cpu;
    for (const FrameRecord& f : frames) {
        if (f.inTransition || f.cpu.build > 0 || f.cpu.drop > 0 || f.cpu.picturesDecoded > 0) continue;
        cpu[f.scene].push_back(f.cpu.total());
    }
    std::map<std::string, double> medians;
    for (auto& [scene, values] : cpu) medians[scene] = percentile(values, 0.5);
    return medians;
}

// The frames that build or drop a scene, or are the first of a new running scene.
std::set<std::uint64_t> changeFrames(const std::vector<FrameRecord>& frames)
{
    std::set<std::uint64_t> changes;
    std::string previous;
    for (const FrameRecord& f : frames) {
        if (f.scene != previous || f.cpu.build > 0.0 || f.cpu.drop > 0.0) changes.insert(f.index);
        previous = f.scene;
    }
    return changes;
}

// Every other frame of the play over the goal, wherever it falls (between the measured scenes too),
// but the loading screen's, which has its own line under start-up.
void reportOtherFrames(const std::vector<FrameRecord>& frames)
{
    const std::set<std::uint64_t> changes = changeFrames(frames);
    std::vector<const FrameRecord*> over;
    for (const FrameRecord& f : frames) {
        if (f.scene == "LoadingScene" || changes.count(f.index) || f.cpu.total() <= kBudget / 4.0) continue;
        over.push_back(&f);
    }
    std::printf("\n### Every other frame above 4.2 ms of CPU (changes of scene and the loading screen aside)\n\n");
    if (over.empty()) {
        std::printf("None.\n");
        return;
    }
    std::printf("| frame | running | CPU | input and update | visit and flush | decoding (pictures) | uploading |\n");
    std::printf("|---|---|---|---|---|---|---|\n");
    for (const FrameRecord* f : over) {
        std::printf("| %llu | %s%s | %.2f | %.2f | %.2f | %.2f (%llu) | %.2f |\n",
                    static_cast<unsigned long long>(f->index), f->scene.c_str(), f->inTransition ? " (fading in)" : "",
                    ms(f->cpu.total()), ms(f->cpu.input + f->cpu.update), ms(f->cpu.visit + f->cpu.flush),
                    ms(f->cpu.decode), static_cast<unsigned long long>(f->cpu.picturesDecoded), ms(f->cpu.upload));
    }
}

void reportSceneChanges(const std::vector<FrameRecord>& frames)
{
    const std::map<std::string, double> medians = sceneMedians(frames);
    std::printf("\n### Scene changes of a whole meal (CPU ms of each frame that builds or drops a scene)\n\n");
    std::printf(
        "| frame | running | CPU | wall | building | decoding (pictures) | uploading | dropping | drawing | "
        "median + decoding | within both goals |\n");
    std::printf("|---|---|---|---|---|---|---|---|---|---|---|\n");
    auto medianOf = [&medians](const std::string& scene) { return medians.count(scene) ? medians.at(scene) : 0.0; };
    const std::set<std::uint64_t> changeIndices = changeFrames(frames);
    std::string previous, outgoing;
    int over = 0, changes = 0;
    for (const FrameRecord& f : frames) {
        const bool sceneChanged = f.scene != previous;
        // The first frame changes no scene: it is the launch, whose goal is start-up's.
        const bool launch = sceneChanged && previous.empty();
        if (sceneChanged) outgoing = previous;
        previous = f.scene;
        if (!changeIndices.count(f.index)) continue;
        // A fade's frame draws one of its two scenes, the outgoing one first.
        const double median = f.inTransition ? std::max(medianOf(f.scene), medianOf(outgoing)) : medianOf(f.scene);
        const double allowed = median + f.cpu.decode + f.cpu.upload;
        // The goal's margin: a frame's own noise on a shared machine.
        const bool within = f.cpu.total() <= 2.0 * kBudget && f.cpu.total() <= std::max(allowed, median) + 0.002;
        if (!launch) {
            ++changes;
            over += within ? 0 : 1;
        }
        const char* verdict = launch ? "the launch (start-up's goal)" : within ? "yes" : "**no**";
        std::printf("| %llu | %s%s | %.2f | %.2f | %.2f | %.2f (%llu) | %.2f | %.2f | %.2f | %.2f | %s |\n",
                    static_cast<unsigned long long>(f.index), f.scene.c_str(), f.inTransition ? " (fading in)" : "",
                    ms(f.cpu.total()), ms(f.wallWithInput), ms(f.cpu.build), ms(f.cpu.decode),
                    static_cast<unsigned long long>(f.cpu.picturesDecoded), ms(f.cpu.upload), ms(f.cpu.drop),
                    ms(f.cpu.visit + f.cpu.flush), ms(allowed), verdict);
    }
    std::printf(
        "\nCPU is the main thread's; wall runs from the previous frame's end to this one's glFinish (the "
        "input before the frame included) and so covers the worker threads a batch of pictures is "
        "decoded on while the main thread waits. Building is making the scene and what it makes as it "
        "enters, less the decoding and uploading inside it (decoding: reading the files, decoding them "
        "and making their textures); drawing is visit and flush, the uploads in them included (a texture "
        "the texture cache's worker has not uploaded is uploaded at its first draw). %d of %d change frames outside "
        "the goals (33 ms of CPU, and the "
        "scene's median plus its decoding and uploading, with 2 ms of slack; in a fade, the larger "
        "median of its two scenes, for it draws the outgoing one first). The first frame changes no "
        "scene: it drops nothing, builds the loading screen, and costs GL's first drawing (the "
        "driver readying its first states, the first picture's upload). It is the launch, judged by "
        "start-up's goal above, and counts in neither figure.\n",
        over, changes);
}

void reportPreload(const std::vector<FrameRecord>& frames)
{
    // The frame that builds the package choice (the package-loading screen's hand-over, where the
    // fade to it starts) and the choice's next frames.
    std::printf("\n### The package-loading screen's preloading\n\n");
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const FrameRecord& f = frames[i];
        if (f.scene != "ChoosePackageScene" || f.cpu.build <= 0.0) continue;
        std::printf("Building the package choice (frame %llu) decoded %llu picture(s) in %.1f ms%s",
                    static_cast<unsigned long long>(f.index), static_cast<unsigned long long>(f.cpu.picturesDecoded),
                    ms(f.cpu.decode), f.decoded.empty() ? "" : ":");
        for (const std::string& name : f.decoded) std::printf(" %s", std::filesystem::path(name).filename().c_str());
        std::printf(".");
        std::uint64_t later = 0;
        for (std::size_t k = i + 1; k < frames.size() && k <= i + 90; ++k) later += frames[k].cpu.picturesDecoded;
        std::printf(
            " Its next 90 frames decoded %llu more. The %zu preloaded pictures were decoded while Home "
            "faded out, in the frame that built the loading screen.\n",
            static_cast<unsigned long long>(later), PackageLoadingScene::texturesToLoad(true).size());
        return;
    }
    std::printf("The play did not build the package choice.\n");
}

void reportTextureMemory(const std::vector<std::pair<std::string, TextureSplit>>& byScene)
{
    std::printf("\n### Texture memory as each scene settles (MB)\n\n");
    std::printf(
        "| scene | GL holds | the scene draws | the texture cache holds besides | anything else | "
        "decoded, not in GL yet |\n");
    std::printf("|---|---|---|---|---|---|\n");
    for (const auto& [scene, split] : byScene) {
        const std::size_t accounted = split.drawn + split.cached;
        std::printf("| %s | %.1f | %.1f | %.1f | %.1f | %.1f |\n", scene.c_str(), megabytes(split.held),
                    megabytes(split.drawn), megabytes(split.cached),
                    megabytes(split.held - std::min(split.held, accounted)), megabytes(split.waiting));
    }
    std::printf(
        "\nThe cache keeps every picture loaded since the last Next press (the dispatcher drops the unused "
        "ones then); \"anything else\" is font atlases and render textures the scene does not show. The "
        "first four columns are what GL holds; the last is pictures decoded into main memory that "
        "wait to be uploaded (by the texture cache's worker, or at their first draw).\n");
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--startup-child") == 0) return runStartupChild(std::atof(argv[2]));
    int plays = 20;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--plays") == 0 && i + 1 < argc) {
            plays = std::max(1, std::atoi(argv[++i]));
        } else {
            std::fprintf(stderr, "usage: bench_game [--plays N]\n");
            return 2;
        }
    }
    // A home of its own: the game keeps its play record and pictures like a player's.
    char scratch[] = "/tmp/bench_game.XXXXXX";
    if (!::mkdtemp(scratch)) return 1;
    const std::string home = scratch;
    ::setenv("HOME", home.c_str(), 1);
    ::setenv("XDG_DATA_HOME", (home + "/data").c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (home + "/config").c_str(), 1);
    ::setenv("BBQ_PICTURES_DIR", (home + "/Pictures").c_str(), 1);
    ::setenv("EGL_PLATFORM", "surfaceless", 0);

    std::vector<Startup> startups;
    for (int run = 0; run < kStartupRuns; ++run) {
        Startup s;
        if (measureStartup(argv[0], s)) startups.push_back(s);
    }

    int status = 0;
    {
        FrameDriver driver(Size(static_cast<float>(kWidth), static_cast<float>(kHeight)));
        HeadlessGLView* view =
            HeadlessGLView::create("bench", Size(static_cast<float>(kWidth), static_cast<float>(kHeight)));
        if (!view) {
            std::fprintf(stderr, "bench_game: no headless GL\n");
            return 1;
        }
        Director::getInstance()->setOpenGLView(view);
        registerDesktopPlatform();
        AppDelegate app;
        if (!app.launch()) return 1;
        driver.setMeasuring(true);
        Recorder recorder(driver);
        std::vector<std::pair<std::string, TextureSplit>> texturesByScene;
        std::string lastScene;
        bool recording = true;
        testplay::GamePlay play(
            driver,
            [&] {
                recorder.frame();
                Director* d = Director::getInstance();
                const std::string scene = d->getRunningScene() ? d->getRunningScene()->getName() : "";
                if (!d->isInTransition() && scene != lastScene && !scene.empty() && recording) {
                    lastScene = scene;
                    texturesByScene.emplace_back(scene, splitTextures());
                }
            },
            [&](const std::string& segment) { recorder.setSegment(segment); });

        // After each play, back on Home once it has settled (the dropped share screen's textures all
        // deleted, then a second; in Home's first frame a varying part of them still waits):
        // resident memory, and what malloc's heaps hold (in use and mapped; what they keep free is
        // resident too).
        struct AfterPlay {
            std::size_t resident = 0;
            std::size_t heapInUse = 0;
            std::size_t heapFree = 0;
            std::size_t textures = 0;
        };
        std::vector<AfterPlay> afterPlays;
        auto notePlay = [&] {
            constexpr int kSettleFrames = 60, kMostFramesToDeleteTextures = 600;
            for (int i = 0; i < kMostFramesToDeleteTextures && Texture2D::getReleasedTextureCount() > 0; ++i) {
                recorder.frame();
            }
            for (int i = 0; i < kSettleFrames; ++i) recorder.frame();
            const struct mallinfo2 heap = mallinfo2();
            afterPlays.push_back(
                {residentBytes("VmRSS:"), heap.uordblks + heap.hblkhd, heap.fordblks, Texture2D::getTotalGLBytes()});
            std::fprintf(stderr, "bench_game: play %zu of %d done, resident %.1f MB\n", afterPlays.size(), plays,
                         megabytes(afterPlays.back().resident));
        };
        bool ok = play.reachHome() && play.playMeal(kDecorations, kBites);
        recorder.setRecording(false);
        recording = false;
        if (ok) notePlay();
        driver.setMeasuring(false);
        for (int p = 1; ok && p < plays; ++p) {
            ok = play.playMeal(kDecorations, kBites);
            if (ok) notePlay();
        }

        const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
        std::printf("## The game (bench_game): %d x %d, headless, real asset pack\n\n", kWidth, kHeight);
        std::printf("GL renderer: %s\n", renderer ? renderer : "unknown");
        if (!startups.empty()) {
            std::vector<double> first, homeAt;
            for (const Startup& s : startups) {
                first.push_back(s.firstFrame);
                homeAt.push_back(s.home);
            }
            const Startup& s = startups.front();
            const double loadingWait = (s.fadeStartFrame - 1) / 60.0, fade = (s.homeFrame - s.fadeStartFrame) / 60.0;
            std::printf("\n### Start-up (median of %zu fresh processes)\n\n", startups.size());
            std::printf("| from exec to | wall |\n|---|---|\n");
            std::printf("| the first drawn frame | %.0f ms |\n", ms(percentile(first, 0.5)));
            std::printf("| Home's first interactive frame, frames racing (the work) | %.0f ms |\n",
                        ms(percentile(homeAt, 0.5)));
            std::printf(
                "\nThe game's own waits before Home takes a tap, in game time: the loading screen until its "
                "animation ends, %.2f s, then the fade to Home, %.2f s. A player sees Home after "
                "about %.2f s: the first frame, then those waits while each frame's work fits its 16.7 ms.\n",
                loadingWait, fade, percentile(first, 0.5) + loadingWait + fade);
        }
        const std::vector<FrameRecord>& frames = recorder.frames();
        reportLoadingFrames(frames);
        reportSegments(frames);
        reportSceneChanges(frames);
        reportOtherFrames(frames);
        reportPreload(frames);
        reportTextureMemory(texturesByScene);
        std::printf("\n### Memory\n\n| | MB |\n|---|---|\n");
        std::printf("| peak resident, all plays | %.1f |\n", megabytes(residentBytes("VmHWM:")));
        std::printf("| peak texture memory | %.1f |\n", megabytes(recorder.getPeakTextureBytes()));
        if (!recorder.trims().empty()) {
            const Stats trims = statsOf(recorder.trims());
            std::printf(
                "| (ms, not MB) giving freed memory back after a scene change, median / worst of %zu | "
                "%.2f / %.2f |\n",
                trims.frames, ms(trims.median), ms(trims.worst));
        }
        if (!afterPlays.empty()) {
            const AfterPlay& first = afterPlays.front();
            const AfterPlay& last = afterPlays.back();
            auto growth = [](std::size_t from, std::size_t to) {
                return 100.0 * (static_cast<double>(to) / static_cast<double>(from) - 1.0);
            };
            std::printf("| resident after play 1 | %.1f |\n", megabytes(first.resident));
            if (afterPlays.size() > 2) {
                std::printf("| resident after play 2 | %.1f (%+.1f %%) |\n", megabytes(afterPlays[1].resident),
                            growth(first.resident, afterPlays[1].resident));
            }
            std::printf(
                "| resident after play %zu | %.1f (%+.1f %% over play 1%s) |\n", afterPlays.size(),
                megabytes(last.resident), growth(first.resident, last.resident),
                afterPlays.size() > 2
                    ? (", " + std::to_string(static_cast<int>(growth(afterPlays[1].resident, last.resident) + 0.5)) +
                       " % over play 2")
                          .c_str()
                    : "");
            // Per-play growth apart from the first plays' warming up: the least-squares slope of
            // resident over plays 5 to the last (each play's value varies with what the driver holds).
            constexpr std::size_t kSlopeFrom = 5;
            if (afterPlays.size() >= kSlopeFrom + 3) {
                const double n = static_cast<double>(afterPlays.size() - kSlopeFrom + 1);
                double sumX = 0, sumY = 0, sumXY = 0, sumXX = 0;
                for (std::size_t i = kSlopeFrom - 1; i < afterPlays.size(); ++i) {
                    const double x = static_cast<double>(i + 1), y = megabytes(afterPlays[i].resident);
                    sumX += x;
                    sumY += y;
                    sumXY += x * y;
                    sumXX += x * x;
                }
                const double slope = (n * sumXY - sumX * sumY) / (n * sumXX - sumX * sumX);
                std::printf(
                    "| resident over plays %zu to %zu, change per play (least squares) | %+.2f (%+.2f %% of play 1) "
                    "|\n",
                    kSlopeFrom, afterPlays.size(), slope, 100.0 * slope / megabytes(first.resident));
            }
            std::size_t lowest = first.heapInUse, highest = first.heapInUse;
            for (const AfterPlay& a : afterPlays) {
                lowest = std::min(lowest, a.heapInUse);
                highest = std::max(highest, a.heapInUse);
            }
            std::printf("| malloc's heap in use after each play | %.1f to %.1f (after play 1: %.1f, last: %.1f) |\n",
                        megabytes(lowest), megabytes(highest), megabytes(first.heapInUse), megabytes(last.heapInUse));
            std::printf("| kept free in the heap, after play 1 / last | %.1f / %.1f |\n", megabytes(first.heapFree),
                        megabytes(last.heapFree));
            std::printf("| texture memory after play 1 / last | %.1f / %.1f |\n", megabytes(first.textures),
                        megabytes(last.textures));
            std::printf("\nResident after each play (MB):");
            for (const AfterPlay& a : afterPlays) std::printf(" %.0f", megabytes(a.resident));
            std::printf("\n\nmalloc's heap in use after each play (MB):");
            for (const AfterPlay& a : afterPlays) std::printf(" %.0f", megabytes(a.heapInUse));
            std::printf("\n");
        }
        if (!ok) {
            std::printf("\n**The play got stuck: %s**\n", play.getError().c_str());
            status = 1;
        }
        std::fflush(stdout);
    }
    AutoreleasePool::current().drain();
    std::filesystem::remove_all(home);
    return status;
}
