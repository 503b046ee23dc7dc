// What a host adds around the game's frames, the desktop's bbq and the phone's library alike: a
// log line for every scene that has finished entering, the memory a dropped scene freed given
// back, and the platform's part of the app leaving the screen (a minimised window, a paused
// activity).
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

// Gives the memory freed when a scene is dropped back to the system: a few frames after a scene
// has finished entering (the one it covered is dropped by then), once. Call after every frame.
class FreedMemory {
public:
    static constexpr int kFramesAfterEntering = 2;

    // True in the frame it gave memory back.
    bool afterFrame();

private:
    std::uintptr_t settled_ = 0;
    int countdown_ = -1;
};

// Leaving the screen pauses the music and effects (the platform's part: the game's own callback
// leaves them playing) and sends the app to the background; coming back resumes the sound and
// brings the app back.
void setAppInBackground(engine::Application& app, bool background);
