// The limit of the drawing benches: the least a GLES 2 program does to draw quads, with the
// renderer's own vertex layout and shader text (textured, or solid colour for untextured quads),
// one vertex buffer and one draw call per texture and blend. A frame is `begin` (bind the screen,
// clear, bind the program and the buffers), one `draw` per run of quads, and `finish` (glFinish,
// as the engine's frames in the benches end).
#pragma once

#include <GLES2/gl2.h>

#include <utility>
#include <vector>

#include "engine/math/Mat4.h"
#include "engine/render/Quad.h"

namespace bench {

class HandPipeline {
public:
    enum class Fragment { TEXTURED, SOLID };

    HandPipeline(Fragment fragment, int maxQuads) : fragment_(fragment)
    {
        const char* vertex =
            "attribute vec2 a_position; attribute vec4 a_color; attribute vec2 a_texCoord;"
            "uniform mat4 u_projection; varying lowp vec4 v_color; varying mediump vec2 v_texCoord;"
            "void main() { gl_Position = u_projection * vec4(a_position, 0.0, 1.0);"
            " v_color = a_color; v_texCoord = a_texCoord; }";
        const char* textured =
            "precision mediump float; uniform sampler2D u_texture; varying lowp vec4 v_color;"
            "varying mediump vec2 v_texCoord;"
            "void main() { gl_FragColor = texture2D(u_texture, v_texCoord) * v_color; }";
        const char* solid =
            "precision mediump float; varying lowp vec4 v_color; void main() { gl_FragColor = v_color; }";
        program_ = glCreateProgram();
        for (auto [type, source] : {std::pair{GL_VERTEX_SHADER, vertex},
                                    std::pair{GL_FRAGMENT_SHADER, fragment == Fragment::SOLID ? solid : textured}}) {
            GLuint shader = glCreateShader(type);
            glShaderSource(shader, 1, &source, nullptr);
            glCompileShader(shader);
            glAttachShader(program_, shader);
            glDeleteShader(shader);
        }
        glBindAttribLocation(program_, 0, "a_position");
        glBindAttribLocation(program_, 1, "a_color");
        glBindAttribLocation(program_, 2, "a_texCoord");
        glLinkProgram(program_);
        glGenBuffers(1, &vertices_);
        glGenBuffers(1, &indices_);
        std::vector<GLushort> index;
        for (int q = 0; q < maxQuads; ++q) {
            auto v = static_cast<GLushort>(q * 4);
            index.insert(index.end(),
                         {v, static_cast<GLushort>(v + 1), static_cast<GLushort>(v + 2), static_cast<GLushort>(v + 2),
                          static_cast<GLushort>(v + 1), static_cast<GLushort>(v + 3)});
        }
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(index.size() * sizeof(GLushort)), index.data(),
                     GL_STATIC_DRAW);
    }
    ~HandPipeline()
    {
        glDeleteProgram(program_);
        glDeleteBuffers(1, &vertices_);
        glDeleteBuffers(1, &indices_);
    }
    HandPipeline(const HandPipeline&) = delete;
    HandPipeline& operator=(const HandPipeline&) = delete;

    // Binds everything for a frame on the screen `framebuffer` of `width` x `height` and clears it.
    void begin(GLuint framebuffer, int width, int height, GLenum blendSource, GLenum blendDestination)
    {
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glViewport(0, 0, width, height);
        glDisable(GL_SCISSOR_TEST);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        glDisable(GL_STENCIL_TEST);
        glEnable(GL_BLEND);
        glBlendFunc(blendSource, blendDestination);
        glUseProgram(program_);
        engine::Mat4 projection =
            engine::Mat4::orthographic(0, static_cast<float>(width), 0, static_cast<float>(height), -1, 1);
        glUniformMatrix4fv(glGetUniformLocation(program_, "u_projection"), 1, GL_FALSE, projection.m);
        glBindBuffer(GL_ARRAY_BUFFER, vertices_);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_);
        const GLsizei stride = sizeof(engine::QuadVertex);
        for (GLuint a = 0; a < 3; ++a) glEnableVertexAttribArray(a);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, nullptr);
        glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(8));
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(12));
    }

    // One draw call for `count` quads (texture 0 with the solid fragment).
    void draw(GLuint texture, const engine::Quad* quads, std::size_t count)
    {
        if (fragment_ == Fragment::TEXTURED) glBindTexture(GL_TEXTURE_2D, texture);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(count * sizeof(engine::Quad)), quads, GL_STREAM_DRAW);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count * 6), GL_UNSIGNED_SHORT, nullptr);
    }

    static void finish() { glFinish(); }

private:
    Fragment fragment_;
    GLuint program_ = 0;
    GLuint vertices_ = 0;
    GLuint indices_ = 0;
};

}  // namespace bench
