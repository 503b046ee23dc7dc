// The GL binding cache. "Unknown" is a value no GL name takes, so the first bind always happens.
#include "render/gles2/GLState.h"

#include <GLES2/gl2.h>

#include "engine/base/Log.h"

namespace engine::gles2 {

namespace {

// Remembers the last value given to each GL binding and skips the call when the same value is
// asked for again. The record is one plain global with no lock and no notion of which context it
// describes, so it holds for one context on one thread at a time. Deleting an object or switching
// contexts makes it stale, which the forget functions and invalidateState() repair by going back
// to kUnknown.
constexpr unsigned int kUnknown = ~0u;

struct State {
    unsigned int texture = kUnknown;
    unsigned int program = kUnknown;
    unsigned int framebuffer = kUnknown;
    unsigned int arrayBuffer = kUnknown;
    unsigned int elementBuffer = kUnknown;
    unsigned int blendSrc = kUnknown;
    unsigned int blendDst = kUnknown;
};

State state;
bool finishBeforeFramebufferChange = false;

}  // namespace

// The active texture unit is not tracked, so the record is right only while one unit is in use.
void bindTexture(unsigned int texture)
{
    if (state.texture == texture) return;
    glBindTexture(GL_TEXTURE_2D, texture);
    state.texture = texture;
}

void useProgram(unsigned int program)
{
    if (state.program == program) return;
    glUseProgram(program);
    state.program = program;
}

void bindFramebuffer(unsigned int framebuffer)
{
    if (state.framebuffer == framebuffer) return;
    // With nothing known to be bound, as after invalidateState(), there is no wait.
    if (finishBeforeFramebufferChange && state.framebuffer != kUnknown) glFinish();
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    state.framebuffer = framebuffer;
}

void bindArrayBuffer(unsigned int buffer)
{
    if (state.arrayBuffer == buffer) return;
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    state.arrayBuffer = buffer;
}

void bindElementBuffer(unsigned int buffer)
{
    if (state.elementBuffer == buffer) return;
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffer);
    state.elementBuffer = buffer;
}

void blendFunc(unsigned int src, unsigned int dst)
{
    if (state.blendSrc == src && state.blendDst == dst) return;
    glBlendFunc(src, dst);
    state.blendSrc = src;
    state.blendDst = dst;
}

// Asks the driver only while the binding is unknown, then answers from the record.
unsigned int boundFramebuffer()
{
    if (state.framebuffer == kUnknown) {
        GLint bound = 0;
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
        state.framebuffer = static_cast<unsigned int>(bound);
    }
    return state.framebuffer;
}

void forgetTexture(unsigned int texture)
{
    if (state.texture == texture) state.texture = kUnknown;
}

void forgetFramebuffer(unsigned int framebuffer)
{
    if (state.framebuffer == framebuffer) state.framebuffer = kUnknown;
}

void setFinishBeforeFramebufferChange(bool finish)
{
    finishBeforeFramebufferChange = finish;
}

// Leaves finishBeforeFramebufferChange as it was.
void invalidateState()
{
    state = State{};
}

bool checkErrors(const char* where)
{
    bool any = false;
    // GL can hold several error flags at once and glGetError() clears one per call, hence the
    // loop.
    for (GLenum error = glGetError(); error != GL_NO_ERROR; error = glGetError()) {
        log("render: GL error 0x%04X in %s", error, where);
        any = true;
    }
    return any;
}

}  // namespace engine::gles2
