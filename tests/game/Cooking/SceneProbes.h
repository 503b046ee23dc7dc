// Small probes for the cooking scenes' tests: the picture file a sprite shows, where a node stands
// in the world, how often a sound was started, and a straight finger path for a drag.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/audio/RecordingAudioBackend.h"
#include "engine/math/Vec2.h"
#include "engine/scene/Sprite.h"

// The full path of the sprite's picture; "" without one.
inline std::string pictureOf(const engine::Sprite* sprite)
{
    return sprite && sprite->getTexture() ? sprite->getTexture()->getPath() : std::string();
}

inline engine::Vec2 worldOf(const engine::Node* node)
{
    return node->getParent()->convertToWorldSpace(node->getPosition());
}

// Plays of the sound as the game named it to the player ("sound/finish.mp3").
inline std::size_t playsOf(const engine::RecordingAudioBackend& audio, const std::string& name)
{
    std::size_t n = 0;
    for (const auto& call : audio.callsTo("playEffect")) n += call.name == name ? 1 : 0;
    return n;
}

// From `from` to `to` in `steps` equal moves.
inline std::vector<engine::Vec2> straightPath(const engine::Vec2& from, const engine::Vec2& to, int steps = 10)
{
    std::vector<engine::Vec2> path;
    for (int k = 0; k <= steps; ++k) path.push_back(from + (to - from) * (static_cast<float>(k) / steps));
    return path;
}
