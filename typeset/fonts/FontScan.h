#pragma once

#include "typeset/fonts/FontEntry.h"
#include "typeset/fonts/FreeType.h"

#include <atomic>
#include <vector>

namespace text {

/// The faces of the files, in the order of their paths. Only files that the index in `cacheDirectory` does
/// not know as they now are get opened, and the index is brought up to date; "" means no index. With a null
/// `library` such files are passed over. Raising `stop` abandons the scan and spares the index.
std::vector<FontEntry> scanFonts(const std::vector<std::string>& paths, const std::string& cacheDirectory,
                                 FT_Library library, const std::atomic<bool>& stop);

} // namespace text
