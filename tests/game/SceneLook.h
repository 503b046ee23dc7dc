// For looking at whole scenes: a game scene test that can draw what is on stage (a transition
// included) into a picture of the visible area with the headless GL renderer, and write it to
// <build>/test-output/<name>.png for a person to open. Frames between pictures are not drawn.
//
//     class HomeLookTest : public GameSceneLookTest {};
//     TEST_F(HomeLookTest, ...) { runGameScene<HomeScene>(); driver.advance(2); saveFrame("home"); }
#pragma once

#include <filesystem>
#include <string>

#include "GameSceneTest.h"
#include "engine/director/TransitionScene.h"
#include "engine/io/Image.h"
#include "engine/math/Mat4.h"
#include "engine/render/Renderer.h"
#include "engine/scene/RenderTexture.h"
#include "engine/testing/GLTestContext.h"

class GameSceneLookTest : public GameSceneTest {
protected:
    explicit GameSceneLookTest(const engine::Size& framePixels = engine::Size(960.0f, 640.0f))
        : GameSceneTest(framePixels)
    {
    }
    void SetUp() override
    {
        engine::GLTestContext* gl = engine::GLTestContext::get();
        ASSERT_NE(gl, nullptr) << "no headless GL context";
        // Frames are drawn as a host draws them (onto the small test screen), so whatever a scene
        // draws into render textures of its own is there when a picture is taken.
        engine::Renderer* gles = gl->getRenderer();
        director()->setRenderer(gles);
        director()->setDrawHooks(
            [gles] {
                engine::Size screen(engine::GLTestContext::kScreenWidth, engine::GLTestContext::kScreenHeight);
                gles->beginFrame(engine::Rect(engine::Vec2::ZERO, screen), screen);
            },
            [gles] { gles->endFrame(); });
    }

    // The headless GL renderer the frames are drawn with.
    static engine::Renderer* renderer() { return engine::GLTestContext::get()->getRenderer(); }

    // The picture of the stage now (its size is the visible area in points; y down, as saved).
    // Autoreleased: valid until the next frame.
    engine::Image* saveFrame(const std::string& name)
    {
        engine::Director* d = director();
        engine::Node* stage = d->getRunningTransition() ? static_cast<engine::Node*>(d->getRunningTransition())
                                                        : static_cast<engine::Node*>(d->getRunningScene());
        engine::Size size = d->getVisibleSize();
        // With a depth-stencil buffer, as a host's screen has, so clipped nodes draw clipped.
        engine::RenderTexture* target = engine::RenderTexture::create(
            static_cast<int>(size.width + 0.5f), static_cast<int>(size.height + 0.5f),
            engine::Texture2D::PixelFormat::RGBA8888, engine::DepthStencilFormat::DEPTH24_STENCIL8);
        target->beginWithClear(0, 0, 0, 1);
        if (stage) stage->visit(renderer(), engine::Mat4::IDENTITY, true);
        target->end();
        engine::Image* picture = target->newImage();
        const std::string folder = std::string(BBQ_BINARY_DIR) + "/test-output";
        std::filesystem::create_directories(folder);
        picture->saveToFile(folder + "/" + name + ".png");
        return picture;
    }
};
