#pragma once

#include "textinput/AddressTable.h"
#include "textinput/CueProtocol.h"
#include "textinput/OscPacket.h"
#include "textinput/UdpSocket.h"

#include <set>
#include <utility>

namespace text {

/// Why messages to cue addresses were not taken, in words for the plug-in's log, until it takes them. Each is
/// kept once, and only so many in all, so that a sender that gets every message wrong cannot fill the log.
class CueRefusals {
public:
    static constexpr std::size_t kMostKept = 100;

    /// A sentence that was kept before is dropped.
    void add(std::string sentence);
    /// Whether it takes no more, so that no sentence need be made.
    bool full() const { return kept.size() > kMostKept; }
    /// Those kept since the last call, oldest first.
    std::vector<std::string> take() { return std::exchange(waiting, {}); }

private:
    std::vector<std::string> waiting;
    std::set<std::string, std::less<>> kept;
};

/// All that a receiver remembers of the messages it got.
struct OscState {
    static constexpr std::size_t kMiB = 1 << 20;

    /// The last arguments of each address.
    AddressTable<OscArguments> values{4096, 16 * kMiB};
    /// The ticker of each ticker address. One holds at most 8 MiB.
    AddressTable<CueTickerAssembler> tickers{256, 32 * kMiB};
    /// Who last sent to each cue address.
    AddressTable<OscPeer> senders{256, kMiB};
    CueRefusals refusals;

    /// Takes in a message. Its arguments are swapped for those they replace, for the caller to free at
    /// leisure.
    void store(OscMessage& message, const OscPeer& sender);
};

} // namespace text
