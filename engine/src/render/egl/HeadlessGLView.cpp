// HeadlessGLView: a ContextGLView over the EGL surfaceless context.
#include "engine/render/HeadlessGLView.h"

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

}  // namespace engine
