#pragma once

#include "ffgl/HostLog.h"
#include "plugin/params/Parameters.h"

#include <gmock/gmock.h>

#include <utility>

namespace text {

/// A test with the parameters at their defaults and the host's log at hand, but no host and no GL.
class Panel : public testing::Test {
protected:
    Panel() {
        logged.clear();
        FFGLLog::SetLogCallback([](const char* line) { logged.emplace_back(line); });
    }
    ~Panel() override { FFGLLog::SetLogCallback(nullptr); }

    static std::vector<std::string> takeLog() { return std::exchange(logged, {}); }

    ffglkit::ParamPlugin plugin{kParamCount};
    Parameters params{plugin};

private:
    static inline std::vector<std::string> logged;
};

} // namespace text
