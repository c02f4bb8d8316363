#pragma once

#include <map>
#include <string>
#include <vector>

namespace support {

/// Everything in a context that a host could find changed, by the names that GL gives it.
using GlState = std::map<std::string, std::vector<double>>;

/// The state of the current context.
GlState glState();

/// The names of whatever now differs from `before`, and of any pending GL error; empty when all is well.
std::string glChangesSince(const GlState& before);

/// Moves bindings, enables, blending, depth, scissor and pixel store off their defaults, as a careless host
/// might. The objects that it binds live as long as the context.
void disturbGlState();

/// How many textures, buffers, framebuffers, renderbuffers, vertex arrays, programs and shaders the context
/// has.
int liveGlObjects();

} // namespace support
