/*
 * Hands each line to the one process-wide callback, on the thread that logs it.
 */
#include "ffgl/HostLog.h"

#include <atomic>

namespace FFGLLog {
namespace {

std::atomic<Callback> g_callback{nullptr};

} // namespace

void SetLogCallback(Callback callback) {
    g_callback = callback;
}

void LogToHost(const char* line) {
    // A single load serves the test and the call, so clearing the callback meanwhile cannot lead
    // to a null call.
    if (const Callback callback = g_callback)
        callback(line);
}

} // namespace FFGLLog
