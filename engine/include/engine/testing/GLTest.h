// The fixture of tests that draw: a scene test (SceneTest: the frame driver, by default on a frame
// of the test screen's size) whose director draws with the process's headless GL context and
// renderer (see GLTestContext), so render textures and frames draw; a drained autorelease pool
// after each test; and the reference-picture check over tests/fixtures/pictures/<name>.png
// (failures written to <build>/test-output/<name>.png).
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/base/AutoreleasePool.h"
#include "engine/director/Director.h"
#include "engine/director/GLView.h"
#include "engine/io/Image.h"
#include "engine/math/Color.h"
#include "engine/testing/GLTestContext.h"
#include "engine/testing/SceneTest.h"

namespace engine {

class GLTest : public SceneTest {
protected:
    explicit GLTest(const Size& framePixels = Size(GLTestContext::kScreenWidth, GLTestContext::kScreenHeight))
        : SceneTest(framePixels)
    {
    }

    void SetUp() override
    {
        gl_ = GLTestContext::get();
        ASSERT_NE(gl_, nullptr) << "no headless GL context";
        renderer_ = gl_->getRenderer();
        attachToDirector();
    }
    void TearDown() override
    {
        Director::getInstance()->reset();
        AutoreleasePool::current().drain();
    }

    // The director draws its frames on the test screen with the test renderer. A FrameDriver
    // resets the director: a test that makes one of its own attaches again after making it.
    void attachToDirector()
    {
        Renderer* renderer = renderer_;
        Director* director = Director::getInstance();
        director->setRenderer(renderer);
        director->setDrawHooks(
            [renderer] {
                GLView* view = Director::getInstance()->getOpenGLView();
                Size screen(GLTestContext::kScreenWidth, GLTestContext::kScreenHeight);
                renderer->beginFrame(view ? view->getViewport() : Rect(Vec2::ZERO, screen),
                                     view ? view->getDesignResolutionSize() : screen);
            },
            [renderer] { renderer->endFrame(); });
    }

#if defined(BBQ_TEST_FIXTURES_DIR) && defined(BBQ_BINARY_DIR)
    static ::testing::AssertionResult matchesReference(const Image& actual, const std::string& name, int tolerance)
    {
        std::string message;
        if (matchesReferencePicture(actual, std::string(BBQ_TEST_FIXTURES_DIR) + "/pictures/" + name + ".png",
                                    tolerance, std::string(BBQ_BINARY_DIR) + "/test-output/" + name + ".png",
                                    message)) {
            return ::testing::AssertionSuccess();
        }
        return ::testing::AssertionFailure() << message;
    }
#endif

    GLTestContext* gl_ = nullptr;
    Renderer* renderer_ = nullptr;
};

// Colours print as (r,g,b,a) in failures.
inline void PrintTo(const Color4B& c, std::ostream* os)
{
    *os << "(" << int(c.r) << "," << int(c.g) << "," << int(c.b) << "," << int(c.a) << ")";
}

}  // namespace engine
