// Routes the Back key to exactly one receiver: the most recently registered object that is a
// KeypadDelegate. It owns the game's one keyboard listener (fixed priority, so no node needs to be
// on stage) and acts on Back at its release, once per press.
//
// Lifetime: the instance is made on first use and never released. Registered objects are
// retained while registered, and the receiver is kept alive while its handler runs, so a handler
// may unregister itself or replace the scene. Main thread only.
#pragma once

#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/input/EventListenerKeyboard.h"

class KeypadDispatchCenter : public engine::Ref {
public:
    // Installs the keyboard listener on first use, and again when a director reset dropped it.
    static KeypadDispatchCenter* getInstance();

    // Any engine object may register; only KeypadDelegates receive the key.
    void addDelegate(engine::Ref* object);
    // Removes the first registration of `object`; an object not registered is ignored.
    void removeDelegate(engine::Ref* object);
    std::size_t getDelegateCount() const { return delegates.size(); }

    // Hands Back to the newest registered KeypadDelegate; older entries hear nothing.
    virtual void keyBackClicked();
    virtual void keyMenuClicked() {}

private:
    KeypadDispatchCenter();
    void installListener();

    std::vector<engine::RefPtr<engine::Ref>> delegates;
    engine::RefPtr<engine::EventListenerKeyboard> keyboardListener;
};
