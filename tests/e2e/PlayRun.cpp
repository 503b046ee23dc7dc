// Running bbq for a play: the folders, the environment, the stand-in mail handler, and reading the
// results back. The host runs through the shell with every path quoted.
#include "PlayRun.h"

#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <thread>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/io/Image.h"

namespace fs = std::filesystem;

namespace {

// Single quotes keep the shell from expanding anything in the text, but cannot hold a single quote
// themselves. Each one closes the string, adds an escaped quote and opens the string again: it's
// becomes 'it'\''s'.
std::string quoted(const std::string& text)
{
    std::string out = "'";
    for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

// A file that cannot be opened reads as an empty string, with no failure reported. Binary mode and
// the stream copy keep NUL bytes, which mailArguments() splits on.
std::string readFile(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

void writeFile(const fs::path& path, const std::string& text)
{
    std::ofstream file(path, std::ios::binary);
    file << text;
}

// Names the run's folder, so a slash, as in the names of parameterized tests, becomes an
// underscore instead of a nested folder. It needs a running test: outside one, current_test_info()
// is null.
std::string testName()
{
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "." + info->name();
    for (char& c : name) {
        if (c == '/') c = '_';
    }
    return name;
}

// Records every argument, each ended by a NUL (a mail body holds line breaks).
const char* const kMailStandIn =
    "#!/bin/sh\n"
    "for argument in \"$@\"; do printf '%s\\0' \"$argument\"; done > \"$(dirname \"$0\")/../mail-arguments.part\"\n"
    "mv \"$(dirname \"$0\")/../mail-arguments.part\" \"$(dirname \"$0\")/../mail-arguments\"\n";

}  // namespace

std::vector<std::string> PlayRun::faults() const
{
    // Sanitizer reports go to stderr, and are found here because runPlay() sends both streams to
    // the one log.
    std::vector<std::string> found;
    for (const std::string& line : lines) {
        const bool missing =
            line.find(": missing") != std::string::npos || line.find("missing frame") != std::string::npos;
        const bool sanitizer =
            line.find("Sanitizer") != std::string::npos || line.find("runtime error:") != std::string::npos;
        if (missing || sanitizer) found.push_back(line);
    }
    return found;
}

bool PlayRun::saidLine(const std::string& fragment) const
{
    for (const std::string& line : lines) {
        if (line.find(fragment) != std::string::npos) return true;
    }
    return false;
}

std::vector<std::string> PlayRun::mailArguments() const
{
    const fs::path recorded = folder / "mail-arguments";
    // Up to 50 waits of 100 ms, so a play that mailed nothing takes about five seconds here. The
    // handler writes a .part file and renames it when done, so once the file exists it is
    // complete.
    for (int tries = 0; tries < 50 && !fs::exists(recorded); ++tries) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    std::vector<std::string> arguments;
    std::string text = readFile(recorded);
    // Splits at the NULs and keeps empty arguments: "a", NUL, NUL, "b", NUL gives "a", "" and "b".
    // The last NUL adds no extra entry, as start then equals the size.
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = text.find('\0', start);
        if (end == std::string::npos) end = text.size();
        arguments.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return arguments;
}

std::vector<fs::path> PlayRun::albumPictures() const
{
    std::vector<fs::path> pictures;
    std::error_code ignored;
    // With the error code, a missing album folder gives an empty list instead of an exception. The
    // order of the entries is unspecified.
    for (const auto& entry : fs::directory_iterator(albumFolder(), ignored)) pictures.push_back(entry.path());
    return pictures;
}

std::string playScript(const std::string& name)
{
    const fs::path path = fs::path(BBQ_E2E_PLAYS_DIR) / (name + ".play");
    // A missing play marks the test as failed but does not stop it: the run goes on with an empty
    // script.
    EXPECT_TRUE(fs::exists(path)) << path;
    return readFile(path);
}

PlayRun runPlay(const std::string& script, const std::vector<std::string>& arguments)
{
    PlayRun run;
    run.folder = fs::path(BBQ_BINARY_DIR) / "test-output" / "e2e" / testName();
    // Output, pictures or mail arguments of an earlier run must not pass for this one's. A second
    // runPlay() in the same test also clears the first one's folder.
    fs::remove_all(run.folder);
    for (const char* sub : {"home", "data", "config", "cache", "pictures", "bin", "out"}) {
        fs::create_directories(run.folder / sub);
    }
    writeFile(run.folder / "play.txt", script);
    writeFile(run.folder / "bin" / "xdg-email", kMailStandIn);
    // The shell's PATH search needs the execute permission to pick this script.
    fs::permissions(run.folder / "bin" / "xdg-email", fs::perms::owner_all);

    const std::string f = run.folder.string();
    std::string command = "cd " + quoted(f) + " && env HOME=" + quoted(f + "/home") +
                          " XDG_DATA_HOME=" + quoted(f + "/data") + " XDG_CONFIG_HOME=" + quoted(f + "/config") +
                          " XDG_CACHE_HOME=" + quoted(f + "/cache") + " BBQ_PICTURES_DIR=" + quoted(f + "/pictures") +
                          " PATH=" + quoted(f + "/bin") + ":\"$PATH\" " + quoted(BBQ_HOST_EXECUTABLE) +
                          " --headless --script play.txt";
    // Given arguments replace the defaults entirely: a caller that passes only a size also loses
    // the seed and the out folder.
    std::vector<std::string> all =
        arguments.empty() ? std::vector<std::string>{"--seed", "1", "--out", "out"} : arguments;
    for (const std::string& argument : all) command += " " + quoted(argument);
    command += " > output.txt 2>&1";
    int status = std::system(command.c_str());
    // -1 means that the shell did not exit normally or could not be started.
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;

    std::istringstream output(readFile(run.folder / "output.txt"));
    for (std::string line; std::getline(output, line);) {
        run.lines.push_back(line);
        // rfind at position 0 tests for a prefix; "scene: " has 7 characters, so "scene:
        // HomeScene" leaves "HomeScene".
        if (line.rfind("scene: ", 0) == 0) run.scenes.push_back(line.substr(7));
    }
    return run;
}

void expectPlay(const PlayRun& run, int status, const std::vector<std::string>& scenes)
{
    EXPECT_EQ(run.status, status) << "see " << (run.folder / "output.txt").string();
    EXPECT_EQ(run.faults(), std::vector<std::string>{});
    EXPECT_EQ(run.scenes, scenes);
    // HasFailure() also counts failures from earlier in the test, not just the checks above.
    if (run.status != status || ::testing::Test::HasFailure()) {
        for (const std::string& line : run.lines) {
            if (line.rfind("script:", 0) == 0 || line.rfind("scene:", 0) == 0) std::cerr << line << "\n";
        }
    }
}

namespace {

// Decodes a picture; null when it does not decode. The caller drains the autorelease pool, as no
// director runs here to do it after a frame.
engine::RefPtr<engine::Image> decode(const fs::path& path)
{
    engine::RefPtr<engine::Image> image = engine::Image::create();
    if (!image || !image->initWithImageFile(path.string())) return nullptr;
    return image;
}

}  // namespace

bool decodesAsPicture(const fs::path& path, int width, int height)
{
    bool decoded = false;
    if (engine::RefPtr<engine::Image> image = decode(path)) {
        decoded = image->getWidth() == width && image->getHeight() == height;
    }
    // The image's RefPtr has ended with the if, so the drain can drop the last reference.
    engine::AutoreleasePool::current().drain();
    return decoded;
}

double differingShare(const fs::path& a, const fs::path& b)
{
    double share = 1.0;
    engine::RefPtr<engine::Image> first = decode(a);
    engine::RefPtr<engine::Image> second = decode(b);
    // Any mismatch, or a picture that did not decode, leaves the share at 1.0, the value for
    // wholly different.
    if (first && second && first->getDataLen() == second->getDataLen() && first->getWidth() == second->getWidth()) {
        std::size_t differing = 0;
        const std::size_t pixels = first->getDataLen() / 4;
        // Steps through four bytes a pixel and compares the first three, leaving the fourth out.
        // One channel more than 48 apart is enough: 200 against 152 still counts as equal, 200
        // against 151 differs.
        for (std::size_t i = 0; i < first->getDataLen(); i += 4) {
            bool differs = false;
            for (std::size_t c = 0; c < 3; ++c)
                differs |= std::abs(first->getData()[i + c] - second->getData()[i + c]) > 48;
            differing += differs;
        }
        share = pixels ? static_cast<double>(differing) / static_cast<double>(pixels) : 1.0;
    }
    // Both references must go before the drain, or the pixel data would live on until the function
    // returns.
    first = nullptr;
    second = nullptr;
    engine::AutoreleasePool::current().drain();
    return share;
}

std::string pictureFormat(const fs::path& path)
{
    std::string format;
    if (engine::RefPtr<engine::Image> image = decode(path)) {
        // A picture that decodes but is neither PNG nor JPEG also gives "".
        format = image->getFileType() == engine::Image::Format::PNG   ? "PNG"
                 : image->getFileType() == engine::Image::Format::JPG ? "JPG"
                                                                      : "";
    }
    engine::AutoreleasePool::current().drain();
    return format;
}
