#include "plugin/sources/TextFile.h"

#include "ffgl/HostLog.h"
#include "textinput/Csv.h"
#include "textinput/Files.h"
#include "textinput/Utf8.h"

#include <utility>

namespace text {

void TextFile::pollTextFile() {
    if (path.empty() || !poll.due())
        return;
    const std::int64_t stamp = fileStamp(path);
    const bool changed = std::exchange(fileStampRead, stamp) != stamp;
    if (stamp == kMissing) {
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
