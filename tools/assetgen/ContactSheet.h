// The contact sheet: every picture of a built tree on one labelled page, grouped by folder.
#pragma once

#include <string>

namespace assetgen {

// Reads the tree's manifest and writes the sheet (PNG, or JPEG by extension); cell is the thumbnail
// edge in pixels. Returns false after printing the reason.
bool writeContactSheet(const std::string& tree, const std::string& file, int cell, int columns);

}  // namespace assetgen
