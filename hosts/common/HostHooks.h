// What a host adds around the game's frames, the desktop's bbq and the phone's library alike: a
// log line for every scene that has finished entering, and the platform's part of the app leaving
// the screen (a minimised window, a paused activity).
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

// Leaving the screen pauses the music and effects (the platform's part: the game's own callback
// leaves them playing) and sends the app to the background; coming back resumes the sound and
// brings the app back.
void setAppInBackground(engine::Application& app, bool background);
