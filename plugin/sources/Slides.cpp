/*
 * Picks the text to show in a frame and keeps track of the slide on screen. `choose` rebuilds the
 * list only when the raw text, a setting or the shuffle flag differs from `slideKey`; then
 * `followTarget` moves to the slide asked for, perhaps some frames later. `slideIndex` counts in
 * playing order, and `slideOrder` maps it to an entry of `slides`. `noteChanges` compares the
 * state with what it saw at its last call.
 */
#include "plugin/sources/Slides.h"

#include "plugin/params/SlidePosition.h"
#include "plugin/playback/Playback.h"

#include <cmath>
#include <numeric>
#include <utility>

namespace text {
namespace {

std::string joinedRecords(const std::vector<std::string>& records, std::string_view separator) {
    std::string joined = records.front();
    for (std::size_t i = 1; i < records.size(); ++i)
        joined.append(separator).append(records[i]);
    return joined;
}

} // namespace

const SharedText& Slides::choose(const Parameters& params, const SharedText& raw, bool isTable,
                                 Playback& playback, double beats) {
    if (!params.showsSlides())
        showOne();
    if (!params.showsSlides() && !isTable)
        return raw;

    Key key{raw,
            {params.display(), isTable, params.columnCount() > 0, params.on(Param::PipeIsNewLine),
             params.on(Param::CsvSkipFirstRow), isTable ? params.text(Param::RowTemplate) : ""},
            params.is(Param::SlideOrder, SlideOrder::Shuffle)};
    // `raw` is compared by pointer, so a long text that stays the same costs no reading.
    if (key != slideKey)
        rebuild(std::move(key), params.showsSlides());
    if (params.showsSlides())
        followTarget(params, playback, beats);
    return slides[slideOrder[slideIndex]];
}

void Slides::rebuild(Key key, bool asSlides) {
    std::string mistake;
    std::vector<std::string> made = makeSlides(*key.raw, key.settings, &mistake);
    templateMistakes.tell(std::move(mistake));
    if (!asSlides)
        made = {joinedRecords(made, key.settings.columns ? "\n" : "\n\n")};
    std::vector<int> order(made.size());
    std::iota(order.begin(), order.end(), 0);
    slideOrder = key.shuffle ? shuffledOrder(made) : std::move(order);
    slides.clear();
    for (std::string& slide : made)
        slides.push_back(shareText(std::move(slide)));
    slideKey = std::move(key);
}

void Slides::followTarget(const Parameters& params, Playback& playback, double beats) {
    slideCount = static_cast<int>(slides.size());
    targetSlide = slideFromPosition(params[Param::Slide], slideCount);
    const Replay replay(params);
    // There is no old slide to take out before `noteChanges` has first run, when a shorter list no
    // longer holds it, or when `ending` is other than No.
    const bool oldSlideIsUp = seenSlideIndex >= 0 && slideIndex < slideCount && playback.ending == Ending::No;
    if (targetSlide != slideIndex && oldSlideIsUp && replay.outThenIn && !playback.leave(replay, beats))
        return;
    playback.leaving = false;
    slideIndex = targetSlide;
}

bool Slides::noteChanges(Parameters& params) {
    if (std::exchange(seenSlideCount, slideCount) != slideCount)
        params.announce(Param::Slide);
    return std::exchange(seenSlideIndex, slideIndex) != slideIndex;
}

void Slides::stepSlide(Parameters& params, int delta) const {
    if (params.source() == Source::Cue || !params.showsSlides())
        return;
    // The remainder of a negative number is negative in C++, hence the second round: one step back
    // from slide 0 of 5 gives -1, then 4.
    const int index = ((targetSlide + delta) % slideCount + slideCount) % slideCount;
    params.set(Param::Slide, slidePosition(index, slideCount));
}

bool Slides::nudge(Parameters& params, float from, float to, double now) {
    constexpr double kDragSeconds = 0.3;
    const double before = std::exchange(lastSlideSet, now);
    // A move within 0.3 seconds of the one before counts as part of a drag; the very first has
    // none before it.
    const bool lone = before < 0 || std::abs(now - before) > kDragSeconds;
    const float move = std::abs(to - from);
    if (!(lone && move > 0.004f && move < 0.016f && slideCount >= 2))
        return false;
    // Puts back the value from before the move, so that the step counts from the slide it stood
    // for.
    params.store(Param::Slide, from);
    targetSlide = slideFromPosition(from, slideCount);
    stepSlide(params, to > from ? 1 : -1);
    return true;
}

} // namespace text
