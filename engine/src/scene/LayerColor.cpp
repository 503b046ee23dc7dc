// LayerColor's logic: colour, opacity and size. Its draw step is in LayerColorDraw.cpp.
#include "engine/scene/LayerColor.h"

#include "engine/director/Director.h"

namespace engine {

// Builds a layer whose colour, opacity and size live in the ordinary node properties, so there is
// no separate state to keep in step. The forms without a size take the director's visible size
// once, at creation, and do not follow later changes to it.
LayerColor* LayerColor::create()
{
    return createAutoreleased<LayerColor>();
}

LayerColor* LayerColor::create(const Color4B& color)
{
    Size visible = Director::getInstance()->getVisibleSize();
    return create(color, visible.width, visible.height);
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height)
{
    return createAutoreleased<LayerColor>(color, width, height);
}

bool LayerColor::init()
{
    // A layer made without a colour starts fully transparent, so it shows only after its opacity
    // is raised.
    return initWithColor(Color4B::TRANSPARENT_BLACK);
}

bool LayerColor::initWithColor(const Color4B& color)
{
    Size visible = Director::getInstance()->getVisibleSize();
    return initWithColor(color, visible.width, visible.height);
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height)
{
    if (!Layer::init()) return false;
    setColor(Color3B(color.r, color.g, color.b));
    // Alpha becomes the node's opacity, so a cascading parent dims the layer like any other child.
    setOpacity(color.a);
    setContentSize(Size(width, height));
    return true;
}

void LayerColor::changeWidth(float width)
{
    setContentSize(Size(width, getContentSize().height));
}

void LayerColor::changeHeight(float height)
{
    setContentSize(Size(getContentSize().width, height));
}

void LayerColor::changeWidthAndHeight(float width, float height)
{
    setContentSize(Size(width, height));
}

}  // namespace engine
