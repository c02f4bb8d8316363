#pragma once

#include "plugin/params/Parameters.h"

// The menus that switch the outline, the shadow, the glow and 3D on, and the sizes that go with them.
namespace text {

/// A whole number of pixels, at least `least`, in proportion to "Size".
float sizeFraction(const Parameters& params, float fraction, float least);

/// Brings a composition from before those menus up to date: an effect with a size is switched on.
void deriveModesFromValues(Parameters& params);

/// Gives an effect that the user has just switched on a size at which it can be seen. Does nothing for the
/// other parameters.
void onModePicked(Parameters& params, Param picked, int oldMode);

} // namespace text
