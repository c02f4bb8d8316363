/*
 * Answers questions about a file's state and reads whole files, starting from UTF-8 paths.
 * `fileInfo` and `fileStamp` are two views of one `statusOf` result, while `fileVersion` asks
 * `stat` itself for the change time and inode, which std::filesystem does not give. The readers go
 * through `RegularFile::open`, which hands them a descriptor rather than a path, and through
 * `readAt`, whose short count means the end of the file; `readAll` and `readFileBytes` both rest
 * on that. Embedded paths branch off in `readFileBytes` before the file system is touched.
 */
#include "textinput/Files.h"

#include "resources/EmojiFont.h"
#include "textinput/Utf8.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>
#include <system_error>

namespace text {
namespace {

namespace fs = std::filesystem;

struct FileStatus {
    std::int64_t size;
    /// Since the Unix epoch.
    std::chrono::microseconds modified;
};

std::optional<FileStatus> statusOf(std::string_view utf8Path) {
    const fs::path path = pathFromUtf8(utf8Path);
    std::error_code error;
    const std::uintmax_t size = fs::file_size(path, error);
    if (error)
        return std::nullopt;
    const fs::file_time_type written = fs::last_write_time(path, error);
    if (error)
        return std::nullopt;
    // Nanoseconds could overflow on the way from the file clock's epoch to Unix's.
    const auto unixTime =
        std::chrono::file_clock::to_sys(std::chrono::floor<std::chrono::microseconds>(written));
    return FileStatus{static_cast<std::int64_t>(size), unixTime.time_since_epoch()};
}

} // namespace

fs::path pathFromUtf8(std::string_view path) {
    return path;
}

std::string utf8FromPath(const fs::path& path) {
    return path.native();
}

bool fileInfo(std::string_view path, std::int64_t& modified, std::int64_t& size) {
    const std::optional<FileStatus> status = statusOf(path);
    if (!status)
        return false;
    modified = std::chrono::duration_cast<std::chrono::seconds>(status->modified).count();
    size = status->size;
    return true;
}

std::int64_t fileStamp(std::string_view path) {
    const std::optional<FileStatus> status = statusOf(path);
    if (!status)
        return -1;
    const auto modified = std::chrono::duration_cast<std::chrono::milliseconds>(status->modified);
    // A size of 2 bytes at 1,000 ms gives 1,000 + 31 * 2 = 1,062. Taking the absolute value keeps
    // dates before 1970 from giving a negative stamp, which could be mistaken for the -1 of a
    // failure.
    return std::abs(modified.count() + 31 * status->size);
}

namespace {

std::int64_t nanosecondsOf(const timespec& time) {
    return static_cast<std::int64_t>(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
}

/// The fields' names differ between systems.
template <class Status>
std::int64_t modifiedOf(const Status& status) {
    // The condition depends on the template parameter, so the branch naming a field that the
    // system lacks is dropped instead of failing to compile.
    if constexpr (requires { status.st_mtim; })
        return nanosecondsOf(status.st_mtim);
    else
        return nanosecondsOf(status.st_mtimespec);
}

template <class Status>
std::int64_t changedOf(const Status& status) {
    if constexpr (requires { status.st_ctim; })
        return nanosecondsOf(status.st_ctim);
    else
        return nanosecondsOf(status.st_ctimespec);
}

} // namespace

std::optional<FileVersion> fileVersion(std::string_view path) {
    struct stat status {};
    if (stat(pathFromUtf8(path).c_str(), &status) != 0 || !S_ISREG(status.st_mode))
        return std::nullopt;
    return FileVersion{.size = status.st_size,
                       .modified = modifiedOf(status),
                       .changed = changedOf(status),
                       .device = static_cast<std::uint64_t>(status.st_dev),
                       .inode = static_cast<std::uint64_t>(status.st_ino)};
}

std::int64_t fileClockNow() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

bool mayChangeUnseen(const FileVersion& version, std::int64_t now) {
    // A change time ahead of now, as a server whose clock runs ahead may give, is young as long as it is.
    return now - version.changed < kFileClockTickNs;
}

bool readFileBytes(std::string_view path, std::vector<unsigned char>& bytes, std::uint64_t maxSize) {
    if (isEmbeddedPath(path)) {
        std::size_t size = 0;
        const unsigned char* data = embeddedFont(path, size);
        if (data)
            bytes.assign(data, data + size);
        return data != nullptr;
    }

    const std::optional<RegularFile> file = RegularFile::open(path);
    if (!file)
        return false;
    const std::uint64_t size = file->size();
    // Checked before the buffer is allocated, so the limit also bounds memory. The last test
    // matters where `size_t` is narrower than 64 bits and the cast below would cut the size.
    if (size < 1 || size > maxSize || size > SIZE_MAX)
        return false;
    bytes.resize(static_cast<std::size_t>(size));
    // A file that shrank since it was opened yields fewer bytes and counts as a failure, as does a
    // failed read, because an empty optional equals no number. `bytes` has been resized by then,
    // so a failure here does not leave it as it was.
    return file->readAt(0, bytes.data(), bytes.size()) == bytes.size();
}

bool isEmbeddedPath(std::string_view path) {
    return path.starts_with("embedded:");
}

const unsigned char* embeddedFont(std::string_view path, std::size_t& size) {
    const bool known = path == kEmojiFontPath;
    size = known ? NotoEmojiSize : 0;
    return known ? NotoEmoji : nullptr;
}

std::string readTextFile(std::string_view path) {
    const std::optional<RegularFile> file = RegularFile::open(path);
    const std::optional<std::string> read = file ? file->readAll() : std::nullopt;
    if (!read)
        return {};
    const std::string& bytes = *read;
    const std::string_view text = withoutByteOrderMark(bytes);
    // For text of nothing but line breaks the search gives `npos`, and adding 1 wraps to 0, so the
    // result is empty. An "a" followed by two line feeds finds index 0 and keeps 1 byte.
    return std::string(text.substr(0, text.find_last_not_of("\r\n") + 1));
}

std::string openFailure(std::string_view path) {
    std::string failure;
    RegularFile::open(path, &failure);
    return failure;
}

std::optional<RegularFile> RegularFile::open(std::string_view utf8Path, std::string* error) {
    if (error)
        error->clear();
    const fs::path path = pathFromUtf8(utf8Path);
    // A device that the path names outright is never opened, and reading one need never end.
    std::error_code statusError;
    if (!fs::is_regular_file(path, statusError))
        return std::nullopt;
    // Without waiting, since something else may have taken the path's place since. A regular file reads the
    // same whether or not its descriptor waits.
    Descriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    // Only a failed `::open` fills in `error`; the refusals before and after it leave the string
    // empty.
    if (!file) {
        if (error)
            *error = std::generic_category().message(errno);
        return std::nullopt;
    }
    struct stat status {};
    if (fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode) || status.st_size < 0)
        return std::nullopt;
    return RegularFile(std::move(file), static_cast<std::uint64_t>(status.st_size));
}

std::optional<std::size_t> RegularFile::readAt(std::uint64_t offset, void* into, std::size_t count) const {
    auto* const bytes = static_cast<unsigned char*>(into);
    std::size_t done = 0;
    while (done < count) {
        const std::uint64_t at = offset + done;
        if (at > static_cast<std::uint64_t>(std::numeric_limits<off_t>::max()))
            return std::nullopt;
        // `pread` may deliver less than asked and takes its own offset, so the loop goes on from
        // `done` and no shared file position moves.
        const ssize_t got = pread(descriptor.get(), bytes + done, count - done, static_cast<off_t>(at));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return std::nullopt;
        if (got == 0)
            break;
        done += static_cast<std::size_t>(got);
    }
    return done;
}

std::optional<std::string> RegularFile::readAll() const {
    // The size at opening is only where to begin: the file may have grown or shrunk since, and a byte more
    // finds its end in one read when it has not.
    constexpr std::size_t kLeastChunk = 64 << 10;
    // A file of 100,000 bytes gets room for 100,001 and, if unchanged, ends on the first pass; one
    // of 10 bytes gets 65,536. A size in the upper half of `size_t` starts with the least chunk,
    // as adding to it could overflow.
    std::size_t room =
        std::max(kLeastChunk, size() < SIZE_MAX / 2 ? static_cast<std::size_t>(size()) + 1 : 0);
    std::string bytes;
    std::size_t filled = 0;
    for (;;) {
        bytes.resize(filled + room);
        const std::optional<std::size_t> got = readAt(filled, bytes.data() + filled, room);
        if (!got)
            return std::nullopt;
        filled += *got;
        if (*got < room)
            break;
        // The room was filled, so there may be more. Asking for at least as much again as is
        // already held doubles the buffer and keeps the passes few.
        room = std::max(kLeastChunk, filled);
    }
    bytes.resize(filled);
    return bytes;
}

} // namespace text
