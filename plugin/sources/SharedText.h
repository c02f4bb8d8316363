#pragma once

#include <memory>
#include <string>

namespace text {

/// A text that never changes, so that comparing pointers tells whether it is still the same, however long it
/// is.
using SharedText = std::shared_ptr<const std::string>;

inline SharedText shareText(std::string text = {}) {
    return std::make_shared<const std::string>(std::move(text));
}

} // namespace text
