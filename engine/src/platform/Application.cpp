// The application instance and the engine's entry points into its callbacks.
#include "engine/platform/Application.h"

#include "engine/base/Log.h"
#include "engine/input/NotificationCenter.h"

namespace engine {

namespace {

Application*& instance()
{
    static Application* current = nullptr;
    return current;
}

}  // namespace

Application::Application()
{
    if (instance()) log("platform: a second Application replaces the first");
    instance() = this;
}

Application::~Application()
{
    if (instance() == this) instance() = nullptr;
}

Application* Application::getInstance()
{
    return instance();
}

bool Application::launch()
{
    if (launched_) return launchResult_;
    launched_ = true;
    launchResult_ = applicationDidFinishLaunching();
    return launchResult_;
}

void Application::enterBackground()
{
    // A platform may report the same change twice; the game hears it once.
    if (inBackground_) return;
    inBackground_ = true;
    NotificationCenter::getInstance()->postNotification(EVENT_COME_TO_BACKGROUND);
    applicationDidEnterBackground();
}

void Application::enterForeground()
{
    if (!inBackground_) return;
    inBackground_ = false;
    NotificationCenter::getInstance()->postNotification(EVENT_COME_TO_FOREGROUND);
    applicationWillEnterForeground();
}

}  // namespace engine
