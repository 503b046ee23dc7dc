// The pack list: every runtime file of the asset tree, read from assets/pack.txt and expanded into
// one job per output. The list format is described at the top of pack.txt.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace assetgen {

using Params = std::map<std::string, std::string>;

enum class JobKind { Picture, Frame, Sound, File };

struct Job {
    JobKind kind = JobKind::Picture;
    std::string output;  // runtime path; for a frame, the sheet's property list
    std::string frame;   // frame name inside the sheet (frames only)
    std::string source;  // template, recipe or file, relative to the source folder
    int width = 0;       // pictures and frames
    int height = 0;
    Params params;
    int line = 0;  // line of pack.txt, for messages
};

// Reads and expands the pack list; on a fault writes "assetgen: pack.txt:LINE: ..." to stderr and
// returns false.
bool readPack(const std::string& file, std::vector<Job>& jobs);

// Replaces every {name} in text by its parameter, recursively; false (with the name in error) when a
// name is unknown.
bool substituteBraces(const std::string& text, const Params& params, std::string& out, std::string& error);

}  // namespace assetgen
