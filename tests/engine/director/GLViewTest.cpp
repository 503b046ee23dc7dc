// The design resolution: visible size and origin, viewport and window-to-design conversion under
// each policy, and the factory hosts install.
#include <gtest/gtest.h>

#include "engine/director/Director.h"
#include "engine/director/GLView.h"
#include "engine/testing/FrameDriver.h"

namespace engine {
namespace {

TEST(GLView, PoliciesFitTheDesignAreaToTheFrame)
{
    FrameDriver driver;  // drains the views at the end
    struct Case {
        const char* name;
        Size frame;
        Size design;
        ResolutionPolicy policy;
        Size visible;
        Vec2 origin;
        Rect viewport;
    };
    // No border takes the larger of the two scales. For 1920x1080 over 960x640 that is max(2,
    // 1.6875) = 2, so 1920/2 by 1080/2 = 960x540 is visible, starting at (640 - 540) / 2 = 50, and
    // the viewport is 1920x1280 at y = (1080 - 1280) / 2 = -100. Show all takes the smaller,
    // 1.6875: the viewport is 960 * 1.6875 = 1620 wide and is centred at x = (1920 - 1620) / 2 =
    // 150. Exact fit scales each axis on its own, so it fills the frame and distorts.
    const Case cases[] = {
        {"no border, wider screen: top and bottom cut",
         {1920, 1080},
         {960, 640},
         ResolutionPolicy::NO_BORDER,
         {960, 540},
         {0, 50},
         {0, -100, 1920, 1280}},
        {"no border, taller screen: sides cut",
         {1024, 768},
         {960, 640},
         ResolutionPolicy::NO_BORDER,
         {853.333374f, 640},
         {53.3333282f, 0},
         {-64, 0, 1152, 768}},
        {"no border on a design of the frame's shape",
         {1920, 1080},
         {1920 / 1.6875f, 640},
         ResolutionPolicy::NO_BORDER,
         {1920 / 1.6875f, 640},
         {0, 0},
         {0, 0, 1920, 1080}},
        {"show all keeps everything",
         {1920, 1080},
         {960, 640},
         ResolutionPolicy::SHOW_ALL,
         {960, 640},
         {0, 0},
         {150, 0, 1620, 1080}},
        {"exact fit stretches",
         {1920, 1080},
         {960, 640},
         ResolutionPolicy::EXACT_FIT,
         {960, 640},
         {0, 0},
         {0, 0, 1920, 1080}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GLView* view = GLView::createWithFrameSize("t", c.frame);
        view->setDesignResolutionSize(c.design.width, c.design.height, c.policy);
        EXPECT_FLOAT_EQ(view->getVisibleSize().width, c.visible.width);
        EXPECT_FLOAT_EQ(view->getVisibleSize().height, c.visible.height);
        // Origins are in design units and the viewport is in frame pixels; both come out of
        // divisions, so they are compared with a small tolerance.
        EXPECT_NEAR(view->getVisibleOrigin().x, c.origin.x, 1e-3f);
        EXPECT_NEAR(view->getVisibleOrigin().y, c.origin.y, 1e-3f);
        EXPECT_NEAR(view->getViewport().origin.x, c.viewport.origin.x, 1e-2f);
        EXPECT_NEAR(view->getViewport().origin.y, c.viewport.origin.y, 1e-2f);
        EXPECT_NEAR(view->getViewport().size.width, c.viewport.size.width, 1e-2f);
        EXPECT_NEAR(view->getViewport().size.height, c.viewport.size.height, 1e-2f);
        // The visible rectangle's corners are where the frame's corners land.
        Vec2 bottomLeft = view->convertWindowToDesign(Vec2(0, c.frame.height));
        // Window y runs down from the top and design y runs up from the bottom, so window (0,
        // height) is the lower left corner and (width, 0) the upper right.
        Vec2 topRight = view->convertWindowToDesign(Vec2(c.frame.width, 0));
        // Under show all the viewport starts 150 pixels in, so the frame's corners lie in the side
        // bars, outside the visible rectangle, and the equality below would not hold.
        if (c.policy == ResolutionPolicy::NO_BORDER) {
            EXPECT_NEAR(bottomLeft.x, c.origin.x, 1e-3f);
            EXPECT_NEAR(bottomLeft.y, c.origin.y, 1e-3f);
            EXPECT_NEAR(topRight.x, c.origin.x + c.visible.width, 1e-2f);
            EXPECT_NEAR(topRight.y, c.origin.y + c.visible.height, 1e-2f);
        }
    }
}

TEST(GLView, TheDirectorReportsTheViewsSizes)
{
    FrameDriver driver(Size(1920, 1080), Size(960, 640), ResolutionPolicy::NO_BORDER);
    Director* director = driver.director();
    // The window size is the whole design area, including the 50 units cut off at the top and at
    // the bottom; only the visible size and origin account for the cut.
    EXPECT_EQ(director->getWinSize(), Size(960, 640));
    EXPECT_EQ(director->getVisibleSize(), Size(960, 540));
    EXPECT_EQ(director->getVisibleOrigin(), Vec2(0, 50));
    EXPECT_EQ(director->getWinSizeInPixels(), Size(1920, 1080));
    // Without a view the director still answers, with a zero size.
    director->setOpenGLView(nullptr);
    EXPECT_EQ(director->getVisibleSize(), Size::ZERO);
}

TEST(GLView, CreateAsksTheInstalledFactory)
{
    FrameDriver driver;
    // The size that create gives before this test installs its own factory.
    EXPECT_EQ(GLView::create("plain")->getFrameSize(), Size(960, 640));
    GLView::setFactory([](const std::string& title) { return GLView::createWithFrameSize(title, Size(100, 50)); });
    GLView* made = GLView::create("My Game");
    // The factory is shared by the whole process, so it is taken out again before the checks; a
    // view already made keeps its size and name.
    GLView::setFactory(nullptr);
    EXPECT_EQ(made->getViewName(), "My Game");
    EXPECT_EQ(made->getFrameSize(), Size(100, 50));
    EXPECT_EQ(made->getDesignResolutionSize(), Size(100, 50));  // one point per pixel by default
}

}  // namespace
}  // namespace engine
