#include "plugin/frame/GlyphScene.h"

#include "plugin/frame/Sight.h"

#include <algorithm>
#include <cmath>

namespace text {
namespace {

/// Hundreds of copies of a long text, which only a senseless size or window asks for, would stall the host.
std::span<const CopyOffset> affordableCopies(const BlockCopies& text) {
    constexpr std::size_t kMostGlyphs = 200000;
    constexpr std::size_t kLeastCopies = 3;
    const std::size_t affordable =
        std::max(kMostGlyphs / (text.block->layout.glyphs.size() + 1), kLeastCopies);
    return std::span(text.offsets).first(std::min(text.offsets.size(), affordable));
}

/// Relative; far more than float rounding can make of a sum of a few terms.
constexpr float kRoundingSlack = 1e-5f;

/// How far from its origin an animated glyph and its effects can reach, in px.
float glyphRadius(const TextBlock& block, const LaidGlyph& glyph, const GlyphState& state, float reach) {
    return (block.inkRadius(glyph) * state.scale + reach) * (1 + std::abs(state.skew));
}

float moved(float coordinate, double by) {
    return static_cast<float>(coordinate + by);
}

/// A side that is open stays so.
Box movedClip(const Box& clip, CopyOffset offset) {
    const auto side = [](float at, float open, double by) { return at == open ? at : moved(at, by); };
    return {side(clip.x0, kUnclipped.x0, offset.dx), side(clip.y0, kUnclipped.y0, offset.dy),
            side(clip.x1, kUnclipped.x1, offset.dx), side(clip.y1, kUnclipped.y1, offset.dy)};
}

} // namespace

struct GlyphScene::Pass {
    const Sight& sight;
    const Tints& tints;
    float reach;
    FieldLevels& levels;
};

void GlyphScene::gather(const Copies& copies, const Sight& sight, const Tints& tints, Animation& animation,
                        float reach, FieldLevels& levels, const Inks& inks) {
    copyGlyphs.clear();
    glyphStates.clear();
    plainWindow.reset();
    if (sight.enabled() && !sight.bend && !sight.camera)
        plainWindow = sight.window;
    if (animation.movesGlyphs())
        animation.prepareGlyphs(copies, reach);
    const Pass pass{sight, tints, reach, levels};
    const std::array texts{&copies.current, &copies.outgoing};
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const BlockCopies& text = *texts[i];
        if (i == 1)
            firstOutgoing = copyGlyphs.size();
        fontSizes[i] = text.block ? text.block->layout.fontSize : 0;
        if (text.offsets.empty())
            continue;
        const GlyphInk* ink = sight.enabled() ? inks[i] : nullptr;
        if (animation.movesGlyphs())
            gatherAnimated(text, ink, pass, animation);
        else
            gatherStill(text, ink, pass);
    }
}

/// Glyphs stay where they were laid, so the stretches in sight are found without looking at the others.
void GlyphScene::gatherStill(const BlockCopies& text, const GlyphInk* ink, const Pass& pass) {
    const TextBlock& block = *text.block;
    if (ink)
        ink->useInked(pass.levels);

    for (const CopyOffset offset : affordableCopies(text)) {
        const auto near = [&](const Box& origins, float inkRadius) {
            return inSight(pass.sight, origins, offset.dx, offset.dy, inkRadius + pass.reach);
        };
        block.stretchReach.forEachNear(near, [&](std::size_t index) {
            const TextBlock::Stretch& stretch = block.stretches[index];
            for (const LaidGlyph& glyph :
                 std::span(block.layout.glyphs).subspan(stretch.first, stretch.count)) {
                GlyphState state;
                pass.tints.apply(glyph, block.layout.colors, state);
                addIfInSight(block, glyph, state, offset, pass);
            }
        });
    }
}

/// An animator can bring any glyph into the window. It treats all copies alike, so each glyph is animated
/// once.
void GlyphScene::gatherAnimated(const BlockCopies& text, const GlyphInk* ink, const Pass& pass,
                                const Animation& animation) {
    TextBlock& block = *text.block;
    const std::span<const AnimItem> items = block.items(pass.reach);
    const std::span<const CopyOffset> offsets = affordableCopies(text);
    std::array<GlyphState, TextBlock::kStretchGlyphs> states;
    for (const TextBlock::Stretch& stretch : block.stretches) {
        const auto glyphs = std::span(block.layout.glyphs).subspan(stretch.first, stretch.count);
        for (std::size_t i = 0; i < glyphs.size(); ++i)
            pass.tints.apply(glyphs[i], block.layout.colors, states[i] = {});
        animation.animateGlyphs(items.subspan(stretch.first, stretch.count),
                                std::span(states).first(stretch.count));

        // Where the stretch's glyphs went, so that copies of it that lie wholly outside the window are
        // passed over at once. The largest scale and skew stand for each glyph's.
        Box reached = {kUnclipped.x1, kUnclipped.y1, kUnclipped.x0, kUnclipped.y0};
        float scale = 0, skew = 0;
        for (std::size_t i = 0; i < glyphs.size(); ++i) {
            const GlyphState& state = states[i];
            if (!isVisible(state))
                continue;
            if (ink && ink->fieldOf(stretch.first + i).inked())
                pass.levels.use(pass.levels.of(glyphs[i]), glyphs[i].scale * state.scale);
            const float x = glyphs[i].x + state.dx, y = glyphs[i].y + state.dy;
            reached = {std::min(reached.x0, x), std::min(reached.y0, y), std::max(reached.x1, x),
                       std::max(reached.y1, y)};
            scale = std::max(scale, state.scale);
            skew = std::max(skew, std::abs(state.skew));
        }
        if (!(reached.x0 <= reached.x1 && reached.y0 <= reached.y1))
            continue;
        // The glyphs' own test adds in double precision, and this one must never be the stricter.
        const float extent =
            std::abs(reached.x0) + std::abs(reached.x1) + std::abs(reached.y0) + std::abs(reached.y1) + 1;
        const float radius = (stretch.inkRadius * scale + pass.reach) * (1 + skew) * (1 + kRoundingSlack) +
                             kRoundingSlack * extent;
        seenCopies.clear();
        for (const CopyOffset offset : offsets)
            if (inSight(pass.sight, reached, offset.dx, offset.dy, radius))
                seenCopies.push_back(offset);
        if (seenCopies.empty())
            continue;

        for (std::size_t i = 0; i < glyphs.size(); ++i) {
            if (!isVisible(states[i]))
                continue;
            for (const CopyOffset offset : seenCopies)
                addIfInSight(block, glyphs[i], states[i], offset, pass);
        }
    }
}

void GlyphScene::addIfInSight(const TextBlock& block, const LaidGlyph& glyph, const GlyphState& state,
                              CopyOffset offset, const Pass& pass) {
    const float radius = glyphRadius(block, glyph, state, pass.reach);
    if (!inSight(pass.sight, {glyph.x, glyph.y, glyph.x, glyph.y}, offset.dx + state.dx, offset.dy + state.dy,
                 radius))
        return;
    LaidGlyph& copy = copyGlyphs.emplace_back(glyph);
    copy.x = moved(glyph.x, offset.dx);
    copy.y = moved(glyph.y, offset.dy);
    glyphStates.emplace_back(state).clip = movedClip(state.clip, offset);
}

float GlyphScene::outside(std::size_t index) const {
    if (!plainWindow)
        return 0;
    const sdfkit::Window& window = *plainWindow;
    const LaidGlyph& glyph = copyGlyphs[index];
    const GlyphState& state = glyphStates[index];
    // From the baseline up an em, along the advance.
    const float x = glyph.x + state.dx, y = glyph.y + state.dy;
    const float advance = glyph.advance * state.scale;
    const float em = std::abs(fontSizes[index < firstOutgoing ? 0 : 1] * glyph.scale * state.scale);
    return std::max({window.x0 - std::max(x, x + advance), window.y0 - y, 0.0f,
                     std::min(x, x + advance) - window.x1, y - em - window.y1});
}

} // namespace text
