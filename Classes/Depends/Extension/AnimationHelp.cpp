// AnimationHelp: numbered picture names composed in a string (any prefix length), and frames that
// cannot be found left out of the animation rather than put in as holes.
#include "AnimationHelp.h"

#include <functional>
#include <vector>

#include "engine/base/Log.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"

using namespace engine;

namespace {

// Builds frame animations in three steps: the numbers between two bounds become picture names, a
// lookup turns each name into a frame, and the frames found become one Animate. The texture-cache
// and sprite-frame-cache variants differ only in the lookup they hand to the collecting step.
// Loading and removal compose names the same way, so removeFrames reaches the loaded pictures only
// when it gets the prefix, numbers and extension they were loaded with.
std::vector<std::string> frameNames(const std::string& prefix, int from, int to, bool png)
{
    const char* extension = png ? ".png" : ".jpg";
    int direction = from <= to ? 1 : -1;
    std::vector<std::string> names;
    // The end test sits after the push, so both bounds are included in either direction and equal
    // bounds give one name. Numbers are not padded: "run" from 9 to 10 gives run9 and run10.
    for (int n = from;; n += direction) {
        names.push_back(prefix + std::to_string(n) + extension);
        if (n == to) break;
    }
    return names;
}

Animation::Frames collectFrames(const std::vector<std::string>& names,
                                const std::function<SpriteFrame*(const std::string&)>& frameOf)
{
    Animation::Frames frames;
    for (const std::string& name : names) {
        // The order of the names is kept. A skipped frame shortens the animation: 5 names with 1
        // missing at 0.1 s each play for 0.4 s per loop.
        if (SpriteFrame* frame = frameOf(name)) {
            frames.emplace_back(frame);
        } else {
            log("animation: skipping missing frame %s", name.c_str());
        }
    }
    return frames;
}

Animate* animateOf(const Animation::Frames& frames, bool restoreOriginalFrame, float delayPerUnit, unsigned loops)
{
    Animation* animation = Animation::createWithSpriteFrames(frames, delayPerUnit, loops);
    animation->setRestoreOriginalFrame(restoreOriginalFrame);
    return Animate::create(animation);
}

}  // namespace

Animation::Frames AnimationHelp::getAnimFrames(const std::string& prefix, int from, int to, bool png)
{
    TextureCache* textures = TextureCache::getInstance();
    return collectFrames(frameNames(prefix, from, to, png), [textures](const std::string& name) -> SpriteFrame* {
        Texture2D* texture = textures->addImage(name);
        // The cache may answer with a placeholder texture instead of null; both count as missing,
        // so the placeholder does not end up as a frame.
        if (!texture || textures->isPlaceholder(texture)) return nullptr;
        return SpriteFrame::createWithTexture(texture, Rect(Vec2::ZERO, texture->getContentSize()));
    });
}

Animation::Frames AnimationHelp::getAnimFramesCache(const std::string& prefix, int from, int to, bool png)
{
    SpriteFrameCache* cache = SpriteFrameCache::getInstance();
    return collectFrames(frameNames(prefix, from, to, png),
                         [cache](const std::string& name) { return cache->getSpriteFrameByName(name); });
}

Animate* AnimationHelp::createAnimate(const std::string& prefix, int from, int to, bool restoreOriginalFrame, bool png,
                                      float delayPerUnit, unsigned loops)
{
    return animateOf(getAnimFrames(prefix, from, to, png), restoreOriginalFrame, delayPerUnit, loops);
}

Animate* AnimationHelp::createAnimateCache(const std::string& prefix, int from, int to, bool restoreOriginalFrame,
                                           bool png, float delayPerUnit, unsigned loops)
{
    return animateOf(getAnimFramesCache(prefix, from, to, png), restoreOriginalFrame, delayPerUnit, loops);
}

// Works on the texture cache alone; entries of the sprite-frame cache stay.
void AnimationHelp::removeFrames(const std::string& prefix, int from, int to, bool png)
{
    TextureCache* textures = TextureCache::getInstance();
    for (const std::string& name : frameNames(prefix, from, to, png)) textures->removeTextureForKey(name);
}
