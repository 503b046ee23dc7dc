// Recolouring of an RGBA picture by hue, saturation and brightness, in whole-number arithmetic
// (every division truncates toward zero). Pure black pixels are never changed, grey ones only by
// brightness, and alpha never. Works on straight (not premultiplied) RGBA8888 images.
#pragma once

#include <string>

namespace engine {
class Image;
class Texture2D;
}  // namespace engine

class ImageColorSpace {
public:
    // Hue in degrees (-180..180), saturation and brightness in percent (-100..100); values outside
    // are held to those ranges. Answers a new autoreleased image, the input itself when all three
    // are 0, or null (logged) when the input has no pixel data or less than width × height × 4
    // bytes of it.
    static engine::Image* imageWithHSB(engine::Image* image, int hue, int saturation, int brightness);

    // A new texture of the recoloured image (autoreleased), or null.
    static engine::Texture2D* textureWithHSB(engine::Image* image, int hue, int saturation, int brightness);
    // The picture file loaded, recoloured and made a texture; null when it cannot be read.
    static engine::Texture2D* textureWithHSB(const std::string& path, int hue, int saturation, int brightness);
};
