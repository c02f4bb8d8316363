#pragma once

#include "textinput/MarkedText.h"
#include "typeset/fonts/FontFace.h"
#include "typeset/fonts/HarfBuzz.h"
#include "typeset/layout/LayoutParams.h"

#include <vector>

namespace text {

/// A glyph as shaping leaves it. Lengths are em of its face, y up.
struct ShapedGlyph {
    std::uint32_t glyph = 0;
    float advance = 0;
    float xOffset = 0;
    float yOffset = 0;
    /// Takes room but is not drawn.
    bool space = false;
    bool breakAfter = false;
    int color = kDefaultColor;
    /// Null in the paragraph's own face.
    const FontFace* face = nullptr;
};

/// Turns the paragraphs of one layout into glyphs, with the layout's OpenType features.
class Shaper {
public:
    explicit Shaper(const LayoutParams& params);

    /// The paragraph's glyphs, run after run: in `face`, or else in an emoji or fallback face.
    std::vector<ShapedGlyph> shape(const MarkedParagraph& paragraph, const FontFace& face);

private:
    void shapeRun(const MarkedParagraph& paragraph, std::size_t start, std::size_t end, const FontFace& face,
                  bool isOwnFace, std::vector<ShapedGlyph>& glyphs);
    int commonDigitAdvance(const FontFace& face);

    HbBuffer buffer;
    hb_language_t language;
    std::vector<hb_feature_t> features;
    bool tabularDigits;
    /// The face that `digitAdvance` was measured in.
    const FontFace* digitFace = nullptr;
    int digitAdvance = 0;
};

} // namespace text
