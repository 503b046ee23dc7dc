// Sprite sheets: frames packed on shelves into one picture, described by a frame property list in
// the common format 2 ("frames" and "metadata" dictionaries).
#pragma once

#include <cairo.h>

#include <string>
#include <vector>

namespace assetgen {

struct SheetFrame {
    std::string name;
    cairo_surface_t* picture = nullptr;  // borrowed
    int x = 0, y = 0;                    // place in the sheet, set by packSheet
};

// Places the frames (2 points apart) and returns the sheet's size.
void packSheet(std::vector<SheetFrame>& frames, int& width, int& height);

// Draws the placed frames into a new surface of the sheet's size.
cairo_surface_t* drawSheet(const std::vector<SheetFrame>& frames, int width, int height);

// The frame property list for the placed frames; textureFile is the picture's file name.
std::string sheetPropertyList(const std::vector<SheetFrame>& frames, int width, int height,
                              const std::string& textureFile);

}  // namespace assetgen
