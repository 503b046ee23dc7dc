// PlateDrawing: the director's renderer executes queued drawing; the notification names are the
// engine's own.
#include "PlateDrawing.h"

#include "engine/director/Director.h"
#include "engine/input/NotificationCenter.h"
#include "engine/render/Renderer.h"
#include "engine/scene/RenderTexture.h"

using namespace engine;

namespace PlateDrawing {

void drawNow()
{
    if (Renderer* renderer = Director::getInstance()->getRenderer()) renderer->flush();
}

void finish(RenderTexture* texture)
{
    texture->end();
    drawNow();
    stopObservingContext(texture);
}

void stopObservingContext(RenderTexture* texture)
{
    auto* notifications = NotificationCenter::getInstance();
    notifications->removeObserver(texture, EVENT_COME_TO_BACKGROUND);
    notifications->removeObserver(texture, EVENT_COME_TO_FOREGROUND);
}

}  // namespace PlateDrawing
