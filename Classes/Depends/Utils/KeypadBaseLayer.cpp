// KeypadBaseLayer: registers for the Back key from entering the stage to leaving it.
#include "KeypadBaseLayer.h"

#include "KeypadDispatchCenter.h"

KeypadBaseLayer* KeypadBaseLayer::create()
{
    return engine::createAutoreleased<KeypadBaseLayer>();
}

void KeypadBaseLayer::onEnter()
{
    engine::Layer::onEnter();
    KeypadDispatchCenter::getInstance()->addDelegate(this);
}

void KeypadBaseLayer::onExit()
{
    engine::Layer::onExit();
    KeypadDispatchCenter::getInstance()->removeDelegate(this);
}
