// SauceUtil: the edible copy draws the sauce picture alone into a texture of its size, so its eaten
// share counts the picture's own transparent parts too.
#include "SauceUtil.h"

#include <string>

#include "MakeEatLayer.h"
#include "MyRenderTexture.h"
#include "PlateDrawing.h"
#include "engine/director/Director.h"
#include "engine/scene/Sprite.h"

using namespace engine;

namespace {

// Stacks a numbered sauce picture on a cup and can produce a separate node in which that sauce can
// be erased. initWithIndex has to run before getDecorateResult, which draws the live sauce sprite
// into a new texture, gives that to a MakeEatLayer and sets it over a new sprite sharing the cup's
// texture.
const char* const kCupPicture = "content/category/sauce/sauce_cup.png";

std::string saucePicture(int index)
{
    return "content/category/sauce/sauce" + std::to_string(index) + ".png";
}

}  // namespace

SauceUtil* SauceUtil::create()
{
    return createAutoreleased<SauceUtil>();
}

// Meant for one call: a second would add another cup and sauce over the first pair.
void SauceUtil::initWithIndex(int index)
{
    cupSprite = Sprite::create(kCupPicture);
    addChild(cupSprite);
    sauceSprite = Sprite::create(saucePicture(index));
    addChild(sauceSprite);
    setContentSize(cupSprite->getContentSize());
}

Node* SauceUtil::getDecorateResult()
{
    Node* result = Node::create();
    MakeEatLayer* edible = MakeEatLayer::create();
    // Without a sauce the result is an empty node, not null.
    if (!sauceSprite) return result;

    const Size size = sauceSprite->getContentSize();
    const int width = static_cast<int>(size.width);
    const int height = static_cast<int>(size.height);
    MyRenderTexture* texture = MyRenderTexture::create(width, height);
    if (texture) {
        texture->setPosition(0.0f, 0.0f);
        texture->beginWithClear(0, 0, 0, 0);
        const Vec2 place = sauceSprite->getPosition();
        // The texture's origin is its lower-left corner, so the sauce is moved to the middle for
        // the drawing and put back afterwards.
        sauceSprite->setPosition(size.width / 2.0f, size.height / 2.0f);
        sauceSprite->visit(Director::getInstance()->getRenderer(), Mat4::IDENTITY, true);
        sauceSprite->setPosition(place);
        PlateDrawing::finish(texture);
        edible->setRenderTexture(texture);
    }
    // MakeEatLayer keeps the texture's corner on its own origin; for a sauce of 80 x 60 the shift
    // to (-40, -30) centres it over the cup.
    edible->setPosition(-size.width / 2.0f, -size.height / 2.0f);

    if (cupSprite && cupSprite->getTexture()) result->addChild(Sprite::createWithTexture(cupSprite->getTexture()));
    edible->setName(kEatLayerName);
    result->addChild(edible);
    return result;
}
