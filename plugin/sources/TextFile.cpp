#include "plugin/sources/TextFile.h"

#include "ffgl/HostLog.h"
#include "plugin/layout/LayoutCache.h"
#include "textinput/Csv.h"
#include "textinput/Files.h"
#include "textinput/Utf8.h"

#include <filesystem>
#include <optional>
#include <utility>

namespace text {
namespace {

/// A text file larger than one layout takes is taken for a mistake, such as a font picked by accident: its
/// millions of glyphs would stall every frame and could exhaust the host's memory. A table this large holds
/// some twenty thousand rows.
bool isTooLarge(const std::string& path) {
    std::int64_t modified = 0, size = 0;
    return fileInfo(path, modified, size) && std::cmp_greater(size, kLongestLaidText);
}

/// Why the file is not read: empty when it is missing, nothing when it can be read.
std::optional<std::string> refusalOf(const std::string& path, bool versioned) {
    if (versioned)
        return isTooLarge(path)
                   ? std::optional("larger than " + std::to_string(kLongestLaidText >> 20) + " MiB")
                   : std::nullopt;
    std::error_code error;
    // Folders, pipes and devices have no version.
    return std::filesystem::exists(std::filesystem::status(pathFromUtf8(path), error)) ? "not a regular file"
                                                                                       : "";
}

} // namespace

void TextFile::pollTextFile() {
    if (path.empty() || !poll.due())
        return;
    const std::optional<FileVersion> version = fileVersion(path);
    const bool changed = std::exchange(versionRead, version) != version;
    if (const std::optional<std::string> refusal = refusalOf(path, version.has_value())) {
        // A file missing from the start may be yet to come, and is told only once it was there and went.
        std::string line = "Text: cannot read text file " + path + (refusal->empty() ? "" : ": " + *refusal);
        if (refusal->empty() ? changed : line != toldRefusal)
            FFGLLog::LogToHost(line.c_str());
        toldRefusal = std::move(line);
        if (changed)
            fileText = shareText();
        return;
    }
    toldRefusal.clear();
    // A read that gave nothing is tried again, since gaining the right to read a file leaves its version
    // alone.
    if (!changed && !fileText->empty())
        return;
    if (std::string contents = toUtf8(readTextFile(path)); contents != *fileText)
        fileText = shareText(std::move(contents));
}

bool TextFile::isTable() const {
    return versionRead && isCsvPath(path);
}

} // namespace text
