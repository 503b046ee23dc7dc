// The built asset pack against what the game loads: every manifest entry on disk at its size, every
// food picture at every stage, every configured decoration, every particle texture, the loading
// animation's sheet and armature, and every sound decodes.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Reads the pack's manifest once into a map from path to picture size, and has every test work
// from that map. Some tests walk its entries by extension or folder, others build the names they
// expect and look them up with listed(). Only the first test compares every entry with the disk,
// so the name lookups lean on it. Tests that walk a kind of file also require a number of them,
// since a loop over nothing would pass.
const fs::path kTree = BBQ_GENERATED_ASSETS_DIR;

struct Entry {
    int width = 0, height = 0;  // 0 for files that are not pictures
};

// Binary mode keeps picture bytes unchanged. A file that cannot be opened gives an empty string,
// not an error.
std::string readAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Parsed on the first call and shared by all later ones. Each line holds tab-separated fields, of
// which only the path and the size are read.
const std::map<std::string, Entry>& manifest()
{
    static const std::map<std::string, Entry> entries = [] {
        std::map<std::string, Entry> result;
        std::istringstream lines(readAll(kTree / "manifest.txt"));
        for (std::string line; std::getline(lines, line);) {
            if (line.empty() || line[0] == '#') continue;
            std::istringstream fields(line);
            std::string path, size;
            std::getline(fields, path, '\t');
            std::getline(fields, size, '\t');
            Entry entry;
            // "16x12" gives 16 and 12. Text that does not start with a number, such as "-",
            // matches nothing and leaves both at 0, which marks the entry as not a picture.
            std::sscanf(size.c_str(), "%dx%d", &entry.width, &entry.height);
            result[path] = entry;
        }
        return result;
    }();
    return entries;
}

// Reads the size from a PNG's header chunk or a JPEG's frame marker; false when neither is found.
bool pictureSize(const fs::path& path, int& width, int& height)
{
    std::string bytes = readAll(path);
    // Plain char may be signed, and then 0xFF would read as -1 and spoil both the shifts and the
    // marker comparison.
    auto byte = [&](size_t i) { return static_cast<unsigned char>(bytes[i]); };
    // A PNG has an 8-byte signature with "PNG" at offset 1, then the header chunk's length and
    // type, so width starts at 16 and height at 20, high byte first. Bytes 00 00 05 A0 give 5 *
    // 256 + 160 = 1440.
    if (bytes.size() > 24 && bytes.compare(1, 3, "PNG") == 0) {
        width = (byte(16) << 24) | (byte(17) << 16) | (byte(18) << 8) | byte(19);
        height = (byte(20) << 24) | (byte(21) << 16) | (byte(22) << 8) | byte(23);
        return true;
    }
    // Starts after the JPEG's two-byte start marker and steps from segment to segment. The bound
    // keeps every index up to i + 8 inside the data.
    for (size_t i = 2; i + 9 < bytes.size();) {
        if (byte(i) != 0xFF) return false;
        unsigned char marker = byte(i + 1);
        size_t length = (byte(i + 2) << 8) | byte(i + 3);
        if (marker == 0xC0 || marker == 0xC1 || marker == 0xC2) {
            // After the marker, the length and one precision byte come the height and then the
            // width, the reverse of the PNG order.
            height = (byte(i + 5) << 8) | byte(i + 6);
            width = (byte(i + 7) << 8) | byte(i + 8);
            return true;
        }
        // The stored length counts its own two bytes but not the marker's two: a segment at 2 with
        // length 16 is followed by one at 20.
        i += 2 + length;
    }
    return false;
}

// The number after the first occurrence of key in a JSON text, or 0.
double numberAfter(const std::string& json, const std::string& key)
{
    size_t at = json.find(key);
    // atof stops at the first character that is not part of a number, so "24," reads as 24.
    return at == std::string::npos ? 0 : std::atof(json.c_str() + at + key.size());
}

// Asks the manifest only, not the disk.
bool listed(const std::string& path)
{
    return manifest().count(path) == 1;
}

TEST(AssetPack, EveryManifestPathExistsAtItsListedSize)
{
    ASSERT_GT(manifest().size(), 500u) << "manifest missing or nearly empty";
    for (const auto& [path, entry] : manifest()) {
        SCOPED_TRACE(path);
        // Must stop the test here, because file_size throws for a missing file.
        ASSERT_TRUE(fs::exists(kTree / path));
        EXPECT_GT(fs::file_size(kTree / path), 0u);
        // Files without a picture size have nothing more to compare.
        if (entry.width == 0) continue;
        int width = 0, height = 0;
        ASSERT_TRUE(pictureSize(kTree / path, width, height));
        EXPECT_EQ(width, entry.width);
        EXPECT_EQ(height, entry.height);
    }
    EXPECT_TRUE(listed("fonts/SWZ721KR.TTF"));
    EXPECT_GT(fs::file_size(kTree / "fonts/SWZ721KR.TTF"), 100000u);
}

TEST(AssetPack, EveryFoodHasItsPictureAtEveryCookingStage)
{
    const char* categories[] = {"meat", "vegetable", "seafood", "other"};
    for (int item = 0; item < 10; ++item) {
        for (const char* category : categories) {
            std::string name = std::string(category) + std::to_string(item);
            // Stage 0 lies directly in the skewer folder, while stages 1 to 4 lie in a folder per
            // category: meat0_0.png, but meat/meat0_1.png.
            EXPECT_TRUE(listed("content/make/skewer/" + name + "_0.png")) << name;
            for (int stage = 1; stage <= 4; ++stage) {
                std::string path =
                    "content/make/skewer/" + std::string(category) + "/" + name + "_" + std::to_string(stage) + ".png";
                EXPECT_TRUE(listed(path)) << path;
            }
        }
        std::string n = std::to_string(item);
        EXPECT_TRUE(listed("content/make/bbq/marinade" + n + ".png"));
        EXPECT_TRUE(listed("content/make/bbq/sausage" + n + ".png"));
        for (int stage = 0; stage <= 5; ++stage)
            EXPECT_TRUE(listed("content/make/bbq/marinade/marinade" + n + "_" + std::to_string(stage) + ".png"));
        for (int stage = 1; stage <= 4; ++stage)
            EXPECT_TRUE(listed("content/make/bbq/sausage/sausage" + n + "_" + std::to_string(stage) + ".png"));
    }
}

// The skewering rules: a piece is refused past stick width - 30 or as the sixth, and the stick is
// full past stick width - 190 or with the fifth. Five pieces of a category's average width must fit,
// and four must not yet fill the stick, or the game would stop short of five typical pieces.
TEST(AssetPack, TheStickHoldsFiveTypicalPiecesOfEveryCategory)
{
    // at() throws when the path is not listed, which fails the test.
    const Entry& stick = manifest().at("content/make/skewer/stick.png");
    for (const char* category : {"meat", "vegetable", "seafood", "other"}) {
        SCOPED_TRACE(category);
        double total = 0;
        for (int item = 0; item < 10; ++item) {
            std::string path =
                "content/make/skewer/" + std::string(category) + "/" + category + std::to_string(item) + "_1.png";
            total += manifest().at(path).width;
        }
        double typical = total / 10;
        // For an average width of 100, five pieces reach 150 + 500 + 32 = 682, so the stick must
        // be at least 712 wide. Four reach 150 + 400 + 24 = 574, which needs 764, so here the
        // second check is the stricter one.
        EXPECT_LE(150 + 5 * typical + 4 * 8, stick.width - 30);
        EXPECT_LE(150 + 4 * typical + 3 * 8, stick.width - 190);
    }
}

TEST(AssetPack, BackgroundsCoverFiveByFourToTwoAndAQuarterByOneScreens)
{
    int backgrounds = 0;
    for (const auto& [path, entry] : manifest()) {
        if (fs::path(path).extension() != ".jpg") continue;
        SCOPED_TRACE(path);
        ++backgrounds;
        // The two bounds come from different screens, one the widest and one the tallest, so a
        // background must meet both at once.
        EXPECT_GE(entry.width, 1440);  // 640 high at 2.25:1
        EXPECT_GE(entry.height, 768);  // 960 wide at 5:4
    }
    EXPECT_GE(backgrounds, 10);
}

// A property list's dict holds keys and values as alternating siblings, so the value is the
// element right after the matching key. Only direct children are searched. A null dict gives null,
// which lets calls be nested without a check between them; a missing key gives null too.
tinyxml2::XMLElement* valueOf(tinyxml2::XMLElement* dict, const std::string& key)
{
    for (auto* child = dict ? dict->FirstChildElement("key") : nullptr; child;
         child = child->NextSiblingElement("key")) {
        if (child->GetText() && key == child->GetText()) return child->NextSiblingElement();
    }
    return nullptr;
}

TEST(AssetPack, EveryPropertyListParses)
{
    int lists = 0;
    for (const auto& [path, entry] : manifest()) {
        if (fs::path(path).extension() != ".plist") continue;
        SCOPED_TRACE(path);
        ++lists;
        tinyxml2::XMLDocument document;
        ASSERT_EQ(document.LoadFile((kTree / path).c_str()), tinyxml2::XML_SUCCESS);
        ASSERT_NE(document.FirstChildElement("plist"), nullptr);
        EXPECT_NE(document.FirstChildElement("plist")->FirstChildElement("dict"), nullptr);
    }
    EXPECT_GE(lists, 19);
}

TEST(AssetPack, EveryConfiguredDecorationHasItsIconsAndPictures)
{
    tinyxml2::XMLDocument document;
    ASSERT_EQ(document.LoadFile((kTree / "config/config.plist").c_str()), tinyxml2::XML_SUCCESS);
    auto* root = document.FirstChildElement("plist")->FirstChildElement("dict");
    auto* common = valueOf(valueOf(root, "dectype"), "common");
    auto* settings = valueOf(root, "decoration");
    ASSERT_NE(common, nullptr);
    std::set<std::string> types;
    for (auto* category = common->FirstChildElement("dict"); category;
         category = category->NextSiblingElement("dict")) {
        // The type name does triple duty: it is the key into the decoration settings, the folder
        // name and the start of each file name.
        std::string type = valueOf(category, "TypeName")->GetText();
        std::string icon = valueOf(category, "IconImageName")->GetText();
        SCOPED_TRACE(type);
        types.insert(type);
        EXPECT_TRUE(listed("content/category/icon/" + icon + ".png"));
        EXPECT_TRUE(listed("content/category/icon/" + icon + "_h.png"));
        auto* mine = valueOf(settings, type);
        ASSERT_NE(mine, nullptr);
        int begin = valueOf(mine, "beginIndex")->IntText(), count = valueOf(mine, "totalcount")->IntText();
        EXPECT_GT(count, 0);
        // The range is half open: a beginIndex of 1 with a totalcount of 10 covers 1 to 10.
        for (int n = begin; n < begin + count; ++n) {
            std::string number = std::to_string(n);
            EXPECT_TRUE(listed("content/category/icon/" + type + "/icon_" + type + number + ".png")) << n;
            std::string picture = "content/category/" + type + "/" + type + number + (type == "bg" ? ".jpg" : ".png");
            EXPECT_TRUE(listed(picture)) << picture;
        }
    }
    for (const char* needed : {"bg", "bowl", "drink", "sauce", "plate"}) EXPECT_EQ(types.count(needed), 1u) << needed;
    EXPECT_GE(types.size(), 8u);
    for (const char* part : {"glass0", "glass2", "mask"})
        EXPECT_TRUE(listed("content/category/drink/" + std::string(part) + ".png"));
    EXPECT_TRUE(listed("content/category/sauce/sauce_cup.png"));
}

TEST(AssetPack, EveryParticleSystemNamesATextureBesideIt)
{
    int systems = 0;
    for (const auto& [path, entry] : manifest()) {
        // rfind with position 0 can match only at the start, so this is a prefix test.
        if (path.rfind("particle/", 0) != 0 || fs::path(path).extension() != ".plist") continue;
        SCOPED_TRACE(path);
        ++systems;
        tinyxml2::XMLDocument document;
        ASSERT_EQ(document.LoadFile((kTree / path).c_str()), tinyxml2::XML_SUCCESS);
        auto* texture = valueOf(document.FirstChildElement("plist")->FirstChildElement("dict"), "textureFileName");
        ASSERT_NE(texture, nullptr);
        EXPECT_TRUE(listed("particle/" + std::string(texture->GetText())));
    }
    // An exact count, so adding or dropping a particle system means changing this number as well.
    EXPECT_EQ(systems, 17);
}

TEST(AssetPack, TheLoadingArmatureShowsFramesOfItsSheetForTwoToThreeSeconds)
{
    tinyxml2::XMLDocument sheet;
    ASSERT_EQ(sheet.LoadFile((kTree / "loading/NewAnimation0.plist").c_str()), tinyxml2::XML_SUCCESS);
    auto* frames = valueOf(sheet.FirstChildElement("plist")->FirstChildElement("dict"), "frames");
    ASSERT_NE(frames, nullptr);
    const Entry& picture = manifest().at("loading/NewAnimation0.png");
    std::set<std::string> names;
    for (auto* key = frames->FirstChildElement("key"); key; key = key->NextSiblingElement("key")) {
        names.insert(key->GetText());
        int x, y, w, h;
        // A frame is written as "{{x,y},{w,h}}": "{{2,4},{100,80}}" fills four numbers, and its
        // right and lower edges are 102 and 84. Those edges may touch the picture's border but not
        // cross it.
        ASSERT_EQ(
            std::sscanf(valueOf(key->NextSiblingElement(), "frame")->GetText(), "{{%d,%d},{%d,%d}}", &x, &y, &w, &h),
            4);
        EXPECT_LE(x + w, picture.width) << key->GetText();
        EXPECT_LE(y + h, picture.height) << key->GetText();
    }

    std::string json = readAll(kTree / "loading/NewAnimation.ExportJson");
    // Both lookups take the first occurrence in the file. The duration is in frames, so 60 at 24 a
    // second lasts 2.5 seconds.
    double fps = numberAfter(json, "\"fps\":"), length = numberAfter(json, "\"duration\":");
    ASSERT_GT(fps, 0);
    EXPECT_GE(length / fps, 2.0);
    EXPECT_LE(length / fps, 3.0);
    int shown = 0;
    for (size_t at = json.find("\"displays\":"); at != std::string::npos; at = json.find("\"displays\":", at + 1)) {
        // Each display list is taken from its opening bracket to the first closing one, so the
        // quoted names in between are the frames it shows.
        size_t open = json.find('[', at), close = json.find(']', at);
        ASSERT_LT(open, close);
        for (size_t q = json.find('"', open); q < close; q = json.find('"', q + 1)) {
            size_t end = json.find('"', q + 1);
            std::string frame = json.substr(q + 1, end - q - 1);
            EXPECT_EQ(names.count(frame), 1u) << frame;
            ++shown;
            // Moves to the closing quote, so the loop's next search finds the following opening
            // quote. Otherwise the text between two names would be read as a name.
            q = end;
        }
    }
    EXPECT_GT(shown, 3);
}

// Decoded the way the game plays them: SDL_mixer on the dummy audio driver.
TEST(AssetPack, EverySoundDecodes)
{
    // Has to be set before SDL_Init, which picks the audio driver.
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);  // never the machine's sound card
    ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
    Mix_Init(MIX_INIT_MP3);
    // Mix_LoadWAV converts each file to the format opened here, so one byte count can serve for
    // all sounds: 44100 * 4 = 176400 bytes a second, and a twentieth of that is 8820.
    ASSERT_EQ(Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024), 0) << Mix_GetError();
    int sounds = 0;
    for (const auto& [path, entry] : manifest()) {
        if (fs::path(path).extension() != ".mp3") continue;
        SCOPED_TRACE(path);
        ++sounds;
        Mix_Chunk* chunk = Mix_LoadWAV((kTree / path).c_str());
        ASSERT_NE(chunk, nullptr) << Mix_GetError();
        // 44100 frames a second of two 16-bit channels: more than 50 ms of sound.
        EXPECT_GT(chunk->alen, 44100u * 4 / 20);
        Mix_FreeChunk(chunk);
    }
    Mix_CloseAudio();
    Mix_Quit();
    SDL_Quit();
    EXPECT_GE(sounds, 37);
}

}  // namespace
