/*
 * Builds a GL program from a vertex and a fragment source. The constructor compiles both through
 * Compile, then links them; the first step to fail stores its log in error_ and leaves program_ at
 * 0. Callers check valid() before using the id or looking up uniforms.
 */
#include "engine/platform/ShaderProgram.h"

#include "engine/platform/GL.h"

namespace engine {

namespace {
// The version line per target. GLSL ES gives the two stages different
// default precisions; stating high precision for both lets a uniform be
// shared between them.
#ifdef __EMSCRIPTEN__
constexpr const char* PREAMBLE = "#version 300 es\nprecision highp float;\nprecision highp int;\n";
#else
constexpr const char* PREAMBLE = "#version 330 core\n";
#endif
}  // namespace

ShaderProgram::ShaderProgram(const char* vertexSource, const char* fragmentSource) {
    GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource);
    // Skipped after a vertex failure, so error_ keeps the first reason.
    GLuint fs = vs ? Compile(GL_FRAGMENT_SHADER, fragmentSource) : 0;
    if (vs && fs) {
        GLuint p = glCreateProgram();
        glAttachShader(p, vs);
        glAttachShader(p, fs);
        glLinkProgram(p);
        GLint ok = 0;
        glGetProgramiv(p, GL_LINK_STATUS, &ok);
        if (ok) {
            program_ = p;
        } else {
            char log[1024] = {};
            glGetProgramInfoLog(p, sizeof log, nullptr, log);
            error_ = std::string("shader link failed: ") + log;
            glDeleteProgram(p);
        }
    }
    // A linked program no longer needs its shader objects. GL holds a deleted shader until the
    // program it is attached to goes.
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
}

ShaderProgram::~ShaderProgram() {
    if (program_) glDeleteProgram(program_);
}

unsigned ShaderProgram::Compile(unsigned type, const char* source) {
    GLuint s = glCreateShader(type);
    // GLSL wants the version line ahead of all other code, so PREAMBLE is the first of the two
    // strings GL joins.
    const char* parts[] = {PREAMBLE, source};
    glShaderSource(s, 2, parts, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (ok) return s;
    char log[1024] = {};
    glGetShaderInfoLog(s, sizeof log, nullptr, log);
    error_ = std::string(type == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader failed: " + log;
    glDeleteShader(s);
    return 0;
}

// Gives -1 for a name the linked program does not use; glUniform calls ignore that location.
int ShaderProgram::Uniform(const char* name) const { return glGetUniformLocation(program_, name); }

}  // namespace engine
