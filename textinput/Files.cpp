#include "textinput/Files.h"

#include "resources/EmojiFont.h"
#include "textinput/Utf8.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <sys/stat.h>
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

/// Opening a pipe could wait for ever, and reading a device need never end.
std::ifstream openRegularFile(std::string_view utf8Path, std::ios::openmode mode) {
    const fs::path path = pathFromUtf8(utf8Path);
    std::error_code error;
    return fs::is_regular_file(path, error) ? std::ifstream(path, mode) : std::ifstream();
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
    return std::abs(modified.count() + 31 * status->size);
}

namespace {

std::int64_t nanosecondsOf(const timespec& time) {
    return static_cast<std::int64_t>(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
}

/// The fields' names differ between systems.
template <class Status>
std::int64_t modifiedOf(const Status& status) {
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

    std::ifstream file = openRegularFile(path, std::ios::binary | std::ios::ate);
    if (!file.is_open())
        return false;
    const std::streamoff size = file.tellg();
    if (size < 1 || static_cast<std::uint64_t>(size) > maxSize)
        return false;
    bytes.resize(static_cast<std::size_t>(size));
    return !file.seekg(0).read(reinterpret_cast<char*>(bytes.data()), size).fail();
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
    const std::ifstream file = openRegularFile(path, std::ios::binary);
    if (!file.is_open())
        return {};
    std::ostringstream stream;
    if (!(stream << file.rdbuf()))
        return {};
    const std::string bytes = std::move(stream).str();
    const std::string_view text = withoutByteOrderMark(bytes);
    return std::string(text.substr(0, text.find_last_not_of("\r\n") + 1));
}

std::string openFailure(std::string_view path) {
    std::error_code error;
    if (!fs::is_regular_file(pathFromUtf8(path), error))
        return {};
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(pathFromUtf8(path).c_str(), "rb"),
                                                               std::fclose);
    return file ? std::string() : std::generic_category().message(errno);
}

} // namespace text
