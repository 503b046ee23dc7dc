// Sprite sheets: any property list is added as a sheet over a picture of the asset pack (and once
// more naming its own picture), and every frame it names becomes a sprite that is drawn.
#include "FuzzSupport.h"
#include "GLDraw.h"
#include "engine/io/FileUtils.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "engine/testing/FrameDriver.h"

using namespace engine;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::quietOnce();
    fuzz::clearScratch();
    const std::string path = fuzz::writeInput("sheet.plist", data, size);
    FrameDriver driver;
    SpriteFrameCache* frames = SpriteFrameCache::getInstance();
    const ValueMap sheet = FileUtils::getInstance()->getValueMapFromFile(path);
    for (int pass = 0; pass < 2; ++pass) {
        if (pass == 0) {
            frames->addSpriteFramesWithFile(path, "loading/NewAnimation0.png");
        } else {
            frames->addSpriteFramesWithFile(path);
        }
        auto names = sheet.find("frames");
        if (names != sheet.end() && names->second.getType() == Value::Type::MAP) {
            int drawn = 0;
            for (const auto& [name, entry] : names->second.asValueMap()) {
                (void)entry;
                if (!frames->getSpriteFrameByName(name)) continue;
                Sprite* sprite = Sprite::createWithSpriteFrameName(name);
                if (!sprite) fuzz::broken("a frame of the cache made no sprite");
                if (drawn++ < 4) fuzz::drawOnce(sprite);
            }
        }
        frames->removeSpriteFramesFromFile(path);
    }
    TextureCache::getInstance()->removeUnusedTextures();
    return 0;
}
