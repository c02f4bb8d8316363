/*
 * Compares the pending cue with the shown one in every frame: the same id means an update in
 * place, another id a replacement with its own entrance, after the old text has left if the replay
 * asks for that. cueText changes the caller's Playback, whose leaving flag and ending cuePhase
 * then reads for the report to the sender.
 */
#include "plugin/sources/CuePlayer.h"

#include "base/Ascii.h"
#include "plugin/playback/Playback.h"

#include <cmath>

namespace text {
namespace {

constexpr double kHeartbeatSeconds = 1;

std::string makeInstanceTag(const void* instance, double now) {
    constexpr std::string_view digits = "0123456789abcdefghijklmnopqrstuvwxyz";
    std::uint64_t state = reinterpret_cast<std::uintptr_t>(instance) ^ base::toInt<std::uint64_t>(now * 1e9);
    std::string tag(8, '0');
    for (char& character : tag) {
        state = state * 6364136223846793005u + 1442695040888963407u;
        // The low bits of such a generator repeat in short cycles, so the digit comes from the
        // upper 31.
        character = digits[(state >> 33) % digits.size()];
    }
    return tag;
}

} // namespace

const SharedText& CuePlayer::cueText(const Parameters& params, const std::shared_ptr<OscReceiver>& receiver,
                                     Playback& playback, double beats) {
    const int channel = base::toIntIn(std::round(params[Param::CueChannel]), 1, 9);
    // A default inbox has an empty channel, so the first call always builds a new one.
    if (!inbox.listensTo(receiver, channel)) {
        inbox = CueInbox(receiver, channel);
        // shownCue keeps its old id; cueShown being false stops that id from matching a cue of the
        // new channel.
        cueShown = cueWaiting = false;
        shownCue.text = shareText();
        sent.reset();
        playback.scroller.dropOutgoing();
    }
    inbox.collect();

    const std::optional<Cue>& pending = inbox.pending();
    if (!pending || (cueShown && pending->id == shownCue.id)) {
        // This also calls off the leaving of a cue that the sender has gone back to.
        playback.leaving = false;
        if (pending)
            updateShown(params, *pending);
        return shownCue.text;
    }

    const Replay replay(params);
    const bool leavesFirst = replay.outThenIn && !shownCue.text->empty() && playback.isUp();
    // The pending cue is read anew in each frame, so if cue 6 and then 7 come while 5 leaves, 7 is
    // shown and 6 is skipped.
    if (!leavesFirst || playback.leave(replay, beats)) {
        show(*pending);
        playback.leaving = false;
        playback.slideStartBeats = beats;
        playback.startPlayback();
    }
    return shownCue.text;
}

// While the text scrolls, a ticker update under Roll Loop is only flagged, for takeOverWaiting to
// show later; without the loop the shown words stay.
void CuePlayer::updateShown(const Parameters& params, const Cue& pending) {
    if (pending.subId == shownCue.subId && sameText(pending.text, shownCue.text)) {
        // Words that came twice are then known to be the same at a glance.
        shownCue.text = pending.text;
        cueWaiting = false;
    } else if (pending.isTicker && params.scrolls())
        cueWaiting = params.on(Param::RollLoop);
    else
        show(pending);
}

void CuePlayer::show(const Cue& cue) {
    shownCue = cue;
    cueShown = true;
    cueWaiting = false;
}

void CuePlayer::takeOverWaiting() {
    // A cue of another id that has come meanwhile must still get its own entrance.
    if (const std::optional<Cue>& pending = inbox.pending(); pending && pending->id == shownCue.id)
        show(*pending);
    cueWaiting = false;
}

CuePhase CuePlayer::cuePhase(const Parameters& params, const Playback& playback, double beats) const {
    if (cueShown && playback.leaving)
        return CuePhase::Leaving;
    if (!cueShown || base::isBlank(*shownCue.text))
        return CuePhase::Nothing;
    if (!playback.isUp())
        return playback.ending == Ending::Done ? CuePhase::Ended : CuePhase::Leaving;
    const Replay replay(params);
    // At a length of 1, a stagger of 0.5 and a last animator of 2, this holds for the first 2
    // beats.
    const bool entering =
        replay.on && replay.hasSequence && beats - playback.slideStartBeats < replay.replayOutLength();
    return entering ? CuePhase::Entering : CuePhase::Showing;
}

void CuePlayer::sendCueState(const OscReceiver& receiver, CuePhase phase, bool leaving, double now) {
    const std::optional<Cue>& pending = inbox.pending();
    const State state{shownCue.id, shownCue.subId, leaving && pending ? pending->id : shownCue.id, phase};
    if (state == sent && now - sentTime < kHeartbeatSeconds)
        return;
    const std::optional<OscPeer> peer = inbox.sender();
    if (!peer)
        return;
    if (instanceTag.empty())
        instanceTag = makeInstanceTag(this, now);
    // Only a send that worked is recorded, so a failed one is tried again on the next call.
    if (receiver.sendTo(*peer, encodeCueState(inbox.channel(), state.cueId, state.subId, phase, instanceTag,
                                              state.nextId))) {
        sent = state;
        sentTime = now;
    }
}

} // namespace text
