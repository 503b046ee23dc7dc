// The looks of the grid transitions drawn for real: the outgoing scene (red) is cut into pieces
// over the incoming one (blue) the way each kind's name says, and after its full second the
// incoming scene stands alone.
#include <gtest/gtest.h>

#include <functional>

#include "PixelMap.h"
#include "engine/director/Director.h"
#include "engine/director/TransitionGrid.h"
#include "engine/scene/LayerColor.h"
#include "engine/testing/FrameDriver.h"
#include "engine/testing/GLTest.h"

namespace engine {
namespace {

constexpr int kWidth = 96;
constexpr int kHeight = 64;

Scene* sceneOf(Color4B colour)
{
    Scene* scene = Scene::create();
    scene->addChild(LayerColor::create(colour, kWidth, kHeight));
    return scene;
}

class TransitionLookTest : public GLTest {
protected:
    // The screen's design area as read back (rows bottom-up).
    test::Drawn screen()
    {
        GLContext* context = gl_->getContext();
        std::vector<std::uint8_t> all = context->readScreenPixels();
        test::Drawn drawn{kWidth, kHeight, {}};
        for (int y = 0; y < kHeight; ++y) {
            auto row = all.begin() + static_cast<std::ptrdiff_t>(y) * context->getScreenWidth() * 4;
            drawn.bottomUp.insert(drawn.bottomUp.end(), row, row + kWidth * 4);
        }
        return drawn;
    }
    // The share of the area that shows the outgoing scene's red.
    float redShare(const test::Drawn& drawn)
    {
        int red = 0;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) red += drawn.at(x, y) == Color4B(255, 0, 0, 255);
        }
        return static_cast<float>(red) / (kWidth * kHeight);
    }
};

TEST_F(TransitionLookTest, EachKindCutsTheOutgoingSceneAndEndsWithTheIncomingOne)
{
    const Color4B red(255, 0, 0, 255), blue(0, 0, 255, 255);
    struct Case {
        const char* name;
        std::function<TransitionScene*(Scene*)> make;
        // At the middle: the picture at a few points, and how much red remains.
        std::function<void(const test::Drawn&)> checkMiddle;
        float redAtTheMiddleMin, redAtTheMiddleMax;
    };
    const Case cases[] = {
        {"split rows", [](Scene* s) { return TransitionSplitRows::create(1.0f, s); },
         [&](const test::Drawn& d) {
             // The top row went left by half the width, the middle row right, the bottom row left.
             EXPECT_EQ(d.at(10, kHeight - 5), red);
             EXPECT_EQ(d.at(kWidth - 10, kHeight - 5), blue);
             EXPECT_EQ(d.at(10, kHeight / 2), blue);
             EXPECT_EQ(d.at(kWidth - 10, kHeight / 2), red);
             EXPECT_EQ(d.at(10, 5), red);
         },
         0.45f, 0.55f},
        {"split columns", [](Scene* s) { return TransitionSplitCols::create(1.0f, s); },
         [&](const test::Drawn& d) {
             // The left column went up by half the height, the middle one down.
             EXPECT_EQ(d.at(5, kHeight - 5), red);
             EXPECT_EQ(d.at(5, 5), blue);
             EXPECT_EQ(d.at(kWidth / 2, 5), red);
             EXPECT_EQ(d.at(kWidth / 2, kHeight - 5), blue);
         },
         0.45f, 0.55f},
        {"turn-off tiles", [](Scene* s) { return TransitionTurnOffTiles::create(1.0f, s); }, [&](const test::Drawn&) {},
         0.4f, 0.6f},
        {"page turn forward", [](Scene* s) { return TransitionPageTurn::create(1.0f, s, false); },
         [&](const test::Drawn& d) {
             // Rolled up from the bottom-right corner: the incoming scene shows there first.
             EXPECT_EQ(d.at(kWidth - 2, 2), blue);
             EXPECT_EQ(d.at(2, kHeight - 2), red);
         },
         0.05f, 0.9f},
        {"page turn backward", [](Scene* s) { return TransitionPageTurn::create(1.0f, s, true); },
         [&](const test::Drawn& d) {
             // The incoming page comes down from the top-left over the outgoing scene.
             EXPECT_EQ(d.at(2, kHeight - 2), blue);
             EXPECT_EQ(d.at(kWidth - 2, 2), red);
         },
         0.05f, 0.9f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FrameDriver driver(Size(kWidth, kHeight));
        attachToDirector();
        driver.runScene(sceneOf(red));
        EXPECT_EQ(redShare(screen()), 1.0f);

        Scene* incoming = sceneOf(blue);
        TransitionScene* transition = c.make(incoming);
        driver.director()->replaceScene(transition);
        driver.step(31);  // the switch, then half a second
        ASSERT_TRUE(driver.director()->isInTransition());
        test::Drawn middle = screen();
        c.checkMiddle(middle);
        EXPECT_GE(redShare(middle), c.redAtTheMiddleMin);
        EXPECT_LE(redShare(middle), c.redAtTheMiddleMax);

        driver.step(30);
        EXPECT_FALSE(driver.director()->isInTransition());
        EXPECT_EQ(driver.director()->getRunningScene(), incoming);
        driver.step();
        EXPECT_EQ(redShare(screen()), 0.0f);
        EXPECT_EQ(screen().at(kWidth / 2, kHeight / 2), blue);
    }
}

TEST_F(TransitionLookTest, TilesTurnOffInTheirOwnRandomOrder)
{
    FrameDriver driver(Size(kWidth, kHeight));
    attachToDirector();
    driver.runScene(sceneOf(Color4B(255, 0, 0, 255)));
    driver.director()->replaceScene(TransitionTurnOffTiles::create(1.0f, sceneOf(Color4B(0, 0, 255, 255))));
    driver.step(16);
    float quarter = redShare(screen());
    driver.step(30);
    float threeQuarters = redShare(screen());
    EXPECT_NEAR(quarter, 0.75f, 0.08f);
    EXPECT_NEAR(threeQuarters, 0.25f, 0.08f);

    // Scattered, not swept: every half of the screen still has tiles of both scenes.
    test::Drawn drawn = screen();
    for (Rect half : {Rect(0, 0, kWidth / 2, kHeight), Rect(kWidth / 2, 0, kWidth / 2, kHeight),
                      Rect(0, 0, kWidth, kHeight / 2), Rect(0, kHeight / 2, kWidth, kHeight / 2)}) {
        int red = 0, blue = 0;
        for (int y = static_cast<int>(half.getMinY()); y < half.getMaxY(); ++y) {
            for (int x = static_cast<int>(half.getMinX()); x < half.getMaxX(); ++x) {
                red += drawn.at(x, y) == Color4B(255, 0, 0, 255);
                blue += drawn.at(x, y) == Color4B(0, 0, 255, 255);
            }
        }
        EXPECT_GT(red, 0);
        EXPECT_GT(blue, 0);
    }
}

}  // namespace
}  // namespace engine
