// The base fixture of scene tests: the fixed-step frame driver on a frame of the test's size, the
// real asset pack (the default search paths), an empty texture cache, a recording audio backend
// and the log captured; helpers to run a scene, step until something holds, and find nodes.
//
// Header-only and built on GoogleTest, so only tests include it. Derive from it, and pass another
// frame size (pixels) to its constructor where a test needs a wide screen:
//
//     class HomeSceneTest : public engine::SceneTest {};
//     class WideTest : public engine::SceneTest { protected: WideTest() : SceneTest({1136, 640}) {} };
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/director/Director.h"
#include "engine/io/FileUtils.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/testing/FrameDriver.h"

namespace engine {

class SceneTest : public ::testing::Test {
protected:
    explicit SceneTest(const Size& framePixels = Size(960.0f, 640.0f)) : driver(framePixels)
    {
        FileUtils::getInstance()->resetSearchPaths();
        TextureCache::getInstance()->removeAllTextures();
        auto backend = std::make_unique<RecordingAudioBackend>();
        audio = backend.get();
        AudioEngine::getInstance()->useBackend(std::move(backend));
    }
    ~SceneTest() override
    {
        // The scenes go first, while the backend their sounds went to still exists.
        Director::getInstance()->reset();
        AudioEngine::getInstance()->end();
    }

    Director* director() const { return Director::getInstance(); }
    // The running scene (the incoming one during a transition).
    Scene* runningScene() const { return director()->getRunningScene(); }
    std::string runningSceneName() const { return runningScene() ? runningScene()->getName() : std::string(); }

    // Runs `scene` as the first scene and steps one frame, so it is on stage.
    void runScene(Scene* scene) { driver.runScene(scene); }
    // Runs a new empty scene the same way and answers it, for tests that build on a bare stage.
    Scene* runEmptyScene()
    {
        Scene* scene = Scene::create();
        driver.runScene(scene);
        return scene;
    }

    // Steps a frame at a time until `done` holds (checked before each frame) or `seconds` have
    // passed; answers whether it held.
    bool stepUntil(const std::function<bool()>& done, float seconds)
    {
        const double end = driver.getElapsedSeconds() + seconds;
        while (!done()) {
            if (driver.getElapsedSeconds() >= end) return false;
            driver.step();
        }
        return true;
    }
    // Steps until the scene named `name` runs with no transition under way; at least one frame,
    // so that a change requested just before has been applied.
    bool stepUntilScene(const std::string& name, float seconds = 10.0f)
    {
        driver.step();
        return stepUntil([&] { return !director()->isInTransition() && runningSceneName() == name; }, seconds);
    }

    // Every node of the tree under `root` (itself included) that is a T and satisfies `match`, in
    // drawing order of the children as added.
    template <class T>
    static std::vector<T*> findAll(Node* root, const std::function<bool(T*)>& match = nullptr)
    {
        std::vector<T*> found;
        collect<T>(root, match, found);
        return found;
    }
    // The first such node, or null.
    template <class T>
    static T* findFirst(Node* root, const std::function<bool(T*)>& match = nullptr)
    {
        std::vector<T*> found = findAll<T>(root, match);
        return found.empty() ? nullptr : found.front();
    }
    // The first T in the running scene, or null.
    template <class T>
    T* findInScene(const std::function<bool(T*)>& match = nullptr) const
    {
        return runningScene() ? findFirst<T>(runningScene(), match) : nullptr;
    }

    // Whether `sprite` shows the picture file `picture` (as the game names it).
    static bool showsPicture(const Sprite* sprite, const std::string& picture)
    {
        return sprite && sprite->getTexture() &&
               sprite->getTexture() == TextureCache::getInstance()->getTextureForKey(picture);
    }
    // The first sprite under `root` showing `picture`, or null.
    static Sprite* findSprite(Node* root, const std::string& picture)
    {
        return findFirst<Sprite>(root, [&](Sprite* s) { return showsPicture(s, picture); });
    }

    // The log lines that report a picture, sound or other file the game asked for and lacks.
    std::vector<std::string> missingAssetLines()
    {
        std::vector<std::string> missing;
        for (const std::string& line : driver.log().lines()) {
            // "texture: missing asset: ...", "particle: missing ...", "sprite: missing frame ...", ...
            if (line.find(": missing") != std::string::npos || line.find("missing frame") != std::string::npos) {
                missing.push_back(line);
            }
        }
        return missing;
    }

    FrameDriver driver;
    // Owned by the audio engine; valid until the fixture ends.
    RecordingAudioBackend* audio = nullptr;

private:
    template <class T>
    static void collect(Node* node, const std::function<bool(T*)>& match, std::vector<T*>& found)
    {
        if (!node) return;
        if (T* typed = dynamic_cast<T*>(node); typed && (!match || match(typed))) found.push_back(typed);
        for (Node* child : node->getChildren()) collect<T>(child, match, found);
    }
};

}  // namespace engine
