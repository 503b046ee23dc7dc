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

// Moves image decoding and texture uploads onto one worker thread, over two routes that share a
// mutex. A path given to add() waits in queue_, is decoded by run() and comes out through
// takeFinished(); pixels given to make() wait in toMake_, are uploaded and come out through
// takeMade() or waitForMade(). The worker lets go of the mutex while it decodes or uploads, and
// inHand_, makingNow_ and makingTexture_ tell the other methods what it is doing meanwhile. A
// Picture that comes back with texture 0 was not uploaded and still carries whatever pixels there
// are.
std::vector<unsigned int> texturesOf(const std::vector<TextureCacheDecoder::Picture>& pictures)
{
    std::vector<unsigned int> textures;
    for (const TextureCacheDecoder::Picture& picture : pictures) {
        if (picture.texture) textures.push_back(picture.texture);
    }
    return textures;
}

// A plain read of a full path (FileUtils' readers log, and only the main thread may), decoded and
// premultiplied; null when it cannot be.
std::unique_ptr<Image> decodeFile(const std::string& fullPath)
{
    auto image = std::make_unique<Image>();
    std::vector<std::uint8_t> bytes;
    std::string error;
    if (!readWholeFile(fullPath, bytes) || bytes.empty() || !image->decodeData(bytes, error)) return nullptr;
    image->premultiplyAlpha();
    return image;
}

}  // namespace

// The mutex must be free again before the join, since the worker needs it to see stopping_. A
// decode already under way runs to its end first, so this can block for as long as one picture
// takes.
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

// Called with mutex_ held; a new thread therefore waits at the top of run() until the caller lets
// go. If the thread cannot be started, worker_ stays unjoinable and the next call tries again.
bool TextureCacheDecoder::startWorker()
{
    if (worker_.joinable()) return true;
    try {
        worker_ = std::thread([this] { run(); });
    } catch (const std::system_error&) {
        return false;
    }
    return true;
}

void TextureCacheDecoder::run()
{
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !queue_.empty() || !toMake_.empty(); });
        if (stopping_) return;
        // Pixels handed over are for textures in use: they go first.
        const bool handedOver = !toMake_.empty();
        Picture picture;
        if (handedOver) {
            picture = std::move(toMake_.front());
            toMake_.pop_front();
            makingNow_ = picture.fullPath;
        } else {
            picture.fullPath = std::move(queue_.front());
            queue_.pop_front();
            // forget() and forgetAll() clear this to disown the picture, and the worker looks at
            // it again after decoding and after uploading.
            inHand_ = picture.fullPath;
        }
        busy_ = true;
        lock.unlock();

        // No lock is held here, so add() and isPending() are not held up by a large picture.
        if (!handedOver) picture.image = decodeFile(picture.fullPath);

        lock.lock();
        // A picture that failed to decode, or was forgotten meanwhile, gets no texture.
        // makingTexture_ keeps stopMakingTextures() from destroying the context while this raw
        // pointer is used without the lock.
        GLLoaderContext* loader = handedOver || (picture.image && !inHand_.empty()) ? loaderContext_.get() : nullptr;
        makingTexture_ = loader != nullptr;
        lock.unlock();
        const bool current = loader && loader->makeCurrent();
        if (current && handedOver) {
            picture.texture =
                Texture2D::makeFinishedTexture(picture.pixels.data(), picture.pixelsWide, picture.pixelsHigh);
            // The swap gives the memory back, which clear() need not do. After a failed upload the
            // pixels stay, so that the receiver can still upload them.
            if (picture.texture) std::vector<std::uint8_t>().swap(picture.pixels);
        } else if (current) {
            picture.pixelsWide = picture.image->getWidth();
            picture.pixelsHigh = picture.image->getHeight();
            picture.texture =
                Texture2D::makeFinishedTexture(picture.image->getData(), picture.pixelsWide, picture.pixelsHigh);
            if (picture.texture) picture.image.reset();
        }

        lock.lock();
        if (handedOver) {
            made_.push_back(std::move(picture));
            // Cleared under the same lock that filled made_, so waitForMade() finds the picture
            // there when its wait ends.
            makingNow_.clear();
        } else if (!inHand_.empty()) {
            // A failed decode is delivered too, with a null image and texture 0, so the receiver
            // hears of it.
            finished_.push_back(std::move(picture));
        } else if (picture.texture) {
            // Forgotten while it was made: deleted in the context it was made in.
            glDeleteTextures(1, &picture.texture);
        }
        // Comes after the deletion above, which needs this context to be current.
        if (current) loader->release();
        // A context that cannot be had now will not be later: the main thread uploads from here on.
        if (loader && !current) loaderContext_.reset();
        makingTexture_ = false;
        madeTexture_.notify_all();
        inHand_.clear();
        busy_ = false;
        if (queue_.empty() && toMake_.empty()) idle_.notify_all();
    }
}

// False means that no thread could be started and nothing was queued. Duplicates are not looked
// for: a path added twice is decoded twice.
bool TextureCacheDecoder::add(const std::string& fullPath)
{
    std::lock_guard<std::mutex> lock(mutex_);
    if (!startWorker()) return false;
    queue_.push_back(fullPath);
    wake_.notify_one();
    return true;
}

void TextureCacheDecoder::make(const std::string& fullPath, std::vector<std::uint8_t> pixels, int pixelsWide,
                               int pixelsHigh)
{
    Picture picture;
    picture.fullPath = fullPath;
    picture.pixels = std::move(pixels);
    picture.pixelsWide = pixelsWide;
    picture.pixelsHigh = pixelsHigh;
    std::lock_guard<std::mutex> lock(mutex_);
    // With no context or no worker the picture goes straight to made_, with texture 0 and its
    // pixels intact, so callers collect it the same way in either case.
    if (!loaderContext_ || !startWorker()) {
        made_.push_back(std::move(picture));
        return;
    }
    toMake_.push_back(std::move(picture));
    wake_.notify_one();
}

std::vector<TextureCacheDecoder::Picture> TextureCacheDecoder::takeMade()
{
    std::lock_guard<std::mutex> lock(mutex_);
    return std::exchange(made_, {});
}

// A picture still in toMake_ comes back with texture 0 and its pixels; one being uploaded blocks
// the call until that upload ends; one already in made_ is taken from there. False means the path
// was in none of these places.
bool TextureCacheDecoder::waitForMade(const std::string& fullPath, Picture& made)
{
    std::unique_lock<std::mutex> lock(mutex_);
    auto isPath = [&fullPath](const Picture& picture) { return picture.fullPath == fullPath; };
    // Not begun on (the worker may be decoding a large picture): taken back unmade, at once.
    auto queued = std::find_if(toMake_.begin(), toMake_.end(), isPath);
    if (queued != toMake_.end()) {
        made = std::move(*queued);
        toMake_.erase(queued);
        return true;
    }
    madeTexture_.wait(lock, [&] { return stopping_ || makingNow_ != fullPath; });
    auto found = std::find_if(made_.begin(), made_.end(), isPath);
    if (found == made_.end()) return false;
    made = std::move(*found);
    made_.erase(found);
    return true;
}

void TextureCacheDecoder::startMakingTextures(std::unique_ptr<GLLoaderContext> context)
{
    std::lock_guard<std::mutex> lock(mutex_);
    loaderContext_ = std::move(context);
}

// Takes every picture that has a texture out of finished_ and made_ and returns them: with
// textures 5, 0 and 7 in finished_, the one with 0 stays and the other two are returned in order.
// Pictures still in toMake_ are kept and reach made_ later with their pixels.
std::vector<TextureCacheDecoder::Picture> TextureCacheDecoder::stopMakingTextures()
{
    std::vector<Picture> dropped;
    {
        std::unique_lock<std::mutex> lock(mutex_);
        // The lock is held again when the wait ends, so the worker cannot pick the context up
        // before it is reset.
        madeTexture_.wait(lock, [this] { return !makingTexture_; });
        loaderContext_.reset();
        auto firstDropped = std::stable_partition(finished_.begin(), finished_.end(),
                                                  [](const Picture& picture) { return picture.texture == 0; });
        dropped.assign(std::make_move_iterator(firstDropped), std::make_move_iterator(finished_.end()));
        finished_.erase(firstDropped, finished_.end());
        auto firstMade = std::stable_partition(made_.begin(), made_.end(),
                                               [](const Picture& picture) { return picture.texture == 0; });
        dropped.insert(dropped.end(), std::make_move_iterator(firstMade), std::make_move_iterator(made_.end()));
        made_.erase(firstMade, made_.end());
    }
    return dropped;
}

// Can turn false without stopMakingTextures(), because run() drops a context that will not become
// current.
bool TextureCacheDecoder::isMakingTextures() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return loaderContext_ != nullptr;
}

bool TextureCacheDecoder::isPending(const std::string& fullPath) const
{
    std::lock_guard<std::mutex> lock(mutex_);
    if ((inHand_ == fullPath && busy_) || makingNow_ == fullPath) return true;
    auto isPath = [&fullPath](const Picture& picture) { return picture.fullPath == fullPath; };
    if (std::any_of(toMake_.begin(), toMake_.end(), isPath) || std::any_of(made_.begin(), made_.end(), isPath)) {
        return true;
    }
    return std::find(queue_.begin(), queue_.end(), fullPath) != queue_.end() ||
           std::any_of(finished_.begin(), finished_.end(),
                       [&fullPath](const Picture& picture) { return picture.fullPath == fullPath; });
}

// Counts work until it is collected, not until it is done: two paths queued, one being decoded and
// one in finished_ make 4. A picture forgotten during its decode no longer counts.
std::size_t TextureCacheDecoder::getPendingCount() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return queue_.size() + finished_.size() + (busy_ && !inHand_.empty() ? 1 : 0) + toMake_.size() + made_.size() +
           (makingNow_.empty() ? 0 : 1);
}

std::vector<TextureCacheDecoder::Picture> TextureCacheDecoder::takeFinished()
{
    std::lock_guard<std::mutex> lock(mutex_);
    return std::exchange(finished_, {});
}

// Covers the decoding route only; pictures given to make() are left alone. The returned texture
// names are no longer held here, so deleting them falls to the caller.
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

// A picture being worked on is in neither queue, hence the test of busy_. Results may still lie
// uncollected in finished_ and made_ afterwards.
void TextureCacheDecoder::waitUntilIdle()
{
    std::unique_lock<std::mutex> lock(mutex_);
    idle_.wait(lock, [this] { return stopping_ || (queue_.empty() && toMake_.empty() && !busy_); });
}

}  // namespace engine
