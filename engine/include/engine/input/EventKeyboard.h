// A key event. Hosts map their keys to these codes; KEY_BACK (6) is the phone's Back key, which
// the desktop gives to Escape. Back is delivered once per press, as a release.
#pragma once

#include "engine/input/Event.h"

namespace engine {

class EventKeyboard : public Event {
public:
    enum class KeyCode : int {
        KEY_NONE = 0,
        KEY_BACK = 6,
        KEY_MENU = 7,
        KEY_ENTER = 20,
        KEY_SPACE = 21,
        KEY_TAB = 22,
        KEY_BACKSPACE = 23,
        KEY_ESCAPE = 24,
        KEY_LEFT_ARROW = 30,
        KEY_RIGHT_ARROW = 31,
        KEY_UP_ARROW = 32,
        KEY_DOWN_ARROW = 33,
    };

    EventKeyboard(KeyCode code, bool pressed) : Event(Type::KEYBOARD), code_(code), pressed_(pressed) {}
    KeyCode getKeyCode() const { return code_; }
    bool isPressed() const { return pressed_; }

private:
    KeyCode code_;
    bool pressed_;
};

}  // namespace engine
