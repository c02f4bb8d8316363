#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Where the host's UTF-8 paths meet the file system. A missing or unreadable file is a result, never an
// exception, and only regular files are read. Safe on any thread.
namespace text {

/// The path under which `readFileBytes` serves the built-in emoji font.
inline constexpr std::string_view kEmojiFontPath = "embedded:NotoEmoji";

/// The file-system path with the same bytes.
std::filesystem::path pathFromUtf8(std::string_view path);

/// The bytes of a file-system path.
std::string utf8FromPath(const std::filesystem::path& path);

/// A file's modification time in Unix seconds and its size in bytes. Stores nothing on failure.
bool fileInfo(std::string_view path, std::int64_t& modified, std::int64_t& size);

/// A number that changes with the file's size or modification time; -1 when they cannot be read. Some
/// changes leave it alone: a file 1 byte shorter and written 31 ms later has the same stamp.
std::int64_t fileStamp(std::string_view path);

/// Tells one state of a file from another: two states share it only when size and modification time, to
/// the file system's own resolution, are both the same.
struct FileVersion {
    std::int64_t size = 0;
    /// In nanoseconds of the file system's clock.
    std::int64_t modified = 0;

    bool operator==(const FileVersion&) const = default;
};

/// Nothing when the size or the modification time cannot be read.
std::optional<FileVersion> fileVersion(std::string_view path);

/// Reads a file of 1 to `maxSize` bytes, or built-in data of any size.
bool readFileBytes(std::string_view path, std::vector<unsigned char>& bytes, std::uint64_t maxSize);

/// Whether `path` names built-in data rather than a file.
bool isEmbeddedPath(std::string_view path);

/// The built-in font of that path and its size, or null and 0.
const unsigned char* embeddedFont(std::string_view path, std::size_t& size);

/// A file's bytes without byte-order mark and final line breaks, ready for `toUtf8`; empty on failure.
std::string readTextFile(std::string_view path);

/// Why a regular file cannot be opened for reading, in the system's words; empty when it can, or when it is
/// no regular file.
std::string openFailure(std::string_view path);

} // namespace text
