// The drawing rehearsal drawn as a host draws frames: nothing in the frame it comes on stage, then
// one act a frame that reaches GL but changes no pixel of the screen, and nothing of it left after.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "../SceneLook.h"
#include "DrawingRehearsal.h"
#include "engine/render/GLContext.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {

class DrawingRehearsalTest : public GameSceneLookTest {
protected:
    static std::vector<std::uint8_t> screen() { return GLTestContext::get()->getContext()->readScreenPixels(); }
};

TEST_F(DrawingRehearsalTest, EachActDrawsOutOfSightOneAFrameAndNothingIsLeft)
{
    const std::size_t texturesWithout = Texture2D::getTotalGLBytes();
    DrawingRehearsal* rehearsal = DrawingRehearsal::create();
    ASSERT_NE(rehearsal, nullptr);
    const std::size_t acts = rehearsal->getActCount();
    ASSERT_GT(acts, 0u);
    Scene* scene = Scene::create();
    scene->addChild(rehearsal);
    runScene(scene);
    EXPECT_EQ(renderer()->getDrawCalls(), 0u) << "drew in the frame it came on stage";
    // The frame starts cleared to opaque black, and every act draws opaque white.
    const std::vector<std::uint8_t> black = screen();
    ASSERT_FALSE(black.empty());
    for (std::size_t i = 0; i < black.size(); i += 4) ASSERT_EQ(black[i] + black[i + 1] + black[i + 2], 0);

    // Every act but the stencil's clearing (a clear, not a draw) makes draw calls.
    std::size_t actsThatDrew = 0;
    for (std::size_t act = 0; act < acts; ++act) {
        driver.step();
        ASSERT_EQ(findInScene<DrawingRehearsal>(), rehearsal) << "left after " << act << " acts";
        actsThatDrew += renderer()->getDrawCalls() > 0;
        EXPECT_EQ(screen(), black) << "act " << act << " changed the screen";
    }
    EXPECT_EQ(actsThatDrew, acts - 1);

    driver.step();
    EXPECT_EQ(findInScene<DrawingRehearsal>(), nullptr);
    EXPECT_EQ(renderer()->getDrawCalls(), 0u);
    EXPECT_EQ(Texture2D::getTotalGLBytes(), texturesWithout);
}

}  // namespace
