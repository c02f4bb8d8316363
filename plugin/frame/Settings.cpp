/*
 * Turns the parameter values into the structs that the layout, the renderer and the animators
 * take: lengths are multiplied by the output's scale, angles become radians, and many percentages
 * become fractions. The functions keep no state, so each result depends on the arguments alone.
 * `currentStyle` fills a new style through one helper per group of effects, each writing fields of
 * its own. `addExtraReach` completes that style afterwards and needs the view from `currentView`,
 * because an extrusion asks for room too.
 */
#include "plugin/frame/Settings.h"

#include "plugin/TextFonts.h"
#include "plugin/playback/Playback.h"

#include <cmath>

namespace text {
namespace {

using base::kRadiansPerDegree;

sdfkit::Color colorOf(const Parameters& params, Param param) {
    const ffglkit::Rgba color = params.color(param);
    return {color.r, color.g, color.b, color.a};
}

float radians(const Parameters& params, Param param) {
    return params[param] * kRadiansPerDegree;
}

/// The value of a menu whose first element leaves the setting as it is.
template <class Enum>
std::optional<Enum> overriding(const Parameters& params, Param param, Enum last) {
    const int element = params.whole(param);
    // Element 0 means "leave as it is", so the enumerators are shifted up by one. With a `last` of
    // value 3, element 1 gives value 0 and element 4 gives 3, while 0 and 5 give nothing.
    if (element < 1 || element > static_cast<int>(last) + 1)
        return std::nullopt;
    return static_cast<Enum>(element - 1);
}

// `block` counts from 0. The switch is found by adding it to `L2Style`, so the blocks' style
// parameters must stay consecutive. The other values are filled in even when the style is not
// enabled, and size, tracking and spacing keep the parameters' own units.
LineStyle lineStyle(const Parameters& params, const TextFonts& fonts, int block) {
    const auto at = [block](LineSlot slot) { return lineParam(block, slot); };
    return {.enabled = params.is(Param::L2Style + block, LineStyleMode::Own),
            .face = fonts.lineFace(block),
            .sizePercent = params[at(LineSlot::Size)],
            .tracking = params[at(LineSlot::Tracking)],
            .spaceBefore = params[at(LineSlot::Spacing)],
            .align = overriding(params, at(LineSlot::Align), Align::Justify),
            .textCase = overriding(params, at(LineSlot::Case), TextCase::Lower)};
}

// Unlike a line's style, a column's has no switch, and its alignment is a definite choice; only
// the case can be left to the setting for the whole text.
ColumnStyle columnStyle(const Parameters& params, const TextFonts& fonts, int block) {
    const auto at = [block](ColumnSlot slot) { return columnParam(block, slot); };
    return {.face = fonts.columnFace(block),
            .sizePercent = params[at(ColumnSlot::Size)],
            .tracking = params[at(ColumnSlot::Tracking)],
            .align = params.choiceUpTo(at(ColumnSlot::Align), Align::Right),
            .textCase = overriding(params, at(ColumnSlot::Case), TextCase::Lower)};
}

void setFill(sdfkit::Style& style, const Parameters& params, float scale) {
    // The alternating modes are a solid fill with tinted glyphs.
    const auto mode = params.choice<FillMode>(Param::FillMode);
    // The cast needs the modes from `Solid` to `Led` to have the same numbers as
    // `sdfkit::FillKind`. Any mode outside that range keeps the style's default kind.
    if (mode >= FillMode::Solid && mode <= FillMode::Led)
        style.fillKind = static_cast<sdfkit::FillKind>(mode);
    style.fill = colorOf(params, Param::FillColor);
    style.fill2 = colorOf(params, Param::FillColor2);
    style.gradientAngle = radians(params, Param::GradientAngle);
    // The lower limit applies after scaling, in px: a setting of 10 at a scale of 0.1 would give 1
    // and is raised to 2.
    style.patternScale = std::max(2.0f, params[Param::PatternScale] * scale);
    style.patternAngle = radians(params, Param::PatternAngle);
    style.patternOffset = params[Param::PatternOffset];
}

void setOutlines(sdfkit::Style& style, const Parameters& params, float scale) {
    const auto mode = params.choice<OutlineMode>(Param::Outline);
    // A width of 0 is what switches an outline off; its colour and edge are set all the same. The
    // second band has a width only in the mode with two bands.
    style.outlineWidth = mode > OutlineMode::Off ? params[Param::OutlineWidth] * scale : 0;
    style.outlineEdge = params.choiceUpTo(Param::OutlinePosition, sdfkit::OutlineEdge::Inside);
    style.sharpCorners = params.is(Param::OutlineCorners, OutlineCorners::Sharp);
    style.outline = colorOf(params, Param::OutlineColor);
    style.outline2Width = mode == OutlineMode::TwoBands ? params[Param::Outline2Width] * scale : 0;
    style.outline2 = colorOf(params, Param::Outline2Color);
}

void setGlows(sdfkit::Style& style, const Parameters& params, float scale) {
    // The value is a set of bits, so the outer and the inner glow can be on together. A side whose
    // bit is missing gets a radius of 0.
    const int sides = params.whole(Param::Glow);
    style.glow = colorOf(params, Param::GlowColor);
    style.glowRadius = sides & OuterSide ? params[Param::GlowRadius] * scale : 0;
    style.glowStrength = params[Param::GlowStrength];
    style.innerGlow = colorOf(params, Param::InnerGlowColor);
    style.innerGlowRadius = sides & InnerSide ? params[Param::InnerGlowRadius] * scale : 0;
    style.innerGlowStrength = params[Param::InnerGlowStrength];
}

void setShadows(sdfkit::Style& style, const Parameters& params, float scale) {
    const int sides = params.whole(Param::Shadow);
    // One angle serves both the outer and the inner shadow. It is negated because y grows
    // downwards in the output, as for the light in `currentView`.
    const sdfkit::Vec2 away = sdfkit::direction(-radians(params, Param::ShadowAngle));

    const float distance = params[Param::ShadowDistance] * scale;
    style.shadow = colorOf(params, Param::ShadowColor);
    style.shadowOffset = away * distance;
    style.shadowBlur = params[Param::ShadowSoftness] * scale;
    style.shadowSpread = params[Param::ShadowSpread] * scale;
    // Alpha 0 switches the outer shadow off. Softness alone does not keep it: with distance 0 and
    // spread 0 it is off, while distance 0 with a spread of 3 px leaves it on.
    if (!(sides & OuterSide) || (distance <= 0 && style.shadowSpread <= 0))
        style.shadow.a = 0;

    const float innerDistance = params[Param::InnerShadowDistance] * scale;
    style.innerShadow = colorOf(params, Param::InnerShadowColor);
    style.innerShadowOffset = away * innerDistance;
    style.innerShadowSoftness = params[Param::InnerShadowSoftness] * scale;
    // The inner shadow has no spread, so without a distance it is off.
    if (!(sides & InnerSide) || innerDistance <= 0)
        style.innerShadow.a = 0;
}

/// In px; 0 is orthographic. "Perspective" is the field of view in percent of a right angle.
float focalLength(float perspective, float height) {
    // 100 percent is 90 degrees, so 50 percent is 45. The clamp keeps half the angle at 45 degrees
    // or less, where the tangent below is at most 1.
    const float fieldOfView = base::clampSafe(perspective, 0.0f, 100.0f) * 0.9f * kRadiansPerDegree;
    // The distance at which the output's height fills the field of view: 1080 px at 90 degrees
    // gives 540 / tan(45°) = 540. Angles up to 0.01 radians, about 0.64 percent, count as
    // orthographic, which also avoids dividing by a tangent close to 0.
    return fieldOfView > 0.01f ? height * 0.5f / std::tan(fieldOfView * 0.5f) : 0;
}

// For example, 1920 used of 2048 gives 0.9375. A whole of 0 gives 1 instead of a division by zero.
float usedFraction(std::uint32_t used, std::uint32_t whole) {
    return whole > 0 ? static_cast<float>(used) / static_cast<float>(whole) : 1;
}

} // namespace

LayoutParams currentLayoutParams(const Parameters& params, float scale, const TextFonts& fonts) {
    LayoutParams layout;
    layout.size = params[Param::Size] * scale;
    layout.tracking = params[Param::Tracking];
    layout.lineSpacing = params[Param::Leading];
    // Without a box, its width, height and fit keep the defaults of `LayoutParams`.
    if (params.boxed()) {
        layout.boxWidth = std::max(1.0f, params[Param::BoxWidth] * scale);
        layout.boxHeight = params[Param::BoxHeight] * scale;
        layout.fit = params.choiceUpTo(Param::AutoFit, Fit::EachLine);
    }
    layout.align = params.choiceUpTo(Param::Align, Align::Justify);
    layout.anchorX = params.choiceUpTo(Param::AnchorH, AnchorX::Right);
    layout.anchorY = params.choiceUpTo(Param::AnchorV, AnchorY::LastBaseline);
    layout.verticalAlign = params.choiceUpTo(Param::VerticalAlign, VerticalAlign::Bottom);
    layout.kerning = params.on(Param::Kerning);
    layout.ligatures = params.on(Param::Ligatures);
    // A clock or timer gets digits of equal width whatever the setting, since its text would
    // otherwise shift sideways as the digits change.
    layout.tabularDigits = params.on(Param::TabularFigures) || params.source() == Source::ClockAndTimer;
    layout.pipeIsNewLine = params.on(Param::PipeIsNewLine);
    layout.colorTags = params.on(Param::ColorTags);
    layout.textCase = params.choiceUpTo(Param::Case, TextCase::Lower);
    // Entry 0 of `lineStyles` keeps its defaults; block 0 fills entry 1, and so on.
    for (int block = 0; block < kLineBlocks; ++block)
        layout.lineStyles[block + 1] = lineStyle(params, fonts, block);

    layout.columnCount = params.columnCount();
    if (layout.columnCount > 0) {
        // The gap is a percentage of the scaled text size, so `size` must be set before this: 50
        // percent at 80 px gives 40 px.
        layout.columnGap = params[Param::ColumnGap] / 100 * layout.size;
        layout.equalWidths = params.is(Param::ColumnWidths, ColumnWidths::Equal);
        for (int block = 0; block < kColumnBlocks; ++block)
            layout.columnStyles[block] = columnStyle(params, fonts, block);
    }
    return layout;
}

sdfkit::Style currentStyle(const Parameters& params, float scale) {
    sdfkit::Style style;
    setFill(style, params, scale);
    setOutlines(style, params, scale);
    setGlows(style, params, scale);
    setShadows(style, params, scale);
    style.plate = colorOf(params, Param::PlateColor);
    style.plateBorderWidth = params[Param::PlateBorder] * scale;
    style.plateBorder = colorOf(params, Param::PlateBorderColor);
    // Also relative to the text size: 20 percent of a size of 50 at a scale of 2 is 20 px.
    style.plateRadius = params[Param::PlateRadius] / 100 * params[Param::Size] * scale;
    style.edgeSoftness = params[Param::EdgeSoftness];
    return style;
}

sdfkit::View3D currentView(const Parameters& params, const Output& output) {
    using sdfkit::ViewMode;
    const auto mode = params.choice<ViewMode>(Param::View3D);
    const float azimuth = radians(params, Param::LightAngle);
    // The height is held between the horizon and straight overhead, so the light never comes from
    // behind. The vector built below has length 1, and at 90 degrees it is (0, 0, 1) whatever the
    // azimuth.
    const float elevation = base::clampSafe(params[Param::LightHeight], 0.0f, 90.0f) * kRadiansPerDegree;
    // Any value other than `Tilt` or `Extrude` counts as off.
    return {.mode = mode == ViewMode::Tilt || mode == ViewMode::Extrude ? mode : ViewMode::Off,
            .tiltX = radians(params, Param::TiltX),
            .tiltY = radians(params, Param::TiltY),
            .focal = focalLength(params[Param::Perspective], output.height),
            .depth = std::max(0.0f, params[Param::Depth] * output.scale),
            .bevel = std::max(0.0f, params[Param::Bevel] * output.scale),
            .side = colorOf(params, Param::SideColor),
            .light = {std::cos(elevation) * std::cos(azimuth), -std::cos(elevation) * std::sin(azimuth),
                      std::sin(elevation)},
            .shading = params[Param::Shading] / 100,
            .gloss = params[Param::Gloss] / 100};
}

PathParams currentPath(const Parameters& params, float scale) {
    if (params.scrolls())
        return {};
    return {.shape = params.choiceUpTo(Param::Path, PathShape::Wave),
            .radius = params[Param::PathRadius] * scale,
            .offset = params[Param::PathOffset],
            .waveHeight = params[Param::WaveHeight] * scale,
            .waveLength = params[Param::WaveLength] * scale};
}

AnimatorParams animatorParams(const Parameters& params, int k, float scale, const Playback& playback,
                              double beats) {
    const auto at = [k](Slot slot) { return animator(k, slot); };
    const auto value = [&](Slot slot) { return params[at(slot)]; };
    const auto mode = params.choice<AnimMode>(at(Slot::Mode));
    // The alpha of this colour is not an opacity: it is handed on as `colorAmount`, apart from the
    // three channels.
    const ffglkit::Rgba color = params.color(at(Slot::Color));
    // Progress comes from the playback while the animator is replayed, and from its slider
    // otherwise. Skew is clamped to 80 degrees before the tangent, which grows without bound
    // towards 90. Thickness is a percentage of the scaled text size. The seed depends on `k`
    // alone, so it stays the same from frame to frame and differs between animators: 4660 for 0,
    // 12579 for 1.
    return {.mode = mode >= AnimMode::Off && mode <= AnimMode::SequenceInOut ? mode : AnimMode::Off,
            .unit = params.choiceUpTo(at(Slot::Unit), AnimUnit::Line),
            .order = params.choiceUpTo(at(Slot::Order), AnimOrder::TopToBottom),
            .ease = params.choiceUpTo(at(Slot::Ease), Ease::Elastic),
            .progress = params.animatorReplayed(k) ? playback.replayProgress(Replay(params), k, beats)
                                                   : value(Slot::Progress),
            .spread = value(Slot::Spread),
            .offsetX = value(Slot::OffsetX) * scale,
            // The parameter points up.
            .offsetY = -value(Slot::OffsetY) * scale,
            .scale = value(Slot::Scale) / 100,
            .rotation = value(Slot::Rotation),
            .opacity = value(Slot::Opacity) / 100,
            .colorAmount = color.a,
            .color = {color.r, color.g, color.b},
            .skew = std::tan(std::clamp(value(Slot::Skew), -80.0f, 80.0f) * kRadiansPerDegree),
            .spacing = value(Slot::Spacing) * scale,
            .thickness = value(Slot::Thickness) / 100 * params[Param::Size] * scale,
            .blur = std::max(0.0f, value(Slot::Blur)) * scale,
            .rangeStart = value(Slot::RangeStart) / 100,
            .rangeEnd = value(Slot::RangeEnd) / 100,
            .wipe = value(Slot::Wipe) / 100,
            .wipeSide = params.choiceUpTo(at(Slot::WipeFrom), WipeSide::Bottom),
            .scramble = value(Slot::Scramble) / 100,
            .charset = params.choiceUpTo(at(Slot::Characters), Charset::SameAsText),
            .hold = value(Slot::Hold) / 100,
            .beats = beats,
            .seed = static_cast<std::uint32_t>(k * 7919 + 4660)};
}

sdfkit::BlockTransform currentTransform(const Parameters& params, const Output& output) {
    // Positions count from the centre of the output, with y pointing up: in a height of 1080, a
    // `PositionY` of 100 at scale 1 gives y = 440.
    return {.x = output.width / 2 + params[Param::PositionX] * output.scale,
            .y = output.height / 2 - params[Param::PositionY] * output.scale,
            .rotation = radians(params, Param::Rotation)};
}

sdfkit::VideoInput currentVideo(const Parameters& params, const ProcessOpenGLStructTag& frame) {
    // The order matters: the array is looked into only once the count and the pointer say that
    // there is a first entry. Without a clip the default input is returned.
    if (frame.inputCount == 0 || !frame.inputs || !frame.inputs[0])
        return {};
    // A texture can be larger than the picture it holds, so `maxU` and `maxV` say how far the
    // picture reaches in texture coordinates.
    const FFGLTextureStructTag& clip = *frame.inputs[0];
    return {.mode = params.choiceUpTo(Param::Video, sdfkit::VideoMode::Knockout),
            .texture = clip.handle,
            .maxU = usedFraction(clip.width, clip.hardwareWidth),
            .maxV = usedFraction(clip.height, clip.hardwareHeight)};
}

float baseThickness(const Parameters& params, float size) {
    return params[Param::Thickness] / 100 * size;
}

// Overwrites both reach fields rather than adding to them. `size` is the text size already scaled,
// while `scale` is needed for the animators' blur.
void addExtraReach(sdfkit::Style& style, const Parameters& params, const sdfkit::View3D& view, float size,
                   float scale) {
    const float thickness = baseThickness(params, size);
    // Thickness below 0 thins the glyphs and needs no room, so the reach starts from 0.
    float maxThickness = std::max(0.0f, thickness);
    float maxBlur = 0;
    float plateBlur = 0;
    for (int k = 0; k < kAnimators; ++k) {
        if (!params.animatorOn(k))
            continue;
        // Capped at the widest edge that can be drawn, so a larger setting reserves no more room.
        const float blur = base::clampSafe(params[animator(k, Slot::Blur)] * scale, 0.0f, kMostBlurPx);
        // Each animator is taken together with the base thickness, and the largest result is kept:
        // a base of 2 px with animators of 3 and 5 px gives 7.
        maxThickness = std::max(maxThickness, thickness + params[animator(k, Slot::Thickness)] / 100 * size);
        maxBlur = std::max(maxBlur, blur);
        // An animator that targets the text alone leaves the plates' edges as they are.
        if (!params.is(animator(k, Slot::Target), AnimTarget::Text))
            plateBlur = std::max(plateBlur, blur);
    }

    // The rays that find the solid take longer steps the further the field reaches.
    constexpr float kLeastExtrudeReachPx = 4;
    const float halfDepth = view.depth / 2;
    // A half depth under 4 px gives 4; from there on it is used as it is, up to a tenth of the
    // text size. At 200 px, a depth of 6 gives 4 and a depth of 60 gives 20.
    const float extrudeReach =
        halfDepth < kLeastExtrudeReachPx ? kLeastExtrudeReachPx : std::min(halfDepth, 0.1f * size);
    // The larger of the two needs, not their sum. Half of a blurred edge lies outside the outline,
    // so 5 px of thickness with 20 px of blur needs 15.
    style.extraReach =
        std::max(view.mode == sdfkit::ViewMode::Extrude ? extrudeReach : 0, maxThickness + maxBlur / 2);
    // Thickness applies to glyphs, so only blur counts for the plates.
    style.plateExtraReach = plateBlur / 2;
}

} // namespace text
