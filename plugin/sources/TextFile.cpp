#include "plugin/sources/TextFile.h"

#include "ffgl/HostLog.h"
#include "plugin/layout/LayoutCache.h"
#include "textinput/Csv.h"
#include "textinput/Files.h"
#include "textinput/Utf8.h"

#include <array>
#include <cerrno>
#include <filesystem>
#include <functional>
#include <optional>
#include <system_error>
#include <utility>

namespace text {
namespace {

/// A text file larger than one layout takes is taken for a mistake, such as a font picked by accident: its
/// millions of glyphs would stall every frame and could exhaust the host's memory. A table this large holds
/// some twenty thousand rows.
bool isTooLarge(const FileVersion& version) {
    return std::cmp_greater(version.size, kLongestLaidText);
}

struct Refusal {
    /// In the system's words where it has some.
    std::string reason;
    /// A file missing from the start may be yet to come, and is told only once it was there and went.
    bool missing = false;
};

/// Why the file is not read; nothing when it can be.
std::optional<Refusal> refusalOf(const std::string& path, const std::optional<FileVersion>& version) {
    if (version)
        return isTooLarge(*version)
                   ? std::optional(Refusal{"larger than " + std::to_string(kLongestLaidText >> 20) + " MiB"})
                   : std::nullopt;
    std::error_code error;
    // Folders, pipes and devices have no version.
    if (std::filesystem::exists(std::filesystem::status(pathFromUtf8(path), error)))
        return Refusal{"not a regular file"};
    const bool missing =
        !error || error == std::errc::no_such_file_or_directory || error == std::errc::not_a_directory;
    return Refusal{error ? error.message() : std::generic_category().message(ENOENT), missing};
}

struct Fault {
    /// Empty when the file shows what it holds.
    std::string reason;
    bool shown = true;
};

/// Latin text saved as UTF-16 without a byte-order mark: a NUL in most places of one parity, those of the
/// high bytes, and hardly any in the others.
bool looksLikeUtf16(std::string_view bytes) {
    std::array<std::size_t, 2> nuls{};
    for (std::size_t at = 0; at < bytes.size(); ++at)
        nuls[at % 2] += bytes[at] == '\0' ? 1 : 0;
    const std::size_t high = nuls[1] >= nuls[0] ? 1 : 0;
    const std::size_t places = (bytes.size() + 1 - high) / 2;
    return nuls[high] * 2 >= places && nuls[1 - high] * 8 <= nuls[high];
}

/// Why a file that was read shows nothing, or garbage.
Fault faultOf(const std::string& path, std::string_view bytes) {
    if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF"))
        return {"it is UTF-16, which is not read; save it as UTF-8", false};
    // No text holds a NUL, while a program or a picture is full of them, and its bytes read as Windows-1252
    // would put a screenful of noise on the stage.
    if (bytes.find('\0') != std::string_view::npos)
        return {looksLikeUtf16(bytes)
                    ? "it looks like UTF-16 without a byte-order mark, which is not read; save it as UTF-8"
                    : "it holds NUL bytes, as a program or a picture does, so it is not shown",
                false};
    return {bytes.empty() ? openFailure(path) : ""};
}

} // namespace

void TextFile::pollTextFile() {
    if (path.empty() || !poll.due())
        return;
    // Before the look, since a write may come between it and the read.
    const std::int64_t lookedAt = fileClockNow();
    const std::optional<FileVersion> version = fileVersion(path);
    const bool changed = std::exchange(versionRead, version) != version;
    if (const std::optional<Refusal> refusal = refusalOf(path, version)) {
        tell(refusal->reason, refusal->missing && !changed);
        if (changed)
            fileText = shareText();
        return;
    }
    // A read that gave nothing is tried again, since gaining the right to read a file leaves its version
    // alone; and so is one made while a later write could have kept the version.
    if (!changed && !fileText->empty() && !readWhileYoung)
        return;
    const std::string bytes = readTextFile(path);
    readWhileYoung = mayChangeUnseen(*version, lookedAt);
    const std::size_t hash = std::hash<std::string>{}(bytes);
    if (std::exchange(bytesRead, hash) == hash && !fileText->empty())
        return;
    const Fault fault = faultOf(path, bytes);
    tell(fault.reason);
    if (std::string contents = fault.shown ? toUtf8(bytes) : ""; contents != *fileText)
        fileText = shareText(std::move(contents));
}

void TextFile::tell(const std::string& reason, bool quietly) {
    if (reason.empty()) {
        toldRefusal.clear();
        return;
    }
    std::string line = "Text: cannot read text file " + path + ": " + reason;
    if (!quietly && line != toldRefusal)
        FFGLLog::LogToHost(line.c_str());
    toldRefusal = std::move(line);
}

bool TextFile::isTable() const {
    return versionRead && isCsvPath(path);
}

} // namespace text
