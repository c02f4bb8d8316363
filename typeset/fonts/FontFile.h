#pragma once

#include "typeset/fonts/FontEntry.h"
#include "typeset/fonts/FreeType.h"

#include <atomic>
#include <vector>

namespace text {

/// Larger font files are not read into memory.
inline constexpr std::uint64_t kMaxFontFileBytes = 512 << 20;

/// The scalable faces of a file, in its own order; a variable face is listed as its named instances.
/// A file that is no font has none. Once `stop` is raised the list is left unfinished.
std::vector<FontEntry> scanFileWithLibrary(FT_Library library, const std::string& path,
                                           const std::atomic<bool>& stop);

} // namespace text
