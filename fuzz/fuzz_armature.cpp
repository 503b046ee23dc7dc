// Armatures: any text is registered as a description with the loading sheet of the asset pack;
// an armature it describes is built, each of its movements played on a stage, and drawn.
#include "FuzzSupport.h"
#include "GLDraw.h"
#include "engine/io/Json.h"
#include "engine/scene/Armature.h"
#include "engine/scene/ArmatureDataManager.h"
#include "engine/scene/Scene.h"
#include "engine/testing/FrameDriver.h"

using namespace engine;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::quietOnce();
    fuzz::clearScratch();
    const std::string path = fuzz::writeInput("armature.ExportJson", data, size);
    FrameDriver driver;
    Scene* scene = Scene::create();
    driver.runScene(scene);
    ArmatureDataManager* manager = ArmatureDataManager::getInstance();
    manager->addArmatureFileInfo("loading/NewAnimation0.png", "loading/NewAnimation0.plist", path);

    // The name it registers under is the description's own.
    const Value root = parseJson(std::string_view(reinterpret_cast<const char*>(data), size));
    std::string name;
    if (root.getType() == Value::Type::MAP) {
        auto found = root.asValueMap().find("name");
        if (found != root.asValueMap().end() && found->second.getType() == Value::Type::STRING) {
            name = found->second.asString();
        }
    }
    if (!name.empty() && manager->getArmatureData(name)) {
        Armature* armature = Armature::create(name);
        if (!armature) fuzz::broken("a registered armature could not be built");
        armature->setPosition(32, 32);
        scene->addChild(armature);
        const int movements = armature->getAnimation()->getMovementCount();
        for (int i = 0; i < movements && i < 8; ++i) {
            armature->getAnimation()->playWithIndex(i);
            driver.step(20);
        }
        fuzz::drawOnce(armature);
        armature->removeFromParent();
    }
    manager->removeArmatureFileInfo(path);
    driver.step(1);
    return 0;
}
