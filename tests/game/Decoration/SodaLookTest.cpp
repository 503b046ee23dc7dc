// The drink-making kit as drawn: a half-full soda cup shows its liquid only inside the cup and up
// to its level, a finished cup is closed with its lid and straw, and the machine's flavour disc
// shows only through its window. Each picture is also written to <build>/test-output/soda-<name>.png.
#include <gtest/gtest.h>

#include <string>

#include "CupLayer.h"
#include "DecorationLook.h"
#include "SodaMachine.h"

using namespace engine;

namespace {

class SodaLookTest : public DecorationLookTest {
protected:
    SodaLookTest() : DecorationLookTest("soda-") {}
};

TEST_F(SodaLookTest, AHalfFullCupShowsItsLiquidUpToItsLevel)
{
    CupLayer* cup = CupLayer::create();
    cup->initWithIndex(0, 1);
    cup->setWaterPercent(40);  // drawn at half its height
    const Size size(130.0f, 190.0f);
    Image* picture = draw(cup, size, Vec2(65.0f, 95.0f), "cup-half");
    // Orange soda low in the cup, none high up; nothing outside the cup's sides near the bottom.
    const Color4B low = pixel(picture, 90, 40);
    EXPECT_GT(low.r, 200);
    EXPECT_LT(low.b, 80);
    EXPECT_GT(low.a, 200);
    const Color4B high = pixel(picture, 90, 160);
    EXPECT_LT(high.a, 200);
    EXPECT_EQ(pixel(picture, 4, 20).a, 0);

    cup->showFinished(false);
    draw(cup, Size(200.0f, 320.0f), Vec2(100.0f, 130.0f), "cup-finished");
}

TEST_F(SodaLookTest, TheFlavourDiscShowsThroughTheWindowOnly)
{
    SodaMachine* machine = SodaMachine::create();
    machine->initWithFlavor(3);
    Image* picture = draw(machine, Size(240.0f, 400.0f), Vec2(14.0f, 100.0f), "machine");
    // The window's middle (106, 100 in the machine) shows the disc's dark purple centre.
    const Color4B window = pixel(picture, 120, 200);
    EXPECT_GT(window.b, window.g + 40);
    EXPECT_EQ(window.a, 255);
    // Beside the window the red body covers the disc.
    const Color4B body = pixel(picture, 30, 200);
    EXPECT_GT(body.r, 180);
    EXPECT_LT(body.b, 120);
}

}  // namespace
