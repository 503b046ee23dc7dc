// The desktop host in a real window (run under a virtual X server): the window view turns SDL's
// mouse and keys into the engine's touch and Back key, and `bbq` opens a window, draws the game's
// first screen, and a scripted window writes the same picture of a moment as its headless run.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/input/Touch.h"
#include "engine/io/FileUtils.h"
#include "engine/io/Image.h"
#include "engine/view/WindowGLView.h"

namespace engine {
namespace {

void pushMouse(Uint32 type, int x, int y)
{
    SDL_Event event{};
    event.type = type;
    if (type == SDL_MOUSEMOTION) {
        event.motion.x = x;
        event.motion.y = y;
        event.motion.state = SDL_BUTTON_LMASK;
    } else {
        event.button.button = SDL_BUTTON_LEFT;
        event.button.x = x;
        event.button.y = y;
    }
    SDL_PushEvent(&event);
}

void pushKey(Uint32 type, SDL_Keycode key, bool repeat = false)
{
    SDL_Event event{};
    event.type = type;
    event.key.keysym.sym = key;
    event.key.repeat = repeat ? 1 : 0;
    SDL_PushEvent(&event);
}

TEST(WindowHost, MouseIsOneTouchAndEscapeOrBackspaceIsBack)
{
    Director* director = Director::getInstance();
    director->reset();
    RefPtr<WindowGLView> view = WindowGLView::create("input", Size(320, 200));
    ASSERT_TRUE(view) << "no window (is a display there?)";
    director->setOpenGLView(view.get());

    std::vector<std::string> heard;
    auto* touches = EventListenerTouchOneByOne::create();
    touches->onTouchBegan = [&](Touch* t, Event*) {
        heard.push_back("began " + std::to_string(int(t->getLocation().x)) + "," +
                        std::to_string(int(t->getLocation().y)));
        return true;
    };
    touches->onTouchMoved = [&](Touch*, Event*) { heard.push_back("moved"); };
    touches->onTouchEnded = [&](Touch*, Event*) { heard.push_back("ended"); };
    auto* keys = EventListenerKeyboard::create();
    keys->onKeyReleased = [&](EventKeyboard::KeyCode code, Event*) {
        heard.push_back("released " + std::to_string(static_cast<int>(code)));
    };
    director->getEventDispatcher()->addEventListenerWithFixedPriority(touches, 1);
    director->getEventDispatcher()->addEventListenerWithFixedPriority(keys, 1);

    pushMouse(SDL_MOUSEBUTTONDOWN, 10, 50);  // window pixels, y down: (10, 150) in the world
    pushMouse(SDL_MOUSEMOTION, 20, 60);
    pushMouse(SDL_MOUSEBUTTONUP, 20, 60);
    pushMouse(SDL_MOUSEMOTION, 30, 60);  // no button held: no touch
    pushKey(SDL_KEYDOWN, SDLK_ESCAPE);
    pushKey(SDL_KEYDOWN, SDLK_ESCAPE, true);
    pushKey(SDL_KEYUP, SDLK_ESCAPE);
    pushKey(SDL_KEYDOWN, SDLK_BACKSPACE);
    pushKey(SDL_KEYUP, SDLK_BACKSPACE);
    pushKey(SDL_KEYUP, SDLK_a);
    view->pollEvents();
    EXPECT_EQ(heard, (std::vector<std::string>{"began 10,150", "moved", "ended", "released 6", "released 6"}));

    EXPECT_FALSE(view->windowShouldClose());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    view->pollEvents();
    EXPECT_TRUE(view->windowShouldClose()) << "closing the window ends the app";
    director->reset();
    view = nullptr;
    AutoreleasePool::current().drain();
}

// Runs bbq with the arguments; its exit status.
int runHost(const std::string& arguments)
{
    // The window's SDL and Mesa leave their allocations behind at exit: no leak check in the host.
    std::string command = "env -u EGL_PLATFORM ASAN_OPTIONS=detect_leaks=0 " BBQ_HOST_EXECUTABLE " " + arguments;
    return std::system(command.c_str());
}

// How many different colours (4 bits a channel) a picture has: a drawn scene has many.
int distinctColours(const Image& picture)
{
    int count = 0;
    std::vector<bool> seen(4096);
    for (std::size_t i = 0; i < picture.getDataLen(); i += 4) {
        const unsigned char* p = picture.getData() + i;
        int key = (p[0] >> 4) << 8 | (p[1] >> 4) << 4 | p[2] >> 4;
        if (!seen[key]) ++count, seen[key] = true;
    }
    return count;
}

RefPtr<Image> loadPicture(const std::string& path)
{
    RefPtr<Image> picture = Image::create();
    EXPECT_TRUE(picture->initWithImageFile(path)) << path;
    return picture;
}

TEST(WindowHost, OpensDrawsAndWritesTheSamePictureAsHeadless)
{
    std::string folder = std::string(BBQ_BINARY_DIR) + "/test-output/window/";
    FileUtils::getInstance()->createDirectory(folder);

    // A plain window runs its animations on real time: its picture is the scene, drawn.
    ASSERT_EQ(runHost("--frames 20 --size 320x180 --screenshot " + folder + "window.png"), 0);
    RefPtr<Image> plain = loadPicture(folder + "window.png");
    ASSERT_EQ(plain->getWidth(), 320);
    ASSERT_EQ(plain->getHeight(), 180);
    EXPECT_GT(distinctColours(*plain), 50) << "a drawn scene, not a cleared screen";

    // A script steps a window by 1/60 s a frame as headless does, so the same moment is the same
    // picture (how far real time runs in the loading screen's first frames depends on the machine).
    {
        std::ofstream script(folder + "moment.txt");
        script << "wait 0.3\nshot moment.png\n";
    }
    const std::string play = "--size 320x180 --script " + folder + "moment.txt --out ";
    ASSERT_EQ(runHost(play + folder + "in-window"), 0);
    ASSERT_EQ(runHost("--headless " + play + folder + "headless"), 0);
    RefPtr<Image> window = loadPicture(folder + "in-window/moment.png");
    RefPtr<Image> headless = loadPicture(folder + "headless/moment.png");
    ASSERT_EQ(window->getWidth(), 320);
    ASSERT_EQ(window->getHeight(), 180);
    ASSERT_EQ(headless->getDataLen(), window->getDataLen());
    std::size_t same = 0, pixels = window->getDataLen() / 4;
    for (std::size_t i = 0; i < window->getDataLen(); i += 4) {
        bool close = true;
        for (int c = 0; c < 3; ++c) close &= std::abs(window->getData()[i + c] - headless->getData()[i + c]) <= 16;
        same += close;
    }
    EXPECT_GT(same, pixels * 99 / 100);
    EXPECT_GT(distinctColours(*window), 50) << "a drawn scene, not a cleared screen";
}

}  // namespace
}  // namespace engine
