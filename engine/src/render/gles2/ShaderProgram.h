// A compiled GLSL ES program of the renderer, rebuilt from its source after a lost context. The
// vertex layout is fixed (QuadVertex): a_position, a_color, a_texCoord at locations 0, 1, 2.
#pragma once

#include <string>

#include "engine/render/GLObjectRegistry.h"

namespace engine::gles2 {

class ShaderProgram final : public GLResource {
public:
    static constexpr unsigned int kPosition = 0;
    static constexpr unsigned int kColor = 1;
    static constexpr unsigned int kTexCoord = 2;

    ShaderProgram(std::string name, std::string vertexSource, std::string fragmentSource);
    ~ShaderProgram() override;

    // The program name, compiled when needed; 0 when it does not compile (logged once).
    unsigned int getName();
    int projectionLocation() const { return projection_; }
    int alphaThresholdLocation() const { return alphaThreshold_; }

    void forgetGLObjects() override;
    void rebuildGLObjects() override;

    // Which projection the program's uniform holds (the renderer's serial), 0 for none.
    unsigned long long appliedProjection = 0;
    float appliedAlphaThreshold = -1.0f;

private:
    bool build();

    std::string name_;
    std::string vertexSource_;
    std::string fragmentSource_;
    unsigned int program_ = 0;
    int projection_ = -1;
    int alphaThreshold_ = -1;
    bool failed_ = false;
};

}  // namespace engine::gles2
