#include "textinput/StopSignal.h"

#include <cerrno>
#include <poll.h>
#include <thread>
#include <unistd.h>

namespace text {
namespace {

/// In a process with no descriptors to spare there is no pipe, and the flag is seen only this often.
constexpr int kLongestWaitMs = 200;

} // namespace

StopSignal::StopSignal() {
    int ends[2];
    if (pipe(ends) != 0)
        return;
    readEnd = Descriptor(ends[0]);
    writeEnd = Descriptor(ends[1]);
}

void StopSignal::raise() {
    flag = true;
    // Nobody reads the byte, so the pipe stays readable.
    [[maybe_unused]] const ssize_t written = write(writeEnd.get(), "", 1);
}

bool StopSignal::waitForData(int descriptor) const {
    pollfd watched[] = {{descriptor, POLLIN, 0}, {readEnd.get(), POLLIN, 0}};
    if (poll(watched, 2, kLongestWaitMs) < 0)
        return errno == EINTR;
    return (watched[0].revents & POLLNVAL) == 0;
}

void StopSignal::pause(std::chrono::milliseconds duration) const {
    const auto end = std::chrono::steady_clock::now() + duration;
    while (!raised() && std::chrono::steady_clock::now() < end)
        if (!waitForData(-1))
            std::this_thread::sleep_for(std::chrono::milliseconds(kLongestWaitMs));
}

void StopSignal::release() {
    flag = true;
    readEnd = Descriptor();
    writeEnd = Descriptor();
}

} // namespace text
