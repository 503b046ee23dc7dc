// What the desktop host adds around the game's frames: a log line for every scene that has
// finished entering, and minimising the window as the app going to the background.
#pragma once

#include <cstdint>

namespace engine {
class Application;
}

// Logs "scene: <Name>" each time a named scene has finished entering (pushed, replaced or popped
// back to), so a log tells where the game went. Call after every frame.
class SceneLog {
public:
    void afterFrame();

private:
    std::uintptr_t logged_ = 0;
};

// Minimising pauses the music and effects (the platform's part) and sends the app to the
// background; restoring resumes the sound and brings the app back.
void onWindowMinimized(engine::Application& app, bool minimized);
