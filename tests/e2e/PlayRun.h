// Whole plays through the real host: runs the test build's `bbq --headless --script` in folders of
// its own (an empty home, data folder and pictures folder, and a stand-in `xdg-email` first on
// PATH that records its arguments), and reads back what the run left: its output, the scenes it
// reached, the album pictures and the mail arguments.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

struct PlayRun {
    int status = -1;
    std::filesystem::path folder;  // home/, data/, pictures/, bin/, out/ and the output log
    std::vector<std::string> lines;
    std::vector<std::string> scenes;  // from the host's "scene: NAME" lines, in order

    std::filesystem::path outFolder() const { return folder / "out"; }
    std::filesystem::path albumFolder() const { return folder / "pictures" / "BBQ"; }
    // Lines that report a missing asset or come from a sanitizer.
    std::vector<std::string> faults() const;
    bool saidLine(const std::string& fragment) const;
    // The stand-in mail handler's arguments (program name left out), empty when it never ran;
    // waits a little, as the host does not wait for the handler.
    std::vector<std::string> mailArguments() const;
    std::vector<std::filesystem::path> albumPictures() const;
};

// The text of the play tests/e2e/plays/NAME.play.
std::string playScript(const std::string& name);

// Runs `script` in a fresh folder named after the running test; `arguments` go to bbq after the
// script's (--seed 1 --out out by default).
PlayRun runPlay(const std::string& script, const std::vector<std::string>& arguments = {});

// Whether the file decodes as a picture (PNG or JPEG) of that size.
bool decodesAsPicture(const std::filesystem::path& path, int width, int height);
// The share of the pixels in which two pictures of one size differ clearly (1 when either does not
// decode or the sizes differ): how much two frames of a play tell apart.
double differingShare(const std::filesystem::path& a, const std::filesystem::path& b);
// The format the file's content names ("PNG", "JPG"), "" when it does not decode.
std::string pictureFormat(const std::filesystem::path& path);

// The checks every play shares: its status, no fault line, and exactly these scenes in order.
void expectPlay(const PlayRun& run, int status, const std::vector<std::string>& scenes);
