// PNG through libpng's row interface: every colour type and bit depth to 8-bit straight RGBA, rows
// written straight into the one output buffer (interlaced passes included). libpng leaves through
// longjmp on errors, so the functions that can be left that way hold no objects with destructors.
#include <png.h>

#include <cstdio>
#include <cstring>

#include "io/ImageCodecs.h"

namespace engine::imagecodec {

namespace {

struct PngReader {
    png_structp png = nullptr;
    png_infop info = nullptr;
    const std::uint8_t* data = nullptr;
    std::size_t size = 0;
    std::size_t offset = 0;
    char message[256] = "";

    ~PngReader() { png_destroy_read_struct(&png, info ? &info : nullptr, nullptr); }
};

void onPngError(png_structp png, png_const_charp message)
{
    auto* reader = static_cast<PngReader*>(png_get_error_ptr(png));
    std::snprintf(reader->message, sizeof reader->message, "%s", message);
    png_longjmp(png, 1);
}

// libpng goes on after a warning (a damaged ancillary chunk is skipped), and so do we, silently.
void onPngWarning(png_structp, png_const_charp) {}

void readPngBytes(png_structp png, png_bytep out, png_size_t length)
{
    auto* reader = static_cast<PngReader*>(png_get_io_ptr(png));
    if (length > reader->size - reader->offset) png_error(png, "file ends early");
    std::memcpy(out, reader->data + reader->offset, length);
    reader->offset += length;
}

bool readPngHeader(PngReader& reader)
{
    if (setjmp(png_jmpbuf(reader.png))) return false;
    png_set_read_fn(reader.png, &reader, readPngBytes);
    // Our own size limit answers with the size; libpng's smaller default would only say "limit".
    png_set_user_limits(reader.png, PNG_UINT_31_MAX, PNG_UINT_31_MAX);
    // Only the chunks that change pixels are read: text, time and the like are skipped unparsed,
    // so a compressed text bomb costs nothing.
    static const png_byte pixelChunks[] = {'b', 'K', 'G', 'D', 0, 'c', 'H', 'R', 'M', 0, 'g', 'A', 'M', 'A', 0,
                                           'i', 'C', 'C', 'P', 0, 's', 'B', 'I', 'T', 0, 's', 'R', 'G', 'B', 0};
    png_set_keep_unknown_chunks(reader.png, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);
    png_set_keep_unknown_chunks(reader.png, PNG_HANDLE_CHUNK_AS_DEFAULT, pixelChunks, sizeof pixelChunks / 5);
    png_read_info(reader.png, reader.info);
    return true;
}

bool readPngPixels(PngReader& reader, png_bytepp rows, png_uint_32 width)
{
    if (setjmp(png_jmpbuf(reader.png))) return false;
    png_structp png = reader.png;
    // Samples without a gAMA, sRGB or matching iCCP chunk are sRGB, at every bit depth (the PNG
    // rule; 16-bit ones are not linear light). The first call sets that default for the file, the
    // second the sRGB output; alpha stays straight and is never gamma-corrected.
    png_set_alpha_mode(png, PNG_ALPHA_PNG, PNG_DEFAULT_sRGB);
    png_set_expand(png);
    png_set_gray_to_rgb(png);
    png_set_scale_16(png);
    png_set_add_alpha(png, 0xffff, PNG_FILLER_AFTER);
    png_set_alpha_mode(png, PNG_ALPHA_PNG, PNG_DEFAULT_sRGB);
    png_set_interlace_handling(png);
    png_read_update_info(png, reader.info);
    if (png_get_rowbytes(png, reader.info) != static_cast<png_size_t>(width) * 4) {
        png_error(png, "unexpected row layout");
    }
    png_read_image(png, rows);
    return true;
}

}  // namespace

bool looksLikePng(const std::uint8_t* data, std::size_t size)
{
    static const std::uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // memcmp reads all eight bytes, so shorter data must be turned away before it.
    return size >= sizeof signature && std::memcmp(data, signature, sizeof signature) == 0;
}

bool decodePng(const std::uint8_t* data, std::size_t size, Decoded& out, std::string& error)
{
    PngReader reader;
    reader.data = data;
    reader.size = size;
    reader.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &reader, onPngError, onPngWarning);
    if (reader.png) reader.info = png_create_info_struct(reader.png);
    if (!reader.info) {
        error = "no memory for a PNG decoder";
        return false;
    }
    auto failure = [&reader]() {
        // A critical chunk that libpng does not know is a valid extension, not damage.
        bool unsupported = std::strstr(reader.message, "unhandled critical chunk") != nullptr;
        return std::string(unsupported ? "unsupported PNG (" : "corrupt PNG (") + reader.message + ")";
    };
    if (!readPngHeader(reader)) {
        error = failure();
        return false;
    }
    png_uint_32 width = png_get_image_width(reader.png, reader.info);
    png_uint_32 height = png_get_image_height(reader.png, reader.info);
    if (!isAcceptableFileSize(width, height, error)) return false;

    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 4);
    std::vector<png_bytep> rows(height);
    for (png_uint_32 y = 0; y < height; ++y) rows[y] = &pixels[static_cast<std::size_t>(y) * width * 4];
    if (!readPngPixels(reader, rows.data(), width)) {
        error = failure();
        return false;
    }
    out.width = static_cast<int>(width);
    out.height = static_cast<int>(height);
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
