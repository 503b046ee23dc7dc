// JPEG: decoded through libjpeg's own interface (every sampling factor, CMYK and YCCK), encoded
// through TurboJPEG. A truncated or damaged stream makes libjpeg warn and fill the rest with grey;
// we count such a warning as a failure, so a broken picture never shows half-decoded. libjpeg
// leaves through longjmp on errors, so the functions it can leave hold no objects with destructors.
#include <turbojpeg.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>

#include <jpeglib.h>
// After jpeglib.h, which it needs.
#include <jerror.h>

#include "engine/io/Image.h"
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

struct JpegReader {
    jpeg_decompress_struct info{};
    jpeg_error_mgr errors{};
    jpeg_progress_mgr progress{};
    std::jmp_buf jump{};
    bool isCreated = false;
    bool isUnsupported = false;
    char message[JMSG_LENGTH_MAX] = "";

    ~JpegReader()
    {
        if (isCreated) jpeg_destroy_decompress(&info);
    }
};

JpegReader& readerOf(j_common_ptr info)
{
    return *static_cast<JpegReader*>(info->client_data);
}

// Valid files that this build of libjpeg cannot decode, as opposed to damaged ones.
bool isUnsupportedCode(int code)
{
    switch (code) {
        case JERR_ARITH_NOTIMPL:
        case JERR_BAD_PRECISION:
        case JERR_CCIR601_NOTIMPL:
        case JERR_COMPONENT_COUNT:
        case JERR_CONVERSION_NOTIMPL:
        case JERR_EMPTY_IMAGE:
        case JERR_FRACT_SAMPLE_NOTIMPL:
        case JERR_IMAGE_TOO_BIG:
        case JERR_NOTIMPL:
        case JERR_NOT_COMPILED:
        case JERR_SOF_UNSUPPORTED:
        case JERR_WIDTH_OVERFLOW:
            return true;
        default:
            return false;
    }
}

[[noreturn]] void failJpeg(j_common_ptr info)
{
    JpegReader& reader = readerOf(info);
    info->err->format_message(info, reader.message);
    reader.isUnsupported = isUnsupportedCode(info->err->msg_code);
    std::longjmp(reader.jump, 1);
}

void onJpegError(j_common_ptr info)
{
    failJpeg(info);
}

// Level -1 is a warning (corrupt or missing data); higher levels are only traces.
void onJpegMessage(j_common_ptr info, int level)
{
    if (level < 0) failJpeg(info);
}

// Called at every scan's start (and between rows), so the count is checked before the scan is read.
void onJpegProgress(j_common_ptr info)
{
    auto* decompress = reinterpret_cast<j_decompress_ptr>(info);
    if (decompress->input_scan_number <= Image::kMaxJpegScans) return;
    JpegReader& reader = readerOf(info);
    std::snprintf(reader.message, sizeof reader.message, "more than %d scans", Image::kMaxJpegScans);
    reader.isUnsupported = true;
    std::longjmp(reader.jump, 1);
}

bool readJpegHeader(JpegReader& reader, const std::uint8_t* data, std::size_t size)
{
    if (setjmp(reader.jump)) return false;
    reader.info.err = jpeg_std_error(&reader.errors);
    reader.errors.error_exit = onJpegError;
    reader.errors.emit_message = onJpegMessage;
    reader.info.client_data = &reader;
    jpeg_create_decompress(&reader.info);
    reader.isCreated = true;
    reader.progress.progress_monitor = onJpegProgress;
    reader.info.progress = &reader.progress;
    jpeg_mem_src(&reader.info, data, static_cast<unsigned long>(size));
    jpeg_read_header(&reader.info, TRUE);
    return true;
}

// (a * b + 127) / 255 rounds the product of two fractions of 255 to nearest.
JSAMPLE multiplyFractions(unsigned a, unsigned b)
{
    return static_cast<JSAMPLE>((a * b + 127) / 255);
}

// CMYK in place to RGBA: ink c over paper gives 255 - c, black k darkens what is left. Inverted
// files store 255 - ink already.
void cmykToRgba(JSAMPLE* row, JDIMENSION width, bool isInverted)
{
    for (JDIMENSION x = 0; x < width; ++x, row += 4) {
        unsigned k = isInverted ? row[3] : 255u - row[3];
        for (int c = 0; c < 3; ++c) row[c] = multiplyFractions(isInverted ? row[c] : 255u - row[c], k);
        row[3] = 255;
    }
}

bool readJpegPixels(JpegReader& reader, std::uint8_t* pixels)
{
    if (setjmp(reader.jump)) return false;
    jpeg_decompress_struct& info = reader.info;
    bool isCmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
    // The tools that write nearly every CMYK JPEG mark it with an Adobe marker and store ink inverted.
    bool isInverted = info.saw_Adobe_marker;
    info.out_color_space = isCmyk ? JCS_CMYK : JCS_EXT_RGBA;
    info.dct_method = JDCT_ISLOW;
    jpeg_start_decompress(&info);
    std::size_t rowBytes = static_cast<std::size_t>(info.output_width) * 4;
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = pixels + rowBytes * info.output_scanline;
        if (jpeg_read_scanlines(&info, &row, 1) != 1) ERREXIT(&info, JERR_INPUT_EOF);
        if (isCmyk) cmykToRgba(row, info.output_width, isInverted);
    }
    jpeg_finish_decompress(&info);
    return true;
}

}  // namespace

bool looksLikeJpeg(const std::uint8_t* data, std::size_t size)
{
    // The size test must come first, as it guards the three reads.
    return size >= 3 && data[0] == 0xff && data[1] == 0xd8 && data[2] == 0xff;
}

bool decodeJpeg(const std::uint8_t* data, std::size_t size, Decoded& out, std::string& error)
{
    JpegReader reader;
    auto failure = [&reader]() {
        return std::string(reader.isUnsupported ? "unsupported JPEG (" : "corrupt JPEG (") + reader.message + ")";
    };
    if (!readJpegHeader(reader, data, size)) {
        error = failure();
        return false;
    }
    const jpeg_decompress_struct& info = reader.info;
    if (!isAcceptableFileSize(info.image_width, info.image_height, error)) return false;
    if (info.jpeg_color_space == JCS_UNKNOWN) {
        error = "unsupported JPEG (" + std::to_string(info.num_components) + " colour components)";
        return false;
    }
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(info.image_width) * info.image_height * 4);
    if (!readJpegPixels(reader, pixels.data())) {
        error = failure();
        return false;
    }
    out.width = static_cast<int>(info.output_width);
    out.height = static_cast<int>(info.output_height);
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
