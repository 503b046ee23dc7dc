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
        // Pixels handed over to be made into a texture (make), given back when none was made.
        std::vector<std::uint8_t> pixels;
    };

    TextureCacheDecoder() = default;
    ~TextureCacheDecoder();
    TextureCacheDecoder(const TextureCacheDecoder&) = delete;
    TextureCacheDecoder& operator=(const TextureCacheDecoder&) = delete;

    // Queues a picture file (a full path); the worker starts with the first request. False when no
    // thread can be had (the caller then loads the picture itself when it is asked for).
    bool add(const std::string& fullPath);
    // Queued, in hand or finished and not taken yet (handed-over pixels too).
    bool isPending(const std::string& fullPath) const;
    std::size_t getPendingCount() const;
    // The pictures finished since the last call, oldest first.
    std::vector<Picture> takeFinished();
    // Drops one request, or every one. Answers the textures made of finished pictures it dropped,
    // for the caller to delete in its context.
    std::vector<unsigned int> forget(const std::string& fullPath);
    std::vector<unsigned int> forgetAll();

    // Queues pixels already decoded from a picture file (premultiplied RGBA) to be made into a
    // texture in the loader context, ahead of every picture still to decode. What comes of it is
    // taken through takeMade or waitForMade, never takeFinished, and no forget drops it: the
    // texture it is for is in use. Without a loader context the pixels come back as they went.
    void make(const std::string& fullPath, std::vector<std::uint8_t> pixels, int pixelsWide, int pixelsHigh);
    // The pixels handed over since the last call, made into textures (or given back), oldest first.
    std::vector<Picture> takeMade();
    // Takes the pixels handed over for that path back unmade if the worker has not begun on them,
    // else waits until they are made and takes what was made; false when none were handed over.
    bool waitForMade(const std::string& fullPath, Picture& made);

    // From now on the worker makes each picture it decodes into a texture in this context.
    void startMakingTextures(std::unique_ptr<GLLoaderContext> context);
    // Waits for a texture in the making, then drops the loader context and the pictures made into
    // textures in it, finished or handed over (their names may be about to die with the context).
    // Answers those pictures, for the caller to delete their textures while its context lives.
    // Pixels handed over and not made yet come back unmade (takeMade).
    std::vector<Picture> stopMakingTextures();
    bool isMakingTextures() const;
    // Blocks until nothing is queued or in hand (tests, and a caller that must have it all).
    void waitUntilIdle();

private:
    void run();
    // Under the lock.
    bool startWorker();

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<std::string> queue_;
    std::vector<Picture> finished_;
    // Pixels handed over to be made into textures, and what was made of them.
    std::deque<Picture> toMake_;
    std::vector<Picture> made_;
    // The picture the worker decodes now; cleared when it is forgotten meanwhile.
    std::string inHand_;
    // The handed-over pixels the worker makes into a texture now.
    std::string makingNow_;
    bool busy_ = false;
    bool stopping_ = false;
    std::unique_ptr<GLLoaderContext> loaderContext_;
    // The worker has the loader context current.
    bool makingTexture_ = false;
    std::condition_variable madeTexture_;
    std::thread worker_;
};

}  // namespace engine
