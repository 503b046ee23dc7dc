// Sounds: a recipe of tones, noises, crackles and note sequences synthesised to mono PCM, then
// encoded to MP3 with LAME. The recipe language is described in assets/sounds/README.txt.
#pragma once

#include <string>
#include <vector>

namespace assetgen {

struct Pcm {
    int rate = 44100;
    std::vector<float> samples;  // mono, -1..1
};

// Synthesises a recipe; false with a message ("line N: ...") in error.
bool synthesise(const std::string& recipe, Pcm& out, std::string& error);

// Encodes to MP3 at path; false with a message in error.
bool encodeMp3(const Pcm& pcm, int kbps, const std::string& path, std::string& error);

}  // namespace assetgen
