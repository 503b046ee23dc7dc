// The choice screens as drawn, on a 3:2 screen and a wide one, at the moments worth a look: the
// grill intro (its ad screen taken away so the zoom shows), the packages entering and waiting, and
// the barbecue choice with its list. The frames go to <build>/test-output/.
#include <gtest/gtest.h>

#include <string>

#include "../SceneLook.h"
#include "AdLoadingLayerBase.h"
#include "ChooseBarbecueFoodScene.h"
#include "ChooseBarbecueTypeScene.h"
#include "ChoosePackageScene.h"
#include "PackageLoadingScene.h"
#include "SceneManager.h"
#include "engine/ui/Button.h"

using namespace engine;

namespace {

// One pass, saveAll, walks through the choice screens in the order a player meets them and saves
// frames at fixed moments. It is run once per screen size, with a suffix that keeps the file names
// apart. Apart from a few preconditions, the only check is that no asset was missing. The moments
// depend on the scenes' timing, so a change there calls for new ones here.
class ChooseLookTest : public GameSceneLookTest {
protected:
    explicit ChooseLookTest(const Size& frame = Size(960, 640)) : GameSceneLookTest(frame) {}

    // Where saveFrame writes; the JPEG copies of the waiting screens are the README's pictures.
    static std::string outputFolder() { return std::string(BBQ_BINARY_DIR) + "/test-output"; }

    void saveAll(const std::string& suffix)
    {
        // Makes the package scene play its intro; the flag is cleared once that scene runs, so the
        // second visit below opens without it.
        GameDataManager::getInstance()->enteredFromHome = true;
        runScene(PackageLoadingScene::scene());
        ASSERT_TRUE(stepUntil([&] { return runningSceneName() == "ChoosePackageScene"; }, 1.0f));
        float at = 0.0f;
        // Turns moments counted from the package scene's start into steps: from 1.5 to 2.5 it
        // advances 1.0 s. Moments must therefore rise.
        auto until = [&](float moment) {
            driver.advance(moment - at);
            at = moment;
        };
        until(1.5f);
        saveFrame("choose-package-intro-ad" + suffix);
        ASSERT_NE(AdLoadingLayerBase::s_currentInstance, nullptr);
        AdLoadingLayerBase::s_currentInstance->removeFromParent();
        for (float moment : {2.5f, 4.15f, 4.6f, 5.8f, 7.5f}) {
            until(moment);
            // The name carries hundredths of a second: 2.5 becomes 250.
            saveFrame("choose-package-intro-" + std::to_string(static_cast<int>(moment * 100)) + suffix);
        }

        director()->replaceScene(ChoosePackageScene::scene());
        driver.step();
        driver.advance(1.5f);
        saveFrame("choose-package-entering" + suffix);
        // Now 3.5 s after opening, well past the 2.1 s at which the packages have landed.
        driver.advance(2.0f);
        saveFrame("choose-package" + suffix)
            ->saveToFile(outputFolder() + "/ChoosePackageScene" + suffix + ".jpg", true);

        director()->replaceScene(ChooseBarbecueTypeScene::scene());
        driver.step();
        driver.advance(1.5f);
        saveFrame("choose-barbecue-dropping" + suffix);
        driver.advance(1.0f);
        saveFrame("choose-barbecue-kinds" + suffix);
        auto* scene = findInScene<ChooseBarbecueTypeScene>();
        Node* kind = scene->getUILayer()->getChildByName("nametag1");
        driver.tap(
            kind->convertToWorldSpace(Vec2(kind->getContentSize().width / 2, kind->getContentSize().height / 2)));
        // From the tap the three frames fall at 0.5, 2.2 and 4.2 s: the title moving, the list
        // sliding in (it arrives at 2.5 s) and everything at rest.
        driver.advance(0.5f);
        saveFrame("choose-barbecue-title" + suffix);
        driver.advance(1.7f);
        saveFrame("choose-barbecue-list-entering" + suffix);
        driver.advance(2.0f);
        saveFrame("choose-barbecue" + suffix)
            ->saveToFile(outputFolder() + "/ChooseBarbecueTypeScene" + suffix + ".jpg", true);

        // The tap above left sausage stored, and the next scene takes its kind from here.
        GameDataManager::getInstance()->bbqType = BBQ_MARINADE;
        director()->replaceScene(
            SceneManager::wrapInScene(createAutoreleased<ChooseBarbecueFoodScene>(), "ChooseBarbecueFoodScene"));
        driver.step();
        // The list's one-time scroll runs from 1.0 to 4.0 s, so this frame catches it on the way.
        driver.advance(2.0f);
        saveFrame("choose-barbecue-food" + suffix);
        EXPECT_TRUE(missingAssetLines().empty());
    }
};

// TEST_F builds its fixture without arguments, so another screen size needs a class of its own.
class WideChooseLookTest : public ChooseLookTest {
protected:
    WideChooseLookTest() : ChooseLookTest(Size(1136, 640)) {}
};

TEST_F(ChooseLookTest, Screens)
{
    saveAll("");
}

TEST_F(WideChooseLookTest, Screens)
{
    saveAll("-wide");
}

}  // namespace
