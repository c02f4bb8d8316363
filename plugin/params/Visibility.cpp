/*
 * Decides from the current values which parameters the host's panel shows. `update` goes through
 * the groups in turn, and their helpers pass on hidden as well as shown, so nothing lingers from
 * an earlier state. The state kept between calls is one mask per animator, telling which
 * properties its panel offers. `refreshShownProperties` and `onAddProperty` change only that mask,
 * so `update` has to run afterwards for the panel to follow.
 */
#include "plugin/params/Visibility.h"

#include "render/FrameInputs.h"
#include "typeset/motion/AnimatorParams.h"
#include "typeset/motion/Path.h"

#include <cmath>

namespace text {
namespace {

// Ties a property of the "add" menu to one slot that it reveals. A property with several slots has
// a row for each.
struct PropertySlot {
    Property property;
    Slot slot;
};

// This table drives both the masks and the panel, so a slot without a row here is not revealed by
// its property. Range, Wipe and Scramble have two rows each, and their two slots appear and
// disappear together.
constexpr PropertySlot kPropertySlots[] = {
    {Property::Range, Slot::RangeStart},    {Property::Range, Slot::RangeEnd},
    {Property::OffsetX, Slot::OffsetX},     {Property::OffsetY, Slot::OffsetY},
    {Property::Scale, Slot::Scale},         {Property::Rotation, Slot::Rotation},
    {Property::Skew, Slot::Skew},           {Property::Spacing, Slot::Spacing},
    {Property::Opacity, Slot::Opacity},     {Property::Color, Slot::Color},
    {Property::Thickness, Slot::Thickness}, {Property::Blur, Slot::Blur},
    {Property::Wipe, Slot::Wipe},           {Property::Wipe, Slot::WipeFrom},
    {Property::Scramble, Slot::Scramble},   {Property::Scramble, Slot::Characters},
};

/// The bit of a property in a shown-property mask; the menu's commands have none.
constexpr std::uint32_t bitOf(Property property) {
    // A shift by 32 or more is undefined for a 32-bit number, so larger values give an empty mask.
    // A property with the value 3 gives 8.
    const int bit = static_cast<int>(property);
    return bit < 32 ? 1u << bit : 0;
}

/// Whether the animator's settings for that property do anything.
bool propertyUsed(const Parameters& params, int k, Property property) {
    // Values this close to neutral count as unused, so rounding in a slider does not keep a
    // property on the panel.
    constexpr float kLeast = 0.0001f;
    const auto value = [&](Slot slot) { return params[animator(k, slot)]; };
    // Neutral is 0 for most properties but 100 for scale and opacity, where 0 is a strong effect.
    const auto differs = [&](Slot slot, float neutral) { return std::abs(value(slot) - neutral) > kLeast; };
    switch (property) {
    case Property::OffsetX: return differs(Slot::OffsetX, 0);
    case Property::OffsetY: return differs(Slot::OffsetY, 0);
    case Property::Scale: return differs(Slot::Scale, 100);
    case Property::Rotation: return differs(Slot::Rotation, 0);
    case Property::Opacity: return differs(Slot::Opacity, 100);
    // The alpha alone decides, since a hue with no alpha does not tint anything.
    case Property::Color: return params[alphaOf(animator(k, Slot::Color))] > kLeast;
    // The side a wipe comes from does not count, as it means nothing without an amount. The
    // character set of a scramble is left out for the same reason.
    case Property::Wipe: return value(Slot::Wipe) > kLeast;
    case Property::Scramble: return value(Slot::Scramble) > kLeast;
    case Property::Skew: return differs(Slot::Skew, 0);
    case Property::Blur: return value(Slot::Blur) > kLeast;
    case Property::Thickness: return differs(Slot::Thickness, 0);
    case Property::Spacing: return differs(Slot::Spacing, 0);
    // The full range from 0 to 100 restricts nothing. Moving either end, as in 0 to 60, makes it
    // used.
    case Property::Range: return value(Slot::RangeStart) > kLeast || value(Slot::RangeEnd) < 100 - kLeast;
    default: return false;
    }
}

// Also hides the listed parameters when `visible` is false, so callers need no opposite branch.
void showIf(Parameters& params, bool visible, std::initializer_list<Param> which) {
    for (const Param param : which)
        params.show(param, visible);
}

void showSources(Parameters& p, int shownLines, bool fileIsCsv) {
    const bool typed = p.source() == Source::Input || p.source() == Source::ClockAndTimer;
    for (int line = 0; line <= kExtraLines; ++line)
        p.show(extraLine(line), typed && line <= shownLines);
    // Each button goes away at its end of the count: adding when all extra lines are shown,
    // removing when none is.
    p.show(Param::AddLine, typed && shownLines < kExtraLines);
    p.show(Param::RemoveLine, typed && shownLines > 0);
    p.show(Param::TextFile, p.source() == Source::File);
    showIf(p, p.source() == Source::File && fileIsCsv, {Param::CsvSkipFirstRow, Param::RowTemplate});
    p.show(Param::CueChannel, p.source() == Source::Cue);
}

void showTimer(Parameters& p) {
    const bool timer = p.source() == Source::ClockAndTimer;
    // The timer mode keeps its value while another source is chosen, so the source is tested as
    // well; otherwise hidden timers would still reveal their settings.
    const auto in = [&](TimerMode mode) { return timer && p.is(Param::TimerMode, mode); };
    p.show(Param::TimerMode, timer);
    p.show(Param::TargetTime, in(TimerMode::CountdownToTime));
    p.show(Param::Duration, in(TimerMode::Countdown));
    showIf(p, in(TimerMode::Countdown) || in(TimerMode::Stopwatch),
           {Param::Start, Param::Stop, Param::Reset, Param::StartWithClip});
    // A counter shows a plain number, for which the decimals and the number format below take the
    // place of a time format.
    p.show(Param::TimeFormat, timer && !in(TimerMode::Counter));
    p.show(Param::AtZero, in(TimerMode::CountdownToTime) || in(TimerMode::Countdown));
    showIf(p, in(TimerMode::Counter),
           {Param::CountFrom, Param::CountTo, Param::Count, Param::Decimals, Param::NumberFormat});
}

void showDisplays(Parameters& p) {
    // A cue source hides the slide controls even in a slide display, whereas the replay controls
    // below appear for both.
    showIf(p, p.source() != Source::Cue && p.showsSlides(),
           {Param::Slide, Param::NextSlide, Param::PreviousSlide, Param::SlideOrder});
    showIf(p, p.textsTakeTurns(),
           {Param::ReplayOnSlideChange, Param::Replay, Param::ReplayStagger, Param::AutoOut});
    showIf(p, p.scrolls(), {Param::ScrollSpeed, Param::ScrollPosition, Param::RollLoop, Param::EdgeFade});
    showIf(p, p.display() == Display::Ticker, {Param::Separator, Param::ColumnSeparator});
}

void showLinesAndColumns(Parameters& p) {
    for (int block = 0; block < kLineBlocks; ++block)
        for (const LineSlot slot : {LineSlot::Weight, LineSlot::Font, LineSlot::Size, LineSlot::Color,
                                    LineSlot::Tracking, LineSlot::Spacing, LineSlot::Align, LineSlot::Case})
            p.show(lineParam(block, slot), p.is(Param::L2Style + block, LineStyleMode::Own));

    showIf(p, p.columnCount() > 0, {Param::ColumnGap, Param::ColumnWidths});
    // Blocks count from 0, so two columns show blocks 0 and 1, and a count of 0 hides them all.
    for (int block = 0; block < kColumnBlocks; ++block)
        for (const ColumnSlot slot :
             {ColumnSlot::Align, ColumnSlot::Case, ColumnSlot::Weight, ColumnSlot::Font, ColumnSlot::Size,
              ColumnSlot::Color, ColumnSlot::Tracking})
            p.show(columnParam(block, slot), block < p.columnCount());
}

void showLayout(Parameters& p) {
    showIf(p, p.boxed(),
           {Param::BoxWidth, Param::BoxHeight, Param::VerticalAlign, Param::ShowBox, Param::AutoFit});
    const auto path = p.choice<PathShape>(Param::Path);
    p.show(Param::PathRadius, path == PathShape::Arc || path == PathShape::Circle);
    showIf(p, path == PathShape::Wave, {Param::WaveHeight, Param::WaveLength});
    p.show(Param::PathOffset, path != PathShape::Off);
}

void showFill(Parameters& p) {
    const auto fill = p.choice<FillMode>(Param::FillMode);
    // Compares enumerators by order: a pattern setting applies from `Stripes` up to the last fill
    // named. Reordering `FillMode` or inserting a fill changes which sliders appear.
    const auto patternUpTo = [fill](FillMode last) { return fill >= FillMode::Stripes && fill <= last; };
    // Solid and LED fills are the only ones that hide the second color; gradients and the other
    // patterns show it.
    p.show(Param::FillColor2, fill != FillMode::Solid && fill != FillMode::Led);
    p.show(Param::GradientAngle, fill == FillMode::BlockGradient);
    p.show(Param::PatternScale, patternUpTo(FillMode::Led));
    p.show(Param::PatternAngle, patternUpTo(FillMode::Checker));
    p.show(Param::PatternOffset, patternUpTo(FillMode::Noise));
}

void showEffects(Parameters& p) {
    showIf(p, !p.is(Param::Outline, OutlineMode::Off),
           {Param::OutlineWidth, Param::OutlinePosition, Param::OutlineCorners, Param::OutlineColor});
    showIf(p, p.is(Param::Outline, OutlineMode::TwoBands), {Param::Outline2Width, Param::Outline2Color});

    showIf(p, !p.is(Param::Plate, PlateMode::Off),
           {Param::PlateColor, Param::PlatePaddingX, Param::PlatePaddingY, Param::PlateOffset,
            Param::PlateRadius, Param::PlateSlant, Param::PlateWidth, Param::PlateBorder,
            Param::PlateBorderColor});

    // The menu's value is a set of bits, one for the outer and one for the inner side, so both
    // groups can be visible at once.
    const int shadow = p.whole(Param::Shadow);
    showIf(p, shadow & OuterSide,
           {Param::ShadowColor, Param::ShadowDistance, Param::ShadowSoftness, Param::ShadowSpread});
    // Both shadows share the angle, so either bit shows it.
    p.show(Param::ShadowAngle, shadow & (OuterSide | InnerSide));
    showIf(p, shadow & InnerSide,
           {Param::InnerShadowDistance, Param::InnerShadowSoftness, Param::InnerShadowColor});

    const int glow = p.whole(Param::Glow);
    showIf(p, glow & OuterSide, {Param::GlowColor, Param::GlowRadius, Param::GlowStrength});
    showIf(p, glow & InnerSide, {Param::InnerGlowRadius, Param::InnerGlowStrength, Param::InnerGlowColor});

    // Extrusion is one of the 3D views, so its own settings come on top of the tilt and
    // perspective.
    showIf(p, !p.is(Param::View3D, sdfkit::ViewMode::Off), {Param::TiltX, Param::TiltY, Param::Perspective});
    showIf(p, p.is(Param::View3D, sdfkit::ViewMode::Extrude),
           {Param::Depth, Param::Bevel, Param::SideColor, Param::LightAngle, Param::LightHeight,
            Param::Shading, Param::Gloss});
}

void showAnimator(Parameters& p, int k, std::uint32_t shownProperties) {
    const auto at = [k](Slot slot) { return animator(k, slot); };
    const auto mode = p.choice<AnimMode>(at(Slot::Mode));
    // An animator in use stays visible even after the one before it is turned off, so its settings
    // remain within reach.
    const bool on = p.animatorOn(k);
    const bool sequence = isSequence(mode);

    // Each animator offers itself once the one before it is in use.
    showIf(p, k == 0 || on || p.animatorOn(k - 1), {at(Slot::Preset), at(Slot::Mode)});
    showIf(p, on, {at(Slot::AddProperty), at(Slot::Unit)});
    p.show(at(Slot::Progress), on && !p.animatorReplayed(k));
    // Without a plate there is no other target to choose.
    p.show(at(Slot::Target), on && !p.is(Param::Plate, PlateMode::Off));
    p.show(at(Slot::Order), sequence || mode == AnimMode::Wave);
    p.show(at(Slot::Spread), sequence || mode == AnimMode::Wave || mode == AnimMode::Random);
    p.show(at(Slot::Hold), mode == AnimMode::SequenceInOut);
    p.show(at(Slot::Ease), sequence);
    // The mask is kept while the animator is off, so turning it on again brings back the same
    // properties.
    for (const PropertySlot& row : kPropertySlots)
        p.show(at(row.slot), on && (shownProperties & bitOf(row.property)));
}

} // namespace

// Leaves the masks as they are, and changes what is shown but no parameter's value. It can
// therefore run after any change, as often as needed.
void Visibility::update(Parameters& params, int shownLines, bool fileIsCsv) const {
    // These are kept only for the compositions that were saved with them.
    showIf(params, false,
           {Param::Slides, Param::CompositionFormat, Param::EditLine, Param::EditColumn, Param::Advanced});
    showSources(params, shownLines, fileIsCsv);
    showTimer(params);
    showDisplays(params);
    showLinesAndColumns(params);
    showLayout(params);
    showFill(params);
    showEffects(params);
    for (int k = 0; k < kAnimators; ++k)
        showAnimator(params, k, shownProperties[k]);
}

void Visibility::refreshShownProperties(const Parameters& params, int k, bool keep) {
    // With `keep`, the used properties are added to those already shown, so one that was opened
    // but is still neutral stays. Without it, only the used ones remain.
    if (!keep)
        shownProperties[k] = 0;
    for (const PropertySlot& row : kPropertySlots)
        if (propertyUsed(params, k, row.property))
            shownProperties[k] |= bitOf(row.property);
}

void Visibility::onAddProperty(const Parameters& params, int k, Property choice) {
    // The refresh does all the work for this command, as no row of the table carries it and the
    // loop below adds nothing.
    if (choice == Property::HideUnused)
        refreshShownProperties(params, k, false);
    // One property sets its own bit, and `ShowAll` matches every row. Setting a bit twice, as for
    // the two rows of a wipe, does no harm.
    for (const PropertySlot& row : kPropertySlots)
        if (choice == row.property || choice == Property::ShowAll)
            shownProperties[k] |= bitOf(row.property);
}

} // namespace text
