#pragma once

#include "plugin/frame/GlyphInstances.h"
#include "plugin/frame/Tints.h"
#include "render/WholeScene.h"

#include <unordered_map>

namespace text {

/// Keeps, in their order, those of `shapes` that have a corner on the convex hull of all their corners.
/// Together they reach as far as all of them in every direction, however the block turns. `size` is px per
/// shape unit.
void keepOutermost(std::vector<sdfkit::ShapeInstance>& shapes, float size);

/// What the glyphs of a text at rest hold that the renderer must know when it is handed only those in sight:
/// whether their tints differ, and how far their quads reach. It is worked out again only when the layout or
/// a setting that it depends on changes.
class WholeGlyphs {
public:
    /// False while a field that the text needs is still being made; nothing is known then.
    bool update(const std::shared_ptr<TextBlock>& block, const GlyphInstances::Inputs& inputs,
                const FieldLevels& levels, const Tints& tints);

    /// Glyphs, with no place in the atlas, whose quads reach as far as all of the text's.
    std::span<const sdfkit::ShapeInstance> reach() const { return outermost; }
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
    struct Field {
        const FontFace* face = nullptr;
        std::uint32_t glyph = 0;
        int level = 0;
        std::shared_ptr<const GlyphBitmap> bitmap;
    };

    void collectFields(const TextBlock& block, const GlyphInstances::Inputs& inputs,
                       const FieldLevels& levels);
    bool fieldsMade();
    const Field& fieldOf(const LaidGlyph& glyph, const GlyphInstances::Inputs& inputs,
                         const FieldLevels& levels) const;
    void measure(const TextBlock& block, const GlyphInstances::Inputs& inputs, const FieldLevels& levels);
    void tint(const TextBlock& block, const Tints& tints);

    std::optional<Shape> shape;
    std::unordered_map<std::uint64_t, Field> fields;
    bool measured = false;
    /// For each glyph of the layout, whether it has an outline.
    std::vector<bool> drawn;
    std::vector<sdfkit::ShapeInstance> outermost;
    std::optional<Tints> tinted;
    sdfkit::Variety tintVariety;
};

} // namespace text
