// The hosts' hooks: the scene log, the allocator's tuning and trimming, and the app leaving the
// screen.
#include "HostHooks.h"

// Sanitizer builds have an allocator of their own.
#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__)
#define BBQ_TUNE_GLIBC_MALLOC 1
#include <malloc.h>
#endif

#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/platform/Application.h"
#include "engine/scene/Scene.h"

void SceneLog::afterFrame()
{
    engine::Director* director = engine::Director::getInstance();
    engine::Scene* running = director->getRunningScene();
    if (director->isInTransition() || !running) return;
    // Only compared: the scene logged last is alive until the one replacing it exists.
    const auto identity = reinterpret_cast<std::uintptr_t>(running);
    if (identity == logged_) return;
    logged_ = identity;
    if (!running->getName().empty()) engine::log("scene: %s", running->getName().c_str());
}

void tuneAllocator()
{
#if defined(BBQ_TUNE_GLIBC_MALLOC)
    // The driver's per-frame churn is tens of kilobytes; pictures start near a megabyte.
    mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024);
    mallopt(M_MMAP_THRESHOLD, 1024 * 1024);
#endif
}

bool FreedMemory::afterFrame()
{
    engine::Director* director = engine::Director::getInstance();
    engine::Scene* running = director->getRunningScene();
    if (!director->isInTransition() && running) {
        const auto identity = reinterpret_cast<std::uintptr_t>(running);
        if (identity != settled_) {
            settled_ = identity;
            countdown_ = kFramesAfterEntering;
        }
    }
    if (countdown_ < 0 || countdown_-- > 0) return false;
#if defined(BBQ_TUNE_GLIBC_MALLOC)
    malloc_trim(0);
#endif
    return true;
}

void setAppInBackground(engine::Application& app, bool background)
{
    engine::AudioEngine* audio = engine::AudioEngine::getInstance();
    if (background) {
        audio->pauseBackgroundMusic();
        audio->pauseAllEffects();
        app.enterBackground();
    } else {
        audio->resumeBackgroundMusic();
        audio->resumeAllEffects();
        app.enterForeground();
    }
}
