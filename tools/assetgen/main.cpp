// assetgen: builds the runtime asset tree (the first search path) from the readable sources under
// assets/, rebuilding only what changed; --contact-sheet draws a built tree on one page.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "Build.h"
#include "ContactSheet.h"

// Reads the command line, then builds the asset tree, draws the contact sheet, or does both. The
// build comes first because the sheet is drawn from the output directory, and a failed build ends
// the run before it. The exit code is 2 for a bad command line, 1 for a failed step and 0
// otherwise.
int main(int argc, char** argv)
{
    assetgen::BuildOptions options;
    std::string contactSheet;
    int cell = 96, columns = 24;
    for (int i = 1; i < argc; ++i) {
        std::string flag = argv[i];
        // A flag that needs a value but comes last matches no branch and is reported as unknown.
        bool hasValue = i + 1 < argc;
        if (flag == "--verbose") {
            options.verbose = true;
        } else if (flag == "--source" && hasValue) {
            options.source = argv[++i];
        } else if (flag == "--out" && hasValue) {
            options.out = argv[++i];
        } else if (flag == "--font" && hasValue) {
            options.font = argv[++i];
        } else if (flag == "--threads" && hasValue) {
            options.threads = std::atoi(argv[++i]);
        } else if (flag == "--contact-sheet" && hasValue) {
            contactSheet = argv[++i];
        } else if (flag == "--cell" && hasValue) {
            // atoi gives 0 for text that isn't a number, so the minimum applies then too.
            cell = std::max(32, std::atoi(argv[++i]));
        } else if (flag == "--columns" && hasValue) {
            columns = std::max(4, std::atoi(argv[++i]));
        } else {
            std::fprintf(stderr, "assetgen: unknown argument %s\n", flag.c_str());
            // Clearing out makes the check below fail, so a bad argument also ends in the usage
            // text.
            options.out.clear();
            break;
        }
    }
    if (options.out.empty() || (options.source.empty() && contactSheet.empty())) {
        std::fprintf(stderr,
                     "usage: assetgen --source DIR --out DIR [--font FILE.ttf] [--threads N] [--verbose]\n"
                     "       assetgen --out DIR --contact-sheet FILE.png [--cell PIXELS] [--columns N]\n"
                     "       (with --source too, the tree is built first)\n");
        return 2;
    }
    if (!options.source.empty()) {
        int failed = assetgen::buildPack(options);
        if (failed != 0) return 1;
    }
    if (!contactSheet.empty() && !assetgen::writeContactSheet(options.out, contactSheet, cell, columns)) return 1;
    return 0;
}
