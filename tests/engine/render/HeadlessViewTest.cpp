// The headless view as a phone's surface: a new frame size makes its screen anew at that size, and
// frames then fill the whole of it; a size the screen cannot take leaves the old one in place.
#include <gtest/gtest.h>

#include "DrawHelpers.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/director/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/testing/GLTestContext.h"
#include "engine/view/HeadlessGLView.h"

namespace engine {
namespace {

class HeadlessViewTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        Director::getInstance()->reset();
        AutoreleasePool::current().drain();
        // The view's context is gone; the GL tests after this one in the process draw on theirs,
        // whose objects rebuild themselves there.
        if (GLTestContext* shared = GLTestContext::get()) shared->getContext()->makeCurrent();
    }

    // One frame of a scene that is red wherever the design area reaches.
    static void drawRedFrame(HeadlessGLView* view)
    {
        Director* director = Director::getInstance();
        Scene* scene = Scene::create();
        const Size& design = view->getDesignResolutionSize();
        scene->addChild(LayerColor::create(Color4B(255, 0, 0, 255), design.width, design.height));
        director->runWithScene(scene);
        director->mainLoop(1.0f / 60.0f);
    }
};

TEST_F(HeadlessViewTest, ANewFrameSizeGivesTheScreenThatSize)
{
    HeadlessGLView* view = HeadlessGLView::create("test", Size(64, 32));
    ASSERT_NE(view, nullptr) << "no headless GL";
    Director::getInstance()->setOpenGLView(view);

    view->setFrameSize(Size(40, 90));
    EXPECT_EQ(view->getContext()->getScreenWidth(), 40);
    EXPECT_EQ(view->getContext()->getScreenHeight(), 90);
    EXPECT_EQ(view->getFrameSize(), Size(40, 90));
    EXPECT_EQ(view->getVisibleSize(), Size(40, 90));

    drawRedFrame(view);
    std::vector<std::uint8_t> screen = view->getContext()->readScreenPixels();
    ASSERT_EQ(screen.size(), 40u * 90u * 4u);
    for (auto [x, y] : {std::pair{0, 0}, {39, 0}, {0, 89}, {39, 89}, {20, 45}}) {
        EXPECT_EQ(test::pixelAt(screen, 40, x, y), Color4B(255, 0, 0, 255)) << x << "," << y;
    }
}

TEST_F(HeadlessViewTest, AnEmptySizeKeepsTheScreen)
{
    HeadlessGLView* view = HeadlessGLView::create("test", Size(64, 32));
    ASSERT_NE(view, nullptr) << "no headless GL";
    Director::getInstance()->setOpenGLView(view);

    view->setFrameSize(Size(0, 32));
    EXPECT_EQ(view->getContext()->getScreenWidth(), 64);
    EXPECT_EQ(view->getFrameSize(), Size(64, 32));
    drawRedFrame(view);
    EXPECT_EQ(test::pixelAt(view->getContext()->readScreenPixels(), 64, 63, 31), Color4B(255, 0, 0, 255));
}

}  // namespace
}  // namespace engine
