#pragma once

#include "kit/GlName.h"
#include "render/Geometry.h"
#include "render/Style.h"

#include <array>

namespace sdfkit {

/// A uniform's location. Setting it needs its program in use.
class Uniform {
public:
    explicit Uniform(GLint found) : location(found) {}

    void set(bool value) const { glUniform1i(location, value); }
    void set(int value) const { glUniform1i(location, value); }
    void set(float value) const { glUniform1f(location, value); }
    void set(Vec2 v) const { glUniform2f(location, v.x, v.y); }
    void set(Vec3 v) const { glUniform3f(location, v.x, v.y, v.z); }
    void set(Size size) const { set(toVec2(size)); }
    void set(const Color& color) const { glUniform4f(location, color.r, color.g, color.b, color.a); }
    void set(const Rect& rect) const { glUniform4f(location, rect.left, rect.top, rect.right, rect.bottom); }
    /// As its lower left and upper right corners.
    void set(const PixelBox& box) const;
    /// A matrix, from its columns.
    void set(const std::array<Vec3, 3>& columns) const;

private:
    GLint location;
};

/// A sampler uniform, which keeps one texture unit for good.
struct Sampler {
    int unit;
};

/// A linked program, or none when linking failed; its uniforms then do nothing.
class Program {
public:
    Program(const char* vertexSource, const char* fragmentSource, const char* name);

    explicit operator bool() const { return static_cast<bool>(program); }
    void use() const { glUseProgram(program.get()); }

    /// Both look the name up, which is too slow for every frame.
    Uniform uniform(const char* name) const { return Uniform(locate(name)); }
    Sampler sampler(const char* name, int unit) const;

private:
    GLint locate(const char* name) const;

    ffglkit::GlProgram program;
};

} // namespace sdfkit
