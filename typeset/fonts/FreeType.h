#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdint>
#include <memory>
#include <span>
#include <string>

// Owners of FreeType's handles. A library and its faces belong to one thread at a time, and the faces must
// go before their library.
namespace text {

struct FtDeleter {
    void operator()(FT_Library library) const { FT_Done_FreeType(library); }
    void operator()(FT_Face face) const { FT_Done_Face(face); }
};

using FtLibrary = std::unique_ptr<FT_LibraryRec_, FtDeleter>;
using FtFace = std::unique_ptr<FT_FaceRec_, FtDeleter>;

/// A new library; null when FreeType does not start.
inline FtLibrary startFreeType() {
    FT_Library library = nullptr;
    return FtLibrary(FT_Init_FreeType(&library) == 0 ? library : nullptr);
}

/// The number by which FreeType knows a face of a file, or a named instance (from 1) of that face.
constexpr FT_Long ftFaceIndex(int faceIndex, int instance) {
    return static_cast<FT_Long>(instance) << 16 | faceIndex;
}

/// A face over `bytes`, which must outlive it; null on failure.
inline FtFace openFtFace(FT_Library library, std::span<const std::uint8_t> bytes, FT_Long index) {
    FT_Face face = nullptr;
    const FT_Error error =
        FT_New_Memory_Face(library, bytes.data(), static_cast<FT_Long>(bytes.size()), index, &face);
    return FtFace(error == 0 ? face : nullptr);
}

/// A face of the file at `path`; null on failure.
inline FtFace openFtFace(FT_Library library, const std::string& path, FT_Long index) {
    FT_Face face = nullptr;
    return FtFace(FT_New_Face(library, path.c_str(), index, &face) == 0 ? face : nullptr);
}

} // namespace text
