/*
 * Writes ready-made styles into the parameters, each one a small function over a Brush that wraps
 * the shared Parameters. Applying one first puts the style range back to its defaults and then
 * paints, so a style lists only what differs from the defaults and the previous one does not show
 * through. Lengths are worked out from the Size at that moment and stored as plain numbers.
 */
#include "plugin/params/Looks.h"

#include "plugin/params/EffectModes.h"
#include "render/FrameInputs.h"

namespace text {
namespace {

using sdfkit::ViewMode;

/// The strokes that a look is written in.
struct Brush {
    // Held by reference, so a Brush passed by value still writes to the caller's parameters.
    Parameters& params;

    void set(Param param, float value) const { params.set(param, value); }
    template <class Enum>
    void pick(Param param, Enum value) const {
        params.set(param, static_cast<float>(value));
    }
    /// A length that keeps the look in proportion to the text.
    void size(Param param, float fraction) const { set(param, sizeFraction(params, fraction, 1)); }
    void color(Param param, ffglkit::Hsba hsba) const {
        // Hue, saturation, brightness and alpha go to four consecutive indices, which is why
        // alphaOf() adds 3 to the first.
        int part = 0;
        for (const float value : {hsba.h, hsba.s, hsba.b, hsba.a})
            set(param + part++, value);
    }

    void outline(float width) const {
        pick(Param::Outline, OutlineMode::OneBand);
        size(Param::OutlineWidth, width);
    }
    void dropShadow(float distance) const {
        pick(Param::Shadow, OuterSide);
        size(Param::ShadowDistance, distance);
    }
    void glow(ffglkit::Hsba hsba, float radius, float strength) const {
        pick(Param::Glow, OuterSide);
        color(Param::GlowColor, hsba);
        size(Param::GlowRadius, radius);
        set(Param::GlowStrength, strength);
    }
    void plate(PlateMode mode, ffglkit::Hsba hsba, float paddingX, float paddingY) const {
        pick(Param::Plate, mode);
        color(Param::PlateColor, hsba);
        set(Param::PlatePaddingX, paddingX);
        set(Param::PlatePaddingY, paddingY);
    }
    void extrude(float tiltX, float tiltY, float depth) const {
        pick(Param::View3D, ViewMode::Extrude);
        set(Param::TiltX, tiltX);
        set(Param::TiltY, tiltY);
        size(Param::Depth, depth);
    }
};

// Paints nothing: the reset in applyLook() is the whole look.
void clean(Brush) {}

void outline(Brush b) {
    b.outline(0.05f);
}

void hollow(Brush b) {
    // Only the alpha is cleared, which leaves the outline to draw the letters.
    b.set(alphaOf(Param::FillColor), 0);
    b.outline(0.03f);
    b.pick(Param::OutlinePosition, sdfkit::OutlineEdge::Centred);
    b.color(Param::OutlineColor, {0, 0, 1, 1});
}

void sticker(Brush b) {
    b.color(Param::FillColor, {0.97f, 0.75f, 1, 1});
    // Picks the mode itself, because the outline() stroke would set a single band.
    b.pick(Param::Outline, OutlineMode::TwoBands);
    b.size(Param::OutlineWidth, 0.12f);
    b.color(Param::OutlineColor, {0, 0, 1, 1});
    // At Size 160 this is 2.4, stored as 2; at Size 20 it is 0.3 and the floor of 1 applies.
    b.size(Param::Outline2Width, 0.015f);
    b.color(Param::Outline2Color, {0, 0, 0.75f, 1});
    b.dropShadow(0.04f);
    b.size(Param::ShadowSoftness, 0.08f);
    b.color(Param::ShadowColor, {0, 0, 0, 0.45f});
}

void comic(Brush b) {
    b.pick(Param::FillMode, FillMode::Halftone);
    b.color(Param::FillColor, {0.14f, 0.9f, 1, 1});
    b.color(Param::FillColor2, {0.08f, 0.95f, 1, 1});
    b.size(Param::PatternScale, 0.07f);
    b.set(Param::PatternAngle, -60);
    b.outline(0.045f);
    b.pick(Param::OutlineCorners, OutlineCorners::Sharp);
    b.dropShadow(0.07f);
    // Written with set(), since size() never goes below 1; without the line the default softness
    // of 8 would stay.
    b.set(Param::ShadowSoftness, 0);
    b.color(Param::ShadowColor, {0, 0, 0, 1});
}

void neon(Brush b) {
    b.color(Param::FillColor, {0.92f, 0.12f, 1, 1});
    b.outline(0.02f);
    b.color(Param::OutlineColor, {0.92f, 0.85f, 1, 1});
    b.glow({0.92f, 0.9f, 1, 1}, 0.35f, 1.2f);
    // Must follow glow(), which picks the outer side alone; the two bits add up to 3.
    b.pick(Param::Glow, OuterSide | InnerSide);
    b.size(Param::InnerGlowRadius, 0.05f);
    b.color(Param::InnerGlowColor, {0.92f, 0.8f, 1, 0.8f});
}

void ledSign(Brush b) {
    b.pick(Param::FillMode, FillMode::Led);
    b.color(Param::FillColor, {0.07f, 0.9f, 1, 1});
    b.size(Param::PatternScale, 0.06f);
    b.glow({0.06f, 0.9f, 1, 0.8f}, 0.12f, 0.6f);
}

void gradientGlow(Brush b) {
    b.pick(Param::FillMode, FillMode::BlockGradient);
    b.color(Param::FillColor, {0.83f, 0.8f, 1, 1});
    b.color(Param::FillColor2, {0.52f, 0.85f, 1, 1});
    b.set(Param::GradientAngle, -20);
    b.glow({0.7f, 0.8f, 1, 1}, 0.3f, 0.8f);
}

void stripes(Brush b) {
    b.pick(Param::FillMode, FillMode::Stripes);
    b.color(Param::FillColor, {0, 0, 1, 1});
    b.color(Param::FillColor2, {0, 0.85f, 0.95f, 1});
    b.size(Param::PatternScale, 0.12f);
    b.set(Param::PatternAngle, 60);
    b.outline(0.03f);
    b.color(Param::OutlineColor, {0, 0, 0.05f, 1});
}

void lowerThird(Brush b) {
    // Padding is a percentage and takes plain numbers, while lengths in pixels go through size().
    b.plate(PlateMode::Lines, {0.6f, 0.35f, 0.12f, 0.92f}, 40, 12);
    b.set(Param::PlateRadius, 6);
    b.dropShadow(0.03f);
    b.size(Param::ShadowSoftness, 0.12f);
    b.color(Param::ShadowColor, {0, 0, 0, 0.5f});
}

void newsBar(Brush b) {
    b.plate(PlateMode::Block, {0.99f, 0.85f, 0.8f, 1}, 50, 14);
    b.set(Param::PlateSlant, -12);
    b.size(Param::PlateBorder, 0.025f);
    b.color(Param::PlateBorderColor, {0, 0, 1, 1});
    b.dropShadow(0.05f);
    b.size(Param::ShadowSoftness, 0.06f);
}

void chrome3D(Brush b) {
    b.pick(Param::FillMode, FillMode::BlockGradient);
    b.color(Param::FillColor, {0.6f, 0.08f, 1, 1});
    b.color(Param::FillColor2, {0.6f, 0.15f, 0.55f, 1});
    b.set(Param::GradientAngle, -90);
    b.extrude(18, -22, 0.22f);
    b.size(Param::Bevel, 0.035f);
    b.color(Param::SideColor, {0.6f, 0.12f, 0.55f, 1});
    b.set(Param::Shading, 80);
    b.set(Param::Gloss, 70);
}

void retro3D(Brush b) {
    b.color(Param::FillColor, {0.12f, 0.85f, 1, 1});
    b.outline(0.025f);
    b.color(Param::OutlineColor, {0.97f, 0.7f, 0.95f, 1});
    b.extrude(28, 18, 0.4f);
    b.set(Param::Bevel, 0);
    b.color(Param::SideColor, {0.92f, 0.75f, 0.55f, 1});
    b.set(Param::Shading, 45);
    b.set(Param::Gloss, 10);
}

struct Look {
    ffglkit::OptionItem item;
    void (*paint)(Brush);
};

// The number, not the row, identifies a look. Rows can be moved, as Neon with 5 stands behind
// Comic with 6, but each number must stay with its look, be unique and differ from 0, which the
// heading entry uses.
constexpr Look kLookItems[] = {
    {{"Clean", 1, true}, clean}, {{"Outline", 2}, outline},
    {{"Hollow", 3}, hollow},     {{"Sticker", 4}, sticker},
    {{"Comic", 6}, comic},       {{"Neon", 5, true}, neon},
    {{"LED Sign", 11}, ledSign}, {{"Gradient Glow", 12}, gradientGlow},
    {{"Stripes", 13}, stripes},  {{"Lower Third", 7, true}, lowerThird},
    {{"News Bar", 8}, newsBar},  {{"Chrome 3D", 9, true}, chrome3D},
    {{"Retro 3D", 10}, retro3D},
};

} // namespace

std::vector<ffglkit::OptionItem> lookItems() {
    // Value 0 matches no look, so choosing the heading changes nothing in applyLook().
    std::vector<ffglkit::OptionItem> items = {{"Load look...", 0}};
    for (const Look& look : kLookItems)
        items.push_back(look.item);
    return items;
}

void applyLook(Parameters& params, int value) {
    for (const Look& look : kLookItems) {
        if (base::toInt(look.item.value) != value)
            continue;
        // Steps through every index from 130 to 213, which includes the four parts of each colour.
        // Look, Video and Size lie before that range and keep their values. A style parameter
        // outside it needs its own reset, as Thickness has.
        for (Param param = Param::FillMode; param <= Param::Gloss; param = param + 1)
            params.setDefault(param);
        params.setDefault(Param::Thickness);
        // Comes after the reset, which would otherwise wipe the strokes.
        look.paint({params});
    }
}

} // namespace text
