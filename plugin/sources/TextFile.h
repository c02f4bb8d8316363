#pragma once

#include "plugin/sources/FilePoll.h"
#include "plugin/sources/SharedText.h"
#include "textinput/Files.h"

#include <cstddef>
#include <cstdint>
#include <optional>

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
    /// Logs why the file is not shown as it is, once for each reason in a row; an empty reason is none.
    /// `quietly` only notes it.
    void tell(const std::string& reason, bool quietly = false);

    std::string path;
    SharedText fileText = shareText();
    /// Of the file as last looked at, nothing while it cannot be: what tells a change. The file's stamp
    /// would not, since two states of a file may share one.
    std::optional<FileVersion> versionRead;
    /// Whether the last read came so soon after a change that a later write may have kept the version; the
    /// file's bytes are then looked at again in the next poll.
    bool readWhileYoung = false;
    /// A hash of the bytes last read, which spares converting the same again.
    std::size_t bytesRead = 0;
    /// The last line logged about why the file is not shown as it is; empty while it is.
    std::string toldRefusal;
    FilePoll poll;
};

} // namespace text
