/*
 * Turns a datagram into addresses with textual arguments. `readPacket` descends through bundles
 * and hands each element that is not a bundle to `readMessage`, which lets the type tags decide
 * how the remaining bytes are read. One `WireReader` walks over each packet and remembers whether
 * a read ran past the end. Its reads still return something then, so callers check `failed()`
 * before they keep a result.
 */
#include "textinput/OscPacket.h"

#include "base/CLocale.h"

#include <bit>
#include <cstdint>
#include <optional>
#include <string_view>

namespace text {
namespace {

/// Reads fields off the front of a packet. A read past the end gives zero or nothing, and marks it as failed.
class WireReader {
public:
    explicit WireReader(std::string_view packet) : rest(packet) {}

    bool failed() const { return overrun; }
    bool atEnd() const { return rest.empty(); }
    bool nextIs(char c) const { return rest.starts_with(c); }

    // Asking for too much also discards the rest, so loops that run until `atEnd()` finish.
    std::string_view bytes(std::uint64_t count) {
        if (count > rest.size()) {
            overrun = true;
            rest = {};
        }
        const std::string_view taken = rest.substr(0, count);
        rest.remove_prefix(taken.size());
        return taken;
    }

    template <class Value>
    Value number() {
        using Bits = std::conditional_t<sizeof(Value) == 4, std::uint32_t, std::uint64_t>;
        Bits bits = 0;
        // Big-endian: the bytes 00 00 01 02 give 258. After a failed read there are no bytes, and
        // the result is zero.
        for (const char byte : bytes(sizeof bits))
            bits = bits << 8 | static_cast<unsigned char>(byte);
        return std::bit_cast<Value>(bits);
    }

    std::string_view string() {
        // "/abc" takes five bytes with its NUL, padded to eight. With no NUL, `length + 1` exceeds
        // what is left, so the read fails.
        const std::size_t length = std::min(rest.find('\0'), rest.size());
        return padded(length + 1).substr(0, length);
    }

    void skipBlob() { padded(number<std::uint32_t>()); }

private:
    // The sum needs 64 bits: a blob size of 0xFFFFFFFF plus 3 would wrap to 2 in 32 bits and pass
    // as a tiny blob.
    std::string_view padded(std::uint64_t count) { return bytes((count + 3) / 4 * 4); }

    std::string_view rest;
    bool overrun = false;
};

std::string sixDigits(double value) {
    return base::format("%.6g", value);
}

/// False for a tag whose size is not known, after which nothing can be read.
bool readArgument(char tag, WireReader& wire, OscArguments& texts) {
    switch (tag) {
    case 'i': texts.push_back(std::to_string(wire.number<std::int32_t>())); break;
    case 'h': texts.push_back(std::to_string(wire.number<std::int64_t>())); break;
    case 'f': texts.push_back(sixDigits(wire.number<float>())); break;
    case 'd': texts.push_back(sixDigits(wire.number<double>())); break;
    case 's':
    case 'S': texts.emplace_back(wire.string()); break;
    case 'c': texts.emplace_back(1, static_cast<char>(wire.number<std::uint32_t>())); break;
    case 'T': texts.emplace_back("1"); break;
    case 'F': texts.emplace_back("0"); break;
    // These tags and those below take up their bytes, if they have any, but add no text, so later
    // arguments move up in the list.
    case 'I':
    case 'N': break;
    case 'm':
    case 'r': wire.bytes(4); break;
    case 't': wire.bytes(8); break;
    case 'b': wire.skipBlob(); break;
    default: return false;
    }
    return true;
}

std::optional<OscMessage> readMessage(std::string_view packet) {
    WireReader wire(packet);
    const std::string_view address = wire.string();
    if (!address.starts_with('/'))
        return std::nullopt;
    const std::string_view tags = wire.nextIs(',') ? wire.string() : ",";
    if (wire.failed())
        return std::nullopt;

    OscArguments arguments;
    // Checked after each argument, because a number cut short reads as zero and would pass for a
    // real one.
    for (const char tag : tags.substr(1))
        if (!readArgument(tag, wire, arguments) || wire.failed())
            return std::nullopt;
    return OscMessage(address, std::move(arguments));
}

void readPacket(std::string_view packet, int enclosingBundles, std::vector<OscMessage>& messages) {
    // The length is explicit because the NUL belongs to the mark.
    constexpr std::string_view kBundleMark("#bundle\0", 8);
    constexpr std::size_t kTimeTagBytes = 8;
    if (!packet.starts_with(kBundleMark)) {
        if (std::optional<OscMessage> message = readMessage(packet))
            messages.push_back(std::move(*message));
        return;
    }
    // Tested after the message branch, so a message inside 32 bundles is still read, while a 33rd
    // bundle is not opened.
    if (enclosingBundles == kMaxOscBundleDepth)
        return;

    WireReader wire(packet);
    wire.bytes(kBundleMark.size() + kTimeTagBytes);
    // An element cut short comes out empty, and leaves the reader at its end.
    while (!wire.atEnd())
        readPacket(wire.bytes(wire.number<std::uint32_t>()), enclosingBundles + 1, messages);
}

} // namespace

void decodeOscPacket(std::span<const unsigned char> datagram, std::vector<OscMessage>& messages) {
    readPacket({reinterpret_cast<const char*>(datagram.data()), datagram.size()}, 0, messages);
}

std::string joinArgs(const OscArguments& arguments) {
    std::string text;
    for (const std::string& argument : arguments) {
        // {"", "a", "b"} gives "a b", but {"a", "", "b"} keeps both spaces around the empty one.
        if (!text.empty())
            text += ' ';
        text += argument;
    }
    return text;
}

} // namespace text
