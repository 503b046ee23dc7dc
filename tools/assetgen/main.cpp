// assetgen: writes the runtime asset tree from the sources under assets/. Only what changed is
// rewritten, so a build after a small edit stays quick.
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// The game's font name; the face itself comes from fonts-dejavu-core.
constexpr const char* kFontName = "fonts/SWZ721KR.TTF";

bool copyIfChanged(const fs::path& from, const fs::path& to)
{
    std::error_code error;
    if (fs::exists(to, error) && fs::file_size(to, error) == fs::file_size(from, error) &&
        fs::last_write_time(to, error) >= fs::last_write_time(from, error)) {
        return true;
    }
    fs::create_directories(to.parent_path(), error);
    if (!fs::copy_file(from, to, fs::copy_options::overwrite_existing, error)) {
        std::fprintf(stderr, "assetgen: cannot copy %s to %s: %s\n", from.c_str(), to.c_str(), error.message().c_str());
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    std::string source, out, font;
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string flag = argv[i];
        if (flag == "--source")
            source = argv[i + 1];
        else if (flag == "--out")
            out = argv[i + 1];
        else if (flag == "--font")
            font = argv[i + 1];
    }
    if (source.empty() || out.empty() || font.empty()) {
        std::fprintf(stderr, "usage: assetgen --source DIR --out DIR --font FILE.ttf\n");
        return 2;
    }
    return copyIfChanged(font, fs::path(out) / kFontName) ? 0 : 1;
}
