// The fixture of the game's scene tests, on the engine's scene fixture: the launch's layout (the
// 960 × 640 design space fitted to the frame, `visibleSize` stored), the configuration loaded,
// recording platform objects for every ad kind, the system functions and analytics, and the
// game's singletons put back as a new run has them, before and after each test.
//
//     class HomeSceneTest : public GameSceneTest {};
//     TEST_F(HomeSceneTest, ...) { HomeScene* home = runGameScene<HomeScene>(); ... }
#pragma once

#include <map>
#include <string>

#include "Analytics.h"
#include "AppDelegate.h"
#include "AudioHelp.h"
#include "ConfigManager.h"
#include "DecorateManager.h"
#include "GameDataManager.h"
#include "GameUIEvent.h"
#include "SystemFunctionManager.h"
#include "TiskVisibleRect.h"
#include "codebase/AdsTestSupport.h"
#include "engine/testing/SceneTest.h"

class GameSceneTest : public engine::SceneTest {
protected:
    explicit GameSceneTest(const engine::Size& framePixels = engine::Size(960.0f, 640.0f)) : SceneTest(framePixels)
    {
        resetGameState();
        TiskVisibleRect::setupVisibleRect(AppDelegate::kDesignWidth, AppDelegate::kDesignHeight);
        visibleSize = director()->getVisibleSize();
        ConfigManager::getInstance()->loadFile("config/config.plist");
        ads = recordAllAds();
        systemFunctions = engine::RecordingPlatformObject::createRegistered(SystemFunctionManager::kObjectName);
        analytics = engine::RecordingPlatformObject::createRegistered(Analytics::kObjectName);
    }
    ~GameSceneTest() override
    {
        director()->reset();
        restoreAds();
        resetGameState();
    }

    // Runs T::scene() as the first scene, one frame on stage, and answers the T in it (null when
    // its create failed).
    template <class T>
    T* runGameScene()
    {
        runScene(T::scene());
        return findInScene<T>();
    }
    // The T in the running scene once it runs with no transition under way (null after
    // `seconds`).
    template <class T>
    T* stepUntilGameScene(const std::string& name, float seconds = 10.0f)
    {
        return stepUntilScene(name, seconds) ? findInScene<T>() : nullptr;
    }

    std::map<ADS_TYPE, engine::RecordingPlatformObject*> ads;
    engine::RecordingPlatformObject* systemFunctions = nullptr;
    engine::RecordingPlatformObject* analytics = nullptr;

private:
    static void resetGameState()
    {
        *GameDataManager::getInstance() = GameDataManager();
        *AudioHelp::getInstance() = AudioHelp();
        GameUIEvent::getInstance()->stepCode = 0;
        DecorateManager::getInstance()->reset();
        visibleSize = engine::Size();
    }
};
