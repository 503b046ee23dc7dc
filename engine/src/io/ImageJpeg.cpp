// JPEG through TurboJPEG. A truncated or damaged stream makes libjpeg warn and fill the rest with
// grey; we count such a warning as a failure, so a broken picture never shows half-decoded.
#include <turbojpeg.h>

#include "io/ImageCodecs.h"

namespace engine::imagecodec {

namespace {

// Owns one TurboJPEG handle, so each early return in the codecs releases it. Copying is disabled
// because two owners would destroy the same handle twice. The handle is null when the library
// could not create it, so callers check it first.
struct TurboHandle {
    tjhandle handle;
    explicit TurboHandle(tjhandle h) : handle(h) {}
    ~TurboHandle()
    {
        if (handle) tjDestroy(handle);
    }
    TurboHandle(const TurboHandle&) = delete;
    TurboHandle& operator=(const TurboHandle&) = delete;
};

}  // namespace

bool looksLikeJpeg(const std::uint8_t* data, std::size_t size)
{
    // The size test must come first, as it guards the three reads.
    return size >= 3 && data[0] == 0xff && data[1] == 0xd8 && data[2] == 0xff;
}

// Reads the header first, so the size limit is applied before any pixel memory is allocated. The
// pixels are built in a local vector and moved at the end, so out is untouched on failure.
bool decodeJpeg(const std::uint8_t* data, std::size_t size, Decoded& out, std::string& error)
{
    TurboHandle decoder(tjInitDecompress());
    if (!decoder.handle) {
        error = "no JPEG decoder";
        return false;
    }
    int width = 0, height = 0, subsampling = 0, colourspace = 0;
    auto* bytes = const_cast<unsigned char*>(data);
    auto length = static_cast<unsigned long>(size);
    if (tjDecompressHeader3(decoder.handle, bytes, length, &width, &height, &subsampling, &colourspace) != 0) {
        error = std::string("corrupt JPEG (") + tjGetErrorStr2(decoder.handle) + ")";
        return false;
    }
    if (!isAcceptableSize(width, height, error)) return false;
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 4);
    // Pitch 0 means rows without padding, which matches the buffer of width * height * 4 bytes.
    // JPEG has no alpha, and TJPF_RGBA fills it with 255.
    if (tjDecompress2(decoder.handle, bytes, length, pixels.data(), width, 0, height, TJPF_RGBA,
                      TJFLAG_ACCURATEDCT | TJFLAG_STOPONWARNING) != 0) {
        error = std::string("corrupt JPEG (") + tjGetErrorStr2(decoder.handle) + ")";
        return false;
    }
    out.width = width;
    out.height = height;
    out.pixels = std::move(pixels);
    return true;
}

bool encodeJpeg(const std::uint8_t* rgba, int width, int height, int quality, std::vector<std::uint8_t>& out,
                std::string& error)
{
    TurboHandle encoder(tjInitCompress());
    if (!encoder.handle) {
        error = "no JPEG encoder";
        return false;
    }
    // A null buffer tells TurboJPEG to allocate one itself, so it must be released with tjFree,
    // not with free or delete.
    unsigned char* jpeg = nullptr;
    unsigned long size = 0;
    // The alpha byte of each pixel is ignored. TJSAMP_444 keeps the colour at full resolution.
    if (tjCompress2(encoder.handle, rgba, width, 0, height, TJPF_RGBA, &jpeg, &size, TJSAMP_444, quality,
                    TJFLAG_ACCURATEDCT) != 0) {
        error = std::string("cannot encode JPEG (") + tjGetErrorStr2(encoder.handle) + ")";
        // A failed compression may already have allocated the buffer.
        if (jpeg) tjFree(jpeg);
        return false;
    }
    out.assign(jpeg, jpeg + size);
    tjFree(jpeg);
    return true;
}

}  // namespace engine::imagecodec
