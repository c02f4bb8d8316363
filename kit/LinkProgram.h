#pragma once

#include "kit/GlName.h"

namespace ffglkit {

/// Compiles and links a program. On failure there is none, and the driver's messages have gone, under `name`,
/// to the host log and to standard error.
GlProgram linkProgram(const char* vertexSource, const char* fragmentSource, const char* name);

} // namespace ffglkit
