// Compiling and linking the renderer's programs; a failure is logged with GL's own message.
#include "render/gles2/ShaderProgram.h"

#include <GLES2/gl2.h>

#include <vector>

#include "engine/base/Log.h"
#include "engine/render/GLContext.h"
#include "render/gles2/GLState.h"

namespace engine::gles2 {

namespace {

// Turns GLSL source into a linked GL program on first demand: getName() calls build(), which
// compiles both stages, links them and looks up the uniforms. A failed build sets failed_, so
// later calls return 0 without another attempt until forgetGLObjects() clears it. After a lost
// context forgetGLObjects() has to run before rebuildGLObjects(), because getName() builds nothing
// while program_ is still set.
GLuint compile(GLenum type, const std::string& source, const std::string& name)
{
    GLuint shader = glCreateShader(type);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        GLint length = 0;
        glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
        // A reported length of 0 still gets one zero byte, so the log line below has a terminated
        // string to print.
        std::vector<char> message(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
        glGetShaderInfoLog(shader, static_cast<GLsizei>(message.size()), nullptr, message.data());
        log("render: shader %s does not compile: %s", name.c_str(), message.data());
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

ShaderProgram::ShaderProgram(std::string name, std::string vertexSource, std::string fragmentSource)
    : name_(std::move(name)), vertexSource_(std::move(vertexSource)), fragmentSource_(std::move(fragmentSource))
{
}

ShaderProgram::~ShaderProgram()
{
    if (program_ && GLContext::getCurrent()) glDeleteProgram(program_);
}

unsigned int ShaderProgram::getName()
{
    // Without a current context this returns 0 but leaves failed_ alone, so a later call can still
    // build.
    if (!program_ && !failed_ && GLContext::getCurrent()) failed_ = !build();
    return program_;
}

void ShaderProgram::forgetGLObjects()
{
    // Dropped without glDeleteProgram: in a new context the same number may name another object.
    program_ = 0;
    failed_ = false;
    appliedProjection = 0;
    appliedAlphaThreshold = -1.0f;
}

void ShaderProgram::rebuildGLObjects()
{
    getName();
}

bool ShaderProgram::build()
{
    // Both stages are compiled before either is checked, so one attempt logs the errors of both.
    GLuint vertex = compile(GL_VERTEX_SHADER, vertexSource_, name_);
    GLuint fragment = compile(GL_FRAGMENT_SHADER, fragmentSource_, name_);
    if (!vertex || !fragment) {
        if (vertex) glDeleteShader(vertex);
        if (fragment) glDeleteShader(fragment);
        return false;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    // Attribute bindings take effect only when the program is linked, so they come before
    // glLinkProgram.
    glBindAttribLocation(program, kPosition, "a_position");
    glBindAttribLocation(program, kColor, "a_color");
    glBindAttribLocation(program, kTexCoord, "a_texCoord");
    glLinkProgram(program);
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        char message[1024] = {};
        glGetProgramInfoLog(program, sizeof message, nullptr, message);
        log("render: shader %s does not link: %s", name_.c_str(), message);
        glDeleteProgram(program);
        return false;
    }
    program_ = program;
    projection_ = glGetUniformLocation(program, "u_projection");
    alphaThreshold_ = glGetUniformLocation(program, "u_alphaThreshold");
    GLint texture = glGetUniformLocation(program, "u_texture");
    if (texture >= 0) {
        // glUniform1i writes to the program in use, so this one is bound before its sampler is set
        // to texture unit 0.
        useProgram(program);
        glUniform1i(texture, 0);
    }
    return true;
}

}  // namespace engine::gles2
