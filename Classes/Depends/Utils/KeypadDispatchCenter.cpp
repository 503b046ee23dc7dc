// The Back-key routing: one fixed-priority keyboard listener and a list of registered receivers.
#include "KeypadDispatchCenter.h"

#include <algorithm>

#include "KeypadDelegate.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"

using namespace engine;

KeypadDispatchCenter* KeypadDispatchCenter::getInstance()
{
    // Never released: the routing lives as long as the process.
    static KeypadDispatchCenter* instance = new KeypadDispatchCenter();
    instance->installListener();
    return instance;
}

KeypadDispatchCenter::KeypadDispatchCenter()
{
    log("%s", "KeypadDispatchCenter");
    keyboardListener = EventListenerKeyboard::create();
    keyboardListener->onKeyPressed = [](EventKeyboard::KeyCode code, Event*) {
        log("%s %d onKeyPressed", "operator()", static_cast<int>(code));
    };
    // Back is acted on at its release only, so a platform that also reports the press cannot
    // deliver one press twice.
    keyboardListener->onKeyReleased = [this](EventKeyboard::KeyCode code, Event*) {
        log("%s %d onKeyReleased", "operator()", static_cast<int>(code));
        if (code == EventKeyboard::KeyCode::KEY_BACK) keyBackClicked();
    };
}

void KeypadDispatchCenter::installListener()
{
    if (keyboardListener->isRegistered()) return;
    Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(keyboardListener.get(), 1);
}

void KeypadDispatchCenter::addDelegate(Ref* object)
{
    if (!object) return;
    delegates.emplace_back(object);
    log("keypad: a Back-key receiver registered, %d in all", static_cast<int>(delegates.size()));
}

void KeypadDispatchCenter::removeDelegate(Ref* object)
{
    auto it = std::find_if(delegates.begin(), delegates.end(),
                           [object](const RefPtr<Ref>& entry) { return entry.get() == object; });
    if (it == delegates.end()) return;
    delegates.erase(it);
    log("keypad: a Back-key receiver left, %d in all", static_cast<int>(delegates.size()));
}

void KeypadDispatchCenter::keyBackClicked()
{
    log("%s size:%d", "keyBackClicked", static_cast<int>(delegates.size()));
    for (auto it = delegates.rbegin(); it != delegates.rend(); ++it) {
        auto* receiver = dynamic_cast<KeypadDelegate*>(it->get());
        if (!receiver) continue;
        // Held across the handler: it may unregister (and so release) itself.
        RefPtr<Ref> hold = *it;
        receiver->onKeyBackClicked();
        return;
    }
}
