#pragma once

#include <string>
#include <vector>

namespace host {

/// The end of an error line that names the few of `names` nearest to what was `typed`.
std::string suggestion(const std::string& typed, const std::vector<std::string>& names);

} // namespace host
