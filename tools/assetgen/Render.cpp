// Rendering with librsvg and cairo; JPEG through TurboJPEG, because cairo writes only PNG.
#include "Render.h"

#include <librsvg/rsvg.h>
#include <turbojpeg.h>

#include <cstdio>
#include <fstream>
#include <vector>

#include "Template.h"

namespace assetgen {

// Parses the document and scales it to a viewport of width by height pixels on a transparent
// surface. The caller owns the result and must destroy it. On failure it returns null with the
// reason in error, and everything allocated here has been released.
cairo_surface_t* renderSvg(const std::string& svg, int width, int height, std::string& error)
{
    GError* gerror = nullptr;
    RsvgHandle* handle =
        rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), static_cast<gsize>(svg.size()), &gerror);
    if (!handle) {
        // The GError may be unset, so there is a fallback text. The message is copied into error
        // before the GError is freed.
        error = gerror ? gerror->message : "librsvg refused the document";
        if (gerror) g_error_free(gerror);
        return nullptr;
    }
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(surface);
    RsvgRectangle viewport{0, 0, static_cast<double>(width), static_cast<double>(height)};
    bool drawn = rsvg_handle_render_document(handle, cr, &viewport, &gerror);
    // The context and the handle are released before the result is checked, so both outcomes share
    // this cleanup and only the surface is left to deal with.
    cairo_destroy(cr);
    g_object_unref(handle);
    if (!drawn) {
        error = gerror ? gerror->message : "librsvg could not draw the document";
        if (gerror) g_error_free(gerror);
        cairo_surface_destroy(surface);
        return nullptr;
    }
    // Makes the pixels complete for code that reads the memory directly, as saveJpeg does.
    cairo_surface_flush(surface);
    return surface;
}

namespace {

// Case matters: a name ending in .JPG does not match .jpg. The length test comes first because the
// subtraction would wrap around for text shorter than the tail.
bool endsWith(const std::string& text, const std::string& tail)
{
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// Expects 32-bit pixels, either ARGB32 or RGB24, which have the colours in the same bits. The
// surface is only read and stays with the caller.
bool saveJpeg(cairo_surface_t* surface, const std::string& path, std::string& error)
{
    int width = cairo_image_surface_get_width(surface);
    int height = cairo_image_surface_get_height(surface);
    int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    // Cairo keeps premultiplied native-endian ARGB; a JPEG has no alpha, so the colour is composed
    // over black, which is what premultiplied values already are.
    std::vector<unsigned char> rgb(static_cast<size_t>(width) * height * 3);
    for (int y = 0; y < height; ++y) {
        // Rows are found through the stride, which cairo chooses and which may be larger than
        // width * 4.
        const uint32_t* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
        for (int x = 0; x < width; ++x) {
            uint32_t pixel = row[x];
            unsigned char* out = &rgb[(static_cast<size_t>(y) * width + x) * 3];
            // Takes red, green and blue from the word and drops the alpha: 0x80402010 gives 0x40,
            // 0x20, 0x10.
            out[0] = static_cast<unsigned char>(pixel >> 16);
            out[1] = static_cast<unsigned char>(pixel >> 8);
            out[2] = static_cast<unsigned char>(pixel);
        }
    }
    tjhandle tj = tjInitCompress();
    unsigned char* jpeg = nullptr;
    unsigned long size = 0;
    // With a null buffer TurboJPEG allocates the output itself, which is why it is released with
    // tjFree. The pitch of 0 means that the rows of rgb follow each other without padding.
    bool ok = tj && tjCompress2(tj, rgb.data(), width, 0, height, TJPF_RGB, &jpeg, &size, TJSAMP_420, 90,
                                TJFLAG_ACCURATEDCT) == 0;
    // The message has to be fetched before tjDestroy, as it is read from the handle.
    if (!ok) error = tj ? tjGetErrorStr2(tj) : "TurboJPEG could not start";
    if (ok) {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(jpeg), static_cast<std::streamsize>(size));
        ok = static_cast<bool>(out);
        if (!ok) error = "cannot write " + path;
    }
    if (jpeg) tjFree(jpeg);
    if (tj) tjDestroy(tj);
    return ok;
}

}  // namespace

// The extension alone selects the format, and whatever is not .jpg or .jpeg is written as PNG. The
// surface remains the caller's.
bool savePicture(cairo_surface_t* surface, const std::string& path, std::string& error)
{
    if (endsWith(path, ".jpg") || endsWith(path, ".jpeg")) return saveJpeg(surface, path, error);
    cairo_status_t status = cairo_surface_write_to_png(surface, path.c_str());
    if (status != CAIRO_STATUS_SUCCESS) {
        error = cairo_status_to_string(status);
        return false;
    }
    return true;
}

// Returns a surface the caller must destroy, or null when the file cannot be read or decoded. No
// reason is reported. JPEG files give an RGB24 surface, as they have no alpha.
cairo_surface_t* loadPicture(const std::string& path)
{
    if (!endsWith(path, ".jpg") && !endsWith(path, ".jpeg")) {
        cairo_surface_t* surface = cairo_image_surface_create_from_png(path.c_str());
        // Cairo reports a failed load through the status of the surface and not with a null
        // pointer, and even such a surface is destroyed.
        if (cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS) return surface;
        cairo_surface_destroy(surface);
        return nullptr;
    }
    std::string bytes;
    if (!readFile(path, bytes)) return nullptr;
    tjhandle tj = tjInitDecompress();
    if (!tj) return nullptr;
    int width = 0, height = 0, subsampling = 0, colorspace = 0;
    cairo_surface_t* surface = nullptr;
    auto* input = reinterpret_cast<unsigned char*>(bytes.data());
    if (tjDecompressHeader3(tj, input, bytes.size(), &width, &height, &subsampling, &colorspace) == 0) {
        surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
        // Cairo requires a flush before its pixels are written from outside and mark_dirty
        // afterwards, so that it does not go on using stale content.
        cairo_surface_flush(surface);
        // BGRX is how an RGB24 pixel lies in memory on a little-endian machine, with blue in the
        // lowest byte. Cairo's stride is passed on so that each row lands where cairo expects it.
        if (tjDecompress2(tj, input, bytes.size(), cairo_image_surface_get_data(surface), width,
                          cairo_image_surface_get_stride(surface), height, TJPF_BGRX, 0) != 0) {
            cairo_surface_destroy(surface);
            surface = nullptr;
        } else {
            cairo_surface_mark_dirty(surface);
        }
    }
    tjDestroy(tj);
    return surface;
}

}  // namespace assetgen
