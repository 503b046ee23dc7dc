// The configuration: any property list is merged as "config/config.plist" would be, every category
// it lists is read into its record, whose numbers must be in range, and the item list is filled
// from each record as the decoration scene does.
#include "ConfigManager.h"
#include "FuzzSupport.h"
#include "ItemScrollView.h"
#include "engine/scene/Scene.h"
#include "engine/testing/FrameDriver.h"

using namespace engine;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::quietOnce();
    fuzz::clearScratch();
    const std::string path = fuzz::writeInput("config.plist", data, size);
    FrameDriver driver;
    Scene* scene = Scene::create();
    driver.runScene(scene);
    ConfigManager config;
    config.loadFile(path);
    ItemScrollView* list = ItemScrollView::createWithSize(Size(180, 490), false);
    scene->addChild(list);
    int categories = 0;
    for (const DecorateTypeConfigData& type : config.getDecorateType("common")) {
        DecorateConfigData record = config.getDecorateFile(type.decTypeName);
        if (record.beginIndex < 0 || record.beginIndex > DecorateConfigData::kMaxBeginIndex || record.totalCount < 0 ||
            record.totalCount > DecorateConfigData::kMaxTotalCount) {
            fuzz::broken("a category's numbers are out of range");
        }
        if (categories++ >= 4) continue;  // enough lists for one input
        list->decorateData = record;
        list->iconPrefix = "content/category/icon/" + type.decTypeName + "/icon_" + type.decTypeName;
        list->reloadData();
        driver.step(1);
    }
    return 0;
}
