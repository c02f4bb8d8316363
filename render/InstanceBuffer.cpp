#include "render/InstanceBuffer.h"

#include <algorithm>

namespace sdfkit {
namespace {

constexpr GLfloat kCorners[] = {0, 0, 1, 0, 0, 1, 1, 1};
constexpr std::size_t kAttributeBytes = 4 * sizeof(GLfloat);

} // namespace

InstanceBuffer::InstanceBuffer(std::size_t initialCapacity) : capacity(initialCapacity) {
    glBindVertexArray(vertexArray.get());
    glBindBuffer(GL_ARRAY_BUFFER, corners.get());
    glBufferData(GL_ARRAY_BUFFER, sizeof kCorners, kCorners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);

    glBindBuffer(GL_ARRAY_BUFFER, instances.get());
    GLuint location = 1;
    for (std::size_t offset = 0; offset < sizeof(ShapeInstance); offset += kAttributeBytes, ++location) {
        glEnableVertexAttribArray(location);
        glVertexAttribDivisor(location, 1);
        glVertexAttribPointer(location, 4, GL_FLOAT, GL_FALSE, sizeof(ShapeInstance),
                              reinterpret_cast<const void*>(offset));
    }
}

void InstanceBuffer::upload(std::span<const ShapeInstance> shapes) {
    if (capacity < shapes.size())
        capacity = std::max(2 * capacity, shapes.size());
    count = static_cast<GLsizei>(shapes.size());
    glBindBuffer(GL_ARRAY_BUFFER, instances.get());
    // Giving up the old contents first spares the wait for the previous frame, which may still be reading
    // them.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity * sizeof(ShapeInstance)), nullptr,
                 GL_DYNAMIC_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(shapes.size_bytes()), shapes.data());
}

void InstanceBuffer::draw() const {
    glBindVertexArray(vertexArray.get());
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, count);
}

} // namespace sdfkit
