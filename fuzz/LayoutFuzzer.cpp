/*
 * Drives text layout and then the glyph animator with arbitrary input, and checks what later code
 * relies on. The bytes are split at "~~" into sections; two of them feed `Settings` objects, which
 * overwrite the default parameters field by field. The layout's numbering is checked before the
 * animator runs over it, and the resulting glyph states are checked last. A failed `require` marks
 * a broken rule.
 */
#include "fuzz/Require.h"
#include "tests/support/Fonts.h"
#include "typeset/fonts/FontDatabase.h"
#include "typeset/layout/Layout.h"
#include "typeset/motion/Animator.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstring>

namespace text {
namespace {

using fuzz::require;

const FontFace& face(bool other) {
    // Loaded on the first call and kept for the whole process, so the references and the pointers
    // stored in settings stay valid between inputs. `at(0)` throws if a scan finds no face.
    static const std::shared_ptr<FontFace> faces[] = {
        FontFace::get(FontDatabase::scanFile(support::kDejaVuSans).at(0)),
        FontFace::get(FontDatabase::scanFile(support::kCantarell).at(0))};
    return *faces[other];
}

/// Changes settings as the input says. A zero byte leaves one as it is.
class Settings {
public:
    // The provider keeps a pointer to the bytes and does not copy them, so they must outlive this
    // object.
    explicit Settings(std::string_view bytes)
        : input(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()) {}

    // The fold reads for each value from left to right, so the order of the arguments is part of
    // the input format. Adding or moving one changes what existing inputs mean.
    template <class... Values>
    void change(Values&... values) {
        (changeOne(values), ...);
    }

private:
    /// A small number, a fraction, or any bits at all.
    void changeOne(float& value) {
        const auto choice = input.ConsumeIntegral<std::int8_t>();
        // A choice of 6 gives 30, 5 gives 0.05 and -3 gives -0.03. 3 or 7 takes four more bytes as
        // raw bits, so NaN and infinity can turn up; a negative remainder is never 3, so negative
        // choices do not get here.
        if (choice % 4 == 3) {
            const auto bits = input.ConsumeIntegral<std::uint32_t>();
            std::memcpy(&value, &bits, sizeof value);
        } else if (choice != 0) {
            value = static_cast<float>(choice) * (choice % 2 == 0 ? 5 : 0.01f);
        }
    }

    /// Flags, counts and menus, a little beyond their ranges.
    template <class Small>
    void changeOne(Small& value) {
        // The remainder is 0 to 11: 0 keeps the value and the rest become -1 to 9, so an enum may
        // receive a number that it does not name. For a bool only 2 gives false, and the other
        // non-zero choices give true.
        if (const int choice = input.ConsumeIntegral<std::uint8_t>() % 12; choice != 0)
            value = static_cast<Small>(choice - 2);
    }

    template <class Menu>
    void changeOne(std::optional<Menu>& value) {
        // The emplaced value starts at zero, and the inner call may leave it there, so an optional
        // can be set without a further choice.
        if (input.ConsumeBool())
            changeOne(value.emplace());
    }

    void changeOne(const FontFace*& value) {
        if (input.ConsumeBool())
            value = &face(true);
    }

    FuzzedDataProvider input;
};

LayoutParams layoutParams(Settings& settings) {
    LayoutParams p;
    settings.change(p.boxWidth, p.boxHeight, p.fit, p.columnCount, p.size, p.tracking, p.lineSpacing, p.align,
                    p.anchorX, p.anchorY, p.verticalAlign, p.kerning, p.ligatures, p.tabularDigits,
                    p.pipeIsNewLine, p.colorTags, p.textCase, p.columnGap, p.equalWidths);
    // The first line style keeps its defaults; only those after it read input.
    for (LineStyle& s : std::span(p.lineStyles).subspan(1))
        settings.change(s.enabled, s.face, s.sizePercent, s.tracking, s.spaceBefore, s.align, s.textCase);
    for (ColumnStyle& s : p.columnStyles)
        settings.change(s.face, s.sizePercent, s.tracking, s.align, s.textCase);
    return p;
}

AnimatorParams animatorParams(Settings& settings) {
    AnimatorParams p;
    // Drawn through a local float so that the float overload serves it, whatever the field's own
    // type.
    float beats = 0;
    settings.change(p.mode, p.unit, p.order, p.ease, p.progress, p.spread, p.rangeStart, p.rangeEnd, p.hold,
                    beats, p.wipe, p.wipeSide, p.scramble, p.charset, p.scale, p.opacity, p.colorAmount,
                    p.spacing);
    p.beats = beats;
    return p;
}

/// What the frame relies on when it indexes with a layout's numbers.
void checkNumbering(const LayoutResult& layout) {
    require(layout.lineCount >= 1 && layout.lineCount == std::ssize(layout.lines), "there is a line");
    require(layout.glyphCount == std::ssize(layout.glyphs), "glyphs are counted");
    // Runs on across the lines: with lines of 3 and 2 glyphs, their `first` must be 0 and 3, and
    // `next` ends at 5.
    int next = 0;
    for (int line = 0; line < layout.lineCount; ++line) {
        require(layout.lines[line].first == next, "lines follow each other");
        for (int i = 0; i < layout.lines[line].count; ++i, ++next) {
            // `at` throws when a line's count runs past the glyphs, where plain indexing would
            // read out of bounds.
            const LaidGlyph& glyph = layout.glyphs.at(next);
            require(glyph.index == next && glyph.line == line, "glyphs know their place");
            require(glyph.word >= 0 && glyph.word < layout.wordCount, "words are counted");
            require(glyph.color >= kDefaultColor && glyph.color < std::ssize(layout.colors),
                    "every colour is in the list");
            require(glyph.style >= 0 && glyph.style < kLineStyleCount && glyph.column < kMaxColumns,
                    "styles and columns exist");
        }
    }
    // Catches glyphs that follow the last line's range, which the loop never visits.
    require(next == layout.glyphCount, "every glyph is on a line");
}

/// Takes the bytes up to the next "~~".
std::string_view nextSection(std::string_view& bytes) {
    // Without a separator `find` gives npos and the section is all that is left.
    const std::string_view section = bytes.substr(0, bytes.find("~~"));
    // "Hi~~liga" yields "Hi" and drops four characters, leaving "liga". In the last section size +
    // 2 would pass the end, which `remove_prefix` does not allow, hence the minimum; later
    // sections are then empty.
    bytes.remove_prefix(std::min(section.size() + 2, bytes.size()));
    return section;
}

} // namespace
} // namespace text

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Font fallback must not leave anything in the user's caches.
    return setenv("XDG_CACHE_HOME", "/dev/null", 1);
}

// The input is: text ~~ OpenType features ~~ layout settings ~~ animator settings.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace text;
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::string_view content = nextSection(bytes);
    const std::string_view features = nextSection(bytes);
    Settings forLayout(nextSection(bytes));
    // Takes all that remains, including any further "~~".
    Settings forAnimators(bytes);

    LayoutParams params = layoutParams(forLayout);
    params.text = content;
    params.features = readFeatures(features).features;
    const LayoutResult layout = layoutText(face(false), params);
    checkNumbering(layout);

    std::vector<GlyphState> states;
    initGlyphStates(layout, states);
    applyAnimator(layout, animatorParams(forAnimators), states);
    // The second pass reads on from where the first stopped, so it usually has other settings, and
    // it works on the states that the first left. This tests animators stacked on each other.
    applyAnimator(layout, animatorParams(forAnimators), states);
    // NaN fails every one of these comparisons, so it is caught along with values out of range.
    for (const GlyphState& state : states)
        require(state.opacity >= 0 && state.opacity <= 1 && state.tintWeight >= 0 && state.tintWeight <= 1,
                "opacity and tint are fractions");
    return 0;
}
