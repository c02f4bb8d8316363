#include "plugin/sources/TextFile.h"

#include "ffgl/HostLog.h"
#include "plugin/layout/LayoutCache.h"
#include "textinput/Csv.h"
#include "textinput/Files.h"
#include "textinput/Utf8.h"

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

} // namespace

void TextFile::pollTextFile() {
    if (path.empty() || !poll.due())
        return;
    const std::int64_t stamp = fileStamp(path);
    const bool changed = std::exchange(fileStampRead, stamp) != stamp;
    if (stamp == kMissing || isTooLarge(path)) {
        if (changed) {
            fileText = shareText();
            FFGLLog::LogToHost(("Text: cannot read text file " + path).c_str());
        }
        return;
    }
    // A read that gave nothing is tried again, since gaining the right to read a file leaves its stamp alone.
    if (!changed && !fileText->empty())
        return;
    if (std::string contents = toUtf8(readTextFile(path)); contents != *fileText)
        fileText = shareText(std::move(contents));
}

bool TextFile::isTable() const {
    return fileStampRead != kMissing && isCsvPath(path);
}

} // namespace text
