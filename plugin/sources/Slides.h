#pragma once

#include "plugin/LogOnce.h"
#include "plugin/params/Parameters.h"
#include "plugin/sources/SharedText.h"
#include "plugin/sources/SlideList.h"

namespace text {

struct Playback;

/// A text cut into slides, and which of them is on screen.
class Slides {
public:
    /// What to show of `raw` in this frame: all of it, or a slide, the same text for as long as `raw` and the
    /// slide stay. A change of slide waits for the replay to take the old one out.
    const SharedText& choose(const Parameters& params, const SharedText& raw, bool isTable,
                             Playback& playback, double beats);
    /// For a text that has no slides.
    void showOne() { slideCount = 1, slideIndex = targetSlide = 0; }

    /// Tells the host when the number of slides has changed. True when the slide shown has.
    bool noteChanges(Parameters& params);

    /// Moves "Slide" on by `delta` slides, wrapping around.
    void stepSlide(Parameters& params, int delta) const;
    /// Takes a lone small move of "Slide", as from a key press, for a step of one slide. False for any other.
    bool nudge(Parameters& params, float from, float to, double now);

    int count() const { return slideCount; }
    int index() const { return slideIndex; }

private:
    struct Key {
        SharedText raw;
        SlideSettings settings;
        bool shuffle = false;

        bool operator==(const Key&) const = default;
    };

    void rebuild(Key key, bool asSlides);
    void followTarget(const Parameters& params, Playback& playback, double beats);

    Key slideKey;
    /// Of the row template's placeholders.
    LogOnce templateMistakes;
    /// A table that is not shown as slides has all its records in the first.
    std::vector<SharedText> slides;
    std::vector<int> slideOrder;

    int slideCount = 1;
    int slideIndex = 0;
    /// The slide that "Slide" asks for.
    int targetSlide = 0;
    int seenSlideIndex = -1;
    int seenSlideCount = -1;
    /// When the host last moved "Slide", in steady seconds; negative before that.
    double lastSlideSet = -1;
};

} // namespace text
