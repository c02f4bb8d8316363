#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// How a show-control sender drives the plug-in over OSC: it sends cue texts, and tickers cut into chunks, to
// a channel, and hears back what is on screen.
namespace text {

/// What the plug-in shows of its cue.
enum class CuePhase : std::int32_t { Nothing = 0, Entering = 1, Showing = 2, Leaving = 3, Ended = 4 };

/// The channels that a plug-in instance can listen to are 1 to this.
inline constexpr int kCueChannels = 9;

/// Where a channel's cue texts arrive. Blanks and slashes in `channel` are dropped; an empty one is "1".
std::string cueAddress(std::string_view channel);

/// Where a channel's ticker chunks arrive.
std::string cueTickerAddress(std::string_view channel);

/// The address of a channel's state messages.
std::string cueStateAddress(std::string_view channel);

/// Whether `address` lies below the protocol's prefix.
bool isCueAddress(std::string_view address);

/// Whether `address` is some channel's ticker address.
bool isCueTicker(std::string_view address);

/// Reads a cue text message: the id, then one line per argument. Stores nothing on failure.
bool parseCueText(const std::vector<std::string>& args, long long& cueId, std::string& text);

/// Why `parseCueText` fails on a cue text message, as "its id is missing"; empty when it does not.
std::string cueTextRefusal(const std::vector<std::string>& args);

/// Why a message to `address` reaches no channel, when the address is meant for the protocol but is none of
/// its own: another case, a channel past the last, a misspelled kind. Empty for any other address.
std::string cueAddressRefusal(std::string_view address);

/// The state message of a channel as an OSC datagram. Only the low 32 bits of each id travel.
std::vector<unsigned char> encodeCueState(std::string_view channel, long long shownCueId,
                                          long long shownSubId, CuePhase phase, std::string_view instanceTag,
                                          long long nextCueId);

/// Puts the chunks of one ticker address together, in whatever order they come.
class CueTickerAssembler {
public:
    /// Takes a ticker message (cue id, sub id, chunk index, chunk count, text); false when it is malformed.
    /// `note`, when given, is set to what was wrong with it, or to why it started the pending text afresh,
    /// and emptied otherwise.
    bool add(const std::vector<std::string>& args, std::string* note = nullptr);

    /// The last completed text, which stays while the next is collected. Stores nothing before the first.
    bool complete(long long& cueId, long long& subId, std::string& text) const;

    /// The bytes of text it holds, completed and pending.
    std::size_t heldBytes() const;

    /// The most bytes of text that it can hold once it has taken `args`.
    std::size_t mostBytesAfter(const std::vector<std::string>& args) const;

private:
    struct Ids {
        long long cue = 0;
        long long sub = 0;

        bool operator==(const Ids&) const = default;
    };

    std::size_t pendingBytes() const;
    void finishPending();

    std::optional<Ids> completedIds;
    std::string completedText;
    Ids pendingIds;
    /// One slot for each chunk of the pending text; none while no text is pending.
    std::vector<std::optional<std::string>> chunks;
};

} // namespace text
