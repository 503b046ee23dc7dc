// HeadlessGLView: a ContextGLView over the EGL surfaceless context.
#include "engine/view/HeadlessGLView.h"

namespace engine {

HeadlessGLView* HeadlessGLView::create(const std::string& title, const Size& framePixels)
{
    return createAutoreleased<HeadlessGLView>(title, framePixels);
}

bool HeadlessGLView::init(const std::string& title, const Size& framePixels)
{
    return initWithContext(
        title, GLContext::createHeadless(static_cast<int>(framePixels.width), static_cast<int>(framePixels.height)));
}

void HeadlessGLView::setFrameSize(const Size& framePixels)
{
    // While the view is being made its context is not attached yet, and has the frame's size.
    GLContext* context = getContext();
    int width = static_cast<int>(framePixels.width), height = static_cast<int>(framePixels.height);
    if (context && (width != context->getScreenWidth() || height != context->getScreenHeight())) {
        if (!context->resizeScreen(width, height)) return;
    }
    GLView::setFrameSize(framePixels);
}

}  // namespace engine
