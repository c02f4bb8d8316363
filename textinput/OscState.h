#pragma once

#include "textinput/AddressTable.h"
#include "textinput/CueProtocol.h"
#include "textinput/OscPacket.h"
#include "textinput/UdpSocket.h"

namespace text {

/// All that a receiver remembers of the messages it got.
struct OscState {
    static constexpr std::size_t kMiB = 1 << 20;

    /// The last arguments of each address.
    AddressTable<OscArguments> values{4096, 16 * kMiB};
    /// The ticker of each ticker address. One holds at most 8 MiB.
    AddressTable<CueTickerAssembler> tickers{256, 32 * kMiB};
    /// Who last sent to each cue address.
    AddressTable<OscPeer> senders{256, kMiB};

    /// Takes in a message. Its arguments are swapped for those they replace, for the caller to free at
    /// leisure.
    void store(OscMessage& message, const OscPeer& sender);
};

} // namespace text
