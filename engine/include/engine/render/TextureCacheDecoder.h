// The texture cache's background decoding: picture files read, decoded and premultiplied on one
// worker thread of its own, in the order asked, while the frames go on. The caller resolves the
// names (full paths) and takes the finished pictures back on its own thread; nothing here touches
// GL or the cache.
//
// Forgetting a request, or destroying the decoder, while the worker is busy is safe: the queued
// pictures are never decoded, the one in hand is finished and thrown away, and the destructor
// waits for the worker.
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

namespace engine {

class TextureCacheDecoder {
public:
    struct Picture {
        std::string fullPath;
        // Decoded and premultiplied, or empty when the file could not be decoded.
        std::unique_ptr<Image> image;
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
    // Drops one request, or every one.
    void forget(const std::string& fullPath);
    void forgetAll();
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
    std::thread worker_;
};

}  // namespace engine
