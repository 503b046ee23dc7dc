// Builds the runtime asset tree: expands every job's inputs, hashes them, rebuilds only the outputs
// whose hash changed (on all cores), packs sprite sheets, and writes the manifest.
#pragma once

#include <string>

namespace assetgen {

struct BuildOptions {
    std::string source;  // assets/
    std::string out;     // build/<x>/res
    std::string font;    // the system font put in place under the game's font name
    int threads = 0;     // 0: one per core
    bool verbose = false;
};

// Returns the number of failed outputs (0 on success); -1 when the pack list cannot be read.
int buildPack(const BuildOptions& options);

// The manifest's file name inside the output folder.
constexpr const char* kManifestName = "manifest.txt";

}  // namespace assetgen
