// GLSL ES 1.00 sources of the renderer's programs. Positions arrive in points; u_projection maps
// them to the current target.
#include "render/gles2/QuadPrograms.h"

namespace engine::gles2 {

namespace {

// Holds the shader sources for drawing quads and wraps them in ShaderProgram objects. The three
// programs share this vertex shader and differ only in how the fragment colour is found, so a
// varying changed here must be changed in each fragment shader that declares it.
const char* const kVertexSource = R"(
attribute vec2 a_position;
attribute vec4 a_color;
attribute vec2 a_texCoord;
uniform mat4 u_projection;
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
void main()
{
    gl_Position = u_projection * vec4(a_position, 0.0, 1.0);
    v_color = a_color;
    v_texCoord = a_texCoord;
}
)";

const char* const kTexturedSource = R"(
precision mediump float;
uniform sampler2D u_texture;
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
void main()
{
    gl_FragColor = texture2D(u_texture, v_texCoord) * v_color;
}
)";

// Needs no texture bound; v_texCoord is still written by the vertex shader but not read.
const char* const kSolidSource = R"(
precision mediump float;
varying lowp vec4 v_color;
void main()
{
    gl_FragColor = v_color;
}
)";

// The test comes after the tint: a texel alpha of 0.8 with a vertex alpha of 0.5 gives 0.4, which
// a threshold of 0.5 discards. An alpha equal to the threshold is discarded too.
const char* const kAlphaTestSource = R"(
precision mediump float;
uniform sampler2D u_texture;
uniform float u_alphaThreshold;
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
void main()
{
    vec4 color = texture2D(u_texture, v_texCoord) * v_color;
    if (color.a <= u_alphaThreshold) discard;
    gl_FragColor = color;
}
)";

}  // namespace

std::unique_ptr<ShaderProgram> makeTexturedProgram()
{
    return std::make_unique<ShaderProgram>("textured", kVertexSource, kTexturedSource);
}

std::unique_ptr<ShaderProgram> makeSolidProgram()
{
    return std::make_unique<ShaderProgram>("solid colour", kVertexSource, kSolidSource);
}

// Uniforms are 0 after linking, so until u_alphaThreshold is set only fully transparent pixels are
// dropped.
std::unique_ptr<ShaderProgram> makeAlphaTestProgram()
{
    return std::make_unique<ShaderProgram>("alpha test", kVertexSource, kAlphaTestSource);
}

}  // namespace engine::gles2
