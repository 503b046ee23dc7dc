// Colour over time: to a colour (TintTo) or by signed channel deltas (TintBy).
#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/math/Color.h"

namespace engine {

class TintTo : public ActionInterval {
public:
    // The channels are std::uint8_t, so an int outside 0..255 wraps before the call: 256 arrives
    // as 0.
    static TintTo* create(float seconds, std::uint8_t red, std::uint8_t green, std::uint8_t blue);
    static TintTo* create(float seconds, const Color3B& color);
    bool init(float seconds, const Color3B& color);
    void startWithTarget(Node* target) override;
    void update(float progress) override;

private:
    Color3B end_;
    Color3B start_;
};

class TintBy : public ActionInterval {
public:
    static TintBy* create(float seconds, int deltaRed, int deltaGreen, int deltaBlue);
    bool init(float seconds, int deltaRed, int deltaGreen, int deltaBlue);
    void startWithTarget(Node* target) override;
    void update(float progress) override;

private:
    // Signed and wider than a colour channel: going from 200 down to 50 takes -150, which
    // std::uint8_t cannot hold. A start of 200 with a delta of 100 adds up to 300, past a
    // channel's 255.
    int delta_[3] = {0, 0, 0};
    Color3B start_;
};

}  // namespace engine
