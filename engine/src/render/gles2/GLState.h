// A small cache of GL bindings shared by everything that talks to GL, so the renderer can skip
// redundant calls. Anyone binding behind its back must call invalidateState().
#pragma once

namespace engine::gles2 {

void bindTexture(unsigned int texture);
void useProgram(unsigned int program);
void bindFramebuffer(unsigned int framebuffer);
void bindArrayBuffer(unsigned int buffer);
void bindElementBuffer(unsigned int buffer);
void blendFunc(unsigned int src, unsigned int dst);
unsigned int boundFramebuffer();

// Whether binding another framebuffer first waits until GL has drawn everything asked of it. A
// driver workaround (see GLContext::makeCurrent): off by default, where it would stall a GPU.
void setFinishBeforeFramebufferChange(bool finish);

// Forget a deleted object, so a new object with a recycled name is bound again.
void forgetTexture(unsigned int texture);
void forgetFramebuffer(unsigned int framebuffer);

// Forget every binding (a new context, or GL calls made elsewhere).
void invalidateState();

// Logs pending GL errors with the place they were noticed; answers whether there were any.
bool checkErrors(const char* where);

}  // namespace engine::gles2
