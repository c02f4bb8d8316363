#pragma once

#include "typeset/fonts/FontEntry.h"

#include <atomic>
#include <optional>
#include <vector>

// All that the font code asks of the operating system, on any thread. Each system has one file that answers.
namespace text {

/// Our folder among the user's caches.
inline constexpr const char* kCacheFolderName = "MorvettaText";

/// The paths of the installed font files, in any order and perhaps repeated. Where listing them can take
/// long, raising `stop` cuts it short.
std::vector<std::string> platformFontFiles(const std::atomic<bool>& stop);

/// The path of our cache folder, created if need be; "" when the user has no place for caches.
std::string platformCacheDirectory();

/// A font as the system names it. Either part may be empty.
struct SystemFont {
    std::string path;
    std::string postScriptName;
};

/// The font in which the system would draw `character`, given as UTF-8, in a text set in `base`.
std::optional<SystemFont> platformFallbackChoice(const FontEntry& base, const std::string& character);

} // namespace text
