// The receiver side of the Back-key routing: a scene (or layer) that wants the Back key takes this
// as its second base and registers with KeypadDispatchCenter while it is on stage.
#pragma once

class KeypadDelegate {
public:
    virtual ~KeypadDelegate() = default;

    virtual void onKeyBackClicked() {}
};
