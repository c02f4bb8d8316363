#pragma once

#include "plugin/sources/FilePoll.h"
#include "plugin/sources/SharedText.h"

#include <cstdint>

namespace text {

/// The file that "Text File" names, read again whenever it changes.
class TextFile {
public:
    explicit TextFile(std::string filePath = {}) : path(std::move(filePath)) {}

    /// Call once in each frame that shows the file.
    void pollTextFile();

    /// UTF-8; empty while the file cannot be read.
    const SharedText& text() const { return fileText; }
    /// Whether the file is there and is a table.
    bool isTable() const;

private:
    static constexpr std::int64_t kMissing = -1;

    /// Logs why the file is not shown as it is, once for each reason in a row; an empty reason is none.
    /// `quietly` only notes it.
    void tell(const std::string& reason, bool quietly = false);

    std::string path;
    SharedText fileText = shareText();
    std::int64_t fileStampRead = kMissing;
    /// The last line logged about why the file is not shown as it is; empty while it is.
    std::string toldRefusal;
    FilePoll poll;
};

} // namespace text
