/*
 * Shares one receiver per port and runs the thread that fills it. `forPort` hands out shared
 * ownership while the registry holds weak references, so the last holder to let go stops the
 * thread. That thread binds the socket, decodes datagrams and stores their messages, and the
 * accessors copy results out from other threads. `stateMutex` guards what was received and
 * `socketMutex` guards the socket; no method here holds both.
 */
#include "textinput/OscReceiver.h"

#include "base/Ascii.h"
#include "base/ShutDown.h"

#include <map>

namespace text {
namespace {

constexpr int kLastPort = 65535;
constexpr std::size_t kLargestDatagram = 65536;
constexpr std::chrono::seconds kBindRetryPause(2);

} // namespace

/// The receivers by port. They never touch it themselves, so one may outlive it.
struct OscReceiver::Registry {
    /// A host may unload the library without having deleted its instances, and no thread may run on then.
    ~Registry() {
        // Holding `alive` keeps the receiver from being destroyed while its thread is joined.
        for (const auto& [number, known] : receivers)
            if (const std::shared_ptr<OscReceiver> alive = known.lock())
                alive->stopListening();
    }

    std::mutex mutex;
    std::map<int, std::weak_ptr<OscReceiver>> receivers;
};

int parseOscPort(std::string_view text) {
    int port = 0;
    for (const char c : text) {
        if (c == ' ' || c == '\t')
            continue;
        // A sign or any other character spoils the whole text, whereas "80 00" reads as 8000.
        // Empty text gives 0.
        if (!base::isDigit(c))
            return 0;
        port = port * 10 + (c - '0');
        // Tested after each digit, so `port` never passes 655359 and cannot overflow, however long
        // the text is.
        if (port > kLastPort)
            return 0;
    }
    return port;
}

std::shared_ptr<OscReceiver> OscReceiver::forPort(int port) {
    if (port < 1 || port > kLastPort)
        return nullptr;
    // Statics are destroyed in reverse order, so `notice` goes before the registry stops the
    // receivers. Swapping the two lines would reverse that.
    static Registry registry;
    static const base::ShutDownNotice notice;
    // Held until the new receiver is registered; otherwise two callers could each create one for
    // the same port.
    const std::lock_guard lock(registry.mutex);
    // An entry whose receiver has expired counts as missing and is overwritten below. The old
    // receiver's destructor may still be running at that moment.
    if (const auto known = registry.receivers.find(port); known != registry.receivers.end())
        if (std::shared_ptr<OscReceiver> alive = known->second.lock())
            return alive;
    // `std::make_shared` cannot reach the private constructor.
    std::shared_ptr<OscReceiver> receiver(new OscReceiver(static_cast<std::uint16_t>(port)));
    registry.receivers[port] = receiver;
    return receiver;
}

OscReceiver::OscReceiver(std::uint16_t udpPort)
    : port(udpPort), buffer(kLargestDatagram), thread(&OscReceiver::run, this) {}

OscReceiver::~OscReceiver() {
    stopListening();
}

void OscReceiver::stopListening() {
    // The order matters: `run` loops until the signal is raised, so joining first would never
    // return, and the pipe may close only when the thread no longer waits on it. A second call
    // finds nothing joinable and skips the join.
    stop.raise();
    if (thread.joinable())
        thread.join();
    // A receiver that the registry stops as the library unloads is never destroyed.
    stop.release();
}

bool OscReceiver::value(std::string_view address, std::string& out) const {
    const std::lock_guard lock(stateMutex);
    // The pointer leads into a table that the receive thread changes, so the text must be joined
    // before the lock is released.
    const OscArguments* arguments = state.values.find(address);
    if (arguments)
        out = joinArgs(*arguments);
    return arguments != nullptr;
}

bool OscReceiver::args(std::string_view address, std::vector<std::string>& out) const {
    const std::lock_guard lock(stateMutex);
    const OscArguments* arguments = state.values.find(address);
    if (arguments)
        out = *arguments;
    return arguments != nullptr;
}

bool OscReceiver::ticker(std::string_view address, long long& cueId, long long& subId,
                         std::string& text) const {
    const std::lock_guard lock(stateMutex);
    const CueTickerAssembler* assembler = state.tickers.find(address);
    // False both for an address without a ticker and when `complete` has none to give.
    return assembler && assembler->complete(cueId, subId, text);
}

std::vector<std::string> OscReceiver::takeRefusals() {
    const std::lock_guard lock(stateMutex);
    return state.refusals.take();
}

bool OscReceiver::sender(std::string_view address, OscPeer& peer) const {
    const std::lock_guard lock(stateMutex);
    const OscPeer* last = state.senders.find(address);
    if (last)
        peer = *last;
    return last != nullptr;
}

bool OscReceiver::sendTo(const OscPeer& peer, const std::vector<unsigned char>& bytes) const {
    if (peer.port == 0 || bytes.empty())
        return false;
    // Keeps the receive thread from replacing the socket in the middle of a send.
    const std::lock_guard lock(socketMutex);
    return socket.send(peer, bytes);
}

void OscReceiver::parsePacketArgs(const unsigned char* data, std::size_t size, std::vector<OscMessage>& out) {
    decodeOscPacket({data, size}, out);
}

void OscReceiver::parsePacket(const unsigned char* data, std::size_t size,
                              std::vector<std::pair<std::string, std::string>>& out) {
    std::vector<OscMessage> messages;
    parsePacketArgs(data, size, messages);
    for (const auto& [address, arguments] : messages)
        out.emplace_back(address, joinArgs(arguments));
}

void OscReceiver::run() {
    // Each pass makes one attempt to bind. On success it stays in the inner loop until the signal
    // is raised or the descriptor can no longer be waited on; in the latter case the next pass
    // binds anew.
    while (!stop.raised()) {
        int error = 0;
        replaceSocket(UdpSocket::boundTo(port, error));
        bindState = socket.isOpen() ? 0 : error;
        if (!socket.isOpen()) {
            // Unlike a plain sleep, this ends as soon as the signal is raised, so stopping need
            // not wait out the two seconds.
            stop.pause(kBindRetryPause);
            continue;
        }
        // A wait may also end with no data, and then `receive` may give nothing and the loop
        // simply waits again.
        while (stop.waitForData(socket.descriptor()) && !stop.raised())
            if (const std::optional<UdpSocket::Datagram> datagram = socket.receive(buffer))
                takeIn(*datagram);
        replaceSocket({});
    }
}

void OscReceiver::replaceSocket(UdpSocket replacement) {
    const std::lock_guard lock(socketMutex);
    socket = std::move(replacement);
}

void OscReceiver::takeIn(const UdpSocket::Datagram& datagram) {
    // An exception that left the thread's function would end the whole process.
    try {
        // Decoding, and freeing the arguments that were replaced, both happen outside the lock.
        std::vector<OscMessage> messages;
        parsePacketArgs(datagram.bytes.data(), datagram.bytes.size(), messages);
        if (messages.empty())
            return;
        {
            // One lock spans the datagram, so no reader gets in between two messages of a bundle.
            const std::lock_guard lock(stateMutex);
            for (OscMessage& message : messages)
                state.store(message, datagram.sender);
        }
        // Raised only after storing, so whoever sees the new count also finds the new messages.
        ++updateCount;
    } catch (const std::exception&) {
        // Out of memory. The rest of this datagram is lost, and the next may fare better.
        return;
    }
}

} // namespace text
