/*
 * A move-only owner for GL object names, with the object's kind as a template argument that
 * supplies the calls to create and delete it. Name 0 stands for owning nothing, so moving from or
 * detaching an owner leaves it empty and its destructor idle.
 */
#pragma once

#include "kit/Gl.h"

#include <utility>

namespace ffglkit {

/// Owns one GL object, or none. The object's context must be current whenever it is let go of.
template <class Kind>
class GlName {
public:
    GlName() = default;
    // Takes over a name made elsewhere; nothing else may delete it afterwards.
    explicit GlName(GLuint owned) : name(owned) {}
    GlName(GlName&& other) noexcept : name(std::exchange(other.name, 0)) {}
    // The parameter is by value, so after the swap it holds the old object and deletes it on
    // leaving. That also makes moving an owner onto itself harmless.
    GlName& operator=(GlName other) noexcept {
        std::swap(name, other.name);
        return *this;
    }
    ~GlName() {
        // An empty owner makes no GL call, so it may be destroyed with no context current.
        if (name != 0)
            Kind::destroy(name);
    }

    /// A new object of this kind.
    static GlName generate() {
        GlName made;
        Kind::generate(made.name);
        return made;
    }

    GLuint get() const { return name; }
    explicit operator bool() const { return name != 0; }

    /// Gives the object up without deleting it.
    GLuint detach() { return std::exchange(name, 0); }

private:
    GLuint name = 0;
};

namespace kinds {

struct Buffer {
    static void generate(GLuint& name) { glGenBuffers(1, &name); }
    static void destroy(GLuint name) { glDeleteBuffers(1, &name); }
};
struct Framebuffer {
    static void generate(GLuint& name) { glGenFramebuffers(1, &name); }
    static void destroy(GLuint name) { glDeleteFramebuffers(1, &name); }
};
struct Program {
    static void generate(GLuint& name) { name = glCreateProgram(); }
    static void destroy(GLuint name) { glDeleteProgram(name); }
};
struct Renderbuffer {
    static void generate(GLuint& name) { glGenRenderbuffers(1, &name); }
    static void destroy(GLuint name) { glDeleteRenderbuffers(1, &name); }
};
struct Sampler {
    static void generate(GLuint& name) { glGenSamplers(1, &name); }
    static void destroy(GLuint name) { glDeleteSamplers(1, &name); }
};
// Has no `generate`, since creating a shader needs its stage. `GlName::generate` is instantiated
// only where it is called, so `GlShader` still compiles; fill it through the explicit constructor.
struct Shader {
    static void destroy(GLuint name) { glDeleteShader(name); }
};
struct Texture {
    static void generate(GLuint& name) { glGenTextures(1, &name); }
    static void destroy(GLuint name) { glDeleteTextures(1, &name); }
};
struct VertexArray {
    static void generate(GLuint& name) { glGenVertexArrays(1, &name); }
    static void destroy(GLuint name) { glDeleteVertexArrays(1, &name); }
};

} // namespace kinds

using GlBuffer = GlName<kinds::Buffer>;
using GlFramebuffer = GlName<kinds::Framebuffer>;
using GlProgram = GlName<kinds::Program>;
using GlRenderbuffer = GlName<kinds::Renderbuffer>;
using GlSampler = GlName<kinds::Sampler>;
using GlShader = GlName<kinds::Shader>;
using GlTexture = GlName<kinds::Texture>;
using GlVertexArray = GlName<kinds::VertexArray>;

} // namespace ffglkit
