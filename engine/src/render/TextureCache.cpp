// The texture cache: loading pictures by path (one at a time, a batch decoded on worker threads
// while the caller waits, or in the background), the placeholder, and dropping textures no one uses.
#include "engine/render/TextureCache.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <deque>
#include <system_error>
#include <thread>
#include <vector>

#include "engine/base/FrameProfile.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/director/Scheduler.h"
#include "engine/io/FileUtils.h"
#include "engine/io/Image.h"
#include "engine/render/GLContext.h"
#include "engine/render/GLObjectRegistry.h"
#include "engine/render/TextureCacheDecoder.h"

namespace engine {

namespace {

// Names the one scheduled callback per cache, so that scheduleStoring can tell whether it is
// already running and the callback can remove itself.
const char* const kStoreKey = "TextureCache.storeBackgroundLoads";

// Deletes textures the worker made of pictures that no texture of the cache's took over.
void deleteMadeTextures(const std::vector<unsigned int>& textures)
{
    // The worker's context shares its names with the current one.
    if (!textures.empty() && GLContext::getCurrent()) {
        glDeleteTextures(static_cast<GLsizei>(textures.size()), textures.data());
    }
}

// Gives the texture what the worker made of its pixels: the texture made, or the pixels back.
void land(Texture2D* texture, TextureCacheDecoder::Picture& made)
{
    // A texture name of 0 means the worker made none. The pixels then return and the texture
    // uploads itself at its next getName.
    if (!made.texture) {
        texture->givePixelsBack(std::move(made.pixels));
    } else if (!texture->landMadeTexture(made.texture)) {
        // Initialised again meanwhile: the made one is nobody's.
        deleteMadeTextures({made.texture});
    }
}

}  // namespace

// Ties the worker's uploads to the life of the GL context. The textures restore themselves, so all
// that matters here is that the worker stops and its unfinished results are discarded.
class TextureCache::ContextWatch final : public GLResource {
public:
    explicit ContextWatch(TextureCache& cache) : cache_(cache) {}
    void keepBeforeContextEnds() override { cache_.stopUploadingInBackground(); }
    void forgetGLObjects() override { cache_.stopUploadingInBackground(); }
    // Nothing to do: stopping cleared askedForLoaderContext_, so the next addImages or
    // addImagesInBackground asks the new context for a loader.
    void rebuildGLObjects() override {}

private:
    TextureCache& cache_;
};

TextureCache::TextureCache() : contextWatch_(std::make_unique<ContextWatch>(*this)) {}

// The decoder goes first: it waits for a picture in hand, which then never reaches the cache.
TextureCache::~TextureCache()
{
    decoder_.reset();
}

TextureCache* TextureCache::getInstance()
{
    static TextureCache cache;
    return &cache;
}

// Falls back to the path itself when no file is found, which still gives a usable key for lookups
// and removals.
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
                // Adding the column and row of the square gives the pattern: pixel (9, 3) has 1 +
                // 0, odd, so white; pixel (9, 8) has 1 + 1, even, so magenta.
                bool magenta = ((x / 8) + (y / 8)) % 2 == 0;
                std::uint8_t* p = &pixels[(y * kSide + x) * 4];
                p[0] = 255;
                p[1] = magenta ? 0 : 255;
                p[2] = 255;
                p[3] = 255;
            }
        }
        // Held outside textures_, so removing textures from the cache does not drop it.
        placeholder_ = createAutoreleased<Texture2D>();
        placeholder_->initWithData(pixels.data(), pixels.size(), Texture2D::PixelFormat::RGBA8888, kSide, kSide);
    }
    return placeholder_.get();
}

// Never returns null: a picture that cannot be loaded gives the placeholder. That failure is not
// stored under the path, so a later call tries the file again.
Texture2D* TextureCache::addImage(const std::string& path)
{
    // Tells uploadOneBackgroundLoad to leave this frame alone.
    lastAskedFrame_ = Director::getInstance()->getTotalFrames();
    // Comes before the lookup, so a picture that has finished in the background is found instead
    // of being decoded twice.
    storeBackgroundLoads();
    std::string fullPath = FileUtils::getInstance()->fullPathForFilename(path);
    if (!fullPath.empty()) {
        auto found = textures_.find(fullPath);
        if (found != textures_.end()) return found->second.get();
        // Not decoded yet: loaded now, as if it had never been asked for in the background.
        if (decoder_) deleteMadeTextures(decoder_->forget(fullPath));
    }
    std::string error = "not found";
    if (!fullPath.empty()) {
        auto* texture = createAutoreleased<Texture2D>();
        if (texture->initWithImageFile(fullPath, &error)) {
            textures_[fullPath] = texture;
            handToWorker(texture, fullPath);
            return texture;
        }
    }
    reportMissing(path, error);
    return getPlaceholderTexture();
}

// insert reports true for the first time only, so a path asked for every frame is logged once.
void TextureCache::reportMissing(const std::string& path, const std::string& reason)
{
    if (reportedMissing_.insert(path).second) log("texture: missing asset: %s (%s)", path.c_str(), reason.c_str());
}

void TextureCache::addImages(const std::vector<std::string>& paths)
{
    // An empty error means the picture is to be decoded. A text set while reading keeps the
    // workers off it and is what gets reported at the end.
    struct Picture {
        std::string path, fullPath, error;
        std::vector<std::uint8_t> bytes;
        Image image;
        bool decoded = false;
    };
    storeBackgroundLoads();
    // Reading the files and making the textures count as decoding, as they do for one picture
    // loaded alone (Texture2D::initWithImageFile).
    ScopedFrameWork decode(FrameWork::DECODE, 0);
    // The files are read here (FileUtils is main-thread only); only decoding goes to the workers.
    std::deque<Picture> pictures;
    std::set<std::string> queued;
    for (const std::string& path : paths) {
        std::string fullPath = FileUtils::getInstance()->fullPathForFilename(path);
        // Skips what is stored or already in this batch. Paths without a file pass through, so
        // that they are reported with the others.
        if (!fullPath.empty() && (textures_.count(fullPath) || !queued.insert(fullPath).second)) continue;
        // This call decodes the picture itself, so a background request for it is withdrawn.
        if (decoder_ && !fullPath.empty()) deleteMadeTextures(decoder_->forget(fullPath));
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
    if (pictures.empty()) return;
    decode.setPieces(static_cast<std::uint64_t>(
        std::count_if(pictures.begin(), pictures.end(), [](const Picture& p) { return p.error.empty(); })));

    // Shared counter that hands each index to exactly one thread, so no two touch the same picture
    // and no lock is needed. With three pictures and two threads, one may take 0 and 2 while the
    // other takes 1.
    std::atomic<std::size_t> next{0};
    auto work = [&pictures, &next] {
        for (std::size_t i = next++; i < pictures.size(); i = next++) {
            Picture& picture = pictures[i];
            if (!picture.error.empty()) continue;
            picture.decoded = picture.image.decodeData(picture.bytes, picture.error);
            if (picture.decoded) picture.image.premultiplyAlpha();
            // Swapping with an empty vector frees the file's bytes at once, which keeps the peak
            // low in a large batch; clear would hold on to them.
            std::vector<std::uint8_t>().swap(picture.bytes);
        }
    };
    const std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
    // One less because the calling thread decodes too: 10 pictures on 4 cores, with a limit of at
    // least 4, start 3 helpers, and a single picture starts none. The list is not empty here, so
    // the subtraction cannot wrap.
    const std::size_t helpers = std::min({pictures.size(), cores, kMaxDecodingThreads}) - 1;
    std::vector<std::thread> workers;
    workers.reserve(helpers);
    try {
        for (std::size_t k = 0; k < helpers; ++k) workers.emplace_back(work);
    } catch (const std::system_error&) {
        // No thread to be had: the ones started and this one decode the rest.
    }
    work();
    // The threads refer to local variables and write into the pictures, so they must end before
    // the results are read or the method returns. Destroying an unjoined thread would terminate
    // the program.
    for (std::thread& worker : workers) worker.join();

    // Created even if nothing loads in the background, because handToWorker needs it to pass the
    // uploads on.
    if (!decoder_) decoder_ = std::make_unique<TextureCacheDecoder>();
    startUploadingInBackground();
    // Textures are made here and not in the workers, as they belong to the main thread.
    for (Picture& picture : pictures) {
        auto* texture = picture.decoded ? createAutoreleased<Texture2D>() : nullptr;
        if (texture && texture->initWithDecodedFile(picture.image, picture.fullPath)) {
            textures_[picture.fullPath] = texture;
            handToWorker(texture, picture.fullPath);
        } else {
            reportMissing(picture.path, picture.error);
        }
    }
}

// Returns without waiting for the decoding. Paths without a file are passed over silently;
// addImage reports them if they are asked for.
void TextureCache::addImagesInBackground(const std::vector<std::string>& paths)
{
    if (!decoder_) decoder_ = std::make_unique<TextureCacheDecoder>();
    startUploadingInBackground();
    bool queued = false;
    for (const std::string& path : paths) {
        std::string fullPath = FileUtils::getInstance()->fullPathForFilename(path);
        if (fullPath.empty() || textures_.count(fullPath) || decoder_->isPending(fullPath)) continue;
        // Without a worker each picture is loaded when it is asked for, as ever.
        if (!decoder_->add(fullPath)) break;
        queued = true;
    }
    if (queued) scheduleStoring();
}

// May be called after every load: the check leaves a single callback running, and it unschedules
// itself once nothing is pending or waiting for upload.
void TextureCache::scheduleStoring()
{
    Scheduler* scheduler = Director::getInstance()->getScheduler();
    if (!scheduler || scheduler->isScheduled(kStoreKey, this)) return;
    scheduler->schedule(
        [this](float) {
            // Storing goes first, so that new pictures are in the queue before the upload step
            // looks at it. That step sends at most one, which spreads the cost over frames.
            storeBackgroundLoads();
            uploadOneBackgroundLoad();
            if (getBackgroundLoadCount() == 0 && toUpload_.empty()) {
                Director::getInstance()->getScheduler()->unschedule(kStoreKey, this);
            }
        },
        this, 0.0f, false, kStoreKey);
}

// Optional step after a load: if no worker makes textures, or the texture refuses to give its
// pixels, it simply uploads itself when first used.
void TextureCache::handToWorker(Texture2D* texture, const std::string& key)
{
    if (!decoder_ || !decoder_->isMakingTextures()) return;
    const int wide = texture->getPixelsWide();
    const int high = texture->getPixelsHigh();
    // The key is captured by value, since the function may run long after this call, when the
    // texture is first drawn.
    std::vector<std::uint8_t> pixels = texture->handPixelsToMaker([this, key] { awaitMade(key); });
    if (pixels.empty()) return;
    // Keeps the texture alive while its pixels are away, even if the cache drops it, and lets the
    // result find it by key.
    beingMade_[key] = texture;
    decoder_->make(key, std::move(pixels), wide, high);
    // Without the callback, nothing would collect the result until another load or the first use.
    scheduleStoring();
}

void TextureCache::landMade()
{
    if (!decoder_ || beingMade_.empty()) return;
    for (TextureCacheDecoder::Picture& made : decoder_->takeMade()) {
        auto found = beingMade_.find(made.fullPath);
        if (found == beingMade_.end()) continue;
        land(found->second.get(), made);
        // Gives up the reference; a texture removed from the cache meanwhile may be destroyed
        // here.
        beingMade_.erase(found);
    }
}

// Called from Texture2D::getName when a texture is needed before its result has landed, and blocks
// until the worker is done with it. If there is no entry or no result, it returns with nothing
// landed and the texture reads its file again.
void TextureCache::awaitMade(const std::string& key)
{
    auto found = beingMade_.find(key);
    if (found == beingMade_.end()) return;
    // Held here: the texture may have no other owner once landed.
    RefPtr<Texture2D> texture = found->second;
    beingMade_.erase(found);
    TextureCacheDecoder::Picture made;
    if (decoder_ && decoder_->waitForMade(key, made)) land(texture.get(), made);
}

// Switching off takes effect at once and discards the work in hand. Switching on only permits it:
// the worker starts with the next batch or background request.
void TextureCache::setUploadingInBackground(bool uploading)
{
    uploadingInBackground_ = uploading;
    if (!uploading) stopUploadingInBackground();
}

void TextureCache::startUploadingInBackground()
{
    GLContext* context = GLContext::getCurrent();
    if (!uploadingInBackground_ || askedForLoaderContext_ || !context || !decoder_) return;
    // Set before the attempt, so a context that cannot provide a loader is asked once and not on
    // each load. stopUploadingInBackground resets it.
    askedForLoaderContext_ = true;
    if (std::unique_ptr<GLLoaderContext> loader = context->createLoaderContext()) {
        decoder_->startMakingTextures(std::move(loader));
    }
}

// The flag is cleared even without a decoder, so a new context can be asked again.
void TextureCache::stopUploadingInBackground()
{
    askedForLoaderContext_ = false;
    if (!decoder_) return;
    std::vector<unsigned int> names;
    for (const TextureCacheDecoder::Picture& dropped : decoder_->stopMakingTextures()) {
        // May be 0 for a picture not made yet; glDeleteTextures ignores that name.
        names.push_back(dropped.texture);
        // Its texture reads its file again at its first use.
        beingMade_.erase(dropped.fullPath);
    }
    deleteMadeTextures(names);
}

void TextureCache::uploadOneBackgroundLoad()
{
    if (!GLContext::getCurrent()) {
        // Nothing is lost: each of these textures still uploads itself when getName is called with
        // a context.
        toUpload_.clear();
        return;
    }
    // Not in a frame that asked for pictures (it builds something) nor in the one that stored it.
    const std::uint64_t frame = Director::getInstance()->getTotalFrames();
    if (lastAskedFrame_ == frame) return;
    // Entries are in the order of storing, so if the front one is from this frame, the rest are
    // too. A picture stored in frame 50 is uploaded in 51 at the earliest.
    while (!toUpload_.empty() && toUpload_.front().storedInFrame < frame) {
        const std::string key = std::move(toUpload_.front().key);
        toUpload_.pop_front();
        auto found = textures_.find(key);
        // Removed from the cache or already uploaded by being drawn. Such entries cost nothing, so
        // the loop moves on to the next.
        if (found == textures_.end() || found->second->getGLBytes() > 0) continue;
        found->second->getName();
        return;
    }
}

// Moves what the worker finished into the cache, on the main thread. A picture arrives either as a
// finished GL texture or as a decoded image, and only the latter has to queue for upload.
void TextureCache::storeBackgroundLoads()
{
    if (!decoder_) return;
    landMade();
    for (TextureCacheDecoder::Picture& picture : decoder_->takeFinished()) {
        // Loaded meanwhile by addImage, or not decodable: addImage reports it if it is asked for.
        if (textures_.count(picture.fullPath)) {
            // The stored texture wins, and the name made for the duplicate has no owner, so it is
            // deleted.
            if (picture.texture) deleteMadeTextures({picture.texture});
            continue;
        }
        if (picture.texture) {
            auto* texture = createAutoreleased<Texture2D>();
            // The texture now owns the name and will delete it.
            texture->initWithMadeFile(picture.texture, picture.pixelsWide, picture.pixelsHigh, picture.fullPath);
            textures_[picture.fullPath] = texture;
            continue;
        }
        if (!picture.image) continue;
        auto* texture = createAutoreleased<Texture2D>();
        if (!texture->initWithDecodedFile(*picture.image, picture.fullPath)) continue;
        textures_[picture.fullPath] = texture;
        toUpload_.push_back({picture.fullPath, Director::getInstance()->getTotalFrames()});
    }
}

// Blocks until the decoder is idle, then stores the results. Those that came as images are still
// uploaded later, by the callback or at their first use.
void TextureCache::finishBackgroundLoads()
{
    if (decoder_) decoder_->waitUntilIdle();
    storeBackgroundLoads();
}

// Does not include pictures stored but still waiting in toUpload_, which is why scheduleStoring
// checks that queue as well.
std::size_t TextureCache::getBackgroundLoadCount() const
{
    return decoder_ ? decoder_->getPendingCount() : 0;
}

// The key is used as given, without resolving it to a path, and an existing entry wins over the
// new image. The image is copied, and since no file is named the texture keeps its pixels in
// memory. Failure gives null here, not the placeholder.
Texture2D* TextureCache::addImage(Image* image, const std::string& key)
{
    auto found = textures_.find(key);
    if (found != textures_.end()) return found->second.get();
    auto* texture = createAutoreleased<Texture2D>();
    if (!texture->initWithImage(image)) return nullptr;
    textures_[key] = texture;
    return texture;
}

// The literal key goes first, so textures added under a made-up name are found without a file
// search. Does not collect background loads, so one that has finished but is not stored yet gives
// null.
Texture2D* TextureCache::getTextureForKey(const std::string& key) const
{
    auto found = textures_.find(key);
    if (found == textures_.end()) found = textures_.find(keyFor(key));
    return found == textures_.end() ? nullptr : found->second.get();
}

// The map is ordered by key and not by texture, so all entries are compared. Only the cache's
// reference goes; a texture with other owners lives on.
void TextureCache::removeTexture(Texture2D* texture)
{
    for (auto it = textures_.begin(); it != textures_.end();) {
        it = it->second.get() == texture ? textures_.erase(it) : std::next(it);
    }
}

// Background requests are filed under full paths, while the caller may pass a short one, so both
// forms are withdrawn. In the map, the resolved path is tried only if the literal key matched
// nothing.
void TextureCache::removeTextureForKey(const std::string& key)
{
    if (decoder_) {
        deleteMadeTextures(decoder_->forget(key));
        deleteMadeTextures(decoder_->forget(keyFor(key)));
    }
    if (textures_.erase(key) == 0) textures_.erase(keyFor(key));
}

void TextureCache::removeUnusedTextures()
{
    // A picture still loading has no user yet.
    if (decoder_) deleteMadeTextures(decoder_->forgetAll());
    for (auto it = textures_.begin(); it != textures_.end();) {
        // A count of 1 is the cache's own reference. A texture whose pixels are with the worker
        // has a second one in beingMade_ and survives this pass.
        it = it->second->getReferenceCount() == 1 ? textures_.erase(it) : std::next(it);
    }
}

// Returns a copy, so the caller can remove textures while going through the keys.
std::vector<std::string> TextureCache::getKeys() const
{
    std::vector<std::string> keys;
    keys.reserve(textures_.size());
    for (const auto& [key, texture] : textures_) keys.push_back(key);
    return keys;
}

// Background requests go too, or their pictures would enter the emptied cache later. Textures
// whose pixels are with the worker stay alive through beingMade_ until they land.
void TextureCache::removeAllTextures()
{
    if (decoder_) deleteMadeTextures(decoder_->forgetAll());
    toUpload_.clear();
    textures_.clear();
}

}  // namespace engine
