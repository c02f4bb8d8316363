/*
 * Draws each shape as an instance of one four-corner strip. The constructor records the layout of
 * both buffers in the vertex array, `upload` fills the instance buffer, and `draw` uses the count
 * that the last upload left.
 */
#include "render/InstanceBuffer.h"

#include <algorithm>
#include <cstring>

namespace sdfkit {
namespace {

constexpr GLfloat kCorners[] = {0, 0, 1, 0, 0, 1, 1, 1};
constexpr std::size_t kAttributeBytes = 4 * sizeof(GLfloat);

} // namespace

InstanceBuffer::InstanceBuffer(std::size_t initialCapacity) {
    glBindVertexArray(vertexArray.get());
    glBindBuffer(GL_ARRAY_BUFFER, corners.get());
    glBufferData(GL_ARRAY_BUFFER, sizeof kCorners, kCorners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);

    bindWithRoomFor(initialCapacity);
    GLuint location = 1;
    // Locations from 1 on take the bytes of `ShapeInstance` in order, 16 at a time, so reordering
    // its members changes what the shader inputs receive.
    for (std::size_t offset = 0; offset < sizeof(ShapeInstance); offset += kAttributeBytes, ++location) {
        glEnableVertexAttribArray(location);
        glVertexAttribDivisor(location, 1);
        glVertexAttribPointer(location, 4, GL_FLOAT, GL_FALSE, sizeof(ShapeInstance),
                              reinterpret_cast<const void*>(offset));
    }
}

void InstanceBuffer::bindWithRoomFor(std::size_t shapes) {
    glBindBuffer(GL_ARRAY_BUFFER, instances.get());
    if (capacity >= shapes)
        return;
    // At least doubling keeps reallocations rare: from 100, a need for 150 gives 200. The buffer
    // keeps its name, so the vertex array stays valid.
    capacity = std::max(2 * capacity, shapes);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity * sizeof(ShapeInstance)), nullptr,
                 GL_DYNAMIC_DRAW);
}

void InstanceBuffer::upload(std::span<const ShapeInstance> shapes) {
    // Cleared first, so that a failed upload draws nothing instead of stale or undefined shapes.
    count = 0;
    bindWithRoomFor(shapes.size());
    // Giving up the old contents spares the wait for an earlier frame that the GPU is still drawing from
    // them.
    void* mapped = glMapBufferRange(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(shapes.size_bytes()),
                                    GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_BUFFER_BIT);
    if (!mapped)
        return;
    std::memcpy(mapped, shapes.data(), shapes.size_bytes());
    // GL returns false here if the contents were lost while mapped.
    if (glUnmapBuffer(GL_ARRAY_BUFFER))
        count = static_cast<GLsizei>(shapes.size());
}

void InstanceBuffer::draw() const {
    glBindVertexArray(vertexArray.get());
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, count);
}

} // namespace sdfkit
