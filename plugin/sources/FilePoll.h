#pragma once

namespace text {

/// Paces looks at the file system: the first frame, and every 21st after it.
class FilePoll {
public:
    /// Call once a frame.
    bool due() {
        if (filePollCountdown-- > 0)
            return false;
        filePollCountdown = 20;
        return true;
    }

private:
    int filePollCountdown = 0;
};

} // namespace text
