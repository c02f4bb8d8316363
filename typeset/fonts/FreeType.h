#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

#include "textinput/Files.h"

#include <algorithm>
#include <cstdint>
#include <limits>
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

/// A face that FreeType reads from an open file as it needs it, and never by the file's path, which may
/// name something else by then. The stream is the face's own, since FreeType keeps its place in it.
struct FileFace {
    std::unique_ptr<FT_StreamRec> stream;
    /// Goes before its stream.
    FtFace face;
};

/// A face of `file`, which must outlive it; a null face on failure.
inline FileFace openFtFace(FT_Library library, const RegularFile& file, FT_Long index) {
    auto stream = std::make_unique<FT_StreamRec>();
    stream->size = static_cast<unsigned long>(
        std::min<std::uint64_t>(file.size(), std::numeric_limits<unsigned long>::max()));
    stream->descriptor.pointer = const_cast<RegularFile*>(&file);
    // A count of 0 asks to move to `offset`, and then 0 is success.
    stream->read = [](FT_Stream from, unsigned long offset, unsigned char* into, unsigned long count) {
        if (count == 0)
            return offset <= from->size ? 0ul : 1ul;
        const auto* read = static_cast<const RegularFile*>(from->descriptor.pointer);
        return static_cast<unsigned long>(read->readAt(offset, into, count).value_or(0));
    };
    FT_Open_Args arguments{};
    arguments.flags = FT_OPEN_STREAM;
    arguments.stream = stream.get();
    FT_Face face = nullptr;
    const FT_Error error = FT_Open_Face(library, &arguments, index, &face);
    return {std::move(stream), FtFace(error == 0 ? face : nullptr)};
}

} // namespace text
