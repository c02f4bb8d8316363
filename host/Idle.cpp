#include "host/Idle.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <unistd.h>

namespace host {
namespace {

bool otherThreadsSleep() {
    const std::string self = std::to_string(gettid());
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        std::string line;
        // A thread that has just ended leaves nothing to read.
        if (task.path().filename() == self || !std::getline(std::ifstream(task.path() / "stat"), line))
            continue;
        // The state follows the thread's name, which stands in parentheses.
        if (line.compare(line.rfind(')'), 3, ") S") != 0)
            return false;
    }
    return true;
}

} // namespace

void waitForOtherThreads() {
    using namespace std::chrono_literals;
    // One look is not enough: a thread can wake another that was already looked at, and then fall asleep.
    constexpr int kQuietLooks = 3;
    const auto deadline = std::chrono::steady_clock::now() + 30s;
    for (int quiet = 0; quiet < kQuietLooks && std::chrono::steady_clock::now() < deadline;) {
        quiet = otherThreadsSleep() ? quiet + 1 : 0;
        std::this_thread::sleep_for(quiet > 0 ? 100us : 1ms);
    }
}

} // namespace host
