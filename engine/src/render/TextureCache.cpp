// The texture cache: loading pictures by path (one at a time, or a batch decoded on worker
// threads), the placeholder, and dropping textures no one uses.
#include "engine/render/TextureCache.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <deque>
#include <system_error>
#include <thread>
#include <vector>

#include "engine/base/FrameProfile.h"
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
    reportMissing(path, error);
    return getPlaceholderTexture();
}

void TextureCache::reportMissing(const std::string& path, const std::string& reason)
{
    if (reportedMissing_.insert(path).second) log("texture: missing asset: %s (%s)", path.c_str(), reason.c_str());
}

void TextureCache::addImages(const std::vector<std::string>& paths)
{
    struct Picture {
        std::string path, fullPath, error;
        std::vector<std::uint8_t> bytes;
        Image image;
        bool decoded = false;
    };
    // The files are read here (FileUtils is main-thread only); only decoding goes to the workers.
    std::deque<Picture> pictures;
    std::set<std::string> queued;
    for (const std::string& path : paths) {
        std::string fullPath = FileUtils::getInstance()->fullPathForFilename(path);
        if (!fullPath.empty() && (textures_.count(fullPath) || !queued.insert(fullPath).second)) continue;
        Picture& picture = pictures.emplace_back();
        picture.path = path;
        picture.fullPath = std::move(fullPath);
        if (picture.fullPath.empty()) {
            picture.error = "not found";
            continue;
        }
        picture.bytes = FileUtils::getInstance()->getDataFromFile(picture.fullPath);
        if (picture.bytes.empty()) picture.error = "empty file";
    }
    const auto read = static_cast<std::uint64_t>(
        std::count_if(pictures.begin(), pictures.end(), [](const Picture& p) { return p.error.empty(); }));
    if (pictures.empty()) return;

    ScopedFrameWork decode(FrameWork::DECODE, read);
    std::atomic<std::size_t> next{0};
    auto work = [&pictures, &next] {
        for (std::size_t i = next++; i < pictures.size(); i = next++) {
            Picture& picture = pictures[i];
            if (!picture.error.empty()) continue;
            picture.decoded = picture.image.decodeData(picture.bytes, picture.error);
            if (picture.decoded) picture.image.premultiplyAlpha();
            std::vector<std::uint8_t>().swap(picture.bytes);
        }
    };
    const std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
    const std::size_t helpers = std::min({pictures.size(), cores, kMaxDecodingThreads}) - 1;
    std::vector<std::thread> workers;
    workers.reserve(helpers);
    try {
        for (std::size_t k = 0; k < helpers; ++k) workers.emplace_back(work);
    } catch (const std::system_error&) {
        // No thread to be had: the ones started and this one decode the rest.
    }
    work();
    for (std::thread& worker : workers) worker.join();

    for (Picture& picture : pictures) {
        auto* texture = picture.decoded ? createAutoreleased<Texture2D>() : nullptr;
        if (texture && texture->initWithDecodedFile(picture.image, picture.fullPath)) {
            textures_[picture.fullPath] = texture;
        } else {
            reportMissing(picture.path, picture.error);
        }
    }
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
