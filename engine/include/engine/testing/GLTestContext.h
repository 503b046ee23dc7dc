// GL for tests: one headless context and renderer per test process, made on first use and kept
// until the process ends (so tests pay for EGL once), and the comparison of drawn pixels with a
// small reference picture.
#pragma once

#include <memory>
#include <string>

#include "engine/render/GLContext.h"
#include "engine/render/Renderer.h"

namespace engine {

class Image;

class GLTestContext {
public:
    // The screen of the test context, in pixels (and points).
    static constexpr int kScreenWidth = 256;
    static constexpr int kScreenHeight = 256;

    // Null (logged) when the machine has no headless GL.
    static GLTestContext* get();

    GLContext* getContext() const { return context_.get(); }
    Renderer* getRenderer() const { return renderer_.get(); }

    // Loses the GL context the way a phone does and makes a fresh one current; every GPU object
    // and the renderer must then rebuild itself.
    bool loseContext();

private:
    GLTestContext() = default;
    bool init();

    std::unique_ptr<GLContext> context_;
    std::unique_ptr<Renderer> renderer_;
};

// Compares `actual` with the PNG at `referencePath`: same size, and no channel of any pixel more
// than `tolerance` apart. On a mismatch the actual picture is written to `failurePath` (when given)
// for a look, and `message` tells what differs. With the environment variable
// BBQ_UPDATE_REFERENCE_PICTURES=1 a missing reference is written from `actual` instead.
bool matchesReferencePicture(const Image& actual, const std::string& referencePath, int tolerance,
                             const std::string& failurePath, std::string& message);

}  // namespace engine
