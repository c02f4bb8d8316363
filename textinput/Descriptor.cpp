/*
 * Closes a descriptor once, in the object that holds it last, since moving leaves -1 behind.
 */
#include "textinput/Descriptor.h"

#include <fcntl.h>
#include <unistd.h>
#include <utility>

namespace text {

Descriptor::Descriptor(int descriptor) : number(descriptor) {
    if (number < 0)
        return;
    fcntl(number, F_SETFD, FD_CLOEXEC);
    fcntl(number, F_SETFL, O_NONBLOCK);
}

Descriptor::~Descriptor() {
    if (number >= 0)
        close(number);
}

Descriptor::Descriptor(Descriptor&& other) noexcept : number(std::exchange(other.number, -1)) {}

Descriptor& Descriptor::operator=(Descriptor&& other) noexcept {
    // The old descriptor moves into `taken` and is closed on return; self-assignment restores the
    // number.
    Descriptor taken(std::move(other));
    std::swap(number, taken.number);
    return *this;
}

} // namespace text
