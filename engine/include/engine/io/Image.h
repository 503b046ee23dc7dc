// A picture in memory: RGBA8888 pixels, rows top-down, with a flag telling whether the colour is
// premultiplied by alpha (pictures read from files are not; pictures read back from a render
// texture are). Loads PNG and JPEG, saves PNG or JPEG chosen by the file's extension.
//
// Reading gives straight RGBA8 for every valid PNG (any colour type and depth, palette and tRNS
// transparency, interlaced or not; gAMA is applied, files without one are sRGB) and every valid
// 8-bit JPEG (grey, YCbCr at any subsampling, RGB, CMYK and YCCK; Adobe files carry CMYK inverted,
// as the tools that write them do). EXIF orientation is not applied: game art never uses it.
//
// Bad input never crashes: a missing, corrupt, truncated or oversized file, or raw data that is too
// short, leaves the image empty, logs one line ("image: <reason> <path>") and answers false. The
// reason says "corrupt" for a damaged file and "unsupported" for a valid one this reader cannot
// show (a 12-bit or lossless JPEG, an unknown critical PNG chunk). A JPEG decoder warning (data
// missing or damaged) refuses the file rather than showing a half-grey picture.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

class Image : public Ref {
public:
    enum class Format { UNKNOWN, PNG, JPG, RAW };

    // Picture files larger than this on either side, or with more pixels than kMaxFilePixels, are
    // refused from their header, before any pixel memory is taken: a tiny hostile file cannot make
    // us decode hundreds of megabytes. The largest picture the game ships is 1920 x 740; 4096 is
    // as wide a texture as the GLES 2 phones the game is for take (GL_MAX_TEXTURE_SIZE; Mesa's
    // software renderer here takes 16384), and 8 M pixels (32 MB decoded) still holds a saved
    // 3840 x 2160 frame.
    static constexpr int kMaxFileSide = 4096;
    static constexpr std::int64_t kMaxFilePixels = 4096LL * 2048LL;
    // Pictures made in memory (raw pixels, frames and render textures read back) may be as large as
    // a window the desktop host opens.
    static constexpr int kMaxSide = 16384;
    static constexpr std::int64_t kMaxPixels = 8192LL * 8192LL;
    // A progressive JPEG makes one pass over the whole picture per scan. Encoders write at most
    // about twenty (the standard script for four components has 18); a file with more is refused
    // as soon as the decoder meets the first scan past this, so one file costs at most that many
    // passes.
    static constexpr int kMaxJpegScans = 100;

    // An empty image, autoreleased.
    static Image* create();

    // Reads a PNG or JPEG (recognised by its content, not its name). The name is resolved through
    // the file search paths. With `error`, the reason for a failure goes there instead of the log
    // (for callers that log it in their own words).
    bool initWithImageFile(const std::string& path, std::string* error = nullptr);
    // Decodes a PNG or JPEG held in memory; `sourceName` only names it in log lines.
    bool initWithImageData(const std::uint8_t* data, std::size_t size, const std::string& sourceName = "<memory>");
    // The same without the log line: the reason goes to `error`. Safe on any thread, one image
    // per thread (pictures decoded in parallel).
    bool decodeData(const std::vector<std::uint8_t>& bytes, std::string& error);
    // Takes RGBA8888 pixels (rows top-down) as they are. Only 8 bits per component are supported.
    bool initWithRawData(const std::uint8_t* data, std::size_t size, int width, int height, int bitsPerComponent = 8,
                         bool premultipliedAlpha = false);

    bool isEmpty() const { return pixels_.empty(); }
    int getWidth() const { return width_; }
    int getHeight() const { return height_; }
    const std::uint8_t* getData() const { return pixels_.data(); }
    std::uint8_t* getData() { return pixels_.data(); }
    std::size_t getDataLen() const { return pixels_.size(); }
    bool hasPremultipliedAlpha() const { return premultipliedAlpha_; }
    // Hands the pixels over without a copy, for a caller that keeps them (a texture); the image is
    // empty afterwards.
    std::vector<std::uint8_t> releaseData();
    // What the pixels were decoded from.
    Format getFileType() const { return fileType_; }

    // Writes the picture to `path` as PNG (".png") or JPEG (".jpg", ".jpeg"), chosen by the
    // extension, case-insensitively. PNG keeps the alpha channel unless `isToRGB`; JPEG always
    // drops it. Premultiplied pixels are written straight (un-premultiplied) to PNG, since that is
    // what PNG readers expect. The path is used as given; its folder must exist.
    bool saveToFile(const std::string& path, bool isToRGB = false) const;

    // Converts straight alpha to premultiplied in place (rounded), and back. Both are no-ops when
    // the pixels already are in the asked form.
    void premultiplyAlpha();
    void unpremultiplyAlpha();

    bool init() { return true; }

private:
    void clear();
    bool decode(const std::uint8_t* data, std::size_t size, std::string& error);

    std::vector<std::uint8_t> pixels_;
    int width_ = 0;
    int height_ = 0;
    bool premultipliedAlpha_ = false;
    Format fileType_ = Format::UNKNOWN;
};

}  // namespace engine
