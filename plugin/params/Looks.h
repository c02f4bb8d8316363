#pragma once

#include "plugin/params/Parameters.h"

namespace text {

/// The elements of the "Look" menu.
std::vector<ffglkit::OptionItem> lookItems();

/// Sets the fill, outline, plate, shadow, glow and 3D parameters to the look of that menu value.
void applyLook(Parameters& params, int value);

} // namespace text
