// Pictures: SVG text rendered by librsvg into a cairo surface, saved as PNG or JPEG.
#pragma once

#include <cairo.h>

#include <string>

namespace assetgen {

// Renders svg into a new width x height ARGB surface (the SVG's viewBox is fitted to it); null and a
// message in error when librsvg refuses the document.
cairo_surface_t* renderSvg(const std::string& svg, int width, int height, std::string& error);

// Writes the surface as PNG, or as JPEG when the path ends in ".jpg"; false with a message in error.
bool savePicture(cairo_surface_t* surface, const std::string& path, std::string& error);

// Loads a PNG or JPEG (by extension) into a new ARGB surface, or null.
cairo_surface_t* loadPicture(const std::string& path);

}  // namespace assetgen
