/*
 * Builds a GL program from two sources and reports the driver's log when a step fails. Each shader
 * and program is held by an owner from creation on, so every early return deletes what was made so
 * far.
 */
#include "kit/LinkProgram.h"

#include "ffgl/HostLog.h"

#include <cstdio>
#include <string>

namespace ffglkit {
namespace {

constexpr GLsizei kInfoLogBytes = 4096;

void report(const char* name, const char* kind, const char* infoLog) {
    const std::string line = std::string(name) + kind + infoLog;
    FFGLLog::LogToHost(line.c_str());
    std::fprintf(stderr, "%s\n", line.c_str());
}

GlShader compileStage(GLenum type, const char* source, const char* name) {
    GlShader shader(glCreateShader(type));
    glShaderSource(shader.get(), 1, &source, nullptr);
    glCompileShader(shader.get());
    // Stays false if the query fails, so a shader that could not be created also counts as a
    // failure.
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader.get(), GL_COMPILE_STATUS, &compiled);
    if (compiled)
        return shader;

    // Zeroed, so that it prints as an empty string if the driver writes nothing.
    char infoLog[kInfoLogBytes] = {};
    glGetShaderInfoLog(shader.get(), kInfoLogBytes, nullptr, infoLog);
    report(name, " shader error: ", infoLog);
    return {};
}

} // namespace

GlProgram linkProgram(const char* vertexSource, const char* fragmentSource, const char* name) {
    // Both stages are compiled before either is checked, so one run reports the errors of both.
    const GlShader vertex = compileStage(GL_VERTEX_SHADER, vertexSource, name);
    const GlShader fragment = compileStage(GL_FRAGMENT_SHADER, fragmentSource, name);
    if (!vertex || !fragment)
        return {};

    GlProgram program = GlProgram::generate();
    // The shaders' owners delete them on return; GL keeps an attached shader until its program
    // lets go of it.
    glAttachShader(program.get(), vertex.get());
    glAttachShader(program.get(), fragment.get());
    glLinkProgram(program.get());
    GLint linked = GL_FALSE;
    glGetProgramiv(program.get(), GL_LINK_STATUS, &linked);
    if (linked)
        return program;

    char infoLog[kInfoLogBytes] = {};
    glGetProgramInfoLog(program.get(), kInfoLogBytes, nullptr, infoLog);
    report(name, " link error: ", infoLog);
    return {};
}

} // namespace ffglkit
