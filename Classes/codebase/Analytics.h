// The platform's analytics session ("Analytics" object); the game only closes it when the player
// quits. Made on first use and never released; main thread only.
#pragma once

namespace engine {
class PlatformObject;
}

class Analytics {
public:
    static constexpr const char* kObjectName = "Analytics";

    static Analytics* getInstance();

    // Native entry points (any thread): the platform side hands over its object, named
    // kObjectName, or takes it back.
    static void nativeInit(engine::PlatformObject* object);
    static void nativeDestroy();

    void endSession();

private:
    Analytics() = default;

    static Analytics* m_pInstance;
};
