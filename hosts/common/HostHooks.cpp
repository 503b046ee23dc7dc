// The hosts' hooks: the scene log, freed memory given back, and the app leaving the screen.
#include "HostHooks.h"

#include "AllocatorTuning.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/platform/Application.h"
#include "engine/scene/Scene.h"

// Two watchers run after each frame and recognise a newly running scene by its address, taking
// note of it once no transition is under way. One logs the scene's name, the other arms a
// countdown that ends in a heap trim; each remembers its own address, so neither needs the other.
// The background switch stands apart and sends sound and application the same way in one call.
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
    // A countdown of 2 becomes 1 in the very frame that set it and 0 in the next; the third check
    // trims and leaves -1, which disarms it until another scene settles.
    if (countdown_ < 0 || countdown_-- > 0) return false;
    releaseFreedMemory();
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
