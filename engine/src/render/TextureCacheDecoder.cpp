// TextureCacheDecoder: one worker, started with the first request and kept until the decoder goes;
// it makes textures only while it has a loader context, made current for each one and released after.
#include "engine/render/TextureCacheDecoder.h"

#include <algorithm>
#include <system_error>
#include <utility>

#include <GLES2/gl2.h>

#include "engine/render/Texture2D.h"
#include "io/AtomicFile.h"

namespace engine {

namespace {

std::vector<unsigned int> texturesOf(const std::vector<TextureCacheDecoder::Picture>& pictures)
{
    std::vector<unsigned int> textures;
    for (const TextureCacheDecoder::Picture& picture : pictures) {
        if (picture.texture) textures.push_back(picture.texture);
    }
    return textures;
}

}  // namespace

TextureCacheDecoder::~TextureCacheDecoder()
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
        queue_.clear();
        inHand_.clear();
    }
    wake_.notify_all();
    if (worker_.joinable()) worker_.join();
}

bool TextureCacheDecoder::add(const std::string& fullPath)
{
    std::lock_guard<std::mutex> lock(mutex_);
    if (!worker_.joinable()) {
        try {
            worker_ = std::thread([this] { run(); });
        } catch (const std::system_error&) {
            return false;
        }
    }
    queue_.push_back(fullPath);
    wake_.notify_one();
    return true;
}

void TextureCacheDecoder::run()
{
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (stopping_) return;
        const std::string fullPath = std::move(queue_.front());
        queue_.pop_front();
        inHand_ = fullPath;
        busy_ = true;
        lock.unlock();

        auto image = std::make_unique<Image>();
        {
            // A plain read of a full path: FileUtils' readers log, and only the main thread may.
            std::string contents;
            const std::vector<std::uint8_t> bytes = readWholeFile(fullPath, contents)
                                                        ? std::vector<std::uint8_t>(contents.begin(), contents.end())
                                                        : std::vector<std::uint8_t>();
            std::string error;
            if (!bytes.empty() && image->decodeData(bytes, error)) {
                image->premultiplyAlpha();
            } else {
                image.reset();
            }
        }
        Picture picture{fullPath, std::move(image)};

        lock.lock();
        GLLoaderContext* loader = picture.image && !inHand_.empty() ? loaderContext_.get() : nullptr;
        makingTexture_ = loader != nullptr;
        lock.unlock();
        const bool current = loader && loader->makeCurrent();
        if (current) {
            picture.pixelsWide = picture.image->getWidth();
            picture.pixelsHigh = picture.image->getHeight();
            picture.texture =
                Texture2D::makeFinishedTexture(picture.image->getData(), picture.pixelsWide, picture.pixelsHigh);
            if (picture.texture) picture.image.reset();
        }

        lock.lock();
        if (!inHand_.empty()) {
            finished_.push_back(std::move(picture));
        } else if (picture.texture) {
            // Forgotten while it was made: deleted in the context it was made in.
            glDeleteTextures(1, &picture.texture);
        }
        if (current) loader->release();
        // A context that cannot be had now will not be later: the main thread uploads from here on.
        if (loader && !current) loaderContext_.reset();
        if (makingTexture_) {
            makingTexture_ = false;
            madeTexture_.notify_all();
        }
        inHand_.clear();
        busy_ = false;
        if (queue_.empty()) idle_.notify_all();
    }
}

void TextureCacheDecoder::startMakingTextures(std::unique_ptr<GLLoaderContext> context)
{
    std::lock_guard<std::mutex> lock(mutex_);
    loaderContext_ = std::move(context);
}

std::vector<unsigned int> TextureCacheDecoder::stopMakingTextures()
{
    std::vector<Picture> dropped;
    {
        std::unique_lock<std::mutex> lock(mutex_);
        madeTexture_.wait(lock, [this] { return !makingTexture_; });
        loaderContext_.reset();
        auto firstDropped = std::stable_partition(finished_.begin(), finished_.end(),
                                                  [](const Picture& picture) { return picture.texture == 0; });
        dropped.assign(std::make_move_iterator(firstDropped), std::make_move_iterator(finished_.end()));
        finished_.erase(firstDropped, finished_.end());
    }
    return texturesOf(dropped);
}

bool TextureCacheDecoder::isMakingTextures() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return loaderContext_ != nullptr;
}

bool TextureCacheDecoder::isPending(const std::string& fullPath) const
{
    std::lock_guard<std::mutex> lock(mutex_);
    if (inHand_ == fullPath && busy_) return true;
    return std::find(queue_.begin(), queue_.end(), fullPath) != queue_.end() ||
           std::any_of(finished_.begin(), finished_.end(),
                       [&fullPath](const Picture& picture) { return picture.fullPath == fullPath; });
}

std::size_t TextureCacheDecoder::getPendingCount() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return queue_.size() + finished_.size() + (busy_ && !inHand_.empty() ? 1 : 0);
}

std::vector<TextureCacheDecoder::Picture> TextureCacheDecoder::takeFinished()
{
    std::lock_guard<std::mutex> lock(mutex_);
    return std::exchange(finished_, {});
}

std::vector<unsigned int> TextureCacheDecoder::forget(const std::string& fullPath)
{
    std::vector<Picture> dropped;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        queue_.erase(std::remove(queue_.begin(), queue_.end(), fullPath), queue_.end());
        auto firstDropped =
            std::stable_partition(finished_.begin(), finished_.end(),
                                  [&fullPath](const Picture& picture) { return picture.fullPath != fullPath; });
        dropped.assign(std::make_move_iterator(firstDropped), std::make_move_iterator(finished_.end()));
        finished_.erase(firstDropped, finished_.end());
        if (inHand_ == fullPath) inHand_.clear();
    }
    // The pixels are freed outside the lock, so the worker never waits on it.
    return texturesOf(dropped);
}

std::vector<unsigned int> TextureCacheDecoder::forgetAll()
{
    std::vector<Picture> dropped;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        queue_.clear();
        dropped = std::exchange(finished_, {});
        inHand_.clear();
    }
    return texturesOf(dropped);
}

void TextureCacheDecoder::waitUntilIdle()
{
    std::unique_lock<std::mutex> lock(mutex_);
    idle_.wait(lock, [this] { return stopping_ || (queue_.empty() && !busy_); });
}

}  // namespace engine
