// WindowGLView: SDL events to the engine's touches and keys, and the window's life.
#include "engine/view/WindowGLView.h"

#include <SDL.h>

#include "render/sdl/SdlWindow.h"

namespace engine {

// Opens a window, hands it to the base view as its GL context, and turns queued SDL events into
// touches, back keys, minimise notices and the end of the view. The left mouse button acts as one
// touch with id 0; touching_ records that it is down, so moves, releases and cancels are passed on
// only for a touch that began.
WindowGLView* WindowGLView::create(const std::string& title, const Size& framePixels)
{
    return createAutoreleased<WindowGLView>(title, framePixels);
}

bool WindowGLView::init(const std::string& title, const Size& framePixels)
{
    std::unique_ptr<SdlWindow> window =
        SdlWindow::open(title, static_cast<int>(framePixels.width), static_cast<int>(framePixels.height));
    // The raw pointer is taken before the move below empties the unique_ptr; the base then owns
    // the window, and this class only borrows it.
    window_ = window.get();
    return initWithContext(title, std::move(window));
}

Vec2 WindowGLView::toPixels(int x, int y) const
{
    int windowWidth = 1, windowHeight = 1;
    SDL_GetWindowSize(window_->getWindow(), &windowWidth, &windowHeight);
    // Mouse positions come in window units and touches go out in pixels: in a window 800 units
    // wide over 1600 pixels, x = 100 becomes 200. The max avoids a division by zero.
    return {static_cast<float>(x) * window_->getScreenWidth() / std::max(1, windowWidth),
            static_cast<float>(y) * window_->getScreenHeight() / std::max(1, windowHeight)};
}

void WindowGLView::pollEvents()
{
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
            case SDL_QUIT:
                end();
                break;
            case SDL_WINDOWEVENT:
                if (event.window.event == SDL_WINDOWEVENT_CLOSE) end();
                // The flag lets the handler hear changes only, not a state reported twice.
                if (event.window.event == SDL_WINDOWEVENT_MINIMIZED && !minimized_) {
                    minimized_ = true;
                    if (minimizedHandler_) minimizedHandler_(true);
                }
                if (event.window.event == SDL_WINDOWEVENT_RESTORED && minimized_) {
                    minimized_ = false;
                    if (minimizedHandler_) minimizedHandler_(false);
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (event.button.button == SDL_BUTTON_LEFT && !touching_) {
                    touching_ = true;
                    handleTouchBegan(0, toPixels(event.button.x, event.button.y));
                }
                break;
            case SDL_MOUSEMOTION:
                if (touching_) handleTouchMoved(0, toPixels(event.motion.x, event.motion.y));
                break;
            case SDL_MOUSEBUTTONUP:
                if (event.button.button == SDL_BUTTON_LEFT && touching_) {
                    touching_ = false;
                    handleTouchEnded(0, toPixels(event.button.x, event.button.y));
                }
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                SDL_Keycode key = event.key.keysym.sym;
                // One press is one Back, however long the key is held.
                if ((key == SDLK_ESCAPE || key == SDLK_BACKSPACE || key == SDLK_AC_BACK) && !event.key.repeat) {
                    // The release is passed on too, with false for pressed.
                    handleKey(EventKeyboard::KeyCode::KEY_BACK, event.type == SDL_KEYDOWN);
                }
                break;
            }
            default:
                break;
        }
    }
}

void WindowGLView::end()
{
    // SDL follows the closing of the last window with a quit event, so this can run twice;
    // clearing the flag first cancels the touch only once.
    if (touching_) {
        touching_ = false;
        handleTouchCancelled(0, Vec2::ZERO);
    }
    GLView::end();
}

}  // namespace engine
