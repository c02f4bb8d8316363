#pragma once

#include "plugin/frame/GlyphInk.h"
#include "plugin/frame/GlyphInstances.h"
#include "plugin/frame/Tints.h"
#include "render/WholeScene.h"

namespace text {

/// Of the shapes added, those that reach farthest left, right, up and down, with no turn.
class AxisReach {
public:
    /// `size` is px per shape unit.
    explicit AxisReach(float shapeSize) : size(shapeSize) {}
    void add(const sdfkit::ShapeInstance& shape);
    std::vector<sdfkit::ShapeInstance> farthest() const;

private:
    float size;
    std::array<sdfkit::ShapeInstance, 4> shapes{};
    std::array<float, 4> reached{1e30f, 1e30f, -1e30f, -1e30f};
    bool any = false;
};

/// Keeps, in their order, those of `shapes` that have a corner on the convex hull of all their corners.
/// Together they reach as far as all of them in every direction, however the block turns. `size` is px per
/// shape unit.
void keepOutermost(std::vector<sdfkit::ShapeInstance>& shapes, float size);

/// What the glyphs of a text at rest hold that the renderer must know when it is handed only those in sight:
/// whether their tints differ, and how far their quads reach. It is worked out again only when the layout or
/// a setting that it depends on changes.
class WholeGlyphs {
public:
    /// False while a field that the text needs is still being made; nothing is known then. `turned` asks
    /// for glyphs that reach as far as all in every direction, and not only along the axes.
    bool update(const std::shared_ptr<TextBlock>& block, const GlyphInk& ink,
                const GlyphInstances::Inputs& inputs, const FieldLevels& levels, const Tints& tints,
                bool turned);

    /// Glyphs, with no place in the atlas, whose quads reach as far as all of the text's, along the axes or,
    /// when `update` was asked so, in every direction.
    std::span<const sdfkit::ShapeInstance> reach() const { return turnedLast ? outermost : alongAxes; }
    const sdfkit::Variety& variety() const { return tintVariety; }

private:
    /// What the quads depend on.
    struct Shape {
        std::weak_ptr<const TextBlock> block;
        std::array<int, kLineStyleCount> faceIds{};
        FieldLevels levels;
        PathParams path;

        bool sameAs(const Shape& other) const;
    };
    void measure(const TextBlock& block, const GlyphInk& ink, const GlyphInstances::Inputs& inputs);
    void findHull(const TextBlock& block, const GlyphInk& ink, const GlyphInstances::Inputs& inputs);
    void tint(const TextBlock& block, const Tints& tints);

    std::optional<Shape> shape;
    bool measured = false;
    bool hullFound = false;
    bool turnedLast = false;
    /// For each glyph of the layout, whether it has an outline.
    std::vector<bool> drawn;
    std::vector<sdfkit::ShapeInstance> alongAxes;
    /// On the hull; found only once a turned frame needs it, since that takes longer.
    std::vector<sdfkit::ShapeInstance> outermost;
    std::optional<Tints> tinted;
    sdfkit::Variety tintVariety;
};

} // namespace text
