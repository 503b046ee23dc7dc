// Writes PNG and JPEG files of any kind through libpng's and libjpeg's own interfaces. Both leave
// through longjmp on errors, so the functions they can leave hold no objects with destructors.
#include "engine/testing/PictureWriter.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>

namespace engine {

namespace {

// Encodes pictures held as sample arrays into PNG or JPEG byte vectors. writePng and writeJpeg
// check the sample count against the dimensions, turn the picture's fields into library structures
// and pass these to writePngInto and writeJpegInto, which make the encoding calls. An error inside
// a library jumps back into that inner function, which returns false, and the outer one then
// returns an empty vector. PNG rows are packed in full before writing, while JPEG rows are read
// straight from the picture's samples.
int pngChannels(int colourType)
{
    switch (colourType) {
        case PNG_COLOR_TYPE_RGB:
            return 3;
        case PNG_COLOR_TYPE_GRAY_ALPHA:
            return 2;
        case PNG_COLOR_TYPE_RGB_ALPHA:
            return 4;
        default:
            // Grey and palette pictures both have one sample per pixel; a palette picture's sample
            // is an index into the palette.
            return 1;
    }
}

// Rows as PNG stores them: samples below 8 bits packed from the high bit, 16-bit ones big-endian.
std::vector<std::uint8_t> packedPngRow(const PngPicture& picture, int y)
{
    int samplesPerRow = picture.width * pngChannels(picture.colourType);
    // Rounds up to whole bytes: 10 samples of 1 bit give (10 + 7) / 8 = 2 bytes. The zero fill
    // matters because samples below are ORed into the row.
    std::vector<std::uint8_t> row((static_cast<std::size_t>(samplesPerRow) * picture.bitDepth + 7) / 8, 0);
    const std::uint16_t* samples = &picture.samples[static_cast<std::size_t>(y) * samplesPerRow];
    for (int i = 0; i < samplesPerRow; ++i) {
        if (picture.bitDepth == 16) {
            row[i * 2] = static_cast<std::uint8_t>(samples[i] >> 8);
            row[i * 2 + 1] = static_cast<std::uint8_t>(samples[i] & 0xff);
        } else {
            // At 2 bits, sample 1 starts at bit 2 and shifts left by 8 - 2 - 2 = 4, just below
            // sample 0. At 8 bits the shift is 0 and each sample fills its own byte. A sample must
            // fit in bitDepth bits, or it would spill into the one before it.
            int bit = i * picture.bitDepth;
            row[bit / 8] |= static_cast<std::uint8_t>(samples[i] << (8 - picture.bitDepth - bit % 8));
        }
    }
    return row;
}

// libpng calls this for each piece of output; the target vector arrives as the io pointer set by
// png_set_write_fn.
void appendPngBytes(png_structp png, png_bytep data, png_size_t length)
{
    auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

// Returns false after a libpng error, when out may already hold part of a file. rows must hold one
// pointer per picture row. Everything set on info has to be there before png_write_info, which
// writes the chunks that precede the pixels.
bool writePngInto(png_structp png, png_infop info, const PngPicture& picture, png_bytepp rows, png_colorp palette,
                  std::vector<std::uint8_t>* out)
{
    // No error handler is given to libpng, so its default one jumps here and setjmp returns a
    // second time, now non-zero. It must come before the calls that can fail.
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_write_fn(png, out, appendPngBytes, nullptr);
    png_set_IHDR(png, info, static_cast<png_uint_32>(picture.width), static_cast<png_uint_32>(picture.height),
                 picture.bitDepth, picture.colourType, picture.isInterlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (picture.colourType == PNG_COLOR_TYPE_PALETTE) {
        png_set_PLTE(png, info, palette, static_cast<int>(picture.palette.size() / 3));
        if (!picture.paletteAlpha.empty()) {
            // One alpha per palette entry from entry 0 on; entries beyond the end of the list stay
            // opaque.
            png_set_tRNS(png, info, picture.paletteAlpha.data(), static_cast<int>(picture.paletteAlpha.size()),
                         nullptr);
        }
    } else if (!picture.transparentColour.empty()) {
        png_color_16 colour{};
        // One value is a grey level; otherwise three are read, as red, green and blue.
        if (picture.transparentColour.size() == 1) {
            colour.gray = picture.transparentColour[0];
        } else {
            colour.red = picture.transparentColour[0];
            colour.green = picture.transparentColour[1];
            colour.blue = picture.transparentColour[2];
        }
        png_set_tRNS(png, info, nullptr, 0, &colour);
    }
    if (picture.colourSpace == PngPicture::ColourSpace::SRGB) png_set_sRGB(png, info, PNG_sRGB_INTENT_PERCEPTUAL);
    if (picture.colourSpace == PngPicture::ColourSpace::GAMMA) png_set_gAMA(png, info, picture.gamma);
    png_write_info(png, info);
    // Handles interlacing itself, going over the same rows once per pass, which is why the whole
    // picture has to be in memory.
    png_write_image(png, rows);
    png_write_end(png, nullptr);
    return true;
}

// Keeps the compressor together with the jump target its error handler needs. It lives in
// writeJpeg, outside the function that a jump returns to, so its destructor still runs after an
// error.
struct JpegWriter {
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    std::jmp_buf jump{};
    // Set once jpeg_create_compress has returned, so that the destructor does not destroy a
    // compressor that was never set up.
    bool isCreated = false;
    unsigned char* bytes = nullptr;
    unsigned long size = 0;

    ~JpegWriter()
    {
        if (isCreated) jpeg_destroy_compress(&info);
        std::free(bytes);
    }
};

// Takes the place of libjpeg's default handler, which would end the process. libjpeg does not
// expect it to return, so it jumps to the setjmp in writeJpegInto and may run only while that
// function is active.
void onJpegWriteError(j_common_ptr info)
{
    std::longjmp(static_cast<JpegWriter*>(info->client_data)->jump, 1);
}

// Returns false after a libjpeg error. With scanCount 0 the scans pointer is not used; otherwise
// the array must last for the whole call, as libjpeg keeps only the pointer.
bool writeJpegInto(JpegWriter& writer, const JpegPicture& picture, const jpeg_scan_info* scans, int scanCount)
{
    if (setjmp(writer.jump)) return false;
    jpeg_compress_struct& info = writer.info;
    // The error manager and client_data go in first because creating the compressor can itself
    // report an error; jpeg_create_compress preserves both.
    info.err = jpeg_std_error(&writer.errors);
    writer.errors.error_exit = onJpegWriteError;
    info.client_data = &writer;
    jpeg_create_compress(&info);
    writer.isCreated = true;
    jpeg_mem_dest(&info, &writer.bytes, &writer.size);
    info.image_width = static_cast<JDIMENSION>(picture.width);
    info.image_height = static_cast<JDIMENSION>(picture.height);
    using Colour = JpegPicture::Colour;
    info.input_components = picture.colour == Colour::GREY ? 1 : picture.colour == Colour::YCBCR ? 3 : 4;
    // These are the samples as supplied: YCBCR pictures come in as RGB and YCCK ones as CMYK, and
    // libjpeg converts them to the stored colour space set below.
    info.in_color_space = picture.colour == Colour::GREY    ? JCS_GRAYSCALE
                          : picture.colour == Colour::YCBCR ? JCS_RGB
                                                            : JCS_CMYK;
    // Needs in_color_space to be set already. jpeg_set_colorspace then overrides the stored space
    // and resets the sampling factors and the Adobe marker, so the picture's own choices for those
    // have to follow it.
    jpeg_set_defaults(&info);
    jpeg_set_colorspace(&info, picture.colour == Colour::GREY    ? JCS_GRAYSCALE
                               : picture.colour == Colour::YCBCR ? JCS_YCbCr
                               : picture.colour == Colour::CMYK  ? JCS_CMYK
                                                                 : JCS_YCCK);
    if (picture.colour == Colour::CMYK) info.write_Adobe_marker = picture.hasAdobeMarker ? TRUE : FALSE;
    jpeg_set_quality(&info, picture.quality, TRUE);
    // The first component gets the picture's factors and the others 1: lumaWide and lumaHigh of 2
    // store each chroma component at half the width and half the height.
    for (int c = 0; c < info.num_components; ++c) {
        info.comp_info[c].h_samp_factor = c == 0 ? picture.lumaWide : 1;
        info.comp_info[c].v_samp_factor = c == 0 ? picture.lumaHigh : 1;
    }
    info.dct_method = JDCT_ISLOW;
    if (picture.coding == JpegPicture::Coding::PROGRESSIVE) {
        // The picture's own scan script replaces the standard progressive one. Scripts given with
        // other codings are ignored.
        if (scanCount > 0) {
            info.scan_info = scans;
            info.num_scans = scanCount;
        } else {
            jpeg_simple_progression(&info);
        }
    }
    if (picture.coding == JpegPicture::Coding::ARITHMETIC) info.arith_code = TRUE;
    jpeg_start_compress(&info, TRUE);
    std::size_t rowSamples = static_cast<std::size_t>(picture.width) * info.input_components;
    // jpeg_write_scanlines advances next_scanline, which is what ends the loop. The cast is there
    // because the interface takes non-const rows, though it only reads them.
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = const_cast<JSAMPLE*>(&picture.samples[rowSamples * info.next_scanline]);
        jpeg_write_scanlines(&info, &row, 1);
    }
    // Writes out what is still buffered and sets the final bytes and size, which are not complete
    // before this.
    jpeg_finish_compress(&info);
    return true;
}

}  // namespace

std::vector<std::uint8_t> writePng(const PngPicture& picture)
{
    // Counts single values, not pixels: a 2 by 3 RGB picture needs 2 * 3 * 3 = 18.
    std::size_t samples = static_cast<std::size_t>(picture.width) * picture.height * pngChannels(picture.colourType);
    if (picture.width <= 0 || picture.height <= 0 || picture.samples.size() != samples) return {};
    std::vector<std::vector<std::uint8_t>> packed;
    std::vector<png_bytep> rows;
    for (int y = 0; y < picture.height; ++y) packed.push_back(packedPngRow(picture, y));
    // libpng takes an array of row pointers; packed owns the bytes and has to outlive the write.
    for (auto& row : packed) rows.push_back(row.data());
    std::vector<png_color> palette;
    // Groups the flat list into colours and drops an incomplete one at the end: 7 bytes give 2
    // entries, matching the size / 3 used in writePngInto.
    for (std::size_t i = 0; i + 2 < picture.palette.size(); i += 3) {
        palette.push_back({picture.palette[i], picture.palette[i + 1], picture.palette[i + 2]});
    }

    std::vector<std::uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    bool ok = info && writePngInto(png, info, picture, rows.data(), palette.data(), &out);
    png_destroy_write_struct(&png, info ? &info : nullptr);
    // libpng may have appended the signature and some chunks before it failed.
    if (!ok) out.clear();
    return out;
}

std::vector<std::uint8_t> writeJpeg(const JpegPicture& picture)
{
    // Must agree with input_components in writeJpegInto, which steps through the samples by that
    // many per pixel.
    int channels = picture.colour == JpegPicture::Colour::GREY    ? 1
                   : picture.colour == JpegPicture::Colour::YCBCR ? 3
                                                                  : 4;
    if (picture.width <= 0 || picture.height <= 0 ||
        picture.samples.size() != static_cast<std::size_t>(picture.width) * picture.height * channels) {
        return {};
    }
    std::vector<jpeg_scan_info> scans;
    for (const JpegPicture::Scan& scan : picture.scans) {
        jpeg_scan_info info{};
        info.comps_in_scan = static_cast<int>(scan.components.size());
        // The copy stops at the size of the fixed array, but comps_in_scan keeps the full count,
        // so libjpeg rejects a longer list instead of writing a shortened scan.
        for (std::size_t i = 0; i < scan.components.size() && i < MAX_COMPS_IN_SCAN; ++i) {
            info.component_index[i] = scan.components[i];
        }
        info.Ss = scan.Ss;
        info.Se = scan.Se;
        info.Ah = scan.Ah;
        info.Al = scan.Al;
        scans.push_back(info);
    }
    JpegWriter writer;
    if (!writeJpegInto(writer, picture, scans.data(), static_cast<int>(scans.size()))) return {};
    // Copies the bytes before writer's destructor frees the buffer.
    return std::vector<std::uint8_t>(writer.bytes, writer.bytes + writer.size);
}

}  // namespace engine
