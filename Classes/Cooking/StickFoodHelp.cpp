// StickFoodHelp: the picture names come from FoodPictures and the codes are read by
// FoodData::parseCode, the one reader of food item codes.
#include "StickFoodHelp.h"

#include "FoodData.h"
#include "FoodPictures.h"
#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"

using namespace engine;

namespace {

constexpr float kFirstPieceX = 150.0f;
constexpr float kPieceGap = 8.0f;

// The picture of the piece a code names, or "" (logged) when it names none.
template <typename PictureOf>
std::string pictureFor(const std::string& code, const char* what, PictureOf pictureOf)
{
    int kind = 0;
    int item = 0;
    std::string name;
    if (FoodData::parseCode(code, kind, item)) name = pictureOf(kind, item);
    if (name.empty()) log("food: skipping bad %s code '%s'", what, code.c_str());
    return name;
}

}  // namespace

Sprite* StickFoodHelp::createStick(const std::vector<std::string>& codes, bool roasted)
{
    Sprite* stick = Sprite::create(FoodPictures::stick());
    if (!stick) return nullptr;
    FoodStage stage = roasted ? STAGE_DONE : STAGE_RAW;
    for (const std::string& code : codes) {
        std::string name = pictureFor(code, "skewer piece", [stage](int category, int item) {
            return FoodPictures::skewerPiece(category, item, stage);
        });
        if (name.empty()) continue;
        Sprite* piece = Sprite::create(name);
        if (!piece) continue;
        threadPiece(stick, piece, static_cast<int>(stick->getChildrenCount()));
    }
    return stick;
}

void StickFoodHelp::threadPiece(Node* stick, Node* piece, int tag)
{
    const std::vector<Node*>& pieces = stick->getChildren();
    Node* previous = pieces.empty() ? nullptr : pieces.back();
    stick->addChild(piece, 0, tag);
    piece->setAnchorPoint(Vec2(0.0f, 0.5f));
    if (!previous) {
        piece->setPosition(kFirstPieceX, stick->getContentSize().height * 0.5f);
    } else {
        piece->setPosition(previous->getBoundingBox().getMaxX() + kPieceGap, previous->getPosition().y);
    }
}

std::vector<Sprite*> StickFoodHelp::createBBQMeat(const std::vector<std::string>& codes, bool roasted)
{
    // Raw follows the grill's numbering (marinated meat 2, sausage 1), not the marinating bowl's.
    FoodStage stage = roasted ? STAGE_DONE : STAGE_RAW;
    std::vector<Sprite*> meats;
    for (const std::string& code : codes) {
        std::string name = pictureFor(code, "barbecue meat",
                                      [stage](int kind, int item) { return FoodPictures::bbqMeat(kind, item, stage); });
        if (name.empty()) continue;
        if (Sprite* meat = Sprite::create(name)) meats.push_back(meat);
    }
    return meats;
}
