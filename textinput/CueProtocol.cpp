/*
 * Builds and checks the addresses of the cue protocol, reads cue messages, encodes state messages
 * and joins ticker chunks into whole texts. Ids, counts and channel numbers arrive as text and go
 * through parseCueNumber, so the functions that read a message and those that explain a refusal
 * judge a number alike. CueTickerAssembler keeps two texts apart: the last completed one, which
 * complete hands out, and the pending one, whose slots add fills until finishPending moves it
 * over.
 */
#include "textinput/CueProtocol.h"

#include "base/Ascii.h"
#include "base/CLocale.h"
#include "textinput/NumberFormat.h"
#include "textinput/Utf8.h"
#include "textinput/WhiteSpace.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace text {
namespace {

constexpr std::string_view kCuePrefix = "/morvetta/cue/";
constexpr std::string_view kTickerSuffix = "/ticker";
constexpr long long kMaxChunks = 64;

// Channel "2" with "/text" gives /morvetta/cue/2/text. Dropping slashes keeps the channel a single
// part of the address.
std::string cueChannelAddress(std::string_view channel, std::string_view suffix) {
    std::string address(kCuePrefix);
    for (const char c : channel)
        if (c != '\t' && c != ' ' && c != '/')
            address += c;
    // Nothing was left of the channel, so it counts as channel 1.
    if (address.size() == kCuePrefix.size())
        address += '1';
    address += suffix;
    return address;
}

/// The largest magnitude of an id or a count. A double holds every whole number up to here.
constexpr double kLargestNumber = 9e15;

/// Senders give ids and counts as integers, floats or strings, so by now any of them is text.
std::optional<long long> parseCueNumber(std::string_view argument) {
    // An empty argument is no number, but one of blanks alone reads as 0 below.
    if (argument.empty())
        return std::nullopt;
    const std::string_view number = base::trimmed(argument, kSpaceAndTab);
    const std::optional<double> value = number.empty() ? 0.0 : base::parseDouble(number);
    if (!value || std::abs(*value) > kLargestNumber)
        return std::nullopt;
    // Fractions round to the nearest whole number, halves away from zero: "2.5" gives 3. The bound
    // is checked first because a larger value might not fit a long long.
    return std::llround(*value);
}

/// Whether `argument` is a number, but one too large to be an id or a count: digits too many even for a
/// double are one too.
bool isOutOfRange(std::string_view argument) {
    std::string_view number = base::trimmed(argument, kSpaceAndTab);
    if (const std::optional<double> value = base::parseDouble(number))
        return std::abs(*value) > kLargestNumber;
    if (number.starts_with('-') || number.starts_with('+'))
        number.remove_prefix(1);
    // Reached when parseDouble gives nothing, which leaves digits alone, after one sign at most,
    // as the mark of an oversized number.
    return !number.empty() && std::all_of(number.begin(), number.end(), base::isDigit);
}

/// Why `argument`, the `name` of a message, is refused as a number; empty when it is one. `range` says
/// which numbers it takes.
std::string numberRefusal(const std::string& name, std::string_view argument, const std::string& range) {
    if (parseCueNumber(argument))
        return "";
    return "its " + name + " '" + excerpt(argument) + "' is " +
           (isOutOfRange(argument) ? "out of range; " + range : "not a number");
}

std::string idRange(const std::string& names) {
    return names + " run from -" + formatNumber(kLargestNumber, 0, NumberStyle::Comma) + " to " +
           formatNumber(kLargestNumber, 0, NumberStyle::Comma);
}

void putString(std::vector<unsigned char>& bytes, std::string_view text) {
    for (const char c : text)
        bytes.push_back(static_cast<unsigned char>(c));
    // The do loop writes at least one zero, since an OSC string must end in one, and then pads to
    // a multiple of four: "abc" takes 4 bytes and "abcd" takes 8. Testing the size of the whole
    // buffer works because whatever was put before also ended on such a multiple.
    do
        bytes.push_back(0);
    while (bytes.size() % 4 != 0);
}

void putInt(std::vector<unsigned char>& bytes, long long value) {
    // Highest byte first, as OSC wants it; bits above the low 32 are dropped.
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
    // The length test asks for at least one character of channel. Without it /morvetta/cue/ticker
    // would pass, its one slash serving as the end of the prefix and the start of the suffix.
    return address.size() > kCuePrefix.size() + kTickerSuffix.size() && isCueAddress(address) &&
           address.ends_with(kTickerSuffix);
}

std::string cueTextRefusal(const std::vector<std::string>& args) {
    if (args.empty())
        return "its id is missing";
    static const std::string kRange = idRange("ids");
    return numberRefusal("id", args[0], kRange);
}

std::string cueAddressRefusal(std::string_view address) {
    // Every message to any address comes here, so most are told apart without a copy.
    constexpr std::string_view kFirstPart = "/morvetta/";
    const bool looksLikeOurs =
        address.size() >= kFirstPart.size() &&
        std::equal(kFirstPart.begin(), kFirstPart.end(), address.begin(),
                   [](char wanted, char sent) { return wanted == base::toLower(sent); });
    // State addresses belong to the protocol too, so they are not refused.
    if (!looksLikeOurs || (address.starts_with(kCuePrefix) && address.ends_with("/state")))
        return "";
    const std::string lowered = base::lowered(address);
    // Gives the part between prefix and suffix, or nothing when that part is empty. The view
    // points into lowered, which has to outlive it.
    const auto channelOf = [&](std::string_view suffix) -> std::optional<std::string_view> {
        if (!lowered.starts_with(kCuePrefix) || !lowered.ends_with(suffix) ||
            lowered.size() <= kCuePrefix.size() + suffix.size())
            return std::nullopt;
        return std::string_view(lowered).substr(kCuePrefix.size(),
                                                lowered.size() - kCuePrefix.size() - suffix.size());
    };
    for (const std::string_view suffix : {std::string_view("/text"), kTickerSuffix}) {
        const std::optional<std::string_view> channel = channelOf(suffix);
        if (!channel)
            continue;
        // The digit test comes first because parseCueNumber would also take signs and fractions,
        // such as "1.4", which are no channel names.
        const std::optional<long long> number =
            channel->find_first_not_of("0123456789") == std::string_view::npos ? parseCueNumber(*channel)
                                                                               : std::nullopt;
        if (!number || *number < 1 || *number > kCueChannels)
            return "there is no channel " + excerpt(*channel) + "; the channels are 1 to " +
                   std::to_string(kCueChannels);
        // Compared after the channel, so /Morvetta/cue/2/text is told about its case, while
        // /Morvetta/cue/12/text hears that there is no channel 12.
        if (address != lowered)
            return "addresses are in lower case, as " + lowered;
        return "";
    }
    return "it is no cue address; a channel's cues go to " + cueAddress("1") + " and its tickers to " +
           cueTickerAddress("1") + ", for the channels 1 to " + std::to_string(kCueChannels);
}

bool parseCueText(const std::vector<std::string>& args, long long& cueId, std::string& text) {
    const std::optional<long long> id = args.empty() ? std::nullopt : parseCueNumber(args[0]);
    if (!id)
        return false;
    // Blank arguments at the end are dropped, but those between lines stay as empty or blank
    // lines: 7, "a", "", "b", "" gives "a", an empty line and "b". An id alone gives an empty text
    // and still succeeds.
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
    // The type tags name four integers and a string in the order written below; a change to one
    // has to be made in the other.
    putString(bytes, ",iiisi");
    putInt(bytes, shownCueId);
    putInt(bytes, shownSubId);
    putInt(bytes, static_cast<long long>(phase));
    putString(bytes, instanceTag);
    putInt(bytes, nextCueId);
    return bytes;
}

bool CueTickerAssembler::add(const std::vector<std::string>& args, std::string* note) {
    std::string ignored;
    // Lets the code below write its note whether or not the caller wants one.
    std::string& told = note ? *note : ignored;
    told.clear();
    const auto refuse = [&](const std::string& why) {
        told = "not taken: " + why;
        return false;
    };
    if (args.size() < 4)
        return refuse("it holds " + std::to_string(args.size()) +
                      (args.size() == 1 ? " argument" : " arguments") +
                      ", where a cue id, a sub id, a chunk index and a chunk count come before its text");
    std::optional<long long> numbers[4];
    static const std::string names[] = {"cue id", "sub id", "chunk index", "chunk count"};
    static const std::string ranges[] = {idRange("cue ids"), idRange("sub ids"),
                                         "chunk indices run from 0 to " + std::to_string(kMaxChunks - 1),
                                         "chunk counts run from 0 to " + std::to_string(kMaxChunks)};
    for (std::size_t i = 0; i < 4; ++i)
        if (!(numbers[i] = parseCueNumber(args[i])))
            return refuse(numberRefusal(names[i], args[i], ranges[i]));
    const auto [cue, sub, index, count] = std::tuple(*numbers[0], *numbers[1], *numbers[2], *numbers[3]);
    // Both ranges are checked before the numbers size and index the slots, so a message can ask
    // for 64 slots at most. With a count of 0 the index is not looked at.
    if (count < 0 || count > kMaxChunks)
        return refuse("its chunk count " + std::to_string(count) + " is not from 0 to " +
                      std::to_string(kMaxChunks));
    if (count > 0 && (index < 0 || index >= count))
        return refuse("its chunk index " + std::to_string(index) + " is not from 0 to " +
                      std::to_string(count - 1) + ", below its chunk count " + std::to_string(count));

    const Ids ids{cue, sub};
    // A repeat of the ticker completed last is accepted but changes nothing, so a sender may send
    // its chunks more than once.
    if (ids == completedIds)
        return true;
    // Slots are empty after a completion, so this note appears only when chunks already collected
    // are about to be thrown away.
    if (ids == pendingIds && !chunks.empty() && std::ssize(chunks) != count)
        told = "for cue " + std::to_string(cue) + ", sub id " + std::to_string(sub) + " counts " +
               std::to_string(count) + " chunks where those before counted " + std::to_string(chunks.size()) +
               ", so its text is collected afresh";
    // One ticker is collected at a time: a chunk with other ids, or with another count, discards
    // what was pending.
    if (ids != pendingIds || std::ssize(chunks) != count) {
        chunks.assign(static_cast<std::size_t>(count), std::nullopt);
        pendingIds = ids;
    }
    if (count > 0) {
        std::optional<std::string>& slot = chunks[static_cast<std::size_t>(index)];
        // The first chunk to reach a slot stays, and later ones for the same index are ignored. A
        // message without text fills its slot with an empty string, which still counts as arrived.
        if (!slot)
            slot = args.size() > 4 ? args[4] : std::string();
    }
    // With a count of 3, chunks 2, 0 and 1 complete the text on the third arrival. A count of 0
    // leaves no slots to wait for, so it completes at once with an empty text.
    if (std::find(chunks.begin(), chunks.end(), std::nullopt) == chunks.end())
        finishPending();
    return true;
}

bool CueTickerAssembler::complete(long long& cueId, long long& subId, std::string& text) const {
    // The outputs are untouched until a first ticker has been completed.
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
    // From here on add treats these ids as done, and the cleared slots mean that nothing is
    // pending.
    completedIds = pendingIds;
    chunks.clear();
}

} // namespace text
