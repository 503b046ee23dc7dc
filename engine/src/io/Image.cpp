// Image: loading by content type, raw pixels, alpha premultiplication and saving by extension.
// The codecs live in ImagePng.cpp and ImageJpeg.cpp; files are found through FileUtils.
#include "engine/io/Image.h"

#include <algorithm>
#include <cctype>

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "io/ImageCodecs.h"

namespace engine {

namespace {

// Turns PNG or JPEG bytes, or raw RGBA bytes, into one tightly packed 8-bit RGBA buffer, and
// writes that buffer back out as PNG or JPEG. Each way of loading clears the object first and
// fills the fields only once its checks have passed, so a failed load leaves an empty image. File
// bytes are recognised by their signature on loading, while saving goes by the path's extension. A
// flag records whether colours are already multiplied by alpha, and the conversions and PNG saving
// depend on it.
bool isAcceptableSize(long long width, long long height, long long maxSide, long long maxPixels, std::string& error)
{
    if (width <= 0 || height <= 0) {
        error = "empty picture (" + std::to_string(width) + "x" + std::to_string(height) + ")";
        return false;
    }
    // The sides are tested first, so the product is only computed for sides within the limit.
    if (width > maxSide || height > maxSide || width * height > maxPixels) {
        error = "oversized picture (" + std::to_string(width) + "x" + std::to_string(height) + ")";
        return false;
    }
    return true;
}

std::string lowerCaseExtension(const std::string& path)
{
    auto slash = path.find_last_of('/');
    auto dot = path.find_last_of('.');
    // A dot before the last slash belongs to a directory: "maps.v2/hero" has its dot at 4 and its
    // slash at 7, so the result is empty.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
    std::string extension = path.substr(dot + 1);
    // tolower is undefined for negative values other than EOF, hence the unsigned char parameter
    // for bytes above 127.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension;
}

// (c * a + 127) / 255 rounds to nearest, so 255 stays 255 and 0 stays 0.
std::uint8_t multiplyByte(unsigned c, unsigned a)
{
    return static_cast<std::uint8_t>((c * a + 127) / 255);
}

}  // namespace

namespace imagecodec {

bool isAcceptableFileSize(long long width, long long height, std::string& error)
{
    return isAcceptableSize(width, height, Image::kMaxFileSide, Image::kMaxFilePixels, error);
}

}  // namespace imagecodec

Image* Image::create()
{
    return createAutoreleased<Image>();
}

void Image::clear()
{
    pixels_.clear();
    // clear() alone keeps the capacity; this asks for the memory back too.
    pixels_.shrink_to_fit();
    width_ = height_ = 0;
    premultipliedAlpha_ = false;
    fileType_ = Format::UNKNOWN;
}

// A caller that passes `error` gets the reason there and nothing is logged here; without it the
// reason goes to the log. On success `error` is left untouched.
bool Image::initWithImageFile(const std::string& path, std::string* error)
{
    clear();
    std::string reason;
    auto* files = FileUtils::getInstance();
    std::string fullPath = files->fullPathForFilename(path);
    if (fullPath.empty()) {
        reason = "missing file";
    } else {
        std::vector<std::uint8_t> bytes = files->getDataFromFile(fullPath);
        if (bytes.empty()) {
            reason = "empty file";
        } else if (decode(bytes.data(), bytes.size(), reason)) {
            return true;
        }
    }
    if (error) {
        *error = reason;
    } else {
        log("image: %s %s", reason.c_str(), path.c_str());
    }
    return false;
}

bool Image::decodeData(const std::vector<std::uint8_t>& bytes, std::string& error)
{
    clear();
    return decode(bytes.data(), bytes.size(), error);
}

bool Image::initWithImageData(const std::uint8_t* data, std::size_t size, const std::string& sourceName)
{
    clear();
    std::string error;
    if (decode(data, size, error)) return true;
    log("image: %s %s", error.c_str(), sourceName.c_str());
    return false;
}

// Leaves premultipliedAlpha_ alone, so callers must run clear() first: the decoders deliver
// straight alpha, and a stale flag would misdescribe it.
bool Image::decode(const std::uint8_t* data, std::size_t size, std::string& error)
{
    imagecodec::Decoded decoded;
    Format format = Format::UNKNOWN;
    bool ok = false;
    if (data && imagecodec::looksLikePng(data, size)) {
        format = Format::PNG;
        ok = imagecodec::decodePng(data, size, decoded, error);
    } else if (data && imagecodec::looksLikeJpeg(data, size)) {
        format = Format::JPG;
        ok = imagecodec::decodeJpeg(data, size, decoded, error);
    } else {
        error = "not a PNG or JPEG picture";
    }
    if (!ok) return false;
    pixels_ = std::move(decoded.pixels);
    width_ = decoded.width;
    height_ = decoded.height;
    fileType_ = format;
    return true;
}

// `data` must not point into this image's own pixels, because clear() releases them before the
// copy. Bytes beyond width * height * 4 are ignored.
bool Image::initWithRawData(const std::uint8_t* data, std::size_t size, int width, int height, int bitsPerComponent,
                            bool premultipliedAlpha)
{
    clear();
    std::string error;
    if (bitsPerComponent != 8) {
        log("image: raw data with %d bits per component is not supported", bitsPerComponent);
        return false;
    }
    // Has to come before the size computation, where a negative side cast to size_t would become
    // enormous.
    if (!isAcceptableSize(width, height, kMaxSide, kMaxPixels, error)) {
        log("image: %s in raw data", error.c_str());
        return false;
    }
    std::size_t needed = static_cast<std::size_t>(width) * height * 4;
    if (!data || size < needed) {
        log("image: raw data of %zu bytes is too short for %dx%d RGBA", data ? size : 0, width, height);
        return false;
    }
    pixels_.assign(data, data + needed);
    width_ = width;
    height_ = height;
    premultipliedAlpha_ = premultipliedAlpha;
    fileType_ = Format::RAW;
    return true;
}

std::vector<std::uint8_t> Image::releaseData()
{
    // The buffer is moved out before clear(), which then resets size, flag and type to match the
    // empty image.
    std::vector<std::uint8_t> pixels = std::move(pixels_);
    clear();
    return pixels;
}

void Image::premultiplyAlpha()
{
    // Multiplying twice would darken translucent pixels again, so the flag makes repeated calls
    // harmless.
    if (premultipliedAlpha_) return;
    for (std::size_t i = 0; i + 3 < pixels_.size(); i += 4) {
        unsigned a = pixels_[i + 3];
        if (a == 255) continue;
        pixels_[i] = multiplyByte(pixels_[i], a);
        pixels_[i + 1] = multiplyByte(pixels_[i + 1], a);
        pixels_[i + 2] = multiplyByte(pixels_[i + 2], a);
    }
    premultipliedAlpha_ = true;
}

// Rounding makes the round trip inexact: colour 200 at alpha 128 is stored as 100 and comes back
// as 199. Colours under alpha 0 were reduced to 0 and stay black.
void Image::unpremultiplyAlpha()
{
    if (!premultipliedAlpha_) return;
    for (std::size_t i = 0; i + 3 < pixels_.size(); i += 4) {
        unsigned a = pixels_[i + 3];
        // Alpha 0 would divide by zero, and 255 changes nothing.
        if (a == 255 || a == 0) continue;
        for (int c = 0; c < 3; ++c) {
            // Adding a / 2 rounds to nearest. The clamp matters for raw data whose colour exceeds
            // its alpha: 200 at alpha 100 gives 510, which would wrap in a byte.
            pixels_[i + c] = static_cast<std::uint8_t>(std::min(255u, (pixels_[i + c] * 255u + a / 2) / a));
        }
    }
    premultipliedAlpha_ = false;
}

bool Image::saveToFile(const std::string& path, bool isToRGB) const
{
    if (isEmpty()) {
        log("image: nothing to save to %s", path.c_str());
        return false;
    }
    std::string extension = lowerCaseExtension(path);
    std::vector<std::uint8_t> encoded;
    std::string error;
    bool ok = false;
    if (extension == "png") {
        const std::uint8_t* source = pixels_.data();
        // Declared outside the branch because `source` may point into its buffer until encoding
        // ends.
        Image straight;
        // PNG stores straight alpha, so premultiplied pixels are converted in a copy and this
        // const image stays as it is. With isToRGB the alpha is dropped and the stored colours are
        // written unchanged.
        if (premultipliedAlpha_ && !isToRGB) {
            straight.pixels_ = pixels_;
            straight.premultipliedAlpha_ = true;
            straight.unpremultiplyAlpha();
            source = straight.pixels_.data();
        }
        ok = imagecodec::encodePng(source, width_, height_, !isToRGB, encoded, error);
    } else if (extension == "jpg" || extension == "jpeg") {
        ok = imagecodec::encodeJpeg(pixels_.data(), width_, height_, 90, encoded, error);
    } else {
        // Ends in "for" because the log line below appends the path.
        error = "unknown picture extension for";
    }
    if (!ok) {
        log("image: %s %s", error.c_str(), path.c_str());
        return false;
    }
    // FileUtils logs a failed write itself.
    return FileUtils::getInstance()->writeDataToFile(encoded, path);
}

}  // namespace engine
