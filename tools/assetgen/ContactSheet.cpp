// Draws thumbnails on a checkerboard (so transparent parts show) with file names underneath.
#include "ContactSheet.h"

#include <cairo.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <vector>

#include "Build.h"
#include "Render.h"

namespace fs = std::filesystem;

namespace assetgen {
namespace {

struct Entry {
    std::string path;
};

// Covers a size by size area in squares of 8 pixels, shaded by whether column plus row is odd. The
// last row and column are trimmed to fit: for size 20 they start at 16 and are 4 wide.
void checker(cairo_t* cr, double x, double y, double size)
{
    const double square = 8;
    for (double cy = 0; cy < size; cy += square) {
        for (double cx = 0; cx < size; cx += square) {
            bool dark = (static_cast<int>(cx / square) + static_cast<int>(cy / square)) % 2;
            cairo_set_source_rgb(cr, dark ? 0.86 : 0.95, dark ? 0.86 : 0.95, dark ? 0.88 : 0.97);
            cairo_rectangle(cr, x + cx, y + cy, std::min(square, size - cx), std::min(square, size - cy));
            cairo_fill(cr);
        }
    }
}

}  // namespace

// Runs in two passes: the first groups the pictures and adds up the page height, the second draws
// with the same measures. Both cell and columns must be positive, as columns is used as a divisor.
bool writeContactSheet(const std::string& tree, const std::string& file, int cell, int columns)
{
    std::ifstream manifest(fs::path(tree) / kManifestName);
    if (!manifest) {
        std::fprintf(stderr, "assetgen: no manifest in %s; build the tree first\n", tree.c_str());
        return false;
    }
    // Folders come out in sorted order, while the pictures inside one keep the order of the
    // manifest.
    std::map<std::string, std::vector<std::string>> folders;
    for (std::string line; std::getline(manifest, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::string path = line.substr(0, line.find('\t'));
        std::string ext = fs::path(path).extension().string();
        // Drops sounds, fonts and property lists. A sheet still appears, because the manifest has
        // a separate line for its picture.
        if (ext != ".png" && ext != ".jpg") continue;
        folders[fs::path(path).parent_path().string()].push_back(path);
    }
    // With cell 128 the label is 14 and the header 34, so rows are 128 + 14 + 6 + 4 = 152 pixels
    // apart. The minimum of 10 keeps names legible under small thumbnails.
    const int label = std::max(10, cell / 9), header = label * 2 + 6, pad = 6;
    const int pitchX = cell + pad, pitchY = cell + label + pad + 4;
    int height = pad;
    for (auto& [folder, paths] : folders) {
        // Rounds up: 17 pictures in 8 columns give (17 + 7) / 8 = 3 rows. The drawing loop
        // advances y by the same formula, and the two must agree or the page is cut off or left
        // with a gap.
        int rows = static_cast<int>((paths.size() + columns - 1) / columns);
        height += header + rows * pitchY;
    }
    const int width = pad + columns * pitchX;
    cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_t* cr = cairo_create(sheet);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    int y = pad;
    for (auto& [folder, paths] : folders) {
        cairo_set_source_rgb(cr, 0.55, 0.25, 0.1);
        cairo_set_font_size(cr, label * 1.6);
        cairo_move_to(cr, pad, y + label * 1.6 + 2);
        cairo_show_text(cr, (folder.empty() ? std::string("(top)") : folder).c_str());
        y += header;
        for (size_t i = 0; i < paths.size(); ++i) {
            int x = pad + static_cast<int>(i % columns) * pitchX;
            int cy = y + static_cast<int>(i / columns) * pitchY;
            checker(cr, x, cy, cell);
            // The caller owns the returned surface, so it is destroyed below once painted.
            cairo_surface_t* picture = loadPicture((fs::path(tree) / paths[i]).string());
            if (picture) {
                double pw = cairo_image_surface_get_width(picture), ph = cairo_image_surface_get_height(picture);
                // The smaller ratio keeps the proportions, and small pictures are enlarged: 64x32
                // in a cell of 128 is scaled by 2 to 128x64, with 32 pixels left above and below.
                double scale = std::min(cell / pw, cell / ph);
                cairo_save(cr);
                // Moving before scaling keeps the centring offset in page pixels.
                cairo_translate(cr, x + (cell - pw * scale) / 2, cy + (cell - ph * scale) / 2);
                cairo_scale(cr, scale, scale);
                cairo_set_source_surface(cr, picture, 0, 0);
                // The filter belongs to the source pattern, so it must be set after the source
                // surface, which installs a new one.
                cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
                cairo_paint(cr);
                cairo_restore(cr);
                cairo_surface_destroy(picture);
            } else {
                // A picture that cannot be loaded gets a red frame in its cell, and the page is
                // still completed.
                cairo_set_source_rgb(cr, 0.9, 0.1, 0.1);
                cairo_rectangle(cr, x + 4, cy + 4, cell - 8, cell - 8);
                cairo_stroke(cr);
            }
            cairo_set_source_rgb(cr, 0.2, 0.2, 0.2);
            cairo_set_font_size(cr, label);
            std::string name = fs::path(paths[i]).filename().string();
            cairo_text_extents_t extents;
            cairo_text_extents(cr, name.c_str(), &extents);
            // Takes characters from the middle, so the start of the name and its extension survive
            // the longest. The text is measured again after each cut, and the loop stops at four
            // characters even if they are still too wide.
            while (extents.width > cell && name.size() > 4) {
                name.erase(name.size() / 2, 1);
                cairo_text_extents(cr, name.c_str(), &extents);
            }
            cairo_move_to(cr, x + (cell - extents.width) / 2, cy + cell + label + 1);
            cairo_show_text(cr, name.c_str());
        }
        y += static_cast<int>((paths.size() + columns - 1) / columns) * pitchY;
    }
    cairo_destroy(cr);
    // Pending drawing must reach the pixel memory before savePicture, whose JPEG path reads it
    // directly.
    cairo_surface_flush(sheet);
    std::string error;
    bool ok = savePicture(sheet, file, error);
    cairo_surface_destroy(sheet);
    if (!ok) std::fprintf(stderr, "assetgen: %s: %s\n", file.c_str(), error.c_str());
    return ok;
}

}  // namespace assetgen
