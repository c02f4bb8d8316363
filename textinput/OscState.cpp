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
        tickers.update(address, [&](CueTickerAssembler& ticker) {
            ticker.add(arguments);
            return ticker.heldBytes();
        });
    }
    if (isCueAddress(address)) {
        senders.update(address, [&](OscPeer& last) {
            last = sender;
            return sizeof last;
        });
    }
    values.update(address, [&](OscArguments& last) {
        last.swap(arguments);
        return heldBytes(last);
    });
}

} // namespace text
