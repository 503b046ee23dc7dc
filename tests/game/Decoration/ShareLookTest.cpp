// The share screen drawn for real, on a 3:2 screen and a wide one: the decorated plate, half
// eaten, eaten up with the again button, the two save answers; the screenshot read back (the plate
// and the drinks, none of the UI); the plate's pictures drawn one a frame as the screen fades in;
// and a whole meal eaten and drunk until the again button comes.
// Frames are written to <build>/test-output/share-*.png for a look.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "../SceneLook.h"
#include "MakeEatLayer.h"
#include "MyRenderTexture.h"
#include "SharePlate.h"
#include "engine/io/Image.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/RenderTexture.h"
#include "engine/testing/TempFolder.h"

using namespace engine;

namespace {

// The meal of every picture: the recorded foods, a glass, a sauce cup, an edible fruit and an
// inedible flower.
void decorate()
{
    DecorationStandIn::addGlass(1, Vec2(760, 430));
    DecorationStandIn::addSauce(2, Vec2(250, 330));
    DecorationStandIn::addDecoration("fruit", 3, true, Vec2(640, 300));
    DecorationStandIn::addDecoration("flower", 1, false, Vec2(790, 250));
}

// RGBA of a picture read back with rows bottom-up (world y).
Color4B pixelAt(const Image* image, int x, int y)
{
    const std::uint8_t* p = image->getData() + (static_cast<std::size_t>(y) * image->getWidth() + x) * 4;
    return Color4B(p[0], p[1], p[2], p[3]);
}

template <int Width>
class ShareLookFixture : public ShareFixture<ShareEating<GameSceneLookTest>> {
protected:
    ShareLookFixture() : ShareFixture<ShareEating<GameSceneLookTest>>(Size(Width, 640)) {}

    std::string name(const std::string& moment) const { return "share-" + moment + (Width == 960 ? "" : "-wide"); }

    void lookAtEveryMoment()
    {
        GameDataManager::getInstance()->finishedFoods = recordedMeal();
        openShare(decorate);
        ASSERT_NE(share, nullptr);
        driver.step(30);
        saveFrame(name("plate"));

        biteOver(Rect(280, 170, 60, 120), 60.0f);
        driver.advance(0.3f);
        saveFrame(name("half-eaten"));

        eatUp();
        ASSERT_TRUE(DecorateManager::getInstance()->finishedEat());
        ASSERT_TRUE(stepUntil([&] { return button(TAG_AGAIN) && button(TAG_AGAIN)->isEnabled(); }, 3.0f));
        driver.advance(0.5f);
        saveFrame(name("finished"));

        press(TAG_DOWNLOAD);
        driver.advance(0.5f);
        saveFrame(name("save-failed"));
        openDialog()->onBack();
        driver.advance(1.0f);
        systemFunctions->setResult("getSdCardPath", Value(storage.path()));
        press(TAG_DOWNLOAD);
        driver.advance(0.5f);
        saveFrame(name("saved"));
        EXPECT_TRUE(missingAssetLines().empty());
    }

    TempFolder storage;
};

using ShareLookTest = ShareLookFixture<960>;
using WideShareLookTest = ShareLookFixture<1136>;

TEST_F(ShareLookTest, EveryMoment)
{
    lookAtEveryMoment();
}

TEST_F(WideShareLookTest, EveryMoment)
{
    lookAtEveryMoment();
}

TEST_F(ShareLookTest, TheScreenshotHoldsThePlateAndTheDrinksButNothingOfTheUI)
{
    GameDataManager::getInstance()->finishedFoods = recordedMeal();
    openShare(decorate);
    ASSERT_NE(share, nullptr);
    biteOver(Rect(300, 150, 60, 60), 30.0f);
    RefPtr<Image> shot = share->getResultRender()->newImage(false);
    ASSERT_EQ(shot->getWidth(), 960);
    ASSERT_EQ(shot->getHeight(), 640);

    // Cover the whole UI layer in magenta: the screen shows it, the screenshot does not change.
    share->getUILayer()->addChild(LayerColor::create(Color4B(255, 0, 255, 255), 960, 640), 100);
    Image* stage = saveFrame("share-ui-covered");
    EXPECT_EQ(stage->getData()[0], 255);
    EXPECT_EQ(stage->getData()[1], 0);
    RefPtr<Image> again = share->getResultRender()->newImage(false);
    ASSERT_EQ(again->getDataLen(), shot->getDataLen());
    EXPECT_TRUE(std::equal(shot->getData(), shot->getData() + shot->getDataLen(), again->getData()));
    int magenta = 0;
    for (std::size_t i = 0; i < shot->getDataLen(); i += 4) {
        const std::uint8_t* p = shot->getData() + i;
        magenta += (p[0] > 240 && p[1] < 20 && p[2] > 240) ? 1 : 0;
    }
    EXPECT_EQ(magenta, 0);

    // The plate's copy is in it: without the food layer the picture differs at the plate, the
    // glass and the sauce.
    share->getFoodLayer()->setVisible(false);
    RefPtr<Image> table = share->getResultRender()->newImage(false);
    share->getFoodLayer()->setVisible(true);
    const Vec2 glass = DecorateManager::getInstance()->getShareDrinks().at(0)->convertToWorldSpace(Vec2::ZERO);
    const Vec2 sauce = DecorateManager::getInstance()->getShareSauces().at(0)->convertToWorldSpace(Vec2::ZERO);
    for (const Vec2& at : {Vec2(480, 130), glass, sauce}) {
        SCOPED_TRACE(at.x);
        const Color4B a = pixelAt(shot, static_cast<int>(at.x), static_cast<int>(at.y));
        const Color4B b = pixelAt(table, static_cast<int>(at.x), static_cast<int>(at.y));
        EXPECT_TRUE(a.r != b.r || a.g != b.g || a.b != b.b);
        EXPECT_EQ(a.a, 255);
    }
    // The liquid is clipped to the glass: beside the glass the picture is the table's.
    const Vec2 beside = glass + Vec2(DecorateManager::getInstance()->getShareDrinks()[0]->getContentSize().width, 0);
    const Color4B a = pixelAt(shot, static_cast<int>(beside.x), static_cast<int>(beside.y));
    const Color4B b = pixelAt(table, static_cast<int>(beside.x), static_cast<int>(beside.y));
    EXPECT_EQ(a.r, b.r);
    EXPECT_EQ(a.g, b.g);
    EXPECT_EQ(a.b, b.b);
    EXPECT_FALSE(driver.log().contains("render: a clip in a target without a stencil buffer draws unclipped"));
}

// The plate's flat pictures are screen-size textures, dear to make: the frame that enters the
// screen makes none, the frames in which the fade still shows the decoration scene make them one at
// a time, and they make the plate that drawing it all at once (eating again) makes. Whatever needs
// the plate sooner (a bite, or the screen drawn before those frames have passed) draws the rest.
TEST_F(ShareLookTest, ThePlatesPicturesAreDrawnOneAFrameBehindTheFadeAndMakeThePlateDrawnAtOnce)
{
    GameDataManager::getInstance()->finishedFoods = recordedMeal();
    startWith(DecorationStandIn::scene());
    standIn = findInScene<DecorationStandIn>();
    decorate();
    DecorateManager* plate = DecorateManager::getInstance();
    const auto screenTexture = static_cast<long long>(960 * 640 * 4);
    // The pictures the screen loads land in GL over the same frames (uploaded in the background):
    // only what is made besides them counts.
    auto glBytes = [] {
        long long bytes = static_cast<long long>(Texture2D::getTotalGLBytes());
        TextureCache* cache = TextureCache::getInstance();
        for (const std::string& key : cache->getKeys()) {
            bytes -= static_cast<long long>(cache->getTextureForKey(key)->getGLBytes());
        }
        return bytes;
    };

    SceneManager::pushTheScene<ShareScene>(0);
    std::vector<long long> madePerFrame;
    for (int frame = 0; frame < 30 && (frame == 0 || plate->hasFinishedFoodSteps()); ++frame) {
        const long long before = glBytes();
        driver.step();
        madePerFrame.push_back(glBytes() - before);
    }
    EXPECT_FALSE(plate->hasFinishedFoodSteps()) << "all drawn within the fade's first half";
    EXPECT_LT(madePerFrame[0], screenTexture) << "the entering frame makes no picture";
    // Later frames make one at most: the plate and dish, the foods, the fruit and the flower.
    int pictures = 0;
    for (std::size_t i = 1; i < madePerFrame.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_LT(madePerFrame[i], 2 * screenTexture);
        pictures += madePerFrame[i] >= screenTexture ? 1 : 0;
    }
    EXPECT_EQ(pictures, 4);

    share = stepUntilGameScene<ShareScene>("ShareScene");
    ASSERT_NE(share, nullptr);
    RefPtr<Image> spread = share->getResultRender()->newImage(false);
    share->getFoodLayer()->removeAllChildren();
    plate->showFinishedFood(share->getFoodLayer());
    EXPECT_FALSE(plate->hasFinishedFoodSteps());
    driver.step();
    RefPtr<Image> atOnce = share->getResultRender()->newImage(false);
    ASSERT_EQ(spread->getDataLen(), atOnce->getDataLen());
    EXPECT_TRUE(std::equal(spread->getData(), spread->getData() + spread->getDataLen(), atOnce->getData()));

    // Back on the decoration scene, and the screen again: the entering frame leaves the pictures
    // to draw, and a bite or the screen's drawing draws them first.
    const Vec2 meat = DecorationStandIn::design(330, 180);
    for (bool bite : {true, false}) {
        SCOPED_TRACE(bite ? "a bite" : "the screen drawn");
        driver.pressBack();
        ASSERT_TRUE(stepUntilScene(DecorationStandIn::kName));
        SceneManager::pushTheScene<ShareScene>(0);
        driver.step();
        ASSERT_TRUE(plate->hasFinishedFoodSteps());
        if (bite) {
            plate->doEat(meat);
            ASSERT_NE(plate->getFoodEatLayer()->getRenderTexture(), nullptr);
            EXPECT_EQ(plate->getFoodEatLayer()->getEatCount(), 1);
        } else {
            Node* entering = plate->getFoodEatLayer();
            while (entering && !dynamic_cast<ShareScene*>(entering)) entering = entering->getParent();
            ASSERT_NE(entering, nullptr);
            entering->visit(director()->getRenderer(), Mat4::IDENTITY, true);
        }
        EXPECT_FALSE(plate->hasFinishedFoodSteps());
        ASSERT_NE(stepUntilGameScene<ShareScene>("ShareScene"), nullptr);
    }
}

TEST_F(ShareLookTest, ABiteTakesFoodOutOfTheScreenshot)
{
    GameDataManager::getInstance()->finishedFoods = recordedMeal();
    openShare();
    ASSERT_NE(share, nullptr);
    // The first barbecue meat lies at design (330, 180), over the plate.
    const Vec2 meat = DecorationStandIn::design(330, 180);
    RefPtr<Image> before = share->getResultRender()->newImage(false);
    driver.tap(meat);
    RefPtr<Image> after = share->getResultRender()->newImage(false);
    const Color4B was = pixelAt(before, static_cast<int>(meat.x), static_cast<int>(meat.y));
    const Color4B now = pixelAt(after, static_cast<int>(meat.x), static_cast<int>(meat.y));
    EXPECT_TRUE(was.r != now.r || was.g != now.g || was.b != now.b) << "the plate shows through the bite";
}

TEST_F(ShareLookTest, AMealFromTheRecordedFoodsToTheNextFood)
{
    GameDataManager::getInstance()->finishedFoods = recordedMeal();
    systemFunctions->setResult("getSdCardPath", Value(storage.path()));
    openShare(decorate);
    ASSERT_NE(share, nullptr);
    DecorateManager* plate = DecorateManager::getInstance();

    // A few bites and a long drink.
    biteOver(Rect(300, 150, 90, 60), 30.0f);
    EXPECT_EQ(plate->getFoodEatLayer()->getEatCount(), 12);
    DrinkUtil* glass = plate->getShareDrinks().at(0);
    driver.touchDown(glass->convertToWorldSpace(Vec2::ZERO));
    driver.advance(0.5f);
    EXPECT_LT(glass->getWaterPercent(), 100.0f);
    driver.touchUp(glass->convertToWorldSpace(Vec2::ZERO));
    driver.step();

    // Saved: the album picture is the screenshot, the plate on the table.
    RefPtr<Image> shot = share->getResultRender()->newImage(true);
    press(TAG_DOWNLOAD);
    ASSERT_NE(openDialog(), nullptr);
    EXPECT_EQ(openDialog()->getContentLabel()->getString(), ShareScene::kSavedText);
    std::vector<std::string> album = namesIn(storage.file("BBQ"));
    ASSERT_EQ(album.size(), 1u);
    Image saved;
    ASSERT_TRUE(saved.initWithImageFile(storage.file("BBQ/" + album[0])));
    ASSERT_EQ(saved.getWidth(), shot->getWidth());
    ASSERT_EQ(saved.getHeight(), shot->getHeight());
    double difference = 0;
    for (std::size_t i = 0; i < saved.getDataLen(); i += 4) {
        for (int c = 0; c < 3; ++c)
            difference += std::abs(static_cast<int>(saved.getData()[i + c]) - static_cast<int>(shot->getData()[i + c]));
    }
    EXPECT_LT(difference / static_cast<double>(saved.getDataLen() / 4 * 3), 4.0) << "a JPEG of the screenshot";
    driver.pressBack();
    driver.step();

    // Eaten up, eaten again, and on to the next food.
    eatUp();
    ASSERT_TRUE(stepUntil([&] { return button(TAG_AGAIN) && button(TAG_AGAIN)->isEnabled(); }, 3.0f));
    press(TAG_AGAIN);
    EXPECT_FALSE(plate->finishedEat());
    press(TAG_NEXT);
    ASSERT_TRUE(stepUntilScene("PackageLoadingScene", 2.0f));
    driver.step();
    EXPECT_EQ(director()->getSceneCount(), 1u);
    EXPECT_TRUE(GameDataManager::getInstance()->finishedFoods.empty());
    EXPECT_EQ(plate->getParent(), nullptr);
    EXPECT_TRUE(missingAssetLines().empty());
}

}  // namespace
