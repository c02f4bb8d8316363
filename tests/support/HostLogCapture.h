#pragma once

#include "ffgl/HostLog.h"

#include <string>
#include <vector>

namespace support {

/// Collects the host log's lines for as long as it lives. One at a time.
class HostLogCapture {
public:
    HostLogCapture() {
        captured.clear();
        FFGLLog::SetLogCallback([](const char* line) { captured.emplace_back(line); });
    }
    ~HostLogCapture() { FFGLLog::SetLogCallback(nullptr); }
    HostLogCapture(const HostLogCapture&) = delete;
    HostLogCapture& operator=(const HostLogCapture&) = delete;

    const std::vector<std::string>& lines() const { return captured; }

private:
    static inline std::vector<std::string> captured;
};

} // namespace support
