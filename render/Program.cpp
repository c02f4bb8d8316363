/*
 * Sends uniforms to a linked program. Without a program, locations are -1, which GL ignores in
 * uniform calls.
 */
#include "render/Program.h"

#include "kit/LinkProgram.h"

namespace sdfkit {

void Uniform::set(const PixelBox& box) const {
    const Vec2 low = cornerOf(box);
    // The shader gets two corners, not a size: a 30 x 40 box at (10, 20) becomes (10, 20, 40, 60).
    const Vec2 high = low + toVec2(box.size);
    glUniform4f(location, low.x, low.y, high.x, high.y);
}

void Uniform::set(const std::array<Vec3, 3>& columns) const {
    const auto& [a, b, c] = columns;
    const GLfloat matrix[] = {a.x, a.y, a.z, b.x, b.y, b.z, c.x, c.y, c.z};
    glUniformMatrix3fv(location, 1, GL_FALSE, matrix);
}

Program::Program(const char* vertexSource, const char* fragmentSource, const char* name)
    : program(ffglkit::linkProgram(vertexSource, fragmentSource, name)) {}

Sampler Program::sampler(const char* name, int unit) const {
    // This sets the unit without changing which program is in use.
    if (program)
        glProgramUniform1i(program.get(), locate(name), unit);
    return {unit};
}

GLint Program::locate(const char* name) const {
    return program ? glGetUniformLocation(program.get(), name) : -1;
}

} // namespace sdfkit
