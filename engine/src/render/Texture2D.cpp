// Texture2D: premultiplication, lazy upload (also after a lost context) and partial updates.
#include "engine/render/Texture2D.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cstring>
#include <deque>
#include <utility>

#include "engine/base/FrameProfile.h"
#include "engine/base/Log.h"
#include "engine/io/Image.h"
#include "engine/render/GLContext.h"
#include "render/gles2/GLState.h"

namespace engine {

namespace {

// ES 2 wants the internal format of glTexImage2D to equal the format of the data, so upload and
// uploadZeros pass this one value for both. An AI88 pixel is two bytes: the first is read by a
// shader as red, green and blue alike, the second as alpha.
GLenum glFormat(Texture2D::PixelFormat format)
{
    return format == Texture2D::PixelFormat::AI88 ? GL_LUMINANCE_ALPHA : GL_RGBA;
}

// Main thread only, like every texture.
std::size_t totalGLBytes = 0;

// Names of textures gone, oldest first, waiting to be deleted in the current context.
struct ReleasedTexture {
    GLuint name;
    std::size_t bytes;
};
// Deleting goes through this queue so that dropping many textures at once need not cost one frame
// everything. releasedBytes is the sum of the bytes in the queue, so the two must change together.
std::deque<ReleasedTexture> releasedTextures;
std::size_t releasedBytes = 0;

// Needs a current context and a queue that is not empty. A caller that loops on releasedBytes is
// covered, since a sum above zero means an entry is left.
void deleteOldestReleasedTexture()
{
    const ReleasedTexture released = releasedTextures.front();
    releasedTextures.pop_front();
    releasedBytes -= released.bytes;
    glDeleteTextures(1, &released.name);
}

}  // namespace

// Counts textures that have an owner: one in the released queue is already subtracted here,
// although GL still holds its memory until the name is deleted.
std::size_t Texture2D::getTotalGLBytes()
{
    return totalGLBytes;
}

// Deletes oldest first until the budget is reached, and the last one may overshoot it: with 4 MB
// to spend and textures of 3 MB each, two go.
void Texture2D::deleteReleasedTextures(std::size_t byteBudget)
{
    if (!GLContext::getCurrent()) return;
    // A long backlog raises the budget to its share per frame, so the queue drains even when the
    // caller's budget is small.
    byteBudget = std::max(byteBudget, releasedBytes / kReleasedBacklogFrames);
    for (std::size_t deleted = 0; !releasedTextures.empty() && deleted < byteBudget;) {
        deleted += releasedTextures.front().bytes;
        deleteOldestReleasedTexture();
    }
}

void Texture2D::deleteAllReleasedTextures()
{
    if (!GLContext::getCurrent()) return;
    while (!releasedTextures.empty()) deleteOldestReleasedTexture();
}

// Makes no GL calls: once their context is gone the names mean nothing, and in a new context the
// same numbers may belong to living textures.
void Texture2D::forgetReleasedTextures()
{
    releasedTextures.clear();
    releasedBytes = 0;
}

std::size_t Texture2D::getReleasedTextureCount()
{
    return releasedTextures.size();
}

Texture2D* Texture2D::createWithImage(Image* image)
{
    auto* texture = new Texture2D();
    if (!texture->initWithImage(image)) {
        delete texture;
        return nullptr;
    }
    texture->autorelease();
    return texture;
}

Texture2D::~Texture2D()
{
    deleteGLTexture();
}

std::size_t Texture2D::bytesPerPixel(PixelFormat format)
{
    return format == PixelFormat::AI88 ? 2 : 4;
}

// Works on a copy, because adoptPixels premultiplies the picture and takes its bytes away, while
// the caller's image has to stay as it was.
bool Texture2D::initWithImage(Image* image, const std::string& reloadPath)
{
    if (!image || image->isEmpty()) {
        log("texture: no picture to make a texture of%s%s", reloadPath.empty() ? "" : " ", reloadPath.c_str());
        return false;
    }
    Image copy;
    if (!copy.initWithRawData(image->getData(), image->getDataLen(), image->getWidth(), image->getHeight(), 8,
                              image->hasPremultipliedAlpha())) {
        return false;
    }
    adoptPixels(copy, reloadPath);
    return true;
}

bool Texture2D::initWithImageFile(const std::string& fullPath, std::string* error)
{
    ScopedFrameWork decode(FrameWork::DECODE);
    Image image;
    if (!image.initWithImageFile(fullPath, error)) return false;
    adoptPixels(image, fullPath);
    return true;
}

// Empties the image: its bytes move into the texture instead of being copied.
bool Texture2D::initWithDecodedFile(Image& image, const std::string& fullPath)
{
    if (image.isEmpty()) return false;
    adoptPixels(image, fullPath);
    return true;
}

// Takes ownership of a finished GL name. No pixels are kept, so after a lost context upload reads
// fullPath again; the empty dirty range stops getName from uploading over what is already there.
bool Texture2D::initWithMadeFile(unsigned int name, int pixelsWide, int pixelsHigh, const std::string& fullPath)
{
    if (!name || pixelsWide <= 0 || pixelsHigh <= 0) return false;
    deleteGLTexture();
    name_ = name;
    pixelsWide_ = pixelsWide;
    pixelsHigh_ = pixelsHigh;
    format_ = PixelFormat::RGBA8888;
    pixels_.clear();
    reloadPath_ = fullPath;
    keepPixels_ = false;
    dirtyFirstRow_ = dirtyEndRow_ = 0;
    accountGLBytes();
    return true;
}

// Common end of the picture initialisers. The old GL texture goes first, while glBytes_ still
// describes it. Nothing is sent to GL here; the dirty range covers all rows and the first getName
// with a context uploads them.
void Texture2D::adoptPixels(Image& image, const std::string& reloadPath)
{
    deleteGLTexture();
    pixelsWide_ = image.getWidth();
    pixelsHigh_ = image.getHeight();
    format_ = PixelFormat::RGBA8888;
    image.premultiplyAlpha();
    pixels_ = image.releaseData();
    reloadPath_ = reloadPath;
    // Without a file to read again, these pixels are the only source after a lost context, so they
    // stay in memory.
    keepPixels_ = reloadPath.empty();
    dirtyFirstRow_ = 0;
    dirtyEndRow_ = pixelsHigh_;
}

// Copies the bytes as they are: unlike adoptPixels, this does not premultiply, so the caller
// passes colours in the form they are to be drawn.
bool Texture2D::initWithData(const void* data, std::size_t size, PixelFormat format, int pixelsWide, int pixelsHigh)
{
    // For 3x5 pixels of AI88 this is 30 bytes. With a negative side the value is meaningless, but
    // the test below refuses such sides before it is used. A longer buffer is accepted and its
    // tail ignored.
    std::size_t needed = static_cast<std::size_t>(pixelsWide) * pixelsHigh * bytesPerPixel(format);
    if (pixelsWide <= 0 || pixelsHigh <= 0 || pixelsWide > Image::kMaxSide || pixelsHigh > Image::kMaxSide || !data ||
        size < needed) {
        log("texture: bad pixel data (%dx%d, %zu bytes)", pixelsWide, pixelsHigh, data ? size : 0);
        return false;
    }
    deleteGLTexture();
    pixelsWide_ = pixelsWide;
    pixelsHigh_ = pixelsHigh;
    format_ = format;
    auto* bytes = static_cast<const std::uint8_t*>(data);
    pixels_.assign(bytes, bytes + needed);
    reloadPath_.clear();
    keepPixels_ = true;
    dirtyFirstRow_ = 0;
    dirtyEndRow_ = pixelsHigh_;
    return true;
}

// Allocates nothing, here or in GL. The first upload finds neither pixels nor a file and makes the
// texture transparent.
bool Texture2D::initEmpty(int pixelsWide, int pixelsHigh, PixelFormat format)
{
    if (pixelsWide <= 0 || pixelsHigh <= 0 || pixelsWide > Image::kMaxSide || pixelsHigh > Image::kMaxSide) {
        log("texture: cannot make an empty texture of %dx%d pixels", pixelsWide, pixelsHigh);
        return false;
    }
    deleteGLTexture();
    pixelsWide_ = pixelsWide;
    pixelsHigh_ = pixelsHigh;
    format_ = format;
    pixels_.clear();
    reloadPath_.clear();
    keepPixels_ = false;
    dirtyFirstRow_ = 0;
    dirtyEndRow_ = pixelsHigh_;
    return true;
}

// The source rows are packed, width pixels each with no padding. A rectangle that does not fit
// entirely is ignored, not cut. Only memory changes here; the next getName sends the rows.
void Texture2D::updateRegion(int x, int y, int width, int height, const void* data)
{
    if (x < 0 || y < 0 || width <= 0 || height <= 0 || x + width > pixelsWide_ || y + height > pixelsHigh_ || !data) {
        return;
    }
    std::size_t pixelSize = bytesPerPixel(format_);
    if (pixels_.empty()) pixels_.assign(static_cast<std::size_t>(pixelsWide_) * pixelsHigh_ * pixelSize, 0);
    auto* source = static_cast<const std::uint8_t*>(data);
    for (int row = 0; row < height; ++row) {
        std::memcpy(&pixels_[(static_cast<std::size_t>(y + row) * pixelsWide_ + x) * pixelSize],
                    source + static_cast<std::size_t>(row) * width * pixelSize, width * pixelSize);
    }
    keepPixels_ = true;
    // Equal ends mean nothing is waiting. Otherwise the range grows to span both updates: rows 2
    // to 5 and then 10 to 12 leave 2 to 12, ends excluded.
    if (dirtyFirstRow_ == dirtyEndRow_) {
        dirtyFirstRow_ = y;
        dirtyEndRow_ = y + height;
    } else {
        dirtyFirstRow_ = std::min(dirtyFirstRow_, y);
        dirtyEndRow_ = std::max(dirtyEndRow_, y + height);
    }
}

// The gate through which drawing gets the texture: pending work is finished here, so the name
// returned has its current pixels. Without a context nothing is done and the result may be 0.
unsigned int Texture2D::getName()
{
    if (beingMade_ && GLContext::getCurrent()) {
        // Moved to a local first, because landing the result calls stopBeingMade, which clears
        // awaitMaking_ and would destroy the function while it runs.
        std::function<void()> await = std::move(awaitMaking_);
        await();
        // Covers the case where nothing landed: the texture then has no name and no pixels, and
        // upload below reads the file again.
        stopBeingMade();
    }
    if ((!name_ || dirtyFirstRow_ != dirtyEndRow_) && GLContext::getCurrent()) upload();
    return name_;
}

// An empty result means refusal, and the texture then uploads itself as usual. Only pixels that
// were never uploaded and can be read again from a file are handed out, since they may not come
// back. RGBA alone qualifies because makeFinishedTexture uploads nothing else.
std::vector<std::uint8_t> Texture2D::handPixelsToMaker(std::function<void()> awaitMaking)
{
    const bool whole = dirtyFirstRow_ == 0 && dirtyEndRow_ == pixelsHigh_;
    if (name_ || beingMade_ || pixels_.empty() || !whole || keepPixels_ || reloadPath_.empty() ||
        format_ != PixelFormat::RGBA8888 || !awaitMaking) {
        return {};
    }
    beingMade_ = true;
    awaitMaking_ = std::move(awaitMaking);
    return std::exchange(pixels_, {});
}

// On false the name is not taken over and the caller still has to delete it. That happens when the
// texture was initialised again meanwhile, which ends beingMade_.
bool Texture2D::landMadeTexture(unsigned int name)
{
    if (!beingMade_ || !name) return false;
    stopBeingMade();
    name_ = name;
    dirtyFirstRow_ = dirtyEndRow_ = 0;
    accountGLBytes();
    return true;
}

// The dirty range was left whole when the pixels were handed out, so restoring them is enough for
// the next getName to upload them. Late pixels for a texture that moved on are dropped.
void Texture2D::givePixelsBack(std::vector<std::uint8_t> pixels)
{
    if (!beingMade_) return;
    stopBeingMade();
    pixels_ = std::move(pixels);
}

void Texture2D::stopBeingMade()
{
    beingMade_ = false;
    awaitMaking_ = nullptr;
}

// Runs with a current context. A fresh texture gets its whole storage; one that has a name gets
// only its dirty rows.
bool Texture2D::upload()
{
    if (pixelsWide_ <= 0) return false;
    ScopedFrameWork upload(FrameWork::UPLOAD);
    bool fresh = name_ == 0;
    if (fresh && pixels_.empty() && !reloadPath_.empty()) {
        // Rebuilding after a lost context: read the file again.
        ScopedFrameWork decode(FrameWork::DECODE);
        Image image;
        // The file must still have the old size. If it does not, the texture keeps its dimensions
        // and starts transparent.
        if (image.initWithImageFile(reloadPath_) && image.getWidth() == pixelsWide_ &&
            image.getHeight() == pixelsHigh_) {
            adoptPixels(image, reloadPath_);
        }
    }
    if (fresh) {
        glGenTextures(1, &name_);
        gles2::bindTexture(name_);
        setSampling();
    } else {
        gles2::bindTexture(name_);
    }
    // Rows are packed tightly. With GL's default alignment of 4, a row of three AI88 pixels, 6
    // bytes, would be read as 8 and each later row would shift.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    GLenum format = glFormat(format_);
    if (fresh && pixels_.empty() && format_ == PixelFormat::RGBA8888) {
        // Without pixels (render targets, a file that vanished) the texture starts transparent: GL
        // clears the storage itself, which costs far less than sending megabytes of zeros.
        glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(format), pixelsWide_, pixelsHigh_, 0, format,
                     GL_UNSIGNED_BYTE, nullptr);
        // Needs a format that can be drawn into, hence the RGBA condition; if the framebuffer is
        // still not complete, zeros are sent after all.
        if (!clearToTransparent()) uploadZeros();
        accountGLBytes();
    } else if (fresh) {
        if (pixels_.empty()) {
            uploadZeros();
        } else {
            glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(format), pixelsWide_, pixelsHigh_, 0, format,
                         GL_UNSIGNED_BYTE, pixels_.data());
        }
        accountGLBytes();
    } else if (!pixels_.empty()) {
        // Rows go over in full width, as ES 2 has no way to skip the rest of a longer source row.
        // At 100 RGBA pixels a row is 400 bytes, so a range starting at row 3 begins at byte 1200.
        std::size_t rowBytes = static_cast<std::size_t>(pixelsWide_) * bytesPerPixel(format_);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, dirtyFirstRow_, pixelsWide_, dirtyEndRow_ - dirtyFirstRow_, format,
                        GL_UNSIGNED_BYTE, &pixels_[rowBytes * dirtyFirstRow_]);
    }
    dirtyFirstRow_ = dirtyEndRow_ = 0;
    if (!keepPixels_) {
        pixels_.clear();
        // clear alone would keep the capacity, and with it the memory.
        pixels_.shrink_to_fit();
    }
    return !gles2::checkErrors("texture upload");
}

void Texture2D::setSampling()
{
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

// Touches no Texture2D and binds directly instead of through gles2, so the binding tracked there
// is not changed. The caller owns the name returned; its bytes are counted once a texture takes it
// over.
unsigned int Texture2D::makeFinishedTexture(const std::uint8_t* pixels, int pixelsWide, int pixelsHigh)
{
    if (!pixels || pixelsWide <= 0 || pixelsHigh <= 0) return 0;
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    setSampling();
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, pixelsWide, pixelsHigh, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    glBindTexture(GL_TEXTURE_2D, 0);
    bool failed = false;
    // GL may hold several error flags and returns one per call, so they are drained. An error left
    // from before also counts as a failure here.
    for (GLenum error = glGetError(); error != GL_NO_ERROR; error = glGetError()) failed = true;
    if (failed) {
        glDeleteTextures(1, &name);
        return 0;
    }
    // Another context may draw it only once GL has all of it.
    glFinish();
    return name;
}

// Passing no data would leave the contents undefined. Relies on the caller having bound the
// texture and set the unpack alignment to 1.
void Texture2D::uploadZeros()
{
    const GLenum format = glFormat(format_);
    std::vector<std::uint8_t> zeros(static_cast<std::size_t>(pixelsWide_) * pixelsHigh_ * bytesPerPixel(format_), 0);
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(format), pixelsWide_, pixelsHigh_, 0, format, GL_UNSIGNED_BYTE,
                 zeros.data());
}

bool Texture2D::clearToTransparent()
{
    // Through a framebuffer of its own, leaving every state a frame in progress relies on as it was.
    const unsigned int previous = gles2::boundFramebuffer();
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    gles2::bindFramebuffer(framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, name_, 0);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (complete) {
        // glClear obeys the scissor box and the colour mask, and colour writes are off while a
        // stencil clip is being marked. Either could leave undefined pixels, so both are lifted
        // for the clear and put back.
        const GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
        GLfloat clearColor[4];
        GLboolean colorMask[4];
        glGetFloatv(GL_COLOR_CLEAR_VALUE, clearColor);
        glGetBooleanv(GL_COLOR_WRITEMASK, colorMask);
        glDisable(GL_SCISSOR_TEST);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
        glClearColor(clearColor[0], clearColor[1], clearColor[2], clearColor[3]);
        glColorMask(colorMask[0], colorMask[1], colorMask[2], colorMask[3]);
        if (scissor) glEnable(GL_SCISSOR_TEST);
    }
    // The old binding returns before the delete, since deleting a bound framebuffer makes GL fall
    // back to framebuffer 0.
    gles2::bindFramebuffer(previous);
    gles2::forgetFramebuffer(framebuffer);
    glDeleteFramebuffers(1, &framebuffer);
    // upload goes on with this texture, for example in uploadZeros, so it has to be bound on
    // return.
    gles2::bindTexture(name_);
    return complete;
}

// Needs a current context, a name and an RGBA texture, as four bytes per pixel are assumed. An
// empty result means failure, including a GL error during the read.
std::vector<std::uint8_t> Texture2D::readBack()
{
    std::vector<std::uint8_t> pixels;
    const unsigned int previous = gles2::boundFramebuffer();
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    gles2::bindFramebuffer(framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, name_, 0);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE) {
        pixels.resize(static_cast<std::size_t>(pixelsWide_) * pixelsHigh_ * 4);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, pixelsWide_, pixelsHigh_, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    }
    gles2::bindFramebuffer(previous);
    gles2::forgetFramebuffer(framebuffer);
    glDeleteFramebuffers(1, &framebuffer);
    if (gles2::checkErrors("texture read-back")) pixels.clear();
    return pixels;
}

// First step across a lost context: forgetGLObjects then drops the name and marks all rows dirty,
// and the next getName uploads what was saved here.
void Texture2D::keepBeforeContextEnds()
{
    // Pixels still waiting for their upload are already at hand.
    if (!readBackBeforeContextEnds_ || !name_ || format_ != PixelFormat::RGBA8888 || !GLContext::getCurrent()) return;
    std::vector<std::uint8_t> pixels = readBack();
    if (pixels.empty()) {
        log("texture: could not keep a drawn picture of %dx%d pixels across the lost context", pixelsWide_,
            pixelsHigh_);
        return;
    }
    // Uploaded again after the loss, then dropped.
    pixels_ = std::move(pixels);
    keepPixels_ = false;
}

// Call once per new name, after deleteGLTexture or forgetGLObjects has set glBytes_ to zero;
// otherwise the old amount stays in the total. A 256x128 RGBA texture adds 131072 bytes.
void Texture2D::accountGLBytes()
{
    glBytes_ = static_cast<std::size_t>(pixelsWide_) * pixelsHigh_ * bytesPerPixel(format_);
    totalGLBytes += glBytes_;
}

// Queues the name instead of deleting it, unless the queue exceeds its limit, in which case the
// oldest go at once. Without a context the name is merely dropped. Can be called repeatedly, as
// name and bytes are zero afterwards.
void Texture2D::deleteGLTexture()
{
    stopBeingMade();
    if (name_ && GLContext::getCurrent()) {
        gles2::forgetTexture(name_);
        releasedTextures.push_back({name_, glBytes_});
        releasedBytes += glBytes_;
        while (releasedBytes > kMaxReleasedBytes) deleteOldestReleasedTexture();
    }
    name_ = 0;
    totalGLBytes -= glBytes_;
    glBytes_ = 0;
}

// Does not queue the name, unlike deleteGLTexture: it died with its context. Pixels still out with
// a maker are given up, and the file supplies them again.
void Texture2D::forgetGLObjects()
{
    stopBeingMade();
    // The lost context took the memory with it.
    name_ = 0;
    totalGLBytes -= glBytes_;
    glBytes_ = 0;
    dirtyFirstRow_ = 0;
    dirtyEndRow_ = pixelsHigh_;
}

// With the name at 0 and a context current, getName uploads again, from the pixels in memory or
// from the file.
void Texture2D::rebuildGLObjects()
{
    getName();
}

}  // namespace engine
