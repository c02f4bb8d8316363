/*
 * Times two costs of OSC input: letting go of a receiver, and reading a cue's arguments while a
 * second thread floods the port. Both wait for the port to be listening before the first sample,
 * time one call alone with `secondsOf`, and hand the samples to `report`. Four makers shape the
 * flood's datagrams, each heavy in a different way.
 */
#include "bench/Yardstick.h"
#include "tests/support/OscClient.h"
#include "textinput/OscReceiver.h"

namespace text {
namespace {

using namespace std::string_literals;

constexpr std::size_t kDatagramBytes = 65000;

void report(benchmark::State& state, std::vector<double> seconds, const char* goal) {
    std::sort(seconds.begin(), seconds.end());
    state.counters["ms"] = 1e3 * bench::median(seconds);
    // Needs at least one sample, in sorted order: 500 samples give index 495, and 200 give 198.
    state.counters["p99_ms"] = 1e3 * seconds[seconds.size() * 99 / 100];
    state.counters["longest_ms"] = 1e3 * seconds.back();
    state.SetLabel(goal);
}

std::shared_ptr<OscReceiver> listeningOn(int port) {
    std::shared_ptr<OscReceiver> receiver = OscReceiver::forPort(port);
    support::eventually([&] { return support::isListening(port); });
    return receiver;
}

void releaseReceiver(benchmark::State& state, bool portIsBusy) {
    const int port = support::freeUdpPort();
    std::optional<support::OscClient> occupant;
    if (portIsBusy)
        occupant.emplace(port);
    std::vector<double> seconds;
    for ([[maybe_unused]] auto iteration : state) {
        std::shared_ptr<OscReceiver> receiver = listeningOn(port);
        seconds.push_back(bench::secondsOf([&] { receiver.reset(); }));
    }
    report(state, seconds, "well within a frame: at most 5 ms");
}
BENCHMARK_CAPTURE(releaseReceiver, listening, false)->Iterations(200);
BENCHMARK_CAPTURE(releaseReceiver, waitingForPort, true)->Iterations(200);

std::string faderMove(int n) {
    return support::oscMessage("/fader/" + std::to_string(n % 1000), {0.5f});
}

std::string fullBundle(int n) {
    // The `s` suffix keeps the zero byte inside the literal: 8 bytes of marker, then 8 in the
    // place of the time tag.
    std::string bundle = "#bundle\0time-tag"s;
    while (bundle.size() < kDatagramBytes) {
        const std::string message = support::oscMessage('/' + std::to_string(n++ % 4000), {});
        // An element's size is a big-endian 32-bit number, so three zero bytes and one more
        // suffice only while a message stays below 256 bytes.
        bundle += "\0\0\0"s + static_cast<char>(message.size()) + message;
    }
    return bundle;
}

std::string mostArguments(int n) {
    // Six digits make the address 8 bytes with its slash and zero byte; the comma, 65,000 tags and
    // three zeros make 65,004. Both strings so end on the multiple of four that OSC asks for. A
    // `T` tag has no argument bytes.
    return '/' + std::to_string(100000 + n) + "\0,"s + std::string(kDatagramBytes, 'T') + "\0\0\0"s;
}

std::string largestChunk(int n) {
    // n = 70 gives 1, 0, 6, 64, so 128 datagrams form two runs of 64.
    return support::oscMessage(cueTickerAddress("2"),
                               {n / 64, 0, n % 64, 64, std::string(kDatagramBytes, 'x')});
}

/// What a frame pays for reading a cue while datagrams arrive as fast as one thread can send them.
void readDuringFlood(benchmark::State& state, std::string (*makeDatagram)(int)) {
    const int port = support::freeUdpPort();
    const std::shared_ptr<OscReceiver> receiver = listeningOn(port);
    const support::OscClient client;
    const std::string address = cueAddress("1");
    client.send(port, address, {1, "On air"});

    std::vector<std::string> datagrams;
    for (int n = 0; n < 128; ++n)
        datagrams.push_back(makeDatagram(n));
    std::atomic<bool> done = false;
    std::thread flood([&] {
        for (std::size_t n = 0; !done; ++n)
            client.sendRaw(port, datagrams[n % datagrams.size()]);
    });

    std::vector<double> seconds;
    std::vector<std::string> args;
    for ([[maybe_unused]] auto iteration : state) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        seconds.push_back(bench::secondsOf([&] { receiver->args(address, args); }));
    }
    // The thread holds references to this function's locals, so it must end before they go.
    done = true;
    flood.join();
    state.counters["datagrams"] = static_cast<double>(receiver->updates());
    report(state, seconds, "well within a frame");
}
BENCHMARK_CAPTURE(readDuringFlood, faderMoves, faderMove)->Iterations(500);
BENCHMARK_CAPTURE(readDuringFlood, fullBundles, fullBundle)->Iterations(500);
BENCHMARK_CAPTURE(readDuringFlood, mostArguments, mostArguments)->Iterations(500);
BENCHMARK_CAPTURE(readDuringFlood, largestChunks, largestChunk)->Iterations(500);

} // namespace
} // namespace text
