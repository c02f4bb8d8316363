/*
 * Finds a few glyphs whose quads reach as far as those of a whole text at rest, and whether the
 * tints of its glyphs differ. `WholeGlyphs::update` runs this in stages and keeps each result
 * until its inputs change: `measure` marks the inked glyphs and finds the extremes along the axes,
 * `findHull` finds those in every direction, and `tint` compares colours. The last two read the
 * marks in `drawn`, so `measure` must have run for the same layout before them.
 */
#include "plugin/frame/WholeText.h"

#include "base/Identity.h"
#include "plugin/TextFonts.h"

#include <algorithm>

namespace text {
namespace {

struct Corner {
    double x = 0, y = 0;
    // Index of the shape that the corner belongs to, which leads from a corner on the hull back to
    // its shape.
    std::size_t shape = 0;
};

/// Positive where `o`, `a`, `b` turn counter-clockwise in a frame with y up.
double cross(const Corner& o, const Corner& a, const Corner& b) {
    // With o (0, 0) and a (1, 0), b (1, 1) gives 1, and b (2, 0), on the same straight line, gives
    // 0.
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

bool samePath(const PathParams& a, const PathParams& b) {
    return a.shape == b.shape && a.radius == b.radius && a.offset == b.offset &&
           a.waveHeight == b.waveHeight && a.waveLength == b.waveLength;
}

} // namespace

void AxisReach::add(const sdfkit::ShapeInstance& shape) {
    // The corners are compared after the shape's own turn, since a turned quad reaches farther
    // than its upright sides tell.
    const sdfkit::Vec2 turn = sdfkit::direction(shape.iPosScaleRot.rotation);
    for (const float x : {shape.iQuad.left, shape.iQuad.right})
        for (const float y : {shape.iQuad.bottom, shape.iQuad.top}) {
            const sdfkit::Vec2 p = shape.placed(sdfkit::Vec2{x, y} * size, turn);
            const std::array<float, 4> at{p.x, p.y, p.x, p.y};
            // Sides 0 and 1 hold the least x and y, sides 2 and 3 the greatest. On a tie the shape
            // added first stays.
            for (std::size_t side = 0; side < 4; ++side)
                if (side < 2 ? at[side] < reached[side] : at[side] > reached[side]) {
                    reached[side] = at[side];
                    shapes[side] = shape;
                }
        }
    any = true;
}

std::vector<sdfkit::ShapeInstance> AxisReach::farthest() const {
    // One shape may hold several sides, so the four can contain duplicates: a single shape added
    // comes back four times.
    return any ? std::vector(shapes.begin(), shapes.end()) : std::vector<sdfkit::ShapeInstance>{};
}

// Builds the hull as two chains over the corners sorted by x, then keeps each shape that owns a
// corner left in either chain.
void keepOutermost(std::vector<sdfkit::ShapeInstance>& shapes, float size) {
    std::vector<Corner> corners;
    corners.reserve(4 * shapes.size());
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        const sdfkit::ShapeInstance& shape = shapes[i];
        const sdfkit::Vec2 turn = sdfkit::direction(shape.iPosScaleRot.rotation);
        for (const float x : {shape.iQuad.left, shape.iQuad.right})
            for (const float y : {shape.iQuad.bottom, shape.iQuad.top}) {
                const sdfkit::Vec2 p = shape.placed(sdfkit::Vec2{x, y} * size, turn);
                corners.push_back({p.x, p.y, i});
            }
    }
    std::sort(corners.begin(), corners.end(),
              [](const Corner& a, const Corner& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });

    // Corners on the hull's edges lie no farther out in any direction than its ends.
    std::vector<bool> kept(shapes.size(), false);
    std::vector<Corner> chain;
    for (const bool lower : {true, false}) {
        chain.clear();
        const auto visit = [&](const Corner& corner) {
            // Drops the last corner while it does not bend the chain outward. A cross product of 0
            // drops it too, so of (0, 0), (1, 0), (2, 0) only the ends stay, and coinciding
            // corners shrink to one. The upper chain runs left to right as well, hence the flipped
            // sign.
            while (chain.size() >= 2 &&
                   (lower ? 1 : -1) * cross(chain[chain.size() - 2], chain.back(), corner) <= 0)
                chain.pop_back();
            chain.push_back(corner);
        };
        for (const Corner& corner : corners)
            visit(corner);
        for (const Corner& corner : chain)
            kept[corner.shape] = true;
    }

    // Closes the gaps in place: `next` never passes `i`, so no shape is overwritten before it is
    // read, and the order stays.
    std::size_t next = 0;
    for (std::size_t i = 0; i < shapes.size(); ++i)
        if (kept[i])
            shapes[next++] = shapes[i];
    shapes.resize(next);
}

bool WholeGlyphs::Shape::sameAs(const Shape& other) const {
    return base::isStill(block, other.block) && faceIds == other.faceIds && levels.picksAlike(other.levels) &&
           samePath(path, other.path);
}

bool WholeGlyphs::update(const std::shared_ptr<TextBlock>& block, const GlyphInk& ink,
                         const GlyphInstances::Inputs& inputs, const FieldLevels& levels, const Tints& tints,
                         bool turned) {
    Shape now{block, {}, levels, inputs.path};
    for (int style = 0; style < kLineStyleCount; ++style)
        now.faceIds[style] = inputs.fonts.styleFace(style).id();
    // Colours are left out of this comparison because they move no quad; they are checked on their
    // own below.
    if (!shape || !shape->sameAs(now)) {
        shape = now;
        measured = false;
        // Equal tints can still vary differently over other glyphs, so the old answer must go even
        // if the colours stay.
        tinted.reset();
    }
    if (!measured) {
        // `shape` is already stored but `measured` stays false, so the next call comes back to
        // this point until the ink is complete.
        if (!ink.complete())
            return false;
        measure(*block, ink, inputs);
        measured = true;
        // The old hull was built from the previous marks in `drawn`.
        hullFound = false;
    }
    // Once found, the hull outlasts frames without a turn, so switching back and forth does not
    // compute it again.
    if (turned && !hullFound) {
        findHull(*block, ink, inputs);
        hullFound = true;
    }
    turnedLast = turned;
    if (!tinted || !(*tinted == tints)) {
        tint(*block, tints);
        tinted = tints;
    }
    return true;
}

void WholeGlyphs::measure(const TextBlock& block, const GlyphInk& ink, const GlyphInstances::Inputs& inputs) {
    const std::vector<LaidGlyph>& glyphs = block.layout.glyphs;
    drawn.assign(glyphs.size(), false);
    AxisReach reach(block.layout.fontSize);
    // On a path a glyph's place and turn depend on the path, so every inked glyph needs its
    // instance made.
    if (inputs.path.shape != PathShape::Off) {
        for (std::size_t i = 0; i < glyphs.size(); ++i) {
            const GlyphInk::Field& field = ink.fieldOf(i);
            if (!field.inked())
                continue;
            drawn[i] = true;
            reach.add(GlyphInstances::atRest(glyphs[i], field.frame, inputs));
        }
        alongAxes = reach.farthest();
        return;
    }

    // Off a path a glyph at rest sits upright where it was laid, so its corners are found without making its
    // instance, with the same arithmetic as `AxisReach::add`; only the glyphs that reach farthest are made.
    const float size = block.layout.fontSize;
    std::array<float, 4> reached{1e30f, 1e30f, -1e30f, -1e30f};
    std::array<std::size_t, 4> farthest{};
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        const GlyphInk::Field& field = ink.fieldOf(i);
        if (!field.inked())
            continue;
        drawn[i] = true;
        const LaidGlyph& glyph = glyphs[i];
        for (const float x : {field.frame.left, field.frame.right})
            for (const float y : {field.frame.bottom, field.frame.top}) {
                const float px = glyph.x + x * size * glyph.scale;
                // Shape y points up and layout y down, hence the minus: a top of 0.8 at size 50
                // and scale 1, laid at y 100, lands at 60.
                const float py = glyph.y + -(y * size) * glyph.scale;
                const std::array<float, 4> at{px, py, px, py};
                for (std::size_t side = 0; side < 4; ++side)
                    if (side < 2 ? at[side] < reached[side] : at[side] > reached[side]) {
                        reached[side] = at[side];
                        farthest[side] = i;
                    }
            }
    }
    // With no inked glyph the bounds are still crossed, 1e30 against -1e30, and the zeros in
    // `farthest` name no real find; in an empty layout, glyph 0 does not even exist.
    if (reached[0] <= reached[2])
        for (const std::size_t i : farthest)
            reach.add(GlyphInstances::atRest(glyphs[i], ink.fieldOf(i).frame, inputs));
    alongAxes = reach.farthest();
}

// Takes the hull of each stretch first and then the hull of what is left. A corner on the hull of
// the whole text is also on that of its own stretch, so the first pass loses nothing, and the last
// sort has far fewer corners to handle.
void WholeGlyphs::findHull(const TextBlock& block, const GlyphInk& ink,
                           const GlyphInstances::Inputs& inputs) {
    const std::vector<LaidGlyph>& glyphs = block.layout.glyphs;
    const float size = block.layout.fontSize;
    outermost.clear();
    std::vector<sdfkit::ShapeInstance> stretch;
    for (const TextBlock::Stretch& run : block.stretches) {
        stretch.clear();
        for (std::size_t i = run.first; i < run.first + run.count; ++i)
            if (drawn[i])
                stretch.push_back(GlyphInstances::atRest(glyphs[i], ink.fieldOf(i).frame, inputs));
        keepOutermost(stretch, size);
        outermost.insert(outermost.end(), stretch.begin(), stretch.end());
    }
    keepOutermost(outermost, size);
}

void WholeGlyphs::tint(const TextBlock& block, const Tints& tints) {
    // At rest only the tint can differ: every glyph is opaque, unclipped and sharp.
    const std::vector<LaidGlyph>& glyphs = block.layout.glyphs;
    std::optional<GlyphState> first;
    tintVariety = {};
    if (tints.leavesUntinted(block.layout.colors))
        return;
    // Comparing with the first inked glyph is enough: if all equal it, they equal one another. One
    // difference settles the answer and ends the loop.
    for (std::size_t i = 0; i < glyphs.size() && !tintVariety.tint; ++i) {
        if (!drawn[i])
            continue;
        // Made anew for each glyph, so that no tint carries over from the one before.
        GlyphState state;
        tints.apply(glyphs[i], block.layout.colors, state);
        if (!first)
            first = state;
        tintVariety.tint = state.tint.r != first->tint.r || state.tint.g != first->tint.g ||
                           state.tint.b != first->tint.b || state.tintWeight != first->tintWeight;
    }
}

} // namespace text
