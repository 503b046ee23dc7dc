// The renderer's vertex buffer (refilled for every batch) and its index buffer (two triangles per
// quad, written once for the largest batch).
#pragma once

#include "engine/render/GLObjectRegistry.h"

namespace engine::gles2 {

class QuadBuffers final : public GLResource {
public:
    explicit QuadBuffers(unsigned int maxQuads) : maxQuads_(maxQuads) {}
    ~QuadBuffers() override;

    // Binds both buffers and points the vertex attributes at the vertex buffer; false without a
    // context.
    bool bind();
    // Attribute pointers must be set again (another program may have used the arrays).
    void invalidate() { attributesReady_ = false; }

    void forgetGLObjects() override;
    void rebuildGLObjects() override;

private:
    unsigned int maxQuads_;
    unsigned int vertices_ = 0;
    unsigned int indices_ = 0;
    bool attributesReady_ = false;
};

}  // namespace engine::gles2
