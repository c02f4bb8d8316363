#pragma once

#include "host/Image.h"

namespace host {

/// An opaque stand-in for video: coloured stage light on a dark ground.
Image generatedClip(int width, int height);

} // namespace host
