// Named sprite frames, mostly from sheet property lists in the common frame-sheet format: a
// "frames" dictionary of name → {"frame": "{{x,y},{w,h}}", "offset": "{x,y}", "rotated": bool,
// "sourceSize": "{w,h}"} (the "textureRect", "spriteOffset", "textureRotated" and
// "spriteSourceSize" keys of the newer format are read too), and "metadata" with the sheet's
// "textureFileName" (relative to the property list's folder; without it, the list's name with
// ".png"). A malformed entry is logged and skipped; the rest of the sheet loads.
#pragma once

#include <map>
#include <set>
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/base/Value.h"
#include "engine/render/SpriteFrame.h"

namespace engine {

class SpriteFrameCache {
public:
    static SpriteFrameCache* getInstance();

    void addSpriteFramesWithFile(const std::string& plist);
    void addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile);
    void addSpriteFramesWithFile(const std::string& plist, Texture2D* texture);
    // True while every frame the sheet brought is still in the cache.
    bool isSpriteFramesWithFileLoaded(const std::string& plist) const;
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);

    // Null when no frame has that name.
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;

    void removeSpriteFrameByName(const std::string& name);
    void removeSpriteFramesFromFile(const std::string& plist);
    // Drops the frames that only the cache still holds.
    void removeUnusedSpriteFrames();
    void removeSpriteFrames();

private:
    SpriteFrameCache() = default;
    void addFramesFromMap(const std::string& plist, const ValueMap& sheet, Texture2D* texture);

    std::map<std::string, RefPtr<SpriteFrame>> frames_;
    // Which frame names each loaded sheet brought.
    std::map<std::string, std::set<std::string>> framesOfSheet_;
};

}  // namespace engine
