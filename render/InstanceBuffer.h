#pragma once

#include "kit/GlName.h"
#include "render/ShapeInstance.h"

#include <cstddef>
#include <span>

namespace sdfkit {

/// A list of shapes on the GPU. Every call changes the vertex array or array buffer binding.
class InstanceBuffer {
public:
    explicit InstanceBuffer(std::size_t initialCapacity);

    /// Replaces the list by one that is not empty.
    void upload(std::span<const ShapeInstance> shapes);
    /// Draws a quad for each shape with the program in use.
    void draw() const;

private:
    /// Binds the buffer, and drops its contents if it has to grow.
    void bindWithRoomFor(std::size_t shapes);

    ffglkit::GlVertexArray vertexArray = ffglkit::GlVertexArray::generate();
    ffglkit::GlBuffer corners = ffglkit::GlBuffer::generate();
    ffglkit::GlBuffer instances = ffglkit::GlBuffer::generate();
    std::size_t capacity = 0;
    GLsizei count = 0;
};

} // namespace sdfkit
