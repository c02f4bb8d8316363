#include "textinput/CueProtocol.h"

#include "base/Ascii.h"
#include "base/CLocale.h"
#include "textinput/WhiteSpace.h"

#include <algorithm>
#include <cmath>

namespace text {
namespace {

constexpr std::string_view kCuePrefix = "/morvetta/cue/";
constexpr std::string_view kTickerSuffix = "/ticker";
constexpr long long kMaxChunks = 64;

std::string cueChannelAddress(std::string_view channel, std::string_view suffix) {
    std::string address(kCuePrefix);
    for (const char c : channel)
        if (c != '\t' && c != ' ' && c != '/')
            address += c;
    if (address.size() == kCuePrefix.size())
        address += '1';
    address += suffix;
    return address;
}

/// Senders give ids and counts as integers, floats or strings, so by now any of them is text.
std::optional<long long> parseCueNumber(std::string_view argument) {
    // A double holds every whole number up to here.
    constexpr double kLargest = 9e15;
    if (argument.empty())
        return std::nullopt;
    const std::string_view number = base::trimmed(argument, kSpaceAndTab);
    const std::optional<double> value = number.empty() ? 0.0 : base::parseDouble(number);
    if (!value || std::abs(*value) > kLargest)
        return std::nullopt;
    return std::llround(*value);
}

void putString(std::vector<unsigned char>& bytes, std::string_view text) {
    for (const char c : text)
        bytes.push_back(static_cast<unsigned char>(c));
    do
        bytes.push_back(0);
    while (bytes.size() % 4 != 0);
}

void putInt(std::vector<unsigned char>& bytes, long long value) {
    for (const int shift : {24, 16, 8, 0})
        bytes.push_back(static_cast<unsigned char>(value >> shift));
}

} // namespace

std::string cueAddress(std::string_view channel) {
    return cueChannelAddress(channel, "/text");
}

std::string cueTickerAddress(std::string_view channel) {
    return cueChannelAddress(channel, kTickerSuffix);
}

std::string cueStateAddress(std::string_view channel) {
    return cueChannelAddress(channel, "/state");
}

bool isCueAddress(std::string_view address) {
    return address.starts_with(kCuePrefix);
}

bool isCueTicker(std::string_view address) {
    return address.size() > kCuePrefix.size() + kTickerSuffix.size() && isCueAddress(address) &&
           address.ends_with(kTickerSuffix);
}

bool parseCueText(const std::vector<std::string>& args, long long& cueId, std::string& text) {
    const std::optional<long long> id = args.empty() ? std::nullopt : parseCueNumber(args[0]);
    if (!id)
        return false;
    std::size_t end = args.size();
    while (end > 1 && base::isBlank(args[end - 1]))
        --end;

    cueId = *id;
    text.clear();
    for (std::size_t line = 1; line < end; ++line) {
        if (line > 1)
            text += '\n';
        text += args[line];
    }
    return true;
}

std::vector<unsigned char> encodeCueState(std::string_view channel, long long shownCueId,
                                          long long shownSubId, CuePhase phase, std::string_view instanceTag,
                                          long long nextCueId) {
    std::vector<unsigned char> bytes;
    putString(bytes, cueStateAddress(channel));
    putString(bytes, ",iiisi");
    putInt(bytes, shownCueId);
    putInt(bytes, shownSubId);
    putInt(bytes, static_cast<long long>(phase));
    putString(bytes, instanceTag);
    putInt(bytes, nextCueId);
    return bytes;
}

bool CueTickerAssembler::add(const std::vector<std::string>& args) {
    if (args.size() < 4)
        return false;
    const std::optional<long long> cue = parseCueNumber(args[0]), sub = parseCueNumber(args[1]),
                                   index = parseCueNumber(args[2]), count = parseCueNumber(args[3]);
    if (!cue || !sub || !index || !count || *count < 0 || *count > kMaxChunks)
        return false;
    if (*count > 0 && (*index < 0 || *index >= *count))
        return false;

    const Ids ids{*cue, *sub};
    if (ids == completedIds)
        return true;
    if (ids != pendingIds || std::ssize(chunks) != *count) {
        chunks.assign(static_cast<std::size_t>(*count), std::nullopt);
        pendingIds = ids;
    }
    if (*count > 0) {
        std::optional<std::string>& slot = chunks[static_cast<std::size_t>(*index)];
        if (!slot)
            slot = args.size() > 4 ? args[4] : std::string();
    }
    if (std::find(chunks.begin(), chunks.end(), std::nullopt) == chunks.end())
        finishPending();
    return true;
}

bool CueTickerAssembler::complete(long long& cueId, long long& subId, std::string& text) const {
    if (!completedIds)
        return false;
    text = completedText;
    cueId = completedIds->cue;
    subId = completedIds->sub;
    return true;
}

std::size_t CueTickerAssembler::heldBytes() const {
    return completedText.size() + pendingBytes();
}

std::size_t CueTickerAssembler::mostBytesAfter(const std::vector<std::string>& args) const {
    // A chunk either fills a slot or starts a text afresh, and a completed text replaces the last one.
    return heldBytes() + (args.size() > 4 ? args[4].size() : 0);
}

std::size_t CueTickerAssembler::pendingBytes() const {
    std::size_t bytes = 0;
    for (const std::optional<std::string>& chunk : chunks)
        bytes += chunk ? chunk->size() : 0;
    return bytes;
}

void CueTickerAssembler::finishPending() {
    std::string text;
    text.reserve(pendingBytes());
    for (const std::optional<std::string>& chunk : chunks)
        if (chunk)
            text += *chunk;
    // Assigning a short text would keep the room of a long one.
    completedText.swap(text);
    completedIds = pendingIds;
    chunks.clear();
}

} // namespace text
