// Buffers of the batching renderer. Quad i uses vertices 4i..4i+3 in the order of Quad
// (bottom-left, bottom-right, top-left, top-right).
#include "render/gles2/QuadBuffers.h"

#include <GLES2/gl2.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/render/GLContext.h"
#include "engine/render/Quad.h"
#include "render/gles2/GLState.h"
#include "render/gles2/ShaderProgram.h"

namespace engine::gles2 {

// Lets the renderer draw many quads from one vertex buffer and a fixed index buffer. bind()
// creates both on first use and sets the attribute pointers only when they are marked stale;
// forgetGLObjects() drops the names so that the next bind() builds everything again. Deletion
// needs a current context, and the binding cache is cleared after it because the names can be
// reused.
QuadBuffers::~QuadBuffers()
{
    if (!GLContext::getCurrent()) return;
    if (vertices_) glDeleteBuffers(1, &vertices_);
    if (indices_) glDeleteBuffers(1, &indices_);
    invalidateState();
}

bool QuadBuffers::bind()
{
    if (!GLContext::getCurrent()) return false;
    if (!vertices_) {
        glGenBuffers(1, &vertices_);
        glGenBuffers(1, &indices_);
        // Indices are 16 bits wide, so maxQuads_ may be at most 16384: the last quad then starts
        // at vertex 65532 and ends at 65535.
        std::vector<std::uint16_t> index(static_cast<std::size_t>(maxQuads_) * 6);
        for (std::size_t quad = 0; quad < maxQuads_; ++quad) {
            auto first = static_cast<std::uint16_t>(quad * 4);
            // Quad 2 has vertices 8 to 11 and fills entries 12 to 17 with 8, 9, 10 and 10, 9, 11.
            std::uint16_t* i = &index[quad * 6];
            i[0] = first;
            i[1] = static_cast<std::uint16_t>(first + 1);
            i[2] = static_cast<std::uint16_t>(first + 2);
            i[3] = static_cast<std::uint16_t>(first + 2);
            i[4] = static_cast<std::uint16_t>(first + 1);
            i[5] = static_cast<std::uint16_t>(first + 3);
        }
        bindElementBuffer(indices_);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(index.size() * sizeof index[0]), index.data(),
                     GL_STATIC_DRAW);
        attributesReady_ = false;
    }
    // Must come before the pointers are set, since glVertexAttribPointer() records the array
    // buffer bound at that moment.
    bindArrayBuffer(vertices_);
    bindElementBuffer(indices_);
    if (!attributesReady_) {
        const auto stride = static_cast<GLsizei>(sizeof(QuadVertex));
        glEnableVertexAttribArray(ShaderProgram::kPosition);
        glEnableVertexAttribArray(ShaderProgram::kColor);
        glEnableVertexAttribArray(ShaderProgram::kTexCoord);
        glVertexAttribPointer(ShaderProgram::kPosition, 2, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offsetof(QuadVertex, position)));
        // Normalized: a colour byte of 255 reaches the shader as 1.0 and 51 as 0.2.
        glVertexAttribPointer(ShaderProgram::kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                              reinterpret_cast<const void*>(offsetof(QuadVertex, color)));
        glVertexAttribPointer(ShaderProgram::kTexCoord, 2, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offsetof(QuadVertex, texCoord)));
        attributesReady_ = true;
    }
    return true;
}

// Makes no GL calls, so it also works when the context is already gone.
void QuadBuffers::forgetGLObjects()
{
    vertices_ = indices_ = 0;
    attributesReady_ = false;
}

// Without a context this does nothing, and the next bind() does the work.
void QuadBuffers::rebuildGLObjects()
{
    bind();
}

}  // namespace engine::gles2
