// Drawing helpers shared by the plate's pictures: every render texture of the plate is drawn at
// once and kept off the engine's background and foreground notifications (the engine still brings
// back what one showed after a lost context).
#pragma once

namespace engine {
class RenderTexture;
}

namespace PlateDrawing {

// Executes the drawing queued so far; nothing happens without a renderer (logic tests).
void drawNow();
// Ends the texture's drawing, executes it at once and takes the texture off the notifications.
void finish(engine::RenderTexture* texture);
void stopObservingContext(engine::RenderTexture* texture);

}  // namespace PlateDrawing
