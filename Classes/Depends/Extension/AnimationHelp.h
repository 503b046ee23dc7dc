// Frame animations from numbered pictures: prefix + number + ".png" (or ".jpg"), the numbers
// running from `from` to `to` upward or downward, each once (3 to 1 gives 3, 2, 1). The frames
// come from picture files through the texture cache, or by name from the sprite-frame cache
// (the ...Cache operations). A picture or frame that cannot be found is skipped with a log line.
#pragma once

#include <string>

#include "engine/actions/Animate.h"
#include "engine/actions/Animation.h"

class AnimationHelp {
public:
    // Each picture loaded through the texture cache and shown whole.
    static engine::Animation::Frames getAnimFrames(const std::string& prefix, int from, int to, bool png);
    // Each frame taken by name from the sprite-frame cache (a sheet loaded earlier).
    static engine::Animation::Frames getAnimFramesCache(const std::string& prefix, int from, int to, bool png);

    // An animate over those frames, `delayPerUnit` seconds each, played `loops` times; run it on a
    // sprite. Autoreleased.
    static engine::Animate* createAnimate(const std::string& prefix, int from, int to, bool restoreOriginalFrame,
                                          bool png, float delayPerUnit, unsigned loops);
    static engine::Animate* createAnimateCache(const std::string& prefix, int from, int to, bool restoreOriginalFrame,
                                               bool png, float delayPerUnit, unsigned loops);

    // Drops the numbered pictures from the texture cache.
    static void removeFrames(const std::string& prefix, int from, int to, bool png);
};
