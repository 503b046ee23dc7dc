// SVG templates: {{name}} is replaced by a parameter, {{name|fallback}} uses the fallback when the
// parameter is missing, and {{> file}} includes another template (its name may hold parameters).
#pragma once

#include <string>
#include <vector>

#include "Pack.h"

namespace assetgen {

struct Expanded {
    std::string text;
    std::vector<std::string> files;  // every file read, for the dependency hash
};

// Expands the template at root/name. On a fault returns false and sets error.
bool expandTemplate(const std::string& root, const std::string& name, const Params& params, Expanded& out,
                    std::string& error);

bool readFile(const std::string& path, std::string& out);

}  // namespace assetgen
