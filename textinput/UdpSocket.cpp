/*
 * Wraps the system's UDP calls and converts between OscPeer, in host byte order, and the network
 * byte order of sockaddr_in. Failures are reported through return values, and boundTo also passes
 * on errno.
 */
#include "textinput/UdpSocket.h"

#include <arpa/inet.h>
#include <cerrno>
#include <netinet/in.h>
#include <sys/socket.h>
#include <utility>

namespace text {
namespace {

sockaddr_in socketAddress(const OscPeer& peer) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(peer.address);
    address.sin_port = htons(peer.port);
    return address;
}

} // namespace

UdpSocket UdpSocket::boundTo(std::uint16_t port, int& error) {
    Descriptor opened(::socket(AF_INET, SOCK_DGRAM, IPPROTO_UDP));
    const sockaddr_in address = socketAddress({INADDR_ANY, port});
    UdpSocket result;
    // A failed socket call skips the bind, so errno still tells why the socket could not be
    // opened. On success `error` is not written.
    if (opened && ::bind(opened.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0)
        result.socket = std::move(opened);
    else
        // Taken before closing the socket can change it.
        error = errno;
    return result;
}

std::optional<UdpSocket::Datagram> UdpSocket::receive(std::span<unsigned char> buffer) const {
    sockaddr_in from{};
    socklen_t fromSize = sizeof from;
    const ssize_t size = recvfrom(socket.get(), buffer.data(), buffer.size(), 0,
                                  reinterpret_cast<sockaddr*>(&from), &fromSize);
    // Errors and datagrams without content both give no result.
    if (size <= 0)
        return std::nullopt;
    // The bytes are a view into the caller's buffer and last only until it is reused. A datagram
    // longer than the buffer arrives cut to its size.
    return Datagram{buffer.first(static_cast<std::size_t>(size)),
                    {ntohl(from.sin_addr.s_addr), ntohs(from.sin_port)}};
}

bool UdpSocket::send(const OscPeer& peer, std::span<const unsigned char> bytes) const {
    const sockaddr_in to = socketAddress(peer);
    // sendto returns -1 on failure, which never equals a size.
    return isOpen() && sendto(socket.get(), bytes.data(), bytes.size(), 0,
                              reinterpret_cast<const sockaddr*>(&to), sizeof to) == std::ssize(bytes);
}

} // namespace text
