#pragma once

#include "typeset/fonts/FontEntry.h"

#include <cstdint>
#include <map>
#include <vector>

// The index file spares a start from opening fonts that have not changed. It has a line for each face:
//   path, time, size, face index, instance, family, style, PostScript name, weight, italic (1 or 0)
// separated by TABs. A file without faces has one line of the first three.
namespace text {

/// What a scan found in one font file, and how the file looked then.
struct CachedFile {
    /// Unix seconds.
    std::int64_t mtime = 0;
    std::int64_t size = 0;
    std::vector<FontEntry> faces;

    bool operator==(const CachedFile&) const = default;
};

/// By path.
using FontIndex = std::map<std::string, CachedFile>;

/// Takes any bytes. A file with a line that was cut short gets a size that no file has, and so a new scan.
FontIndex parseFontIndex(std::string_view bytes);

/// The bytes of an index file. Paths that hold a separator are left out.
std::string formatFontIndex(const FontIndex& index);

/// The index in the file at `path`; empty when it cannot be read.
FontIndex readFontIndex(const std::string& path);

/// Replaces the file at `path` in one step. On any failure the old file stays.
void writeFontIndex(const std::string& path, const FontIndex& index);

} // namespace text
