// Loading sheet property lists into named frames, and the cache's housekeeping. Sheet geometry
// comes as text ("{{x,y},{w,h}}"); anything that does not parse is logged with its frame name.
#include "engine/render/SpriteFrameCache.h"

#include <cstdlib>
#include <vector>

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/render/TextureCache.h"

namespace engine {

namespace {

// The numbers of a "{{x,y},{w,h}}" or "{x,y}" text, in order; false unless there are exactly `count`.
bool parseNumbers(const std::string& text, std::size_t count, std::vector<float>& numbers)
{
    // Callers reuse one vector for many frames, so numbers from the frame before must go.
    numbers.clear();
    const char* p = text.c_str();
    while (*p) {
        // Punctuation only separates: "{{2,3},{40,50}}" gives 2, 3, 40, 50, and the nesting of the
        // braces is not checked.
        if (*p == '{' || *p == '}' || *p == ',' || *p == ' ') {
            ++p;
            continue;
        }
        char* end = nullptr;
        float value = std::strtof(p, &end);
        // strtof did not move, so the text holds something that is no number; without this exit
        // the loop would never end.
        if (end == p) return false;
        numbers.push_back(value);
        p = end;
    }
    return numbers.size() == count;
}

// Looks up a value under either of two key names, the first one winning. The result refers into
// the map, or to the shared null value when both are missing, so it must not outlive the map.
const Value& firstOf(const ValueMap& map, const char* key, const char* otherKey)
{
    auto found = map.find(key);
    if (found == map.end()) found = map.find(otherKey);
    return found == map.end() ? Value::Null : found->second;
}

// Keeps the slash, so a file name can be appended directly: "ui/hud.plist" gives "ui/", and a bare
// "hud.plist" gives an empty text.
std::string folderOf(const std::string& path)
{
    auto slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace

SpriteFrameCache* SpriteFrameCache::getInstance()
{
    static SpriteFrameCache cache;
    return &cache;
}

void SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist)
{
    if (isSpriteFramesWithFileLoaded(plist)) return;
    ValueMap sheet = FileUtils::getInstance()->getValueMapFromFile(plist);
    if (sheet.empty()) {
        log("spriteframe: no frames in %s", plist.c_str());
        return;
    }
    std::string textureFile =
        firstOf(sheet["metadata"].asValueMap(), "textureFileName", "realTextureFileName").asString();
    if (textureFile.empty()) {
        auto dot = plist.find_last_of('.');
        // With no texture named, the sheet's own name is used: "ui/hud.plist" leads to
        // "ui/hud.png".
        textureFile = (dot == std::string::npos ? plist : plist.substr(0, dot)) + ".png";
    } else {
        // The name in the metadata is relative to the sheet's folder.
        textureFile = folderOf(plist) + textureFile;
    }
    addFramesFromMap(plist, sheet, TextureCache::getInstance()->addImage(textureFile));
}

void SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile)
{
    // The overload that takes a texture checks whether the sheet is already loaded.
    addSpriteFramesWithFile(plist, TextureCache::getInstance()->addImage(textureFile));
}

void SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, Texture2D* texture)
{
    if (isSpriteFramesWithFileLoaded(plist)) return;
    ValueMap sheet = FileUtils::getInstance()->getValueMapFromFile(plist);
    if (sheet.empty()) {
        log("spriteframe: no frames in %s", plist.c_str());
        return;
    }
    addFramesFromMap(plist, sheet, texture);
}

void SpriteFrameCache::addFramesFromMap(const std::string& plist, const ValueMap& sheet, Texture2D* texture)
{
    // Leaving before the sheet is recorded means it does not count as loaded, so a later call
    // tries again.
    if (!texture) return;
    // The record is made even if no frame parses. Only names that were really added go into it, so
    // a malformed frame does not make the sheet look incomplete.
    auto& names = framesOfSheet_[plist];
    // The same key twice simply gives the null value when the sheet has no frames entry.
    const ValueMap& frames = firstOf(sheet, "frames", "frames").asValueMap();
    std::vector<float> rect, offset, sourceSize;
    for (const auto& [name, entry] : frames) {
        const ValueMap& frame = entry.asValueMap();
        if (!parseNumbers(firstOf(frame, "frame", "textureRect").asString(), 4, rect)) {
            log("spriteframe: malformed frame %s in %s", name.c_str(), plist.c_str());
            continue;
        }
        const Value& offsetText = firstOf(frame, "offset", "spriteOffset");
        if (offsetText.isNull()) {
            // A sheet may leave the offset out, and zero then stands for it; text that is present
            // but malformed skips the frame instead.
            offset = {0, 0};
        } else if (!parseNumbers(offsetText.asString(), 2, offset)) {
            log("spriteframe: malformed offset of %s in %s", name.c_str(), plist.c_str());
            continue;
        }
        const Value& sourceText = firstOf(frame, "sourceSize", "spriteSourceSize");
        if (sourceText.isNull()) {
            // Without a source size the frame counts as untrimmed: "{{2,3},{40,50}}" gives 40 by
            // 50.
            sourceSize = {rect[2], rect[3]};
        } else if (!parseNumbers(sourceText.asString(), 2, sourceSize)) {
            log("spriteframe: malformed source size of %s in %s", name.c_str(), plist.c_str());
            continue;
        }
        bool rotated = firstOf(frame, "rotated", "textureRotated").asBool();
        // A name already in the cache now leads to the new frame; holders of the old frame are not
        // switched over.
        frames_[name] = SpriteFrame::createWithTexture(texture, Rect(rect[0], rect[1], rect[2], rect[3]), rotated,
                                                       Vec2(offset[0], offset[1]), Size(sourceSize[0], sourceSize[1]));
        names.insert(name);
    }
}

bool SpriteFrameCache::isSpriteFramesWithFileLoaded(const std::string& plist) const
{
    // A sheet that lost a frame (removed by name, or as unused) is loaded again in full.
    auto sheet = framesOfSheet_.find(plist);
    if (sheet == framesOfSheet_.end()) return false;
    // One missing name is enough to report the sheet as not loaded.
    for (const std::string& name : sheet->second) {
        if (!frames_.count(name)) return false;
    }
    return true;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name)
{
    // A null frame leaves any frame already under that name in place.
    if (frame) frames_[name] = frame;
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const
{
    auto found = frames_.find(name);
    // An unknown name gives null without a log line, so callers have to check.
    return found == frames_.end() ? nullptr : found->second.get();
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name)
{
    // The sheet's record keeps the name, which is how isSpriteFramesWithFileLoaded notices the
    // loss and lets the sheet load again.
    frames_.erase(name);
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist)
{
    auto sheet = framesOfSheet_.find(plist);
    if (sheet == framesOfSheet_.end()) return;
    // The frames go first, because their names are known only from the record erased next.
    for (const std::string& name : sheet->second) frames_.erase(name);
    framesOfSheet_.erase(sheet);
}

void SpriteFrameCache::removeUnusedSpriteFrames()
{
    for (auto it = frames_.begin(); it != frames_.end();) {
        // A count of 1 means that only the cache holds the frame. erase returns the following
        // entry, so the loop must not advance a second time.
        it = it->second->getReferenceCount() == 1 ? frames_.erase(it) : std::next(it);
    }
}

void SpriteFrameCache::removeSpriteFrames()
{
    frames_.clear();
    // The records go too: one without any names would otherwise still report its sheet as loaded.
    framesOfSheet_.clear();
}

}  // namespace engine
