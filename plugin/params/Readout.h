#pragma once

#include "plugin/params/Parameters.h"

#include <optional>

namespace text {

/// A value with its unit, as the host's panel shows it; nothing for a parameter that is shown plain.
std::optional<std::string> readoutOf(const Parameters& params, Param param, int slideCount);

} // namespace text
