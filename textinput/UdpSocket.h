#pragma once

#include "textinput/Descriptor.h"

#include <cstdint>
#include <optional>
#include <span>

namespace text {

/// An IPv4 address and a UDP port in host byte order. Port 0 means nobody.
struct OscPeer {
    std::uint32_t address = 0;
    std::uint16_t port = 0;

    bool operator==(const OscPeer&) const = default;
};

/// An IPv4 UDP socket. No call waits.
class UdpSocket {
public:
    struct Datagram {
        std::span<const unsigned char> bytes;
        OscPeer sender;
    };

    /// A socket on `port` of every interface; one that is not open when the port cannot be had, with the
    /// system's reason in `error`.
    static UdpSocket boundTo(std::uint16_t port, int& error);

    bool isOpen() const { return static_cast<bool>(socket); }
    int descriptor() const { return socket.get(); }

    /// Reads the next datagram into `buffer`, if one is waiting.
    std::optional<Datagram> receive(std::span<unsigned char> buffer) const;

    /// Whether all of `bytes` went out.
    bool send(const OscPeer& peer, std::span<const unsigned char> bytes) const;

private:
    Descriptor socket;
};

} // namespace text
