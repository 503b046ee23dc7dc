// AppDelegate: the launch and the background and foreground callbacks.
#include "AppDelegate.h"

#include "AdLoadingLayerBase.h"
#include "AdsLoadingScene.h"
#include "LoadingScene.h"
#include "SceneManager.h"
#include "TiskVisibleRect.h"
#include "engine/director/Director.h"
#include "engine/director/GLView.h"

using namespace engine;

// A copy taken at launch; the foreground callback does not refresh it.
Size visibleSize;

bool AppDelegate::applicationDidFinishLaunching()
{
    Director* director = Director::getInstance();
    if (!director->getOpenGLView()) {
        GLView* view = GLView::create(kWindowTitle);
        // Gives up before any director setting is made or a scene is started.
        if (!view) return false;
        director->setOpenGLView(view);
    }
    director->setDisplayStats(false);
    director->setAnimationInterval(1.0f / 60.0f);
    // Must come before the visible size is read and the first scene is built, since both depend on
    // the design space set here.
    TiskVisibleRect::setupVisibleRect(kDesignWidth, kDesignHeight);
    visibleSize = director->getVisibleSize();
    SceneManager::replaceTheScene<LoadingScene>(false, -1);
    return true;
}

void AppDelegate::applicationDidEnterBackground()
{
    Director::getInstance()->stopAnimation();
}

void AppDelegate::applicationWillEnterForeground()
{
    // The frame loop runs again first, because the dots of the ad-loading screen blink through
    // actions that need frames to advance.
    Director::getInstance()->startAnimation();
    AdLoadingLayerBase::showLoading<AdsLoadingScene>(false, nullptr, 0);
}
