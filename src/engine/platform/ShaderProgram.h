#pragma once

#include <string>

namespace engine {

/// A linked GLSL program. Needs a current GL context for its whole life.
class ShaderProgram {
public:
    /// Compiles and links; on failure `valid()` is false and `error()` says why.
    ShaderProgram(const char* vertexSource, const char* fragmentSource);
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    bool valid() const { return program_ != 0; }
    const std::string& error() const { return error_; }
    unsigned id() const { return program_; }
    int Uniform(const char* name) const;

private:
    unsigned Compile(unsigned type, const char* source);

    unsigned program_ = 0;
    std::string error_;
};

}  // namespace engine
