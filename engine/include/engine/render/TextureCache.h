// The textures loaded from picture files, by path, shared by every sprite that shows them. The
// director hands out the one cache (Director::getTextureCache(); also TextureCache::getInstance()).
//
// Keys are the resolved full paths; look-ups accept the name as given too. A picture that cannot
// be loaded logs "texture: missing asset: <path>" once per path and answers the placeholder, a
// visible magenta-and-white checkerboard, so a scene never half-builds. The placeholder is never
// stored under the missing name. Main thread only (background loads decode on a worker of their
// own and land on the main thread).
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/render/Texture2D.h"

namespace engine {

class Image;
class TextureCacheDecoder;

class TextureCache {
public:
    static TextureCache* getInstance();

    // Loads the picture once and answers its texture (borrowed: the cache holds it); the
    // placeholder when it cannot be loaded. Its pixels go to be uploaded as a batch's do (below).
    Texture2D* addImage(const std::string& path);
    // Loads every picture not yet stored, decoding them on worker threads while the caller waits,
    // so a scene that builds many pictures at once pays about the slowest one rather than their
    // sum. Each lands under its key as addImage would store it; one that cannot be loaded is
    // logged as there and left out. GL is not touched here: where the background worker has a
    // loader context (see addImagesInBackground), their pixels go to it to be uploaded, ahead of
    // its decoding; a texture drawn before that is done waits for the one in hand, or takes its
    // pixels back and is uploaded then. Otherwise each is uploaded at its first use.
    void addImages(const std::vector<std::string>& paths);
    // Reads and decodes the pictures not yet stored on a worker thread of the cache's own and
    // returns at once. Each lands under its key as addImage would store it, on the main thread: in
    // the first frame after it is decoded, or when the cache is next asked for a picture. When the
    // current GL context gives the worker a loader context, the worker uploads each one too, and it
    // lands as a texture GL already holds; otherwise the frames after it lands upload them, one a
    // frame and none in a frame that asks for pictures. Either way the frame that first shows one
    // neither decodes nor uploads it.
    // One asked for before it lands is loaded at once, as addImage always does; one that cannot be
    // loaded is left out silently (addImage reports it if it is ever asked for). Dropping textures
    // (all, the unused ones or one key) also drops the loads still under way for them.
    void addImagesInBackground(const std::vector<std::string>& paths);
    // Stores the pictures decoded in the background so far; the director's frames call it.
    void storeBackgroundLoads();
    // Waits until every background load is decoded, then stores them (tests; a screen that must
    // have them all).
    void finishBackgroundLoads();
    // Background loads queued, decoding or decoded and not stored yet.
    std::size_t getBackgroundLoadCount() const;
    // Whether the worker uploads the background loads where the context allows it (on at first).
    // Off, the frames upload them, as without a loader context.
    void setUploadingInBackground(bool uploading);
    // Makes a texture of the image under `key`, or answers the one already stored there.
    Texture2D* addImage(Image* image, const std::string& key);
    // Null when nothing is stored under the key.
    Texture2D* getTextureForKey(const std::string& key) const;
    bool isPlaceholder(const Texture2D* texture) const { return texture && texture == placeholder_.get(); }
    Texture2D* getPlaceholderTexture();

    void removeTexture(Texture2D* texture);
    void removeTextureForKey(const std::string& key);
    // Drops the textures that only the cache still holds (no sprite, frame or other owner).
    void removeUnusedTextures();
    void removeAllTextures();
    std::size_t getTextureCount() const { return textures_.size(); }
    // The keys of the stored textures (full paths), in order; for benches and tests.
    std::vector<std::string> getKeys() const;

private:
    // Decoding is memory-bound past a few threads, and the machine is shared with GL's own.
    static constexpr std::size_t kMaxDecodingThreads = 8;

    TextureCache();
    ~TextureCache();
    std::string keyFor(const std::string& path) const;
    void reportMissing(const std::string& path, const std::string& reason);
    void uploadOneBackgroundLoad();
    // Gives the worker a loader context of the current context's, if it has none yet.
    void startUploadingInBackground();
    // The context is ending, or uploading in the background is switched off: the worker's loader
    // context goes, and what it made that no texture took over yet.
    void stopUploadingInBackground();
    // Hands a stored texture's pixels to the worker to be uploaded, when it has a loader context.
    void handToWorker(Texture2D* texture, const std::string& key);
    // Gives what the worker made of handed-over pixels so far to their textures.
    void landMade();
    // A texture whose pixels were handed over is used: waits for the worker, and lands it.
    void awaitMade(const std::string& key);
    // Stores (and, without a loader context, uploads) what the worker finished, a frame at a time.
    void scheduleStoring();

    std::map<std::string, RefPtr<Texture2D>> textures_;
    std::set<std::string> reportedMissing_;
    RefPtr<Texture2D> placeholder_;
    std::unique_ptr<TextureCacheDecoder> decoder_;
    bool uploadingInBackground_ = true;
    // A loader context was asked of the current context: once per context, so that a backend
    // without one is not asked at every load.
    bool askedForLoaderContext_ = false;
    // Tells the cache when a context ends.
    class ContextWatch;
    std::unique_ptr<ContextWatch> contextWatch_;
    // Background loads stored but not uploaded yet, oldest first.
    struct Stored {
        std::string key;
        std::uint64_t storedInFrame = 0;
    };
    std::deque<Stored> toUpload_;
    // The textures whose pixels the worker is making into textures, by key.
    std::map<std::string, RefPtr<Texture2D>> beingMade_;
    // The director's frame in which addImage was last called.
    std::uint64_t lastAskedFrame_ = ~std::uint64_t{0};
};

}  // namespace engine
