#pragma once

#include <GL/glcorearb.h>

namespace host {

/// An OpenGL 4.1 core context that needs no display. It is current on the thread that made it.
class GlContext {
public:
    /// Throws `std::runtime_error` when the driver offers none.
    GlContext();
    ~GlContext();
    GlContext(const GlContext&) = delete;
    GlContext& operator=(const GlContext&) = delete;

    void makeCurrent() const;

private:
    void* display = nullptr;
    void* context = nullptr;
};

} // namespace host
