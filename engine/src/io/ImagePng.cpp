// PNG through libpng's simplified API, which keeps libpng's longjmp error handling inside libpng
// and converts every colour type and bit depth to 8-bit RGBA for us.
#include <png.h>

#include <cstring>

#include "io/ImageCodecs.h"

namespace engine::imagecodec {

bool looksLikePng(const std::uint8_t* data, std::size_t size)
{
    static const std::uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // memcmp reads all eight bytes, so shorter data must be turned away before it.
    return size >= sizeof signature && std::memcmp(data, signature, sizeof signature) == 0;
}

bool decodePng(const std::uint8_t* data, std::size_t size, Decoded& out, std::string& error)
{
    png_image image;
    // libpng needs the struct zeroed and the version set before the first call; otherwise it
    // refuses the image.
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, data, size)) {
        error = std::string("corrupt PNG (") + image.message + ")";
        return false;
    }
    // Checked between the header and the pixels, so an oversized picture is refused before its
    // buffer is allocated.
    if (!isAcceptableSize(image.width, image.height, error)) {
        // The read state opened above is normally released by png_image_finish_read, which this
        // path does not reach.
        png_image_free(&image);
        return false;
    }
    // Reading the header filled in the file's own format. It must be replaced before
    // PNG_IMAGE_SIZE, which computes the buffer size from it.
    image.format = PNG_FORMAT_RGBA;
    std::vector<std::uint8_t> pixels(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
        error = std::string("corrupt PNG (") + image.message + ")";
        png_image_free(&image);
        return false;
    }
    out.width = static_cast<int>(image.width);
    out.height = static_cast<int>(image.height);
    out.pixels = std::move(pixels);
    return true;
}

// Encodes in two passes: the first only measures the output, the second writes it. rgba has four
// bytes per pixel in either mode.
bool encodePng(const std::uint8_t* rgba, int width, int height, bool keepAlpha, std::vector<std::uint8_t>& out,
               std::string& error)
{
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGBA;

    // Lives outside the if because source points into it during both passes.
    std::vector<std::uint8_t> rgb;
    const void* source = rgba;
    if (!keepAlpha) {
        rgb.resize(static_cast<std::size_t>(width) * height * 3);
        for (std::size_t i = 0, n = static_cast<std::size_t>(width) * height; i < n; ++i) {
            // Packs the colours and skips alpha: pixel 2 moves from bytes 8-10 to bytes 6-8.
            std::memcpy(&rgb[i * 3], &rgba[i * 4], 3);
        }
        image.format = PNG_FORMAT_RGB;
        source = rgb.data();
    }
    png_alloc_size_t size = 0;
    if (!png_image_write_get_memory_size(image, size, 0, source, 0, nullptr)) {
        error = std::string("cannot encode PNG (") + image.message + ")";
        return false;
    }
    out.resize(size);
    if (!png_image_write_to_memory(&image, out.data(), &size, 0, source, 0, nullptr)) {
        error = std::string("cannot encode PNG (") + image.message + ")";
        return false;
    }
    // The second pass sets size to the number of bytes actually written.
    out.resize(size);
    return true;
}

}  // namespace engine::imagecodec
