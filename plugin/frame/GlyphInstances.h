#pragma once

#include "plugin/frame/GlyphFields.h"
#include "plugin/frame/GlyphScene.h"
#include "render/ShapeInstance.h"
#include "typeset/motion/Path.h"

#include <array>
#include <unordered_map>

namespace text {

class TextFonts;

/// Turns the glyphs of a scene into quads for the renderer: scrambled, bent along the path, and with a field.
class GlyphInstances {
public:
    struct Inputs {
        const TextFonts& fonts;
        /// The current text.
        const LayoutResult& layout;
        PathParams path;
        /// "Thickness" in px.
        float thickness;
    };

    /// Appends an instance for each glyph whose field has arrived, and notes that field in `levels`. When the
    /// atlas has to make room to take them, the glyphs go in a second time.
    void add(const GlyphScene& scene, const Inputs& inputs, GlyphFields& fields, FieldLevels& levels,
             std::vector<sdfkit::ShapeInstance>& instances);

    /// The quad and the placement, and nothing else, of the instance that `add` makes of a glyph at rest from
    /// `slot`.
    static sdfkit::ShapeInstance atRest(const LaidGlyph& glyph, const sdfkit::AtlasSlot& slot,
                                        const Inputs& inputs);

    struct FaceGlyph {
        const FontFace* face;
        std::uint32_t glyph;

        bool operator==(const FaceGlyph&) const = default;
    };
    /// The glyph as the layout names it.
    static FaceGlyph faceGlyph(const LaidGlyph& glyph, const TextFonts& fonts);

private:
    void addEach(const GlyphScene& scene, const Inputs& inputs, GlyphFields& fields, FieldLevels& levels,
                 std::vector<sdfkit::ShapeInstance>& instances);
    FaceGlyph standIn(FaceGlyph own, const GlyphState& state, const Inputs& inputs);

    /// From face id and code point to the glyph, or to 0 when the face has none.
    std::unordered_map<std::uint64_t, std::uint32_t> scrambleGlyphs;
};

} // namespace text
