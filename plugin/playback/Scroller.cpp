#include "plugin/playback/Scroller.h"

#include "typeset/motion/Scroll.h"

#include <cmath>
#include <utility>

namespace text {
namespace {

/// The window's reach across the direction of travel.
constexpr float kUnboundedPx = 1e6f;
/// No real text, window or effect is this long.
constexpr double kAbsurdPx = 1e10;

/// `value`, or 0 when it is so far out of range that it would carry the text off for good.
double plausible(double value, double limit) {
    return std::abs(value) <= limit ? value : 0;
}

/// In px a second on a 1080-line output.
double scrollSpeed(const Parameters& params) {
    return plausible(params[Param::ScrollSpeed], 100000);
}

double tickerLength(const TextBlock& block) {
    const LineBox& line = block.layout.lines.front();
    return plausible(line.penEnd - line.left, kAbsurdPx);
}

} // namespace

/// The stretch that the text travels, centred on the anchor, and how it does. Lengths are px.
struct Scroller::Track {
    Track(const Parameters& params, float scale, double windowExtent, double glyphMargin)
        : extent(base::clampSafe(windowExtent, 0.0, kAbsurdPx)),
          margin(base::clampSafe(glyphMargin, 0.0, kAbsurdPx)), speed(scrollSpeed(params) * scale),
          position(plausible(params[Param::ScrollPosition], 100)), loop(params.on(Param::RollLoop)),
          endless(loop && params.source() != Source::Cue) {}

    /// Where the left or top edge of a copy is once its leading edge has travelled `distance`.
    double edgeAfter(double distance, double length) const {
        return speed >= 0 ? extent / 2 - distance : distance - extent / 2 - length;
    }

    double extent;
    /// How far outside the window a copy may still show.
    double margin;
    double speed;
    double position;
    bool loop;
    /// The window is always full and no copy is the first or the last, as it must be for a cue.
    bool endless;
};

void Scroller::restart() {
    travel = 0;
    enteringIndex = -1;
    rebaseTravel = false;
    outgoing.reset();
}

void Scroller::advance(const Parameters& params, double dt, float scale) {
    const double distance = std::abs(scrollSpeed(params)) * scale * dt;
    clipTime += dt;
    travel += distance;
    if (outgoing)
        outgoing->travel += distance;
}

Copies Scroller::place(const Parameters& params, const Output& output,
                       const std::shared_ptr<TextBlock>& block, float reach, NextPass next) {
    Copies copies;
    copies.current.block = block;
    const float size = block->layout.fontSize;
    const float fade = params[Param::EdgeFade] * output.scale;
    if (params.display() == Display::Ticker) {
        const float width =
            params.boxed() ? std::max(1.0f, params[Param::BoxWidth] * output.scale) : output.width;
        copies.window = {true, -width / 2, -kUnboundedPx, width / 2, kUnboundedPx, fade};
        placeTicker(copies, {params, output.scale, width, size + reach}, next);
    } else if (params.display() == Display::Roll) {
        const bool inBox = params.boxed() && params[Param::BoxHeight] > 0;
        const float height = inBox ? params[Param::BoxHeight] * output.scale : output.height;
        copies.window = {true, -kUnboundedPx, -height / 2, kUnboundedPx, height / 2, fade};
        const double gap = plausible(params[Param::Leading] * size / 100, kAbsurdPx);
        placeRoll(copies, {params, output.scale, height, size + reach}, gap, next);
    } else {
        copies.current.offsets.emplace_back();
    }
    return copies;
}

void Scroller::placeTicker(Copies& copies, const Track& track, NextPass next) {
    placeOutgoing(copies, track);
    const double left = copies.current.block->layout.lines.front().left;
    const double length = tickerLength(*copies.current.block);
    std::vector<CopyOffset>& offsets = copies.current.offsets;
    if (length <= 1) {
        // An empty ticker has no pass to finish.
        if ((copies.handOver = next == NextPass::Update))
            restart();
        return;
    }

    if (track.endless) {
        const double first = -track.extent / 2 - loopPhase(track, length);
        for (int k = 0; k < kMaxScrollCopies && first + k * length <= track.extent / 2 + track.margin; ++k)
            offsets.push_back({first + k * length - left, 0});
        return;
    }

    const double distance = passTravel(track, length, length, next);
    const ScrollCopies visible =
        scrollCopies(distance, length, length, track.extent, track.margin, track.loop, enteringIndex);
    for (const double offset : visible.offsets)
        offsets.push_back({track.edgeAfter(offset, length) - left, 0});

    const double passEnd = (static_cast<double>(enteringIndex) + 1) * length;
    copies.handOver = track.loop && next == NextPass::Update && distance >= passEnd;
    copies.finished = visible.finished && !copies.handOver;
    if (copies.handOver) {
        outgoing = {copies.current.block, distance, std::exchange(enteringIndex, -1)};
        travel = distance - passEnd;
        rebaseTravel = true;
    }
}

void Scroller::placeOutgoing(Copies& copies, const Track& track) {
    if (!outgoing)
        return;
    const double length = tickerLength(*outgoing->block);
    const ScrollCopies visible =
        scrollCopies(outgoing->travel, length, length, track.extent, track.margin, true, outgoing->lastCopy);
    // Its glyph numbers mean nothing in another face.
    if (visible.finished || outgoing->block->faceId != copies.current.block->faceId)
        return outgoing.reset();
    copies.outgoing.block = outgoing->block;
    const double left = outgoing->block->layout.lines.front().left;
    for (const double offset : visible.offsets)
        copies.outgoing.offsets.push_back({track.edgeAfter(offset, length) - left, 0});
}

void Scroller::placeRoll(Copies& copies, const Track& track, double gap, NextPass next) {
    const LayoutResult& layout = copies.current.block->layout;
    const double top = layout.textTop;
    const double height = plausible(layout.textBottom - top, kAbsurdPx);
    const double spacing = height + gap;
    std::vector<CopyOffset>& offsets = copies.current.offsets;
    if (height <= 0 || (track.endless && spacing <= 1))
        return;

    if (track.endless) {
        const double edge = track.extent / 2 + track.margin;
        const double first = track.extent / 2 - loopPhase(track, spacing);
        for (int k = -1; k < kMaxScrollCopies && first - k * spacing + height >= -edge; ++k)
            if (first - k * spacing <= edge)
                offsets.push_back({0, first - k * spacing - top});
        return;
    }

    const ScrollCopies visible = scrollCopies(passTravel(track, height, spacing, next), height, spacing,
                                              track.extent, track.margin, track.loop, enteringIndex);
    for (const double offset : visible.offsets)
        offsets.push_back({0, track.edgeAfter(offset, height) - top});
    copies.handOver = visible.finished && track.loop && next == NextPass::Update;
    copies.finished = visible.finished && !copies.handOver;
    if (copies.handOver)
        restart();
}

/// How far the first copy has come. Once the loop is to stop, the copy that is entering becomes the last.
double Scroller::passTravel(const Track& track, double length, double spacing, NextPass next) {
    const double headStart = track.position * (track.loop ? spacing : length + track.extent);
    if (std::exchange(rebaseTravel, false))
        travel -= headStart;
    if (next == NextPass::Same)
        enteringIndex = -1;
    else if (track.loop && enteringIndex < 0)
        enteringIndex = enteringCopy(travel + headStart, spacing);
    return travel + headStart;
}

double Scroller::loopPhase(const Track& track, double spacing) const {
    const double phase = std::fmod(clipTime * track.speed + spacing * track.position, spacing);
    return phase < 0 ? phase + spacing : phase;
}

} // namespace text
