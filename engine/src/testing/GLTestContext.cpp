// The per-process test context and the reference-picture comparison.
#include "engine/testing/GLTestContext.h"

#include <cstdlib>
#include <cstring>

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/io/Image.h"

namespace engine {

// Gives tests one shared off-screen GL context with a renderer, and judges drawn pictures against
// stored ones. get builds the context on first use and answers null for the rest of the process if
// that failed, so callers must check it. matchesReferencePicture goes from cheap to costly tests:
// the file's presence, its decoding, its size, then the pixels, and explains a mismatch in
// message.
GLTestContext* GLTestContext::get()
{
    static std::unique_ptr<GLTestContext> instance = [] {
        std::unique_ptr<GLTestContext> made(new GLTestContext());
        if (!made->init()) made.reset();
        return made;
    }();
    return instance.get();
}

bool GLTestContext::init()
{
    context_ = GLContext::createHeadless(kScreenWidth, kScreenHeight);
    if (!context_) return false;
    renderer_ = Renderer::create();
    return renderer_ != nullptr;
}

bool GLTestContext::loseContext()
{
    return context_->recreate();
}

bool matchesReferencePicture(const Image& actual, const std::string& referencePath, int tolerance,
                             const std::string& failurePath, std::string& message)
{
    auto* files = FileUtils::getInstance();
    auto saveInItsFolder = [&](const std::string& path) {
        auto slash = path.find_last_of('/');
        // The folder is made first, so a picture can go to a folder that does not exist yet.
        if (slash != std::string::npos) files->createDirectory(path.substr(0, slash));
        return actual.saveToFile(path, false);
    };
    auto writeFailure = [&] {
        if (!failurePath.empty() && saveInItsFolder(failurePath)) {
            // Appends, so message must be set before this runs.
            message += "; actual picture written to " + failurePath;
        }
    };

    Image reference;
    std::string error;
    if (!files->isFileExist(referencePath)) {
        const char* update = std::getenv("BBQ_UPDATE_REFERENCE_PICTURES");
        // Only a missing reference is written, and only when the variable is exactly "1"; to renew
        // an existing picture, delete it first. The result counts as a match.
        if (update && std::strcmp(update, "1") == 0 && saveInItsFolder(referencePath)) {
            message = "reference written: " + referencePath;
            return true;
        }
        message = "no reference picture " + referencePath;
        writeFailure();
        return false;
    }
    if (!reference.initWithImageFile(referencePath, &error)) {
        message = "unreadable reference picture " + referencePath + ": " + error;
        return false;
    }
    // The pixel loop uses one offset for both buffers, so unequal sizes must stop here.
    if (reference.getWidth() != actual.getWidth() || reference.getHeight() != actual.getHeight()) {
        message = "size " + std::to_string(actual.getWidth()) + "x" + std::to_string(actual.getHeight()) +
                  " differs from the reference's " + std::to_string(reference.getWidth()) + "x" +
                  std::to_string(reference.getHeight());
        writeFailure();
        return false;
    }
    // Compare in the same alpha form: references are stored straight, as PNG is.
    Image straight;
    // A copy, because `actual` is const and unpremultiplying changes the data in place.
    straight.initWithRawData(actual.getData(), actual.getDataLen(), actual.getWidth(), actual.getHeight(), 8,
                             actual.hasPremultipliedAlpha());
    straight.unpremultiplyAlpha();
    std::size_t differing = 0;
    std::string first;
    const std::uint8_t* a = straight.getData();
    const std::uint8_t* r = reference.getData();
    for (std::size_t i = 0; i < straight.getDataLen(); i += 4) {
        bool differs = false;
        // Colour under full transparency carries no information.
        bool bothTransparent = a[i + 3] == 0 && r[i + 3] == 0;
        // The bytes become ints before subtracting, so differences may be negative. The limit
        // holds for each channel: with tolerance 2, 100 against 102 passes and 103 does not.
        for (int c = 0; c < 4 && !bothTransparent; ++c) differs |= std::abs(a[i + c] - r[i + c]) > tolerance;
        if (!differs) continue;
        if (differing++ == 0) {
            // Offset 4108 is pixel 1027, which at width 1024 is column 3 of row 1.
            std::size_t pixel = i / 4;
            char text[160];
            std::snprintf(text, sizeof text, "first at (%zu, %zu) from the top: (%d,%d,%d,%d) instead of (%d,%d,%d,%d)",
                          pixel % straight.getWidth(), pixel / straight.getWidth(), a[i], a[i + 1], a[i + 2], a[i + 3],
                          r[i], r[i + 1], r[i + 2], r[i + 3]);
            first = text;
        }
    }
    if (differing == 0) return true;
    message = std::to_string(differing) + " pixels differ by more than " + std::to_string(tolerance) + ", " + first;
    writeFailure();
    return false;
}

}  // namespace engine
