#pragma once

#include "plugin/params/Parameters.h"

namespace text {

class Visibility;

/// The elements of an animator's "Preset" menu.
std::vector<ffglkit::OptionItem> presetItems();

/// Fills animator `k` with the preset of that menu value, and has it show the properties that this uses.
/// The lower thirds fill the first two animators instead.
void applyPreset(Parameters& params, Visibility& visibility, int k, int value);

} // namespace text
