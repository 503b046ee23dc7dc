// ContextGLView: the renderer's place in the director's frame, and frame captures.
#include "engine/view/ContextGLView.h"

#include <cstring>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/io/Image.h"

namespace engine {

namespace {

// Ties a renderer and a GL context to the director's frame. Initialisation registers the renderer
// and two hooks, one opening and one closing its frame; each hook finds the view through the
// director and does nothing when that view is null or of another kind. swapBuffers keeps the
// frame's pixels while capturing, and saveLastFrame writes them, or a fresh read of the screen, to
// an image file.
ContextGLView* drawingView()
{
    return dynamic_cast<ContextGLView*>(Director::getInstance()->getOpenGLView());
}

}  // namespace

bool ContextGLView::initWithContext(const std::string& title, std::unique_ptr<GLContext> context)
{
    if (!context) return false;
    Size frame(static_cast<float>(context->getScreenWidth()), static_cast<float>(context->getScreenHeight()));
    if (!GLView::init(title, frame)) return false;
    context_ = std::move(context);
    renderer_ = Renderer::create();
    if (!renderer_) return false;
    Director* director = Director::getInstance();
    director->setRenderer(renderer_.get());
    // The hooks look the view up at each frame, so they never outlive it.
    director->setDrawHooks(
        [] {
            if (ContextGLView* view = drawingView()) {
                view->renderer_->beginFrame(view->getViewport(), view->getDesignResolutionSize());
            }
        },
        [] {
            if (ContextGLView* view = drawingView()) view->renderer_->endFrame();
        });
    return true;
}

ContextGLView::~ContextGLView()
{
    Director* director = Director::getInstance();
    // Another view may have registered its own renderer since, so the director is cleared only
    // while it still holds this one.
    if (renderer_ && director->getRenderer() == renderer_.get()) {
        director->setRenderer(nullptr);
        director->setDrawHooks(nullptr, nullptr);
    }
    // The renderer's GL objects go before their context.
    renderer_.reset();
    context_.reset();
}

void ContextGLView::swapBuffers()
{
    // The pixels are read before the swap, which may leave the drawn buffer's contents undefined.
    if (capturing_) lastFrame_ = context_->readScreenPixels();
    context_->swapBuffers();
}

bool ContextGLView::saveLastFrame(const std::string& path)
{
    std::vector<std::uint8_t> pixels = lastFrame_.empty() ? context_->readScreenPixels() : lastFrame_;
    int width = context_->getScreenWidth(), height = context_->getScreenHeight();
    std::size_t row = static_cast<std::size_t>(width) * 4;
    // At 4 bytes a pixel, 100x50 needs 20000 bytes; an empty read or a frame kept from before a
    // resize fails here.
    if (pixels.size() != row * height) {
        log("render: no frame to save to %s", path.c_str());
        return false;
    }
    std::vector<std::uint8_t> upright(pixels.size());
    // GL rows run bottom up and image rows top down: with a height of 3, rows 0, 1, 2 are copied
    // from 2, 1, 0.
    for (int y = 0; y < height; ++y) std::memcpy(&upright[row * y], &pixels[row * (height - 1 - y)], row);
    RefPtr<Image> image = Image::create();
    // A screen is opaque: what shows is what is saved.
    for (std::size_t i = 3; i < upright.size(); i += 4) upright[i] = 255;
    return image->initWithRawData(upright.data(), upright.size(), width, height) && image->saveToFile(path);
}

}  // namespace engine
