// Which context is current, and the extension query every backend shares.
#include "engine/render/GLContext.h"

#include <GLES2/gl2.h>

#include <cstring>

#include "engine/render/GLObjectRegistry.h"
#include "engine/render/Texture2D.h"
#include "render/gles2/GLState.h"

namespace engine {

namespace {
// Tracks the one context that is current and tells the rest of the renderer when cached GL state
// or objects stop being valid. The pointer is set once the implementation's own switch has
// succeeded, and cleared when that context dies or is destroyed. Reading the screen and querying
// extensions work only on the current context.
GLContext* currentContext = nullptr;
}

GLContext::~GLContext()
{
    if (currentContext == this) currentContext = nullptr;
}

GLContext* GLContext::getCurrent()
{
    return currentContext;
}

bool GLContext::makeCurrent()
{
    if (!makeCurrentImpl()) return false;
    if (currentContext != this) {
        gles2::invalidateState();
        gles2::setFinishBeforeFramebufferChange(rasterisesBehindTheCaller());
    }
    currentContext = this;
    return true;
}

bool GLContext::rasterisesBehindTheCaller()
{
    // Mesa's software rasteriser fills in the drawing on threads of its own, behind the caller.
    // When a frame drew into several textures while those threads lagged, the driver kept
    // megabytes of its own blocks, and the storage of textures already deleted, for many frames
    // (the process grew and shrank by 5 to 15 MB from one meal to the next). Waiting for the
    // drawing at each change of target keeps one target's drawing from still being in flight
    // when the next begins: memory stays flat, and the caller's draws stop contending with
    // those threads (about half the CPU of the share screen's frames went to that).
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return renderer && std::strstr(renderer, "llvmpipe") != nullptr;
}

void GLContext::contextEnding()
{
    if (currentContext != this) return;
    GLObjectRegistry::getInstance()->contextEnding();
    Texture2D::deleteAllReleasedTextures();
}

void GLContext::contextDied()
{
    if (currentContext == this) currentContext = nullptr;
    gles2::invalidateState();
    Texture2D::forgetReleasedTextures();
    GLObjectRegistry::getInstance()->contextLost();
}

std::unique_ptr<GLLoaderContext> GLContext::createLoaderContext()
{
    return nullptr;
}

bool GLContext::resizeScreen(int, int)
{
    return false;
}

std::vector<std::uint8_t> GLContext::readScreenPixels()
{
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(getScreenWidth()) * getScreenHeight() * 4, 0);
    // The caller still gets a buffer of the full size, all zeros.
    if (currentContext != this) return pixels;
    unsigned int previous = gles2::boundFramebuffer();
    gles2::bindFramebuffer(getScreenFramebuffer());
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, getScreenWidth(), getScreenHeight(), GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    gles2::bindFramebuffer(previous);
    return pixels;
}

bool GLContext::hasExtension(const std::string& name) const
{
    if (currentContext != this) return false;
    const char* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    if (!extensions) return false;
    // Whole words only: one extension's name can be the start of another's.
    for (const char* p = std::strstr(extensions, name.c_str()); p; p = std::strstr(p + 1, name.c_str())) {
        // Looking for "GL_a" in "GL_ab GL_a", the first hit is followed by 'b' and rejected; the
        // second ends the string and counts.
        bool startsWord = p == extensions || p[-1] == ' ';
        char end = p[name.size()];
        if (startsWord && (end == ' ' || end == '\0')) return true;
    }
    return false;
}

}  // namespace engine
