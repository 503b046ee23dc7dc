// Decoding pictures held in memory to RGBA8: the engine's reader (Image::initWithImageData) side by
// side with a plain libpng or libjpeg loop into a buffer made once (the limit: no checks, no gamma,
// no limits, no allocation). Pictures of 1024 x 1024, smooth with some grain, written at start-up.
//
// Left out: reading the file, premultiplying and uploading the texture, gAMA-corrected PNGs, CMYK
// JPEGs, and real art (synthetic pictures compress differently). The engine's rows include its
// fresh output buffer on every decode (allocation and first touch), which the plain loop reuses.
#include <benchmark/benchmark.h>
#include <png.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include <jpeglib.h>

#include "engine/io/Image.h"
#include "engine/testing/PictureWriter.h"

namespace {

// The libpng and libjpeg loops size their buffers and row strides from this, not from the
// picture's header, so the writers and those loops must share it. The gradients are fitted to it
// too: 1023 / 4 and (1023 + 1023) / 8 both give 255.
constexpr int SIDE = 1024;

// Repeatable noise from 0 to 8: the same pixel and channel give the same value on every run, so
// the pictures don't change between runs. The unsigned products wrap by design.
std::uint8_t grain(int x, int y, int channel)
{
    // The + 1 keeps channel 0 from multiplying to zero and dropping out of the hash.
    std::uint32_t h = static_cast<std::uint32_t>(x) * 73856093u ^ static_cast<std::uint32_t>(y) * 19349663u ^
                      static_cast<std::uint32_t>(channel + 1) * 83492791u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    return static_cast<std::uint8_t>((h >> 15) % 9);
}

std::uint8_t shade(int x, int y, int channel)
{
    // Red rises to the right, green downwards and blue along the diagonal. At x = 400, y = 0 red
    // has base 100 and ends between 100 and 108 with the grain.
    int base = channel == 0 ? x / 4 : channel == 1 ? y / 4 : (x + y) / 8;
    return static_cast<std::uint8_t>(base + grain(x, y, channel));
}

std::vector<std::uint8_t> rgbaPng(bool isInterlaced)
{
    engine::PngPicture p;
    p.width = p.height = SIDE;
    p.colourType = 6;
    p.isInterlaced = isInterlaced;
    for (int y = 0; y < SIDE; ++y) {
        for (int x = 0; x < SIDE; ++x) {
            for (int c = 0; c < 3; ++c) p.samples.push_back(shade(x, y, c));
            // Alpha ramps from 0 to 254 over the first 128 columns and is 255 from there on, so
            // the picture has both translucent and opaque areas.
            p.samples.push_back(x < SIDE / 8 ? static_cast<std::uint16_t>(x * 2) : 255);
        }
    }
    return engine::writePng(p);
}

std::vector<std::uint8_t> palettePng()
{
    engine::PngPicture p;
    p.width = p.height = SIDE;
    p.colourType = 3;
    for (int i = 0; i < 256; ++i) {
        // The cast keeps the low byte: entry 200 becomes 200, 144, 88.
        for (int c = 0; c < 3; ++c) p.palette.push_back(static_cast<std::uint8_t>(i * (c + 1)));
    }
    for (int y = 0; y < SIDE; ++y) {
        // Blocks of 16 x 16 pixels share an index, which makes diagonal bands. The largest index
        // is 63 + 63 = 126, so the upper palette entries go unused.
        for (int x = 0; x < SIDE; ++x) p.samples.push_back(static_cast<std::uint16_t>((x / 16 + y / 16) % 256));
    }
    return engine::writePng(p);
}

std::vector<std::uint8_t> photoJpeg(engine::JpegPicture::Coding coding)
{
    engine::JpegPicture p;
    p.width = p.height = SIDE;
    // Chroma is stored at half the luma resolution both ways (4:2:0), so decoding includes
    // upsampling it.
    p.lumaWide = p.lumaHigh = 2;
    p.coding = coding;
    p.quality = 90;
    for (int y = 0; y < SIDE; ++y) {
        for (int x = 0; x < SIDE; ++x) {
            for (int c = 0; c < 3; ++c) p.samples.push_back(shade(x, y, c));
        }
    }
    return engine::writeJpeg(p);
}

void decodeWithEngine(benchmark::State& state, const std::vector<std::uint8_t>* file)
{
    for (auto _ : state) {
        // On the stack: an autoreleased one would pile up, since no frame drains the pool here.
        engine::Image image;
        if (!image.initWithImageData(file->data(), file->size(), "bench")) {
            state.SkipWithError("the reader refused the picture");
            break;
        }
        benchmark::DoNotOptimize(image.getData());
    }
    // Counts the RGBA bytes produced, 4,194,304 per picture, not the compressed size, so rates can
    // be compared across formats.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * SIDE * SIDE * 4);
}

struct MemorySource {
    const std::uint8_t* data;
    std::size_t offset;
};

// libpng calls this for one piece after another and expects exactly length bytes each time; the
// offset in the source carries the position from call to call. The source must therefore hold a
// whole PNG.
void readFromMemory(png_structp png, png_bytep out, png_size_t length)
{
    auto* source = static_cast<MemorySource*>(png_get_io_ptr(png));
    std::copy(source->data + source->offset, source->data + source->offset + length, out);
    source->offset += length;
}

void decodeWithLibpng(benchmark::State& state, const std::vector<std::uint8_t>* file)
{
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(SIDE) * SIDE * 4);
    std::vector<png_bytep> rows(SIDE);
    // The row pointers aim into pixels, which must not be resized while they are in use.
    for (int y = 0; y < SIDE; ++y) rows[y] = &pixels[static_cast<std::size_t>(y) * SIDE * 4];
    for (auto _ : state) {
        png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
        png_infop info = png_create_info_struct(png);
        // A new source per decode starts again at offset 0, and it must outlive the reads, since
        // libpng keeps only its address.
        MemorySource source{file->data(), 0};
        png_set_read_fn(png, &source, readFromMemory);
        png_read_info(png, info);
        // The transforms have to be set after png_read_info and before png_read_update_info.
        // Together they bring every picture to four bytes per pixel, the stride the rows assume: a
        // palette index expands to RGB and gets alpha 0xff, while a picture that already has alpha
        // keeps its own.
        png_set_expand(png);
        png_set_gray_to_rgb(png);
        png_set_scale_16(png);
        png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
        png_set_interlace_handling(png);
        png_read_update_info(png, info);
        // Reads all the passes of an interlaced picture, each filling in more pixels of the same
        // rows.
        png_read_image(png, rows.data());
        png_destroy_read_struct(&png, &info, nullptr);
        benchmark::DoNotOptimize(pixels.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * SIDE * SIDE * 4);
}

void decodeWithLibjpeg(benchmark::State& state, const std::vector<std::uint8_t>* file)
{
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(SIDE) * SIDE * 4);
    for (auto _ : state) {
        jpeg_decompress_struct info;
        jpeg_error_mgr errors;
        // The error manager must be in place before jpeg_create_decompress, which can already
        // report errors through it.
        info.err = jpeg_std_error(&errors);
        jpeg_create_decompress(&info);
        jpeg_mem_src(&info, file->data(), static_cast<unsigned long>(file->size()));
        jpeg_read_header(&info, TRUE);
        // Set after jpeg_read_header, which fills in default output settings and would overwrite
        // these, and before jpeg_start_decompress, which fixes them. JCS_EXT_RGBA is a
        // libjpeg-turbo extension that writes four bytes per pixel directly, with no separate
        // conversion pass.
        info.out_color_space = JCS_EXT_RGBA;
        info.dct_method = JDCT_ISLOW;
        jpeg_start_decompress(&info);
        while (info.output_scanline < info.output_height) {
            // output_scanline is the next row to be written and jpeg_read_scanlines advances it,
            // so the address is worked out anew for each row.
            JSAMPROW row = &pixels[static_cast<std::size_t>(info.output_scanline) * SIDE * 4];
            jpeg_read_scanlines(&info, &row, 1);
        }
        jpeg_finish_decompress(&info);
        jpeg_destroy_decompress(&info);
        benchmark::DoNotOptimize(pixels.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * SIDE * SIDE * 4);
}

}  // namespace

int main(int argc, char** argv)
{
    // Made once and kept to the end: the benchmarks borrow them.
    static const std::vector<std::uint8_t> pngRgba = rgbaPng(false);
    static const std::vector<std::uint8_t> pngInterlaced = rgbaPng(true);
    static const std::vector<std::uint8_t> pngPalette = palettePng();
    static const std::vector<std::uint8_t> jpegBaseline = photoJpeg(engine::JpegPicture::Coding::BASELINE);
    static const std::vector<std::uint8_t> jpegProgressive = photoJpeg(engine::JpegPicture::Coding::PROGRESSIVE);
    struct Line {
        const char* name;
        const std::vector<std::uint8_t>* file;
        bool isPng;
    };
    const Line lines[] = {
        {"png_rgba8", &pngRgba, true},
        {"png_rgba8_interlaced", &pngInterlaced, true},
        {"png_palette8", &pngPalette, true},
        {"jpeg_420_baseline", &jpegBaseline, false},
        {"jpeg_420_progressive", &jpegProgressive, false},
    };
    for (const Line& line : lines) {
        if (line.file->empty()) {
            std::fprintf(stderr, "bench_image_decode: could not write %s\n", line.name);
            return 1;
        }
        // The pointer is used only later, when the benchmarks run, so it must refer to the static
        // vectors and not to anything local to this loop. Each picture gives two rows, such as
        // png_rgba8/engine and png_rgba8/libpng.
        benchmark::RegisterBenchmark((std::string(line.name) + "/engine").c_str(), decodeWithEngine, line.file)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((std::string(line.name) + (line.isPng ? "/libpng" : "/libjpeg")).c_str(),
                                     line.isPng ? decodeWithLibpng : decodeWithLibjpeg, line.file)
            ->Unit(benchmark::kMillisecond);
    }
    // Registration comes first because RunSpecifiedBenchmarks runs what is registered by then,
    // narrowed by any filter that Initialize took from the command line.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
