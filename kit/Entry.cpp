#include "ffgl/Dispatcher.h"
#include "ffgl/HostLog.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdio>
#include <exception>
#include <new>

namespace {

/// Reports the first failure of each function code. It allocates nothing, as memory may be what ran out.
void failed(unsigned code, const char* reason) noexcept {
    static std::array<std::atomic<bool>, 64> logged{};
    if (logged[std::min<std::size_t>(code, logged.size() - 1)].exchange(true))
        return;
    char line[256];
    std::snprintf(line, sizeof line, "Morvetta: call %u failed and was skipped (%s)", code, reason);
    try {
        FFGLLog::LogToHost(line);
    } catch (...) {
        // There is nowhere left to report it.
    }
}

} // namespace

/// The module's only export, and the barrier that no exception passes.
extern "C" [[gnu::visibility("default")]] FFMixed plugMain(std::uint32_t functionCode, FFMixed inputValue,
                                                           void* instanceID) {
    try {
        return morvettaSdkPlugMain(functionCode, inputValue, instanceID);
    } catch (const std::bad_alloc&) {
        failed(functionCode, "out of memory");
    } catch (const std::exception& error) {
        failed(functionCode, error.what());
    } catch (...) {
        failed(functionCode, "unknown error");
    }
    return ffgl::fromNumber(FF_FAIL);
}
