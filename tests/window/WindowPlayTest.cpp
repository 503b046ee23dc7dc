// A short play in a real window, the pointer moved and clicked through the X server itself (by
// xdotool, not injected events): Start on Home leads to the package-loading screen and on to the
// package choice. The host plays a script that only waits and expects, in real time.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

// The first line that a command prints, without its line break.
std::string firstLine(const std::string& command)
{
    std::string line;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[256];
        if (std::fgets(buffer, sizeof buffer, pipe)) line = buffer;
        pclose(pipe);
    }
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
    return line;
}

TEST(WindowPlay, StartClickedThroughTheXServerOpensThePackageChoice)
{
    ASSERT_EQ(std::system("command -v xdotool >/dev/null"), 0) << "xdotool is not installed";
    const std::filesystem::path folder = std::filesystem::path(BBQ_BINARY_DIR) / "test-output" / "window-play";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder / "pictures");
    {
        std::ofstream script(folder / "play.txt");
        script << "expect HomeScene\n"
                  "expect PackageLoadingScene   # the pointer clicks Start meanwhile\n"
                  "expect ChoosePackageScene\n"
                  "wait 0.5\n"
                  "shot choose-package.png\n";
    }
    // SDL with X11 and Mesa leave their allocations behind at exit: no leak check in the host.
    const std::string command =
        "env -u EGL_PLATFORM ASAN_OPTIONS=detect_leaks=0 BBQ_PICTURES_DIR=" + (folder / "pictures").string() +
        " " BBQ_HOST_EXECUTABLE " --script " + (folder / "play.txt").string() + " --out " + folder.string() + " 2>&1";
    FILE* host = popen(command.c_str(), "r");
    ASSERT_NE(host, nullptr);

    std::atomic<bool> homeShown = false, started = false, done = false;
    int clicks = 0;
    // Start becomes active 2.5 s of game time after Home appears, and a busy machine may run the
    // window's frames slower than real time: click once a second until the package-loading
    // screen is there (a click before Start is active, or during a transition, does nothing).
    std::thread pointer([&] {
        while (!homeShown && !done) std::this_thread::sleep_for(std::chrono::milliseconds(50));
        while (!started && !done) {
            const std::string window = firstLine("xdotool search --name '^My Game$' 2>/dev/null");
            if (!window.empty()) {
                // Start sits at design (480, 200): (568, 200) in world points on the 1136 x 640 window,
                // 440 pixels from its top.
                std::system(("xdotool mousemove --window " + window + " 568 440 click 1").c_str());
                ++clicks;
            }
            std::this_thread::sleep_for(std::chrono::seconds(1));
        }
    });

    std::vector<std::string> scenes;
    std::string output;
    char buffer[1024];
    while (std::fgets(buffer, sizeof buffer, host)) {
        std::string line = buffer;
        output += line;
        if (line.rfind("scene: ", 0) != 0) continue;
        line = line.substr(7, line.find_last_not_of("\r\n") - 6);
        scenes.push_back(line);
        if (line == "HomeScene") homeShown = true;
        if (line == "PackageLoadingScene") started = true;
    }
    const int status = pclose(host);
    done = true;
    pointer.join();

    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output;
    EXPECT_GE(clicks, 1);
    EXPECT_EQ(scenes,
              (std::vector<std::string>{"LoadingScene", "HomeScene", "PackageLoadingScene", "ChoosePackageScene"}));
    EXPECT_TRUE(std::filesystem::exists(folder / "choose-package.png"));
}

}  // namespace
