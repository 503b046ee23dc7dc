// MakeEatLayer: a bite is the brush drawn into the texture with the erase blend, executed at once
// so the next measure sees it.
#include "MakeEatLayer.h"

#include "MyRenderTexture.h"
#include "PlateDrawing.h"
#include "engine/director/Director.h"
#include "engine/render/BlendFunc.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Sprite.h"

using namespace engine;

namespace {

const char* const kEatShape = "content/eatShape.png";

Vec2 halfSizeOf(const Sprite* sprite)
{
    return Vec2(sprite->getContentSize().width / 2.0f, sprite->getContentSize().height / 2.0f);
}

}  // namespace

MakeEatLayer* MakeEatLayer::create()
{
    return createAutoreleased<MakeEatLayer>();
}

bool MakeEatLayer::init()
{
    if (!Layer::init()) return false;
    eatShape = Sprite::create(kEatShape);
    percent = 0;
    eatCount = 0;
    return true;
}

void MakeEatLayer::setRenderTexture(MyRenderTexture* texture)
{
    // The old texture's node would otherwise go on drawing under the new one.
    if (renderTexture && renderTexture->getParent() == this) renderTexture->removeFromParent();
    renderTexture = texture;
    if (!texture) return;
    nothingToEat = false;
    texture->setPosition(halfSizeOf(texture->getSprite()));
    addChild(texture);
    PlateDrawing::stopObservingContext(texture);
    // A texture given on stage is readied in the next frame, as one given before would be.
    if (isRunning()) scheduleReady();
}

void MakeEatLayer::setNothingToEat()
{
    setRenderTexture(nullptr);
    nothingToEat = true;
}

void MakeEatLayer::onEnter()
{
    Layer::onEnter();
    scheduleReady();
}

void MakeEatLayer::scheduleReady()
{
    scheduleOnce([this](float) { readyToEat(); }, 0.0f, "ready to eat");
}

void MakeEatLayer::readyToEat()
{
    if (nothingToEat || !renderTexture || !eatShape) return;
    renderTexture->prepareToMeasure();
    // A picture is uploaded at its first draw; the brush's would be at the first bite.
    if (Texture2D* brush = eatShape->getTexture()) brush->getName();
}

void MakeEatLayer::doEat(const Vec2& worldPoint)
{
    if (nothingToEat) {
        ++eatCount;
        if (eatCount % kBitesPerMeasure == 0) percent = 100;
        return;
    }
    if (!renderTexture || !eatShape) return;
    eatShape->setBlendFunc(BlendFunc::ERASE);
    const Vec2 pixel = renderTexture->convertToNodeSpace(worldPoint) + halfSizeOf(renderTexture->getSprite());
    eatShape->setPosition(pixel);
    renderTexture->begin();
    eatShape->visit(Director::getInstance()->getRenderer(), Mat4::IDENTITY, true);
    PlateDrawing::finish(renderTexture.get());

    ++eatCount;
    if (eatCount % kBitesPerMeasure == 0) percent = static_cast<int>(renderTexture->getPercentageTransparent());
}
