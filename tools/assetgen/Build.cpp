// The build: one unit of work per output file (a sprite sheet is one unit with all its frames), each
// with a hash of everything that goes into it; units whose hash matches the stamp are skipped.
#include "Build.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <set>
#include <sstream>
#include <thread>

#include "Pack.h"
#include "Render.h"
#include "Sheet.h"
#include "Sound.h"
#include "Template.h"

namespace fs = std::filesystem;

namespace assetgen {
namespace {

// Raise when the generator's own output changes for the same inputs, so every output is rebuilt.
constexpr const char* kGeneratorVersion = "assetgen 1";
// Kept inside the output folder. Deleting it makes the next build treat each output as out of
// date, because readStamps then returns an empty map.
constexpr const char* kStampFile = ".assetgen-stamps";

// Holds pointers into buildPack's job list, so that list must not grow or shrink once units exist.
// prepare fills inputs, description and hash; inputs[i] belongs to jobs[i], and buildUnit relies
// on that pairing.
struct Unit {
    std::string output;
    std::vector<const Job*> jobs;     // one job, or the frames of one sheet
    std::vector<std::string> inputs;  // expanded template, recipe or file bytes, one per job
    std::string description;          // the manifest's source column
    uint64_t hash = 0;
    int width = 0, height = 0;  // pictures: known before the build; sheets: after packing
};

// Mixes in one byte at a time, XOR first and then multiply. Passing an earlier result as hash
// chains several texts into one value, so the order of the calls matters.
uint64_t fnv(const std::string& text, uint64_t hash = 1469598103934665603ull)
{
    // The unsigned type keeps bytes above 127 from being sign-extended into the upper bits of the
    // hash.
    for (unsigned char c : text) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    return hash;
}

// Zero-padded to sixteen digits, so 255 becomes 00000000000000ff. The fixed width is what lets
// buildPack compare a hash with the start of a stamp: no hash can be a shorter prefix of another.
std::string hex(uint64_t value)
{
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
    return text;
}

// Expects a name that ends in .plist: ui/icons.plist gives ui/icons.png. The picture therefore
// sits in the same folder as its property list.
std::string sheetPicture(const std::string& plist)
{
    return plist.substr(0, plist.size() - std::string(".plist").size()) + ".png";
}

// Gathers what each job depends on and folds it into the unit's hash without writing any output.
// Call it once per unit, since it appends to inputs. On false the unit is incomplete and must not
// be built.
bool prepare(const BuildOptions& options, Unit& unit, std::string& error)
{
    // The version goes in first, so changing it changes the hash of each unit.
    uint64_t hash = fnv(kGeneratorVersion);
    hash = fnv(unit.output, hash);
    for (const Job* job : unit.jobs) {
        std::string input;
        if (job->kind == JobKind::Picture || job->kind == JobKind::Frame) {
            Expanded expanded;
            // The expanded text is hashed rather than the template file, so a change in the
            // template or in a parameter counts only when it alters the result.
            if (!expandTemplate(options.source + "/art", job->source, job->params, expanded, error)) {
                error = job->source + ": " + error;
                return false;
            }
            input = expanded.text;
        } else {
            // Sources are relative to the source folder, except the font job that buildPack adds
            // with an absolute path.
            std::string path = fs::path(job->source).is_absolute() ? job->source : options.source + "/" + job->source;
            if (!readFile(path, input)) {
                error = "cannot read " + job->source;
                return false;
            }
            if (job->kind == JobKind::Sound) {
                auto kbps = job->params.find("kbps");
                // The bit rate is not part of the recipe file, so it is added to the text to make
                // a change of kbps alone rebuild the sound. The default of 64 has to agree with
                // the one in buildUnit.
                input += "\n#kbps " + (kbps == job->params.end() ? std::string("64") : kbps->second);
            }
        }
        // Name and size are hashed along with the input, for example "star|32x32|". Frames are
        // hashed in list order, so reordering them in pack.txt also rebuilds the sheet.
        hash = fnv(job->frame + "|" + std::to_string(job->width) + "x" + std::to_string(job->height) + "|", hash);
        hash = fnv(input, hash);
        unit.inputs.push_back(std::move(input));
    }
    unit.hash = hash;
    const Job& first = *unit.jobs.front();
    // An absolute source is cut down to its file name, which keeps the folders of the building
    // machine out of the manifest.
    unit.description = first.kind == JobKind::Frame ? "sheet of " + std::to_string(unit.jobs.size()) + " frames"
                       : first.kind == JobKind::File && fs::path(first.source).is_absolute()
                           ? fs::path(first.source).filename().string()
                           : first.source;
    if (first.kind == JobKind::Picture) {
        unit.width = first.width;
        unit.height = first.height;
    }
    return true;
}

// Binary mode matters because File jobs pass arbitrary bytes through here, and newline translation
// would alter them.
bool writeText(const std::string& path, const std::string& text, std::string& error)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out) error = "cannot write " + path;
    return static_cast<bool>(out);
}

// Runs on several threads at once, each with a different unit, and changes nothing in the unit but
// a sheet's size. It depends on the inputs that prepare stored and reads no source files itself.
bool buildUnit(const BuildOptions& options, Unit& unit, std::string& error)
{
    const Job& first = *unit.jobs.front();
    fs::path target = fs::path(options.out) / unit.output;
    std::error_code ec;
    // The error code is not examined here; if the folder is missing, the write that follows fails
    // and reports it.
    fs::create_directories(target.parent_path(), ec);
    switch (first.kind) {
        case JobKind::Picture: {
            cairo_surface_t* surface = renderSvg(unit.inputs[0], first.width, first.height, error);
            if (!surface) return false;
            bool ok = savePicture(surface, target.string(), error);
            cairo_surface_destroy(surface);
            return ok;
        }
        case JobKind::Frame: {
            std::vector<SheetFrame> frames;
            bool ok = true;
            for (size_t i = 0; i < unit.jobs.size() && ok; ++i) {
                cairo_surface_t* picture = renderSvg(unit.inputs[i], unit.jobs[i]->width, unit.jobs[i]->height, error);
                if (!picture) {
                    error = unit.jobs[i]->frame + ": " + error;
                    ok = false;
                    break;
                }
                frames.push_back({unit.jobs[i]->frame, picture});
            }
            if (ok) {
                int width = 0, height = 0;
                // Packing decides the sheet's size, and both the drawing and the property list use
                // that result, so it has to come first.
                packSheet(frames, width, height);
                cairo_surface_t* sheet = drawSheet(frames, width, height);
                std::string picture = sheetPicture(unit.output);
                // The property list is written only after the picture has been saved. It names the
                // picture without a folder, as the two lie side by side.
                ok = savePicture(sheet, (fs::path(options.out) / picture).string(), error) &&
                     writeText(target.string(),
                               sheetPropertyList(frames, width, height, fs::path(picture).filename().string()), error);
                cairo_surface_destroy(sheet);
                unit.width = width;
                unit.height = height;
            }
            // Runs after success and failure alike, and also frees the frames rendered before a
            // later one failed.
            for (SheetFrame& f : frames) cairo_surface_destroy(f.picture);
            return ok;
        }
        case JobKind::Sound: {
            Pcm pcm;
            if (!synthesise(unit.inputs[0], pcm, error)) {
                error = first.source + ": " + error;
                return false;
            }
            auto kbps = first.params.find("kbps");
            return encodeMp3(pcm, kbps == first.params.end() ? 64 : std::atoi(kbps->second.c_str()), target.string(),
                             error);
        }
        case JobKind::File:
            return writeText(target.string(), unit.inputs[0], error);
    }
    return false;
}

// Reads lines of hash, size and path, such as "00000000000000ff 512x256 ui/icons.plist". The path
// comes last and is read to the end of the line, so it may contain spaces. A missing file gives an
// empty map, as on a first build.
std::map<std::string, std::string> readStamps(const fs::path& file)
{
    std::map<std::string, std::string> stamps;
    std::ifstream in(file);
    std::string hash, size, path;
    while (in >> hash >> size && std::getline(in >> std::ws, path)) stamps[path] = hash + " " + size;
    return stamps;
}

// Takes the size out of a stored "hash size" pair: "00000000000000ff 512x256" gives 512 and 256. A
// "-" in place of the size returns false.
bool pictureSize(const std::string& stamp, int& width, int& height)
{
    size_t space = stamp.find(' ');
    return space != std::string::npos && std::sscanf(stamp.c_str() + space + 1, "%dx%d", &width, &height) == 2;
}

}  // namespace

int buildPack(const BuildOptions& options)
{
    std::vector<Job> jobs;
    if (!readPack(options.source + "/pack.txt", jobs)) return -1;
    if (!options.font.empty()) {
        Job font;
        font.kind = JobKind::File;
        font.output = "fonts/SWZ721KR.TTF";  // the game's font name; the face is a free one
        font.source = fs::absolute(options.font).string();
        jobs.push_back(font);
    }

    // A map keeps its elements in place as it grows, so the Unit pointers taken below stay valid.
    // It also orders the stamps and the manifest by output path, whatever the order in pack.txt.
    std::map<std::string, Unit> units;
    std::set<std::string> produced;
    for (const Job& job : jobs) {
        std::string key = job.output;
        Unit& unit = units[key];
        // Only frames may share an output, because they are gathered into one sheet. Any other
        // repeat, including a frame and a picture with the same output, ends the build before
        // anything is written.
        if (!unit.jobs.empty() && (job.kind != JobKind::Frame || unit.jobs.front()->kind != JobKind::Frame)) {
            std::fprintf(stderr, "assetgen: pack.txt:%d: %s is listed twice\n", job.line, key.c_str());
            return -1;
        }
        unit.output = key;
        unit.jobs.push_back(&job);
        // A sheet yields two files, and both must be recorded here or the cleanup below could
        // delete the picture.
        produced.insert(job.kind == JobKind::Frame ? sheetPicture(key) : key);
        produced.insert(key);
    }

    int failures = 0;
    std::vector<Unit*> all;
    for (auto& [key, unit] : units) {
        std::string error;
        if (!prepare(options, unit, error)) {
            std::fprintf(stderr, "assetgen: %s: %s\n", key.c_str(), error.c_str());
            ++failures;
            continue;
        }
        all.push_back(&unit);
    }
    // Every unit is prepared first so that all input errors are reported in one run. Returning
    // here leaves the existing outputs and stamps untouched.
    if (failures) return failures;

    fs::path stampPath = fs::path(options.out) / kStampFile;
    std::map<std::string, std::string> stamps = readStamps(stampPath);
    std::vector<Unit*> todo;
    for (Unit* unit : all) {
        auto stamp = stamps.find(unit->output);
        // The stamp continues with the size after the hash, hence the prefix test. A matching hash
        // is not enough: the file must also still exist, so an output deleted by hand is built
        // again.
        bool current = stamp != stamps.end() && stamp->second.rfind(hex(unit->hash), 0) == 0 &&
                       fs::exists(fs::path(options.out) / unit->output);
        // A skipped sheet is not packed, so its size has to come from the stamp to reach the new
        // stamp and the manifest. If its picture is gone or the size cannot be read, the sheet is
        // rebuilt.
        if (current && unit->jobs.front()->kind == JobKind::Frame) {
            current = fs::exists(fs::path(options.out) / sheetPicture(unit->output)) &&
                      pictureSize(stamp->second, unit->width, unit->height);
        }
        if (!current) todo.push_back(unit);
    }

    // Outputs of earlier builds that the pack no longer lists.
    for (const auto& [path, stamp] : stamps) {
        if (produced.count(path)) continue;
        std::error_code ec;
        fs::remove(fs::path(options.out) / path, ec);
        // Stamps name only the property list of a sheet, so its picture is removed along with it,
        // unless the pack now lists that picture as an output of its own.
        if (path.size() > 6 && path.compare(path.size() - 6, 6, ".plist") == 0 && !produced.count(sheetPicture(path)))
            fs::remove(fs::path(options.out) / sheetPicture(path), ec);
    }

    std::atomic<size_t> next{0};
    std::atomic<int> failed{0};
    std::mutex printing;
    auto work = [&] {
        // The shared atomic counter hands each index to exactly one thread, so no two threads
        // touch the same unit. A failure does not stop the others.
        for (size_t i = next++; i < todo.size(); i = next++) {
            std::string error;
            if (!buildUnit(options, *todo[i], error)) {
                std::lock_guard<std::mutex> lock(printing);
                std::fprintf(stderr, "assetgen: %s: %s\n", todo[i]->output.c_str(), error.c_str());
                ++failed;
                todo[i]->hash = 0;  // never stamped, so the next run tries again
            } else if (options.verbose) {
                std::lock_guard<std::mutex> lock(printing);
                std::printf("assetgen: built %s\n", todo[i]->output.c_str());
            }
        }
    };
    unsigned threads = options.threads > 0 ? static_cast<unsigned>(options.threads)
                                           : std::max(1u, std::thread::hardware_concurrency());
    // Never more threads than units to build, and at least one, so an empty list still gives a
    // valid count.
    threads = std::min<unsigned>(threads, static_cast<unsigned>(std::max<size_t>(1, todo.size())));
    std::vector<std::thread> pool;
    // Starts at 1 because the calling thread does its share through the direct call to work.
    for (unsigned t = 1; t < threads; ++t) pool.emplace_back(work);
    work();
    // The units' hashes and sizes may be read only after this, as the workers change them.
    for (std::thread& t : pool) t.join();

    std::ostringstream stampText, manifest;
    manifest << "# Every runtime file of the asset tree: path, picture size in pixels (- for other files), "
                "source under assets/.\n";
    // Covers skipped units as well as rebuilt ones, since both files are written anew. A failed
    // unit loses its stamp but keeps its manifest line.
    for (Unit* unit : all) {
        std::string size = unit->width > 0 ? std::to_string(unit->width) + "x" + std::to_string(unit->height) : "-";
        if (unit->hash != 0) stampText << hex(unit->hash) << " " << size << " " << unit->output << "\n";
        if (unit->jobs.front()->kind == JobKind::Frame) {
            manifest << sheetPicture(unit->output) << "\t" << size << "\t" << unit->description << "\n";
            manifest << unit->output << "\t-\t" << unit->description << "\n";
        } else {
            manifest << unit->output << "\t" << size << "\t" << unit->description << "\n";
        }
    }
    std::string error;
    // Needed when no unit was built, because then buildUnit has not created the folder.
    fs::create_directories(options.out);
    if (!writeText(stampPath.string(), stampText.str(), error) ||
        !writeText((fs::path(options.out) / kManifestName).string(), manifest.str(), error)) {
        std::fprintf(stderr, "assetgen: %s\n", error.c_str());
        ++failed;
    }
    std::printf("assetgen: %zu of %zu outputs rebuilt\n", todo.size(), all.size());
    return failed;
}

}  // namespace assetgen
