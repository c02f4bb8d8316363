#pragma once

#include <cstdio>
#include <cstdlib>

namespace fuzz {

/// Makes a broken promise a finding, as a crash is.
inline void require(bool kept, const char* promise) {
    if (kept)
        return;
    std::fprintf(stderr, "broken promise: %s\n", promise);
    std::abort();
}

} // namespace fuzz
