/*
 * Keeps one process-wide flag that the first destroyed notice sets for good.
 */
#include "base/ShutDown.h"

#include <atomic>

namespace base {
namespace {

std::atomic<bool> g_shutDown = false;

} // namespace

ShutDownNotice::~ShutDownNotice() {
    g_shutDown = true;
}

bool isShutDown() {
    return g_shutDown;
}

} // namespace base
