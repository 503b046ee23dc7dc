// The texture cache: loading pictures by path, the placeholder, and dropping textures no one uses.
#include "engine/render/TextureCache.h"

#include <cstdint>
#include <vector>

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/io/Image.h"

namespace engine {

TextureCache* TextureCache::getInstance()
{
    static TextureCache cache;
    return &cache;
}

std::string TextureCache::keyFor(const std::string& path) const
{
    std::string fullPath = FileUtils::getInstance()->fullPathForFilename(path);
    return fullPath.empty() ? path : fullPath;
}

Texture2D* TextureCache::getPlaceholderTexture()
{
    if (!placeholder_) {
        // Magenta and white squares of 8 pixels: impossible to mistake for art.
        constexpr int kSide = 32;
        std::vector<std::uint8_t> pixels(kSide * kSide * 4);
        for (int y = 0; y < kSide; ++y) {
            for (int x = 0; x < kSide; ++x) {
                bool magenta = ((x / 8) + (y / 8)) % 2 == 0;
                std::uint8_t* p = &pixels[(y * kSide + x) * 4];
                p[0] = 255;
                p[1] = magenta ? 0 : 255;
                p[2] = 255;
                p[3] = 255;
            }
        }
        placeholder_ = createAutoreleased<Texture2D>();
        placeholder_->initWithData(pixels.data(), pixels.size(), Texture2D::PixelFormat::RGBA8888, kSide, kSide);
    }
    return placeholder_.get();
}

Texture2D* TextureCache::addImage(const std::string& path)
{
    std::string fullPath = FileUtils::getInstance()->fullPathForFilename(path);
    if (!fullPath.empty()) {
        auto found = textures_.find(fullPath);
        if (found != textures_.end()) return found->second.get();
    }
    std::string error = "not found";
    if (!fullPath.empty()) {
        auto* texture = createAutoreleased<Texture2D>();
        if (texture->initWithImageFile(fullPath, &error)) {
            textures_[fullPath] = texture;
            return texture;
        }
    }
    if (reportedMissing_.insert(path).second) log("texture: missing asset: %s (%s)", path.c_str(), error.c_str());
    return getPlaceholderTexture();
}

Texture2D* TextureCache::addImage(Image* image, const std::string& key)
{
    auto found = textures_.find(key);
    if (found != textures_.end()) return found->second.get();
    auto* texture = createAutoreleased<Texture2D>();
    if (!texture->initWithImage(image)) return nullptr;
    textures_[key] = texture;
    return texture;
}

Texture2D* TextureCache::getTextureForKey(const std::string& key) const
{
    auto found = textures_.find(key);
    if (found == textures_.end()) found = textures_.find(keyFor(key));
    return found == textures_.end() ? nullptr : found->second.get();
}

void TextureCache::removeTexture(Texture2D* texture)
{
    for (auto it = textures_.begin(); it != textures_.end();) {
        it = it->second.get() == texture ? textures_.erase(it) : std::next(it);
    }
}

void TextureCache::removeTextureForKey(const std::string& key)
{
    if (textures_.erase(key) == 0) textures_.erase(keyFor(key));
}

void TextureCache::removeUnusedTextures()
{
    for (auto it = textures_.begin(); it != textures_.end();) {
        it = it->second->getReferenceCount() == 1 ? textures_.erase(it) : std::next(it);
    }
}

std::vector<std::string> TextureCache::getKeys() const
{
    std::vector<std::string> keys;
    keys.reserve(textures_.size());
    for (const auto& [key, texture] : textures_) keys.push_back(key);
    return keys;
}

void TextureCache::removeAllTextures()
{
    textures_.clear();
}

}  // namespace engine
