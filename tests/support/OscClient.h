#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// The other end of an OSC conversation on loopback, played by liblo.
namespace support {

/// How long to wait for something that is expected to happen. Only a failing test ever waits it out.
inline constexpr std::chrono::milliseconds kPatience(20000);

/// An argument of the OSC type i, h, f, d or s.
using OscValue = std::variant<std::int32_t, std::int64_t, float, double, std::string>;

/// A message as liblo read it.
struct OscReply {
    std::string address;
    std::vector<OscValue> values;
    int fromPort = 0;
};

/// A UDP port that is free now. It lies below those that the system hands out by itself, and is not given to
/// any other test while this process lives.
int freeUdpPort();

/// Whether some socket is bound to the port. Probes with a datagram that is no OSC message.
bool isListening(int port);

/// Asks `condition` again and again until it holds; false when patience ran out.
bool eventually(const std::function<bool()>& condition);

/// The bytes of a message as liblo writes them.
std::string oscMessage(const std::string& address, const std::vector<OscValue>& values);

/// Sends from, and listens on, one UDP port.
class OscClient {
public:
    /// Holds `ownPort`, or any port for 0.
    explicit OscClient(int ownPort = 0);

    int port() const;

    /// Sends a message. It is lost unless the port `isListening`.
    void send(int toPort, const std::string& address, const std::vector<OscValue>& values) const;

    /// Sends any bytes as one datagram.
    void sendRaw(int toPort, std::string_view bytes) const;

    /// The next message that arrives within `timeout`.
    std::optional<OscReply> receive(std::chrono::milliseconds timeout = kPatience) const;

private:
    std::unique_ptr<void, void (*)(void*)> server;
};

} // namespace support
