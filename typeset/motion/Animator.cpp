/*
 * Turns one animator's settings into changes to glyph states. `prepare` must run first: it stores
 * the settings and ranks the units, and `apply` then reads both without altering them. An item's
 * unit gives a position, the position a rank, and the rank a drive that weighs the effects. Apart
 * from scrambling, effects are layered on what the state already holds, so several animators can
 * run over the same states in turn.
 */
#include "typeset/motion/Animator.h"

#include "base/Numeric.h"
#include "typeset/motion/Drive.h"
#include "typeset/motion/Noise.h"

#include <cmath>

namespace text {
namespace {

float clamp01(float x) {
    return base::clampSafe(x, 0.0f, 1.0f);
}

/// What is left of the plane when all but the share `visible` of `box` is wiped away.
Box wipeWindow(const Box& box, WipeSide side, float visible) {
    // Some of the cases below leave the plane beyond the box open, and at 0 would still show ink
    // that overhangs it. An empty window hides that too.
    if (visible <= 0)
        return {};
    const float width = (box.x1 - box.x0) * visible;
    const float height = (box.y1 - box.y0) * visible;
    // Only the wiping edges move. With x from 10 to 30, `Left` and 0.25 visible, the window ends
    // at x = 15 and stays open on its other sides.
    Box window = kUnclipped;
    switch (side) {
    case WipeSide::Left: window.x1 = box.x0 + width; break;
    case WipeSide::Right: window.x0 = box.x1 - width; break;
    case WipeSide::Center:
        window.x0 = (box.x0 + box.x1) * 0.5f - width * 0.5f;
        window.x1 = (box.x0 + box.x1) * 0.5f + width * 0.5f;
        break;
    case WipeSide::Top: window.y1 = box.y0 + height; break;
    case WipeSide::Bottom: window.y0 = box.y1 - height; break;
    }
    return window;
}

Box intersection(const Box& a, const Box& b) {
    return {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}

/// Which glyphs are scrambled and into what. Both change every 1/50 of the progress and every quarter beat.
class Scrambler {
public:
    explicit Scrambler(const AnimatorParams& params) : charset(params.charset) {
        // The beats are floored so that the steps stay even across 0; plain truncation would put
        // -0.2 and 0.2 beats in the same step.
        const auto step = static_cast<std::uint32_t>(base::toInt(50 * clamp01(params.progress))) +
                          static_cast<std::uint32_t>(base::toInt<std::int64_t>(std::floor(params.beats * 4)));
        thresholds = noiseStream(step, params.seed ^ 0xA5A5u);
        roll = step * 104729u + params.seed;
    }

    void apply(float share, std::uint32_t character, GlyphState& state) const {
        // Noise of -1 to 1 becomes a threshold of 0 to 1, so a share of 0.3 scrambles about three
        // glyphs in ten. The threshold can be exactly 1, hence the separate test for a full share.
        if (share >= 1 || share > noise(thresholds, character) * 0.5f + 0.5f) {
            // The mask leaves room to add 1 without wrapping, so the result is never 0, which
            // would mean an unscrambled glyph.
            state.scramble = (base::mix32(character * 7919u + roll) & 0x7FFFFFFFu) + 1;
            state.charset = charset;
        } else {
            state.scramble = 0;
        }
    }

private:
    Charset charset;
    std::uint32_t thresholds;
    std::uint32_t roll;
};

void transform(const AnimatorParams& params, Drive drive, const AnimItem& item, GlyphState& state) {
    state.dx += params.offsetX * drive.swing + params.spacing * item.centerOffset * drive.strength;
    state.dy += params.offsetY * drive.swing;
    state.skew += params.skew * drive.swing;
    state.rotation += params.rotation * base::kRadiansPerDegree * drive.swing;
    // Strength can pass 1 with some eases. With `scale` 0 and strength 1.1 the factor would be
    // -0.1 and mirror the glyph, so it stops at 0.
    state.scale *= std::max(0.0f, 1 + (params.scale - 1) * drive.strength);
}

void restyle(const AnimatorParams& params, float strength, const AnimItem& item, GlyphState& state) {
    state.thickness += params.thickness * strength;
    state.blur += params.blur * strength;
    state.opacity *= clamp01(1 + (params.opacity - 1) * strength);
    if (params.colorAmount > 0)
        layerTint(state, params.color, params.colorAmount * strength);
    if (const float wiped = params.wipe * strength; wiped > 0)
        state.clip =
            intersection(state.clip, wipeWindow(unitBox(item, params.unit), params.wipeSide, 1 - wiped));
}

} // namespace

void Animator::prepare(std::span<const AnimItem> items, const UnitCounts& counts,
                       const AnimatorParams& settings) {
    params = settings;
    ranks.assign(items, counts, params);
}

void Animator::apply(std::span<const AnimItem> items, std::span<GlyphState> states) const {
    const DriveCurve curve(params, ranks.maxRank());
    const Scrambler scrambler(params);

    // The glyphs of a unit come in a row and share its drive.
    int drivenPosition = -1;
    Drive drive;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const AnimItem& item = items[i];
        const int position = ranks.positionOf(item);
        if (position < 0)
            continue;
        // -1 never gets this far, so the first glyph in range computes its drive. A unit that
        // comes back later is just computed again.
        if (position != drivenPosition) {
            drive = curve.at(ranks.rankAt(position), position);
            drivenPosition = position;
        }
        transform(params, drive, item, states[i]);
        restyle(params, drive.strength, item, states[i]);
        // At a share of 0 the state keeps an earlier animator's scramble; above 0 it is
        // overwritten, even for glyphs that stay unscrambled.
        if (const float share = params.scramble * drive.strength; share > 0)
            scrambler.apply(share, item.charIndex, states[i]);
    }
}

void applyAnimator(std::span<const AnimItem> items, const UnitCounts& counts, const AnimatorParams& params,
                   std::vector<GlyphState>& states) {
    if (params.mode == AnimMode::Off || items.empty())
        return;
    // Resizing keeps the states already there, so the effects of earlier calls remain.
    states.resize(items.size());
    Animator animator;
    animator.prepare(items, counts, params);
    animator.apply(items, states);
}

void applyAnimator(const LayoutResult& layout, const AnimatorParams& params,
                   std::vector<GlyphState>& states) {
    applyAnimator(glyphItems(layout.glyphs, layout.lines, 0), unitCounts(layout), params, states);
}

float maxAnimatedScale(const AnimatorParams& params) {
    if (params.mode == AnimMode::Off)
        return 1;
    float overshoot = 0;
    if (isSequence(params.mode) && params.ease == Ease::Elastic)
        overshoot = 0.4f;
    else if (isSequence(params.mode) && params.ease == Ease::Overshoot)
        overshoot = 0.1f;
    return std::max({1.0f, params.scale, 1 + std::abs(params.scale - 1) * overshoot});
}

} // namespace text
