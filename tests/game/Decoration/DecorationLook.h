// For the look tests of the plate and the drink-making kit, on the game's look fixture: a node drawn
// at a point into a transparent picture with a stencil buffer (glasses, cups and the soda machine
// clip), written to <build>/test-output/<prefix><name>.png for a person to look at, and its pixels
// read back.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "../SceneLook.h"
#include "engine/io/FileUtils.h"
#include "engine/io/Image.h"
#include "engine/scene/RenderTexture.h"

class DecorationLookTest : public GameSceneLookTest {
protected:
    explicit DecorationLookTest(std::string prefix) : prefix_(std::move(prefix)) {}

    // The picture is autoreleased; its rows are bottom-up (world y).
    engine::Image* draw(engine::Node* node, const engine::Size& size, const engine::Vec2& at, const std::string& name)
    {
        using namespace engine;
        RenderTexture* target =
            RenderTexture::create(static_cast<int>(size.width), static_cast<int>(size.height),
                                  Texture2D::PixelFormat::RGBA8888, DepthStencilFormat::DEPTH24_STENCIL8);
        node->setPosition(at);
        target->beginWithClear(0, 0, 0, 0);
        node->visit(renderer(), Mat4::IDENTITY, true);
        target->end();
        const std::string folder = std::string(BBQ_BINARY_DIR) + "/test-output";
        FileUtils::getInstance()->createDirectory(folder);
        target->saveToFile(folder + "/" + prefix_ + name + ".png");
        return target->newImage(false);
    }

    // RGBA of a pixel, rows bottom-up (world y).
    static engine::Color4B pixel(const engine::Image* image, int x, int y)
    {
        const std::uint8_t* p = image->getData() + (static_cast<std::size_t>(y) * image->getWidth() + x) * 4;
        return engine::Color4B(p[0], p[1], p[2], p[3]);
    }

private:
    std::string prefix_;
};
