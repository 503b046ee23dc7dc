// PNG and JPEG files into a texture: the decoder takes the bytes, a picture it accepts becomes a
// texture (from the bytes, and from a file as the game's pictures do), and the texture is drawn
// (uploaded) when headless GL is there.
#include "FuzzSupport.h"
#include "GLDraw.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/io/Image.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Sprite.h"

using namespace engine;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::quietOnce();
    {
        RefPtr<Image> image = Image::create();
        if (image->initWithImageData(data, size, "fuzz")) {
            RefPtr<Texture2D> texture = Texture2D::createWithImage(image.get());
            if (texture) fuzz::drawOnce(Sprite::createWithTexture(texture.get()));
        }
    }
    {
        // The way the game's pictures go: a file straight into a texture.
        const std::string path = fuzz::writeInput("picture.png", data, size);
        RefPtr<Texture2D> texture = createAutoreleased<Texture2D>();
        std::string error;
        if (texture->initWithImageFile(path, &error)) fuzz::drawOnce(Sprite::createWithTexture(texture.get()));
    }
    AutoreleasePool::current().drain();
    return 0;
}
