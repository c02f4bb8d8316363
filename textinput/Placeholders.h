#pragma once

#include "textinput/LocalTime.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace text {

class OscReceiver;

/// What live placeholders read.
struct PlaceholderContext {
    LocalTime now;
    /// Counted from 1.
    std::int32_t slide = 1;
    std::int32_t slides = 1;
    double bpm = 120;
    /// Borrowed for the call; may be null.
    const OscReceiver* receiver = nullptr;
};

/// Replaces `{time}`, `{date:D MMMM:fr}`, `{slide}`, `{osc:/address}` and their kin. What they insert is not
/// expanded again; `{{`, `{timer}` and unknown names stay as typed.
std::string expandPlaceholders(std::string_view text, const PlaceholderContext& context);

/// Whether `text` holds a placeholder, `{timer}` included.
bool hasPlaceholders(std::string_view text);

} // namespace text
