// The texture cache's background decoding: picture files read, decoded and premultiplied on one
// worker thread of its own, in the order asked, while the frames go on. The caller resolves the
// names (full paths) and takes the finished pictures back on its own thread; nothing here touches
// the cache. Given a loader context (one sharing the main context's names), the worker also makes
// each picture into a texture, so that neither decoding nor uploading is left to the main thread.
//
// Forgetting a request, or destroying the decoder, while the worker is busy is safe: the queued
// pictures are never decoded, the one in hand is finished and thrown away (its texture deleted),
// and the destructor waits for the worker.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/io/Image.h"
#include "engine/render/GLContext.h"

namespace engine {

class TextureCacheDecoder {
public:
    struct Picture {
        std::string fullPath;
        // Decoded and premultiplied, or empty when the file could not be decoded; empty too once
        // made into a texture.
        std::unique_ptr<Image> image;
        // The texture made of it in the loader context, and its size; 0 when none was made.
        unsigned int texture = 0;
        int pixelsWide = 0;
        int pixelsHigh = 0;
    };

    TextureCacheDecoder() = default;
    ~TextureCacheDecoder();
    TextureCacheDecoder(const TextureCacheDecoder&) = delete;
    TextureCacheDecoder& operator=(const TextureCacheDecoder&) = delete;

    // Queues a picture file (a full path); the worker starts with the first request. False when no
    // thread can be had (the caller then loads the picture itself when it is asked for).
    bool add(const std::string& fullPath);
    // Queued, in hand or finished and not taken yet.
    bool isPending(const std::string& fullPath) const;
    std::size_t getPendingCount() const;
    // The pictures finished since the last call, oldest first.
    std::vector<Picture> takeFinished();
    // Drops one request, or every one. Answers the textures made of finished pictures it dropped,
    // for the caller to delete in its context.
    std::vector<unsigned int> forget(const std::string& fullPath);
    std::vector<unsigned int> forgetAll();

    // From now on the worker makes each picture it decodes into a texture in this context.
    void startMakingTextures(std::unique_ptr<GLLoaderContext> context);
    // Waits for a texture in the making, then drops the loader context and the finished pictures
    // made into textures in it (their names may be about to die with the context). Answers those
    // textures, for the caller to delete while its context lives.
    std::vector<unsigned int> stopMakingTextures();
    bool isMakingTextures() const;
    // Blocks until nothing is queued or in hand (tests, and a caller that must have it all).
    void waitUntilIdle();

private:
    void run();

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<std::string> queue_;
    std::vector<Picture> finished_;
    // The picture the worker decodes now; cleared when it is forgotten meanwhile.
    std::string inHand_;
    bool busy_ = false;
    bool stopping_ = false;
    std::unique_ptr<GLLoaderContext> loaderContext_;
    // The worker has the loader context current.
    bool makingTexture_ = false;
    std::condition_variable madeTexture_;
    std::thread worker_;
};

}  // namespace engine
