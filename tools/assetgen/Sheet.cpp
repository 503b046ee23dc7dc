// Shelf packing: frames sorted tallest first fill rows of a sheet at most 1024 points wide.
#include "Sheet.h"

#include <algorithm>
#include <sstream>

namespace assetgen {

// Lays frames out on one sheet, paints them there and describes the result as XML. packSheet has
// to run first: it writes x and y into the frames and returns the sheet size, and the other two
// functions use these as given. It places frames through pointers, so the vector keeps its
// caller's order while the packing follows height. Frame sizes are read from the cairo surfaces
// each time, so the pictures must stay alive until the property list is made.
void packSheet(std::vector<SheetFrame>& frames, int& width, int& height)
{
    constexpr int kGap = 2;
    int widest = 0;
    for (const SheetFrame& f : frames) widest = std::max(widest, cairo_image_surface_get_width(f.picture));
    int limit = std::max(1024, widest + kGap);
    std::vector<SheetFrame*> order;
    for (SheetFrame& f : frames) order.push_back(&f);
    // The stable sort keeps frames of equal height in input order, so the same input gives the
    // same layout. With the tallest first, a shelf's first frame sets its height and the rest fit
    // under it.
    std::stable_sort(order.begin(), order.end(), [](const SheetFrame* a, const SheetFrame* b) {
        return cairo_image_surface_get_height(a->picture) > cairo_image_surface_get_height(b->picture);
    });
    int x = kGap, y = kGap, shelf = 0;
    width = 0;
    for (SheetFrame* f : order) {
        int w = cairo_image_surface_get_width(f->picture), h = cairo_image_surface_get_height(f->picture);
        // After a frame 600 wide, x is 604; a frame 500 wide would then need 1106, over 1024, so
        // it opens a new shelf.
        if (x + w + kGap > limit) {
            x = kGap;
            y += shelf + kGap;
            shelf = 0;
        }
        f->x = x;
        f->y = y;
        x += w + kGap;
        shelf = std::max(shelf, h);
        // x already includes the gap after the frame, so the sheet keeps a right margin: a single
        // frame 100 wide gives 104.
        width = std::max(width, x);
    }
    height = y + shelf + kGap;
}

cairo_surface_t* drawSheet(const std::vector<SheetFrame>& frames, int width, int height)
{
    // A new ARGB32 surface starts fully transparent, which keeps the gaps clear. The caller owns
    // the returned surface.
    cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(sheet);
    for (const SheetFrame& f : frames) {
        cairo_set_source_surface(cr, f.picture, f.x, f.y);
        cairo_paint(cr);
    }
    cairo_destroy(cr);
    cairo_surface_flush(sheet);
    return sheet;
}

std::string sheetPropertyList(const std::vector<SheetFrame>& frames, int width, int height,
                              const std::string& textureFile)
{
    std::ostringstream out;
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
           "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
           "<plist version=\"1.0\">\n<dict>\n    <key>frames</key>\n    <dict>\n";
    for (const SheetFrame& f : frames) {
        // Frames are packed whole and upright, so the offset is zero and the source rectangle and
        // source size repeat the frame's own size.
        int w = cairo_image_surface_get_width(f.picture), h = cairo_image_surface_get_height(f.picture);
        out << "        <key>" << f.name << "</key>\n        <dict>\n"
            << "            <key>frame</key>\n            <string>{{" << f.x << "," << f.y << "},{" << w << "," << h
            << "}}</string>\n"
            << "            <key>offset</key>\n            <string>{0,0}</string>\n"
            << "            <key>rotated</key>\n            <false/>\n"
            << "            <key>sourceColorRect</key>\n            <string>{{0,0},{" << w << "," << h
            << "}}</string>\n"
            << "            <key>sourceSize</key>\n            <string>{" << w << "," << h << "}</string>\n"
            << "        </dict>\n";
    }
    out << "    </dict>\n    <key>metadata</key>\n    <dict>\n"
        << "        <key>format</key>\n        <integer>2</integer>\n"
        << "        <key>realTextureFileName</key>\n        <string>" << textureFile << "</string>\n"
        << "        <key>size</key>\n        <string>{" << width << "," << height << "}</string>\n"
        << "        <key>textureFileName</key>\n        <string>" << textureFile << "</string>\n"
        << "    </dict>\n</dict>\n</plist>\n";
    return out.str();
}

}  // namespace assetgen
