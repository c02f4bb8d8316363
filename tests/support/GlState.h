#pragma once

#include <map>
#include <span>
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
/// might, and leaves every one of the careless leftovers set. The objects that it binds live as long as the
/// context.
void disturbGlState();

/// One piece of state that a careless host leaves set, and that changes what a renderer draws which
/// assumes GL's defaults, at least into some kind of framebuffer.
struct Leftover {
    const char* name;
    void (*apply)();
};

/// All of them. `disturbGlState` leaves each one set.
std::span<const Leftover> carelessLeftovers();

/// Puts everything that the leftovers touch back to GL's defaults.
void undoLeftovers();

/// Whether the current context offers clip control, core from GL 4.5 and an extension before. Asked of the
/// context, not of the plug-in's own answer.
bool hasClipControl();

/// How many textures, buffers, framebuffers, renderbuffers, vertex arrays, programs and shaders the context
/// has.
int liveGlObjects();

} // namespace support
