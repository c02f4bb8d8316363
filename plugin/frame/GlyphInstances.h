#pragma once

#include "plugin/frame/GlyphFields.h"
#include "plugin/frame/GlyphScene.h"
#include "render/ShapeInstance.h"
#include "typeset/motion/Path.h"

#include <array>
#include <optional>
#include <unordered_map>
#include <utility>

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
    /// An instance, with the level and scale of the field that it draws, and whether that is the field that
    /// the glyph asked for.
    struct Made {
        sdfkit::ShapeInstance instance;
        std::pair<int, float> use;
        bool whole = false;
    };
    /// A glyph of the scene that found no field of its own, where its instance is or would go, and whether
    /// it has one from another field.
    struct Missed {
        std::size_t index = 0;
        std::size_t at = 0;
        bool drawn = false;
    };

    std::optional<Made> make(std::size_t index, const GlyphScene& scene, const Inputs& inputs,
                             GlyphFields& fields, const FieldLevels& levels);
    /// Tries the glyphs that missed again, and puts what they make where it belongs among the others.
    void again(const GlyphScene& scene, const Inputs& inputs, GlyphFields& fields, const FieldLevels& levels,
               std::vector<sdfkit::ShapeInstance>& instances, std::size_t first);
    FaceGlyph standIn(FaceGlyph own, const GlyphState& state, const Inputs& inputs);

    /// Of the frame's glyphs that have instances, in order: the level and scale of their fields. Those that
    /// missed. Kept between frames for their room.
    std::vector<std::pair<int, float>> uses;
    std::vector<Missed> missed;
    std::vector<sdfkit::ShapeInstance> merged;
    std::vector<std::pair<int, float>> mergedUses;

    /// From face id and code point to the glyph, or to 0 when the face has none.
    std::unordered_map<std::uint64_t, std::uint32_t> scrambleGlyphs;
};

} // namespace text
