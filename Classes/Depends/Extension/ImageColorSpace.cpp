// ImageColorSpace: the hue turn works on the pixel's lightness and saturation as whole numbers
// 0..255; saturation then pulls every channel toward or away from the lightness, and brightness
// scales toward white (by alpha) or toward black.
#include "ImageColorSpace.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/io/Image.h"
#include "engine/render/Texture2D.h"

using namespace engine;

namespace {

int clampByte(int value)
{
    return std::clamp(value, 0, 255);
}

// Channels are held as int, so sums and products in the steps below don't wrap at 255.
struct Rgb {
    int r;
    int g;
    int b;
};

// `s` is the saturation amount on 0..255 (negative desaturates).
Rgb hueAndSaturation(Rgb in, int hue, int s)
{
    const int max = std::max({in.r, in.g, in.b});
    const int min = std::min({in.r, in.g, in.b});
    const int delta = max - min;
    // This exit also protects the divisions below: delta is then at least 1, and sum can be
    // neither 0 nor 510.
    if (delta == 0) return in;  // grey: no hue to turn, nothing to saturate

    const int sum = max + min;
    const int lightness = sum / 2;
    // For (200, 100, 50), delta is 150, sum 250 and lightness 125, which gives 150 * 255 / 250 =
    // 153.
    const int saturation = lightness < 128 ? delta * 255 / sum : delta * 255 / (510 - sum);

    Rgb out = in;
    if (hue != 0) {
        // Degrees on the colour circle, counted from the strongest channel: red at 0, green at
        // 120, blue at 240. For (200, 100, 50) this is 50 * 60 / 150 = 20.
        int h = 0;
        if (in.r == max) {
            h = (in.g - in.b) * 60 / delta;
        } else if (in.g == max) {
            h = (in.b - in.r) * 60 / delta + 120;
        } else {
            h = (in.r - in.g) * 60 / delta + 240;
        }
        h += hue;
        // The angle before the turn lies in -60..300 and the turn in -180..180, so one correction
        // is enough. Exactly 360 is left alone and handled by the default case below.
        if (h < 0) {
            h += 360;
        } else if (h > 360) {
            h -= 360;
        }
        const int sector = h / 60;
        int f = h % 60;
        // In odd sectors the middle channel falls instead of rising, so the fraction is mirrored:
        // 20 becomes 40.
        if (sector % 2 != 0) f = 60 - f;
        int m = (f * 255 + 30) / 60;
        // Pulls the middle channel toward 128 as saturation drops; the next step shifts it toward
        // white or black by the lightness. For (200, 100, 50) turned by 120, m goes from 85 to 102
        // to 100.
        m -= (255 - saturation) * (m - 128) / 255;
        const int t = lightness - 128;
        if (t > 0) {
            m = (t * (255 - m) + 64) / 128 + m;
        } else if (t < 0) {
            m = t * m / 128 + m;
        }
        m = clampByte(m);
        // The sector decides which channels take max, min and the middle value. Max and min
        // themselves are kept, so the lightness and saturation computed above still hold for the
        // saturation step. In the example sector 2 gives (50, 200, 100).
        switch (sector) {
            case 1:
                out = {m, max, min};
                break;
            case 2:
                out = {min, max, m};
                break;
            case 3:
                out = {min, m, max};
                break;
            case 4:
                out = {m, min, max};
                break;
            case 5:
                out = {max, min, m};
                break;
            default:
                out = {max, m, min};
                break;  // sector 0, and 6 for a hue of exactly 360
        }
    }

    if (s != 0) {
        // Turns the amount into a gain that is capped where the colour reaches full saturation.
        // With s = 127 and saturation 153 it is 65025 / 153 - 255 = 170, which takes (200, 100,
        // 50) to (250, 84, 0). The divisor is never 0, as saturation is at least 1 for any colour
        // that isn't grey.
        if (s > 0) s = 65025 / (s + saturation >= 255 ? saturation : 255 - s) - 255;
        // Scales the distance from the lightness; at s = -255 every channel lands on the
        // lightness, which is grey.
        out.r = clampByte(s * (out.r - lightness) / 255 + out.r);
        out.g = clampByte(s * (out.g - lightness) / 255 + out.g);
        out.b = clampByte(s * (out.b - lightness) / 255 + out.b);
    }
    return out;
}

// With v = 127, a channel of 100 at alpha 255 becomes 177; with v = -127 it becomes 51.
int brighten(int channel, int alpha, int v)
{
    if (v > 0) return clampByte(alpha * (v * (255 - channel) / 255 + channel) / 255);
    if (v < 0) return clampByte(v * channel / 255 + channel);
    return channel;
}

}  // namespace

Image* ImageColorSpace::imageWithHSB(Image* image, int hue, int saturation, int brightness)
{
    // Tested first, so the caller may get its own image back rather than a copy, and a null image
    // with three zeros returns null without a log line.
    if (hue == 0 && saturation == 0 && brightness == 0) return image;
    if (!image || image->isEmpty()) {
        log("Create PixelData error!");
        return nullptr;
    }
    const std::size_t length = image->getDataLen();
    // Widened before multiplying so the product isn't computed in int. Only this many bytes are
    // copied below; surplus data is ignored.
    const std::size_t needed = static_cast<std::size_t>(image->getWidth()) * image->getHeight() * 4;
    if (length < needed) {
        log("hsb: image data of %zu bytes is shorter than %d x %d RGBA pixels", length, image->getWidth(),
            image->getHeight());
        return nullptr;
    }
    log("lLen %ld", static_cast<long>(length));

    // Outside these ranges the arithmetic below could overflow.
    hue = std::clamp(hue, -180, 180);
    // Percent to the 255 scale the pixel steps use: 50 becomes 127.
    const int s = std::clamp(saturation, -100, 100) * 255 / 100;
    const int v = std::clamp(brightness, -100, 100) * 255 / 100;

    // Works on a copy, so the source image keeps its pixels.
    std::vector<std::uint8_t> pixels(image->getData(), image->getData() + needed);
    for (std::size_t i = 0; i < needed; i += 4) {
        const Rgb in = {pixels[i], pixels[i + 1], pixels[i + 2]};
        if (in.r == 0 && in.g == 0 && in.b == 0) continue;
        const int alpha = pixels[i + 3];
        const Rgb out = hueAndSaturation(in, hue, s);
        pixels[i] = static_cast<std::uint8_t>(brighten(out.r, alpha, v));
        pixels[i + 1] = static_cast<std::uint8_t>(brighten(out.g, alpha, v));
        pixels[i + 2] = static_cast<std::uint8_t>(brighten(out.b, alpha, v));
    }

    Image* result = Image::create();
    if (!result->initWithRawData(pixels.data(), pixels.size(), image->getWidth(), image->getHeight(), 8, false)) {
        return nullptr;
    }
    return result;
}

Texture2D* ImageColorSpace::textureWithHSB(Image* image, int hue, int saturation, int brightness)
{
    Image* recoloured = imageWithHSB(image, hue, saturation, brightness);
    return recoloured ? Texture2D::createWithImage(recoloured) : nullptr;
}

Texture2D* ImageColorSpace::textureWithHSB(const std::string& path, int hue, int saturation, int brightness)
{
    // Held here for the whole call, since with three zeros the recolouring hands this same image
    // on to the texture.
    RefPtr<Image> image = Image::create();
    if (!image->initWithImageFile(path)) return nullptr;
    return textureWithHSB(image.get(), hue, saturation, brightness);
}
