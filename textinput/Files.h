#pragma once

#include "textinput/Descriptor.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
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

/// Tells one state of a file from another: the file that the path leads to, its size, and the times at which
/// its data and its status last changed. The system sets the change time at every write, rename or change of
/// the modification time, and no program can set it back; so two states share a version only when the file
/// system's clock did not move between them.
struct FileVersion {
    std::int64_t size = 0;
    /// In nanoseconds since the Unix epoch, as the file system counts them.
    std::int64_t modified = 0;
    std::int64_t changed = 0;
    /// A file moved or linked over the path is another one.
    std::uint64_t device = 0;
    std::uint64_t inode = 0;

    bool operator==(const FileVersion&) const = default;
};

/// Nothing when the path leads to no regular file, or its status cannot be read.
std::optional<FileVersion> fileVersion(std::string_view path);

/// The longest that a file system's clock stands still: FAT counts in steps of two seconds.
inline constexpr std::int64_t kFileClockTickNs = 2'000'000'000;

/// Nanoseconds since the Unix epoch on the clock that file systems stamp by.
std::int64_t fileClockNow();

/// Whether a write after `now` could leave the file at `version` as it is, having changed its bytes: while
/// its change time is less than a tick before `now`, or after it.
bool mayChangeUnseen(const FileVersion& version, std::int64_t now);

/// A regular file open for reading. It is opened without waiting, as a pipe or a device would have an open
/// wait, and kept only when what was opened is a regular file, whatever the path named a moment before; so
/// whoever reads it afterwards reads that file and never the path again.
class RegularFile {
public:
    /// Nothing when `path` names no regular file or it cannot be opened; then `error` receives why, in the
    /// system's words, empty when what the path names is no regular file.
    static std::optional<RegularFile> open(std::string_view path, std::string* error = nullptr);

    /// Its size when it was opened.
    std::uint64_t size() const { return sizeAtOpening; }
    /// Up to `count` bytes from `offset`, fewer only at its end; nothing on failure.
    std::optional<std::size_t> readAt(std::uint64_t offset, void* into, std::size_t count) const;
    /// All that it holds, up to its end when read; nothing when a read fails.
    std::optional<std::string> readAll() const;

private:
    RegularFile(Descriptor file, std::uint64_t size) : descriptor(std::move(file)), sizeAtOpening(size) {}

    Descriptor descriptor;
    std::uint64_t sizeAtOpening;
};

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
