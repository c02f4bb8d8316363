/*
 * Plays the peer in OSC exchanges over loopback UDP: it picks ports, probes for listeners, and
 * sends and receives messages through liblo. An OscClient owns one liblo server whose socket
 * serves both directions, so answers sent to the source port come back to it. Outgoing values pass
 * through makeMessage; incoming ones pass through keepReply and valueOf while receive waits.
 * Failure to open or send throws, whereas silence gives an empty optional.
 */
#include "tests/support/OscClient.h"

#include <lo/lo.h>

#include <arpa/inet.h>
#include <cstring>
#include <poll.h>
#include <random>
#include <stdexcept>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

namespace support {
namespace {

using Handle = std::unique_ptr<void, void (*)(void*)>;

// Owns its descriptor, and closing it also releases the bound port or name; a copy would close it
// twice.
class Socket {
public:
    explicit Socket(int family) : descriptor(socket(family, SOCK_DGRAM, 0)) {}
    ~Socket() { close(descriptor); }
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;

    template <class Address>
    bool bindTo(const Address& address) const {
        return bind(descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    }

    const int descriptor;
};

sockaddr_in loopback(int port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    return address;
}

/// Takes a name in Linux's abstract socket namespace, which one process at a time can hold.
bool claim(int port) {
    // Holds every claimed name until the process ends, even when the port is no longer used.
    static std::vector<std::unique_ptr<Socket>> claims;
    // The first byte of sun_path stays zero, which marks an abstract name, with no file to remove.
    // bindTo passes the full size of the structure, so the zeros after the text belong to the name
    // and are the same for equal ports.
    sockaddr_un name{};
    name.sun_family = AF_UNIX;
    ("letterpour-test-port-" + std::to_string(port)).copy(name.sun_path + 1, sizeof name.sun_path - 1);
    auto holder = std::make_unique<Socket>(AF_UNIX);
    if (!holder->bindTo(name))
        return false;
    claims.push_back(std::move(holder));
    return true;
}

Handle makeMessage(const std::vector<OscValue>& values) {
    struct Adder {
        lo_message message;
        int operator()(std::int32_t value) const { return lo_message_add_int32(message, value); }
        int operator()(std::int64_t value) const { return lo_message_add_int64(message, value); }
        int operator()(float value) const { return lo_message_add_float(message, value); }
        int operator()(double value) const { return lo_message_add_double(message, value); }
        // Passed as a C string, so text after an embedded zero is not sent.
        int operator()(const std::string& value) const {
            return lo_message_add_string(message, value.c_str());
        }
    };
    Handle message(lo_message_new(), lo_message_free);
    for (const OscValue& value : values)
        std::visit(Adder{message.get()}, value);
    return message;
}

/// liblo's arguments are aligned to four bytes only, so they are copied out rather than read in place.
template <class Number>
Number numberAt(const void* argument) {
    Number number;
    std::memcpy(&number, argument, sizeof number);
    return number;
}

OscValue valueOf(char type, const void* argument) {
    switch (type) {
    case LO_INT32: return numberAt<std::int32_t>(argument);
    case LO_INT64: return numberAt<std::int64_t>(argument);
    case LO_FLOAT: return numberAt<float>(argument);
    case LO_DOUBLE: return numberAt<double>(argument);
    case LO_STRING: return std::string(static_cast<const char*>(argument));
    // A type outside OscValue becomes text, for example "unexpected type T", so that a comparison
    // fails visibly.
    default: return std::string("unexpected type ") + type;
    }
}

int keepReply(const char* address, const char* types, lo_arg** arguments, int count, lo_message message,
              void* destination) {
    // `destination` is the local optional in receive; emplace replaces any reply already stored
    // there.
    OscReply& reply = static_cast<std::optional<OscReply>*>(destination)->emplace();
    reply.address = address;
    reply.fromPort = std::stoi(lo_address_get_port(lo_message_get_source(message)));
    for (int i = 0; i < count; ++i)
        reply.values.push_back(valueOf(types[i], arguments[i]));
    // Zero tells liblo that the message has been handled.
    return 0;
}

} // namespace

int freeUdpPort() {
    std::random_device random;
    std::uniform_int_distribution ports(20000, 32000);
    // The claim comes before the trial bind because that socket closes at once. From then on only
    // the claim keeps another process that uses this function off the port.
    for (int attempt = 0; attempt < 1000; ++attempt)
        if (const int port = ports(random); claim(port) && Socket(AF_INET).bindTo(loopback(port)))
            return port;
    throw std::runtime_error("found no free UDP port");
}

bool isListening(int port) {
    // Trying to bind the port would take it from a listener that is just starting. A connected socket instead
    // hears that its datagram was refused.
    constexpr int kRefusalMs = 2;
    const Socket probe(AF_INET);
    const sockaddr_in address = loopback(port);
    // No events are requested because poll reports errors regardless. A refusal makes it return 1;
    // a result of 0 means silence for 2 ms, which counts as a listener.
    pollfd refusal{probe.descriptor, 0, 0};
    return connect(probe.descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
           write(probe.descriptor, "?", 1) == 1 && poll(&refusal, 1, kRefusalMs) == 0;
}

bool eventually(const std::function<bool()>& condition) {
    const auto end = std::chrono::steady_clock::now() + kPatience;
    // The condition is tested before the clock, so it runs at least once, and once more after the
    // last sleep.
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return true;
}

std::string oscMessage(const std::string& address, const std::vector<OscValue>& values) {
    const Handle message = makeMessage(values);
    // The length includes address, type tags and padding, so the serialised message fits exactly.
    std::string bytes(lo_message_length(message.get(), address.c_str()), '\0');
    lo_message_serialise(message.get(), address.c_str(), bytes.data(), nullptr);
    return bytes;
}

OscClient::OscClient(int ownPort)
    : server(lo_server_new(std::to_string(ownPort != 0 ? ownPort : freeUdpPort()).c_str(), nullptr),
             lo_server_free) {
    if (!server)
        throw std::runtime_error("liblo cannot open a UDP port");
}

int OscClient::port() const {
    return lo_server_get_port(server.get());
}

void OscClient::send(int toPort, const std::string& address, const std::vector<OscValue>& values) const {
    const Handle target(lo_address_new("127.0.0.1", std::to_string(toPort).c_str()), lo_address_free);
    // Sending from the server's own socket makes port() the source, where the receiver can reply.
    if (lo_send_message_from(target.get(), server.get(), address.c_str(), makeMessage(values).get()) < 0)
        throw std::runtime_error("liblo cannot send to " + address);
}

void OscClient::sendRaw(int toPort, std::string_view bytes) const {
    const sockaddr_in to = loopback(toPort);
    if (sendto(lo_server_get_socket_fd(server.get()), bytes.data(), bytes.size(), 0,
               reinterpret_cast<const sockaddr*>(&to), sizeof to) < 0)
        throw std::runtime_error("cannot send a datagram");
}

std::optional<OscReply> OscClient::receive(std::chrono::milliseconds timeout) const {
    std::optional<OscReply> reply;
    // Null for path and types matches every message. The method must be removed again below, since
    // it points at the local `reply`, which is gone after the return.
    lo_server_add_method(server.get(), nullptr, nullptr, keepReply, &reply);
    lo_server_recv_noblock(server.get(), static_cast<int>(timeout.count()));
    lo_server_del_method(server.get(), nullptr, nullptr);
    return reply;
}

} // namespace support
