#pragma once

#include "host/Image.h"

#include <vector>

namespace support {

/// How a picture compares with the same picture drawn in parts, each part with the others' characters blank:
/// where just one part has ink, the whole must equal it, and where none has, the whole must have none.
/// Where several parts have ink, as their glows overlap, nothing is judged.
struct PartsVerdict {
    long wrong = 0;
    /// Pixels where just one part has ink.
    long judged = 0;
};

PartsVerdict judgeByParts(const host::Image& whole, const std::vector<host::Image>& parts);

} // namespace support
