// For the look tests of the shell's widgets: a node tree drawn into a picture of the screen's size,
// written to <build>/test-output/<name>.png so a person can look at it, and its pixels read back.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

#include "engine/io/Image.h"
#include "engine/math/Color.h"
#include "engine/render/Renderer.h"
#include "engine/scene/RenderTexture.h"

inline engine::Image* drawScenePicture(engine::Renderer* renderer, engine::Node* root, int width, int height,
                                       const std::string& name)
{
    engine::RenderTexture* picture = engine::RenderTexture::create(width, height);
    picture->beginWithClear(0, 0, 0, 1);
    root->visit(renderer, engine::Mat4::IDENTITY, true);
    picture->end();
    engine::Image* image = picture->newImage();
    std::string folder = std::string(BBQ_BINARY_DIR) + "/test-output";
    std::filesystem::create_directories(folder);
    image->saveToFile(folder + "/" + name + ".png");
    return image;
}

// The pixel at screen point (x, y), y up.
inline engine::Color4B pixelAt(const engine::Image& image, int x, int y)
{
    int row = image.getHeight() - 1 - y;
    const std::uint8_t* p = image.getData() + (static_cast<std::size_t>(row) * image.getWidth() + x) * 4;
    return engine::Color4B(p[0], p[1], p[2], p[3]);
}
