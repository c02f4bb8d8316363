#pragma once

#include "textinput/FairMutex.h"
#include "textinput/OscState.h"
#include "textinput/StopSignal.h"
#include "textinput/UdpSocket.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace text {

/// The port that a parameter's text names, or 0. Spaces and TABs are skipped.
int parseOscPort(std::string_view text);

/// Listens for OSC on one UDP port of every interface, on a thread of its own, and keeps the latest state.
/// A busy port is tried again every two seconds. Accessors copy out, and store nothing when they return
/// false.
class OscReceiver {
public:
    /// What `bindResult` gives until the first attempt to bind the port has ended.
    static constexpr int kBindPending = -1;

    /// The receiver that all holders of this port share; null for a port outside 1 to 65535.
    static std::shared_ptr<OscReceiver> forPort(int port);

    /// Wakes and joins the thread, which frees the port.
    ~OscReceiver();
    OscReceiver(const OscReceiver&) = delete;
    OscReceiver& operator=(const OscReceiver&) = delete;

    /// Goes up by one after each datagram that held a message. Takes no lock.
    std::uint64_t updates() const { return updateCount; }

    /// How the last attempt to bind the port ended: 0 while the receiver holds it, else the system's error
    /// number, or `kBindPending`. Takes no lock: the receiver's thread may not call the host's log, so the
    /// render thread tells it.
    int bindResult() const { return bindState; }

    /// The last arguments sent to `address`, joined by spaces.
    bool value(std::string_view address, std::string& out) const;

    /// The last arguments sent to `address`.
    bool args(std::string_view address, std::vector<std::string>& out) const;

    /// The last ticker completed at `address`.
    bool ticker(std::string_view address, long long& cueId, long long& subId, std::string& text) const;

    /// Why messages to cue addresses were not taken since the last call, each sentence once; see
    /// `CueRefusals`.
    std::vector<std::string> takeRefusals();

    /// Who last sent to the cue address `address`.
    bool sender(std::string_view address, OscPeer& peer) const;

    /// Sends a datagram from the receiver's port without waiting. Fails while the port is not bound.
    bool sendTo(const OscPeer& peer, const std::vector<unsigned char>& bytes) const;

    /// Appends the messages of a datagram, as the receiver reads them.
    static void parsePacketArgs(const unsigned char* data, std::size_t size, std::vector<OscMessage>& out);

    /// The same, with each message's arguments joined as `value` gives them.
    static void parsePacket(const unsigned char* data, std::size_t size,
                            std::vector<std::pair<std::string, std::string>>& out);

private:
    struct Registry;

    explicit OscReceiver(std::uint16_t udpPort);

    void stopListening();
    void run();
    void replaceSocket(UdpSocket replacement);
    void takeIn(const UdpSocket::Datagram& datagram);

    const std::uint16_t port;
    StopSignal stop;
    std::atomic<std::uint64_t> updateCount = 0;
    std::atomic<int> bindState = kBindPending;

    /// However fast datagrams come, a reader waits for the storing of one at most.
    mutable FairMutex stateMutex;
    OscState state;

    /// Only the receive thread changes `socket`, so it alone may use it without the lock.
    mutable std::mutex socketMutex;
    UdpSocket socket;

    std::vector<unsigned char> buffer;
    /// Last, so that it starts with everything else in place.
    std::thread thread;
};

} // namespace text
