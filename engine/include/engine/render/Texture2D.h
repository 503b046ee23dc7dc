// A GL texture with its size and the means to rebuild itself after a lost context.
//
// Pixels are premultiplied by alpha when they reach the GPU (an image that already is, such as a
// render texture read back, is taken as it stands). Linear filtering, clamped edges, any size.
// Textures can be made without a GL context (logic tests build scenes without drawing): the
// upload then waits until a context is current and the texture is first used.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/math/Size.h"
#include "engine/render/GLObjectRegistry.h"

namespace engine {

class Image;

class Texture2D : public Ref, public GLResource {
public:
    enum class PixelFormat {
        RGBA8888,
        // Luminance and alpha, one byte each: glyph atlases (white text whose coverage is both).
        AI88,
    };

    static Texture2D* createWithImage(Image* image);

    // Takes a copy of the image's pixels (the caller keeps its picture), premultiplied in place.
    // When `reloadPath` is given the texture rebuilds from that file after a lost context and keeps
    // no pixels once uploaded; otherwise it keeps its pixels for the rebuild.
    bool initWithImage(Image* image, const std::string& reloadPath = "");
    // Reads the picture file (a full path) and keeps its decoded pixels as they come, without a
    // copy, until the upload: the peak is one decoded picture plus what GL takes (and, while a
    // progressive JPEG decodes, libjpeg's coefficients). Rebuilds from the file after a lost
    // context. On failure the reason goes to `error` if given, else to the log, as Image words it.
    bool initWithImageFile(const std::string& fullPath, std::string* error = nullptr);
    // The same for a picture already decoded from that file (a batch decodes on worker threads):
    // takes its pixels over, leaving it empty.
    bool initWithDecodedFile(Image& image, const std::string& fullPath);
    // A texture already made from that picture file (premultiplied RGBA of that size) by
    // makeFinishedTexture in a context sharing the current one's names, which it takes over.
    bool initWithMadeFile(unsigned int name, int pixelsWide, int pixelsHigh, const std::string& fullPath);
    // Makes a texture of premultiplied RGBA pixels in the context current on the calling thread,
    // with the sampling every texture has, and waits until GL has it: for a loader thread, whose
    // context shares the main one's names. Uses no state of the main thread's; 0 on a GL error.
    static unsigned int makeFinishedTexture(const std::uint8_t* pixels, int pixelsWide, int pixelsHigh);
    // Hands the pixels of a picture file waiting for their first upload over, to be made into a
    // texture elsewhere (the texture cache's loader thread); empty when there are none to hand
    // over. Until landMadeTexture or givePixelsBack, the texture is being made, and its first use
    // calls `awaitMaking`, which is to land it; if it does not, the file is read again.
    std::vector<std::uint8_t> handPixelsToMaker(std::function<void()> awaitMaking);
    bool isBeingMade() const { return beingMade_; }
    // Takes over a texture made of the handed-over pixels; false (the name stays the caller's) when
    // the texture is no longer being made (initialised again, or its context ended).
    bool landMadeTexture(unsigned int name);
    // The handed-over pixels come back unmade: they wait for the upload as before.
    void givePixelsBack(std::vector<std::uint8_t> pixels);
    // Raw pixels, rows in texture order (the first row is t = 0), already premultiplied.
    bool initWithData(const void* data, std::size_t size, PixelFormat format, int pixelsWide, int pixelsHigh);
    // A texture of the given size whose pixels are undefined until drawn into (render targets) or
    // transparent black when rebuilt.
    bool initEmpty(int pixelsWide, int pixelsHigh, PixelFormat format = PixelFormat::RGBA8888);

    // For a texture drawn into on the GPU (a render target's) that is shown after its target has
    // gone: it keeps no copy while the context lives, reads its pixels back when the context is
    // about to end, and uploads them again after.
    void keepDrawnPixelsAcrossContextLoss() { readBackBeforeContextEnds_ = true; }

    // Replaces a rectangle of the pixels (rows in texture order); kept for the rebuild.
    void updateRegion(int x, int y, int width, int height, const void* data);

    // The GL name, uploading first when needed; 0 without a current context.
    unsigned int getName();
    int getPixelsWide() const { return pixelsWide_; }
    int getPixelsHigh() const { return pixelsHigh_; }
    // One point per pixel.
    Size getContentSize() const { return {static_cast<float>(pixelsWide_), static_cast<float>(pixelsHigh_)}; }
    PixelFormat getPixelFormat() const { return format_; }
    bool hasPremultipliedAlpha() const { return true; }
    // The file the texture was loaded from, if any.
    const std::string& getPath() const { return reloadPath_; }

    void forgetGLObjects() override;
    void rebuildGLObjects() override;
    void keepBeforeContextEnds() override;

    // What every texture GL holds now takes, in bytes (width x height x bytes per pixel): the
    // texture memory the benches report.
    static std::size_t getTotalGLBytes();
    // This texture's part of it: 0 until it is first uploaded (a picture decoded but not yet drawn).
    std::size_t getGLBytes() const { return glBytes_; }

    // The GL storage of a texture that goes while its context lives is given back over the frames
    // that follow, not at once: freeing a screen-size texture costs the driver about half a
    // millisecond (its pages unmapped), and a dropped scene (or the texture cache emptied of a
    // scene's pictures, 40 MB and more) frees several together. The renderer deletes, oldest first,
    // about `byteBudget` of them, or a kReleasedBacklogFrames-th of all that wait when that is more
    // (at least one texture), at each frame's start; more than kMaxReleasedBytes waiting are
    // deleted at once. A context about to end deletes them all, and a dead one forgets them (its
    // names died with it). The textures' own count (getTotalGLBytes) leaves them out as soon as
    // they go.
    static constexpr std::size_t kReleasedBytesPerFrame = 1u << 20;
    static constexpr std::size_t kReleasedBacklogFrames = 16;
    static constexpr std::size_t kMaxReleasedBytes = 64u << 20;
    static void deleteReleasedTextures(std::size_t byteBudget);
    static void deleteAllReleasedTextures();
    static void forgetReleasedTextures();
    static std::size_t getReleasedTextureCount();

    bool init() { return true; }
    ~Texture2D() override;

private:
    static std::size_t bytesPerPixel(PixelFormat format);
    // Takes the image's pixels over (premultiplying them in place), leaving it empty.
    void adoptPixels(Image& image, const std::string& reloadPath);
    bool upload();
    // Linear filtering and clamped edges, for the texture bound in the current context.
    static void setSampling();
    void uploadZeros();
    // Clears the bound, just allocated texture through a framebuffer; false when it cannot.
    bool clearToTransparent();
    // Reads the texture's pixels (rows in texture order) through a framebuffer; empty when it cannot.
    std::vector<std::uint8_t> readBack();
    void accountGLBytes();
    void deleteGLTexture();
    void stopBeingMade();

    unsigned int name_ = 0;
    int pixelsWide_ = 0;
    int pixelsHigh_ = 0;
    PixelFormat format_ = PixelFormat::RGBA8888;
    std::string reloadPath_;
    // Pixels waiting for upload, or kept for the rebuild; empty for file textures once uploaded and
    // for render targets.
    std::vector<std::uint8_t> pixels_;
    bool keepPixels_ = false;
    bool readBackBeforeContextEnds_ = false;
    // Rows [dirtyFirstRow_, dirtyEndRow_) changed since the last upload.
    int dirtyFirstRow_ = 0;
    int dirtyEndRow_ = 0;
    // This texture's share of the total while GL holds it.
    std::size_t glBytes_ = 0;
    // Its pixels are being made into a texture elsewhere (handPixelsToMaker).
    bool beingMade_ = false;
    std::function<void()> awaitMaking_;
};

}  // namespace engine
