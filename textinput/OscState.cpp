#include "textinput/OscState.h"

namespace text {
namespace {

/// One byte of a datagram can be a whole argument, so the strings themselves count as much as their text.
std::size_t heldBytes(const OscArguments& arguments) {
    std::size_t bytes = arguments.capacity() * sizeof(std::string);
    for (const std::string& argument : arguments)
        bytes += argument.size();
    return bytes;
}

} // namespace

void OscState::store(OscMessage& message, const OscPeer& sender) {
    const std::string& address = message.first;
    OscArguments& arguments = message.second;
    if (isCueTicker(address)) {
        tickers.update(
            address, [&](const CueTickerAssembler& ticker) { return ticker.mostBytesAfter(arguments); },
            [&](CueTickerAssembler& ticker) {
                ticker.add(arguments);
                return ticker.heldBytes();
            });
    }
    if (isCueAddress(address)) {
        senders.update(
            address, [](const OscPeer& last) { return sizeof last; },
            [&](OscPeer& last) {
                last = sender;
                return sizeof last;
            });
    }
    const std::size_t argumentBytes = heldBytes(arguments);
    values.update(
        address, [&](const OscArguments&) { return argumentBytes; },
        [&](OscArguments& last) {
            last.swap(arguments);
            return argumentBytes;
        });
}

} // namespace text
