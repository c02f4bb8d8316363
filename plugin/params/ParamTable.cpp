/*
 * Declares the parameters to the plugin, one row each, and returns for each index how its value is
 * to be read out. A Table carries the current group and name prefix from row to row, so the define
 * functions depend on the order in which defineParameters() calls them. Each row makes one def
 * call on the plugin and then passes through declared(), which notes the readout and, in repeated
 * blocks, sets a shorter label. The defaults matter beyond the panel: the looks and the upgrade of
 * old compositions build on them.
 */
#include "plugin/params/ParamTable.h"

#include "plugin/params/Looks.h"
#include "plugin/params/Presets.h"
#include "typeset/motion/AnimatorParams.h"

namespace text {
namespace {

using enum Readout;
using ffglkit::OptionItem;

// Arrays with static lifetime, because Table keeps a group name as a bare pointer. The block loops
// index them directly, so a raised block count needs a new name here; without one the last entry
// would be a null pointer.
constexpr const char* kGroupLine[kLineBlocks] = {"Line 2", "Line 3+"};
constexpr const char* kGroupColumn[kColumnBlocks] = {"Column 1", "Column 2", "Column 3"};
constexpr const char* kGroupAnim[kAnimators] = {"Animator 1", "Animator 2", "Animator 3", "Animator 4"};

constexpr bool kSeparated = true;

// Takes an enum or a plain number and stores it as the float that an option carries. Meant for
// menus whose values differ from their positions or that need a separator.
template <class Value>
OptionItem item(const char* label, Value value, bool separatorBefore = false) {
    return {label, static_cast<float>(value), separatorBefore};
}

// Braces around the two ends keep them apart from the default that follows: in {4, 2000}, 160 the
// last number is the default. The plugin's own calls take the default first, so slider() and
// integer() swap the order.
struct Limits {
    float min, max;
};

/// Lets the table below read as one row a parameter.
class Table {
public:
    explicit Table(ffglkit::ParamPlugin& owner) : plugin(owner) {}

    /// In a repeated block each name gets a prefix, and the panel shows the name without it.
    void group(const char* name, std::string namePrefix = "") {
        // The pointer is kept without a copy, so it must outlive the rows that follow; the prefix
        // is owned. Leaving out the second argument clears the prefix, which is how the "Columns"
        // rows after the "L3 " block get plain names again.
        groupName = name;
        prefix = std::move(namePrefix);
    }

    Table& slider(Param param, const char* name, Limits limits, float def, Readout readout = Plain) {
        plugin.defRange(indexOf(param), prefix + name, groupName, def, limits.min, limits.max);
        return declared(param, name, readout);
    }

    Table& integer(Param param, const char* name, Limits limits, float def, Readout readout) {
        plugin.defInt(indexOf(param), prefix + name, groupName, def, limits.min, limits.max);
        return declared(param, name, readout);
    }

    Table& toggle(Param param, const char* name, bool def) {
        plugin.defBool(indexOf(param), prefix + name, groupName, def);
        return declared(param, name);
    }

    Table& button(Param param, const char* name) {
        plugin.defEvent(indexOf(param), prefix + name, groupName);
        return declared(param, name);
    }

    // For menus whose values are the positions of the labels, counted from 0. The labels must
    // therefore keep the order of their enum, as "Hold 0", "Hide", "Count Up" does for AtZero; a
    // label inserted in the middle would change what saved numbers mean.
    Table& menu(Param param, const char* name, std::initializer_list<const char*> labels, float def = 0) {
        return menu(param, name, ffglkit::numberedItems(labels), def);
    }

    Table& menu(Param param, const char* name, const std::vector<OptionItem>& items, float def = 0) {
        plugin.defOption(indexOf(param), prefix + name, groupName, items, def);
        return declared(param, name);
    }

    // Claims four consecutive indices from `param` on. Only the first gets its readout through
    // declared(); the other three keep the initial entry.
    Table& color(Param param, const char* name, ffglkit::Hsba def) {
        plugin.defColor(indexOf(param), prefix + name, groupName, def.h, def.s, def.b, def.a);
        return declared(param, name);
    }

    Table& text(Param param, const char* name, const char* def = "") {
        plugin.defText(indexOf(param), prefix + name, groupName, def);
        return declared(param, name);
    }

    Table& file(Param param, const char* name, const std::vector<std::string>& extensions) {
        plugin.defFile(indexOf(param), prefix + name, groupName, extensions);
        return declared(param, name);
    }

    /// The display label of the parameter just declared.
    void shownAs(const char* label) { plugin.label(indexOf(last), label); }

    Readouts readouts{};

private:
    // Every kind of row ends here. `last` must be set before shownAs() runs, because that labels
    // whatever `last` names. With the prefix "A2 " the plugin is given the name "A2 Scale" and the
    // label "Scale".
    Table& declared(Param param, const char* name, Readout readout = Plain) {
        last = param;
        readouts[indexOf(param)] = readout;
        if (!prefix.empty())
            shownAs(name);
        return *this;
    }

    ffglkit::ParamPlugin& plugin;
    const char* groupName = "";
    std::string prefix;
    Param last{};
};

void defineSources(Table& t) {
    // This group also takes in the timer and display rows, since defineTimer() and
    // defineDisplays() open none of their own.
    t.group("Text");
    t.menu(Param::Source, "Source", {"Input", "File", "Clock & Timer", "Cue"});
    // Values are spelled out because the panel order is not the enum order: "Slides: Words" has
    // the value 5 but stands before "Ticker" with 3.
    t.menu(Param::Display, "Display",
           {item("Static", Display::Static), item("Slides: Lines", Display::SlideLines, kSeparated),
            item("Slides: Blocks (|| or empty line)", Display::SlideBlocks),
            item("Slides: Words", Display::SlideWords), item("Ticker", Display::Ticker, kSeparated),
            item("Roll", Display::Roll)});
    t.text(Param::Text, "Text", "Text");
    for (int line = 1; line <= kExtraLines; ++line)
        t.text(extraLine(line), ("Text " + std::to_string(line + 1)).c_str());
    t.button(Param::AddLine, "+ Line");
    t.button(Param::RemoveLine, "- Line");
    t.file(Param::TextFile, "Text File", {"txt", "text", "md", "csv", "tsv"});
    t.toggle(Param::CsvSkipFirstRow, "CSV: Skip First Row", true).shownAs("Skip Header");
    t.text(Param::RowTemplate, "Row Template");
    // Starts at 1, so the value is the channel's own number and 0 is not on offer.
    t.menu(Param::CueChannel, "Cue Channel",
           {item("1", 1), item("2", 2), item("3", 3), item("4", 4), item("5", 5), item("6", 6), item("7", 7),
            item("8", 8), item("9", 9)},
           1);
}

void defineTimer(Table& t) {
    t.menu(Param::TimerMode, "Timer Mode",
           {item("Clock", TimerMode::Clock), item("Countdown to Time", TimerMode::CountdownToTime),
            item("Countdown", TimerMode::Countdown), item("Stopwatch", TimerMode::Stopwatch),
            item("Counter", TimerMode::Counter, kSeparated)});
    t.text(Param::TargetTime, "Target Time", "20:00");
    t.text(Param::Duration, "Duration", "5:00");
    t.button(Param::Start, "Start");
    t.button(Param::Stop, "Stop");
    t.button(Param::Reset, "Reset");
    t.toggle(Param::StartWithClip, "Start with Clip", true);
    t.menu(Param::TimeFormat, "Time Format",
           {"Auto", "HH:MM:SS", "HH:MM", "MM:SS", "MM:SS.f", "Seconds", "Days"});
    t.menu(Param::AtZero, "At Zero", {"Hold 0", "Hide", "Count Up"});
    t.integer(Param::CountFrom, "Count From", {-1000000, 1000000}, 0, CounterNumber);
    t.integer(Param::CountTo, "Count To", {-1000000, 1000000}, 1000, CounterNumber);
    t.slider(Param::Count, "Count", {0, 1}, 1, Fraction);
    t.menu(Param::Decimals, "Decimals", {"0", "1", "2", "3"});
    t.menu(Param::NumberFormat, "Number Format", {"1234.5", "1,234.5", "1.234,5", "1 234,5", "1'234.5"}, 1);
}

void defineDisplays(Table& t) {
    t.slider(Param::Slide, "Slide", {0, 1}, 0, SlideNumber);
    t.button(Param::NextSlide, "Next Slide");
    t.button(Param::PreviousSlide, "Previous Slide");
    t.menu(Param::SlideOrder, "Slide Order", {"In Order", "Shuffle"});
    // The full name is what the plugin is told, and shownAs() changes just the label. This group
    // has no prefix, so without the call the row would set no label at all.
    t.integer(Param::ReplayOnSlideChange, "Replay on Slide Change", {0, 16}, 0, BeatsOrOff)
        .shownAs("Animate Time");
    t.menu(Param::Replay, "Replay", {"In", "Out, then In"}).shownAs("Animate Mode");
    t.slider(Param::ReplayStagger, "Replay Stagger", {0, 100}, 0, Percent).shownAs("Stagger");
    t.slider(Param::AutoOut, "Auto Out", {0, 600}, 0, SecondsOrOff);
    t.slider(Param::ScrollSpeed, "Scroll Speed", {-2000, 2000}, 150, PixelsPerSecond);
    t.slider(Param::ScrollPosition, "Scroll Position", {0, 1}, 0, Fraction);
    t.text(Param::Separator, "Separator", "   \u2022   ").shownAs("Separate Lines");
    t.text(Param::ColumnSeparator, "Column Separator", " \u2013 ").shownAs("Separate Columns");
    t.toggle(Param::RollLoop, "Roll Loop", true).shownAs("Loop");
    t.slider(Param::EdgeFade, "Edge Fade", {0, 1000}, 60, Pixels);
    t.menu(Param::Slides, "Slides", {"Off", "Each Line", "Blocks"});
    // Must stay below 2, the format that deriveModesFromValues() writes: parameters that have not
    // been through that step then read as old and are brought up to date. With all defaults this
    // switches no effect on, as the widths, distances and radii start at 0.
    t.slider(Param::CompositionFormat, "Composition Format", {0, 100}, 1);
}

void defineFont(Table& t) {
    t.group("Font");
    t.menu(Param::Family, "Family", {"(scanning fonts...)"});
    t.menu(Param::Style, "Style", {"-"});
    t.slider(Param::Size, "Size", {4, 2000}, 160, Pixels);
    // The last argument is the Tracking of Readout, brought in by `using enum`; the parameter of
    // the same name is written with Param:: and stays distinct.
    t.slider(Param::Tracking, "Tracking", {-300, 1000}, 0, Tracking);
    t.menu(Param::Case, "Case", {"Tt", "TT", "tt"});
}

void defineLines(Table& t) {
    t.group("Lines");
    t.slider(Param::Leading, "Leading", {50, 300}, 120, Percent);
    t.menu(Param::L2Style, "L2 Style", {"Same as Line 1", "Own"}).shownAs("Line 2");
    t.menu(Param::L3Style, "L3 Style", {"Same as Line 2", "Own"}).shownAs("Line 3+");
    t.menu(Param::EditLine, "Edit Line", {"Line 2", "Line 3+"});
    for (int block = 0; block < kLineBlocks; ++block) {
        const auto at = [block](LineSlot slot) { return lineParam(block, slot); };
        t.group(kGroupLine[block], 'L' + std::to_string(block + 2) + ' ');
        t.menu(at(LineSlot::Weight), "Weight", {"-"});
        t.text(at(LineSlot::Font), "Font");
        t.slider(at(LineSlot::Size), "Size", {5, 400}, 100, Percent);
        t.color(at(LineSlot::Color), "Color", {0, 0, 1, 0});
        t.slider(at(LineSlot::Tracking), "Tracking", {-300, 1000}, 0, AddedTracking);
        t.slider(at(LineSlot::Spacing), "Spacing", {-100, 200}, 0, Percent);
        t.menu(at(LineSlot::Align), "Align", {"Same as Line 1", "Left", "Center", "Right", "Justify"});
        t.menu(at(LineSlot::Case), "Case", {"Same as Line 1", "Tt", "TT", "tt"});
    }
}

void defineColumns(Table& t) {
    t.group("Columns");
    // The value is the number of columns itself, so 1 is left out.
    t.menu(Param::Columns, "Columns", {item("Off", 0), item("2 Columns", 2), item("3 Columns", 3)});
    t.slider(Param::ColumnGap, "Column Gap", {0, 1000}, 40, Percent).shownAs("Gap");
    t.menu(Param::ColumnWidths, "Column Widths", {"Equal", "Fit Content"}).shownAs("Widths");
    t.menu(Param::EditColumn, "Edit Column", {"Column 1", "Column 2", "Column 3"});
    for (int block = 0; block < kColumnBlocks; ++block) {
        // Ten slots a block from index 83: Color (slot 5) of "Column 2" is 83 + 10 + 5 = 98 and
        // takes 98 to 101.
        const auto at = [block](ColumnSlot slot) { return columnParam(block, slot); };
        t.group(kGroupColumn[block], 'C' + std::to_string(block + 1) + ' ');
        // Column 1 starts right-aligned and the others left-aligned, so the first two columns meet
        // at the gap between them.
        t.menu(at(ColumnSlot::Align), "Align", {"Left", "Center", "Right"}, block == 0 ? 2 : 0);
        t.menu(at(ColumnSlot::Case), "Case", {"Same as Line", "Tt", "TT", "tt"});
        t.menu(at(ColumnSlot::Weight), "Weight", {"-"});
        t.text(at(ColumnSlot::Font), "Font");
        t.slider(at(ColumnSlot::Size), "Size", {5, 400}, 100, Percent);
        t.color(at(ColumnSlot::Color), "Color", {0, 0, 1, 0});
        t.slider(at(ColumnSlot::Tracking), "Tracking", {-300, 1000}, 0, AddedTracking);
    }
}

void defineLayout(Table& t) {
    t.group("Layout");
    t.integer(Param::PositionX, "Position X", {-4000, 4000}, 0, Pixels);
    t.integer(Param::PositionY, "Position Y", {-4000, 4000}, 0, Pixels);
    t.slider(Param::Rotation, "Rotation", {-360, 360}, 0, Degrees);
    t.menu(Param::Align, "Align", {"Left", "Center", "Right", "Justify"}, 1);
    t.menu(Param::Wrap, "Wrap", {"Off", "Box"});
    t.slider(Param::BoxWidth, "Box Width", {10, 8000}, 1000, Pixels);
    t.slider(Param::BoxHeight, "Box Height", {0, 8000}, 0, Pixels);
    t.menu(Param::VerticalAlign, "Vertical Align", {"Top", "Middle", "Bottom"}, 1);
    t.toggle(Param::ShowBox, "Show Box", false);
    t.menu(Param::AutoFit, "Auto Fit", {"Off", "Shrink to Box", "Fit Box Width", "Fit Each Line"});
    t.menu(Param::Path, "Path", {"Off", "Arc", "Circle", "Wave"});
    t.slider(Param::PathRadius, "Path Radius", {-4000, 4000}, 500, Pixels);
    t.slider(Param::WaveHeight, "Wave Height", {-1000, 1000}, 60, Pixels);
    t.slider(Param::WaveLength, "Wave Length", {10, 8000}, 800, Pixels);
    t.slider(Param::PathOffset, "Path Offset", {0, 1}, 0, Fraction);
}

void defineFill(Table& t) {
    t.group("Look");
    t.menu(Param::Look, "Look", lookItems());

    t.group("Fill");
    // Lies before Fill Mode in the numbering, which keeps it out of the range that applyLook()
    // resets.
    t.menu(Param::Video, "Video", {"Off", "Over", "Fill Text", "Knockout"}, 2);
    t.menu(Param::FillMode, "Fill Mode",
           {item("Solid", FillMode::Solid), item("Gradient (Block)", FillMode::BlockGradient),
            item("Gradient (Characters)", FillMode::CharacterGradient),
            item("Stripes", FillMode::Stripes, kSeparated), item("Halftone", FillMode::Halftone),
            item("Checker", FillMode::Checker), item("Noise", FillMode::Noise), item("LED", FillMode::Led),
            item("Alternate: Characters", FillMode::AlternateCharacters, kSeparated),
            item("Alternate: Words", FillMode::AlternateWords),
            item("Alternate: Lines", FillMode::AlternateLines)})
        .shownAs("Mode");
    t.color(Param::FillColor, "Fill Color", {0, 0, 1, 1}).shownAs("Color");
    t.color(Param::FillColor2, "Fill Color 2", {0.58f, 0.7f, 1, 1}).shownAs("Color 2");
    t.slider(Param::GradientAngle, "Gradient Angle", {-180, 180}, 0, Degrees);
    t.slider(Param::PatternScale, "Pattern Scale", {2, 1000}, 24, Pixels);
    t.slider(Param::PatternAngle, "Pattern Angle", {-180, 180}, 45, Degrees);
    t.slider(Param::PatternOffset, "Pattern Offset", {0, 1}, 0, Fraction);
}

void defineOutline(Table& t) {
    t.group("Outline");
    t.menu(Param::Outline, "Outline", {"Off", "One Band", "Two Bands"});
    // Starts at 0 and gets a visible value from onModePicked() when the menu is switched on. A
    // default above 0 would let deriveModesFromValues() switch the outline on for parameters
    // nobody has touched.
    t.slider(Param::OutlineWidth, "Outline Width", {0, 400}, 0, Pixels).shownAs("Width");
    t.menu(Param::OutlinePosition, "Outline Position", {"Outside", "Center", "Inside"}).shownAs("Position");
    t.menu(Param::OutlineCorners, "Outline Corners", {"Round", "Sharp"}).shownAs("Corners");
    t.color(Param::OutlineColor, "Outline Color", {0, 0, 0, 1}).shownAs("Color");
    t.slider(Param::Outline2Width, "Outline 2 Width", {0, 400}, 0, Pixels).shownAs("Width 2");
    t.color(Param::Outline2Color, "Outline 2 Color", {0, 0, 1, 1}).shownAs("Color 2");
}

void definePlate(Table& t) {
    t.group("Plate");
    t.menu(Param::Plate, "Plate", {"Off", "Block", "Lines"});
    t.color(Param::PlateColor, "Plate Color", {0, 0, 0.08f, 0.85f}).shownAs("Color");
    // Padding, offset and radius are percentages while the border is in pixels, so a look writes
    // the first kind as plain numbers and scales only the border with Size.
    t.slider(Param::PlatePaddingX, "Plate Padding X", {-50, 300}, 35, Percent).shownAs("Padding X");
    t.slider(Param::PlatePaddingY, "Plate Padding Y", {-50, 300}, 10, Percent).shownAs("Padding Y");
    t.slider(Param::PlateOffset, "Plate Offset", {-50, 50}, 0, Percent).shownAs("Offset");
    t.slider(Param::PlateRadius, "Plate Radius", {0, 100}, 0, Percent).shownAs("Corner Radius");
    t.slider(Param::PlateSlant, "Plate Slant", {-45, 45}, 0, Degrees).shownAs("Slant");
    t.menu(Param::PlateWidth, "Plate Width", {"Fit Text", "Equal", "Box"}).shownAs("Width");
    t.slider(Param::PlateBorder, "Plate Border", {0, 200}, 0, Pixels).shownAs("Border Width");
    t.color(Param::PlateBorderColor, "Plate Border Color", {0, 0, 1, 1}).shownAs("Border Color");
}

void defineShadow(Table& t) {
    t.group("Shadow");
    // The positions double as the bits of EffectSide: "Drop" is 1, "Inner" 2 and both together 3.
    // Reordering the labels would break tests such as mode & OuterSide. The "Glow" menu is built
    // the same way.
    t.menu(Param::Shadow, "Shadow", {"Off", "Drop", "Inner", "Drop + Inner"});
    t.color(Param::ShadowColor, "Shadow Color", {0, 0, 0, 0.6f}).shownAs("Color");
    t.slider(Param::ShadowDistance, "Shadow Distance", {0, 400}, 0, Pixels).shownAs("Distance");
    t.slider(Param::ShadowAngle, "Shadow Angle", {-180, 180}, -45, Degrees).shownAs("Angle");
    t.slider(Param::ShadowSoftness, "Shadow Softness", {0, 200}, 8, Pixels).shownAs("Softness");
    t.slider(Param::ShadowSpread, "Shadow Spread", {0, 200}, 0, Pixels).shownAs("Spread");
    t.slider(Param::InnerShadowDistance, "Inner Shadow Distance", {0, 200}, 0, Pixels)
        .shownAs("Inner Distance");
    t.slider(Param::InnerShadowSoftness, "Inner Shadow Softness", {0, 200}, 6, Pixels)
        .shownAs("Inner Softness");
    t.color(Param::InnerShadowColor, "Inner Shadow Color", {0, 0, 0, 0.6f}).shownAs("Inner Color");
}

void defineGlow(Table& t) {
    t.group("Glow");
    t.menu(Param::Glow, "Glow", {"Off", "Outer", "Inner", "Outer + Inner"});
    t.color(Param::GlowColor, "Glow Color", {0.55f, 0.8f, 1, 1}).shownAs("Color");
    t.slider(Param::GlowRadius, "Glow Radius", {0, 400}, 0, Pixels).shownAs("Radius");
    // Strength starts at 1 and the glow colour is opaque, so the radius of 0 is what keeps the
    // upgrade from switching an untouched glow on.
    t.slider(Param::GlowStrength, "Glow Strength", {0, 2}, 1).shownAs("Strength");
    t.slider(Param::InnerGlowRadius, "Inner Glow Radius", {0, 200}, 0, Pixels).shownAs("Inner Radius");
    t.slider(Param::InnerGlowStrength, "Inner Glow Strength", {0, 2}, 1).shownAs("Inner Strength");
    t.color(Param::InnerGlowColor, "Inner Glow Color", {0.14f, 0.6f, 1, 1}).shownAs("Inner Color");
}

void defineView(Table& t) {
    t.group("3D");
    t.menu(Param::View3D, "3D", {"Off", "Tilt", "Extrude"});
    t.slider(Param::TiltX, "Tilt X", {-180, 180}, 0, Degrees);
    t.slider(Param::TiltY, "Tilt Y", {-180, 180}, 0, Degrees);
    t.slider(Param::Perspective, "Perspective", {0, 100}, 40, Percent);
    t.slider(Param::Depth, "Depth", {0, 2000}, 40, Pixels);
    t.slider(Param::Bevel, "Bevel", {0, 200}, 4, Pixels);
    t.color(Param::SideColor, "Side Color", {0, 0, 0.4f, 1});
    t.slider(Param::LightAngle, "Light Angle", {-180, 180}, 135, Degrees);
    t.slider(Param::LightHeight, "Light Height", {0, 90}, 45, Degrees);
    t.slider(Param::Shading, "Shading", {0, 100}, 70, Percent);
    t.slider(Param::Gloss, "Gloss", {0, 100}, 30, Percent);
}

void defineAnimator(Table& t, int k) {
    // Blocks of 29 slots start at 214: Progress (slot 3) of "Animator 2", k = 1, is 214 + 29 + 3 =
    // 246. Four blocks end at 329, right before Advanced, and animatorOf() divides by the same
    // slot count to get k back.
    const auto at = [k](Slot slot) { return animator(k, slot); };
    t.group(kGroupAnim[k], 'A' + std::to_string(k + 1) + ' ');
    t.menu(at(Slot::Preset), "Preset", presetItems());
    t.menu(at(Slot::Mode), "Mode",
           {item("Off", AnimMode::Off), item("Sequence In", AnimMode::SequenceIn, kSeparated),
            item("Sequence Out", AnimMode::SequenceOut), item("Sequence In/Out", AnimMode::SequenceInOut),
            item("Wave", AnimMode::Wave, kSeparated), item("Random", AnimMode::Random),
            item("Constant", AnimMode::Constant)});
    // The panel order is not the enum order here either: Skew has the value 9 but stands before
    // Opacity with 5. The last two entries are 50 and 51, which leaves numbers free after Range
    // with 13.
    t.menu(at(Slot::AddProperty), "+ Property",
           {item("+ Property...", Property::None), item("Offset X", Property::OffsetX, kSeparated),
            item("Offset Y", Property::OffsetY), item("Scale", Property::Scale),
            item("Rotation", Property::Rotation), item("Skew", Property::Skew),
            item("Spacing", Property::Spacing), item("Opacity", Property::Opacity, kSeparated),
            item("Color", Property::Color), item("Thickness", Property::Thickness),
            item("Blur", Property::Blur), item("Wipe", Property::Wipe, kSeparated),
            item("Scramble", Property::Scramble), item("Range", Property::Range, kSeparated),
            item("Show All", Property::ShowAll, kSeparated), item("Hide Unused", Property::HideUnused)});
    t.slider(at(Slot::Progress), "Progress", {0, 1}, 1, Fraction);
    t.menu(at(Slot::Target), "Target", {"Text", "Plate", "Text + Plate"});
    t.menu(at(Slot::Unit), "Unit", {"Character", "Word", "Line"});
    t.menu(at(Slot::Order), "Order",
           {"Forward", "Reverse", "From Center", "From Edges", "Random", "Left to Right", "Top to Bottom"});
    t.slider(at(Slot::Spread), "Spread", {0, 50}, 3, AnimatorSpread);
    t.slider(at(Slot::Hold), "Hold", {0, 100}, 50, Percent);
    t.menu(at(Slot::Ease), "Ease",
           {"Linear", "Smooth", "Ease Out", "Overshoot", "Ease In", "Ease In-Out", "Bounce", "Elastic"}, 1);
    t.slider(at(Slot::RangeStart), "Range Start", {0, 100}, 0, Percent);
    t.slider(at(Slot::RangeEnd), "Range End", {0, 100}, 100, Percent);
    // The shifts, angles and spacing rest at 0, scale and opacity at 100 percent, which are their
    // neutral values.
    t.slider(at(Slot::OffsetX), "Offset X", {-2000, 2000}, 0, Pixels);
    t.slider(at(Slot::OffsetY), "Offset Y", {-2000, 2000}, 0, Pixels);
    t.slider(at(Slot::Scale), "Scale", {0, 400}, 100, Percent);
    t.slider(at(Slot::Rotation), "Rotation", {-720, 720}, 0, Degrees);
    t.slider(at(Slot::Skew), "Skew", {-75, 75}, 0, Degrees);
    t.slider(at(Slot::Spacing), "Spacing", {-500, 2000}, 0, Pixels);
    t.slider(at(Slot::Opacity), "Opacity", {0, 100}, 100, Percent);
    t.color(at(Slot::Color), "Color", {0, 0.8f, 1, 0});
    t.slider(at(Slot::Thickness), "Thickness", {-20, 20}, 0, Thickness);
    t.slider(at(Slot::Blur), "Blur", {0, 64}, 0, Pixels);
    t.slider(at(Slot::Wipe), "Wipe", {0, 100}, 0, Percent);
    t.menu(at(Slot::WipeFrom), "Wipe From", {"Left", "Right", "Center", "Top", "Bottom"});
    t.slider(at(Slot::Scramble), "Scramble", {0, 100}, 0, Percent);
    t.menu(at(Slot::Characters), "Characters", {"Letters", "Digits", "Symbols", "Binary", "Same as Text"});
}

void defineAdvanced(Table& t) {
    // Also clears the prefix "A4 " left by the last animator. With it, the Thickness row below
    // would get the name "A4 Thickness", which that animator already uses.
    t.group("Advanced");
    t.menu(Param::Advanced, "Advanced", {"Hide", "Show"});
    t.text(Param::Font, "Font");
    t.file(Param::FontFile, "Font File", {"ttf", "otf", "ttc", "otc"});
    t.slider(Param::Thickness, "Thickness", {-10, 10}, 0, Thickness);
    t.menu(Param::AnchorH, "Anchor H", {"Auto", "Left", "Center", "Right"});
    t.menu(Param::AnchorV, "Anchor V", {"Top", "Middle", "Bottom", "First Baseline", "Last Baseline"}, 1);
    t.toggle(Param::Kerning, "Kerning", true);
    t.toggle(Param::Ligatures, "Ligatures", true);
    t.toggle(Param::TabularFigures, "Tabular Figures", false);
    t.text(Param::OpenTypeFeatures, "OpenType Features").shownAs("OT Features");
    t.toggle(Param::PipeIsNewLine, "| = New Line", true);
    t.toggle(Param::ColorTags, "Color Tags", true);
    t.text(Param::OscPort, "OSC Port");
    t.slider(Param::EdgeSoftness, "Edge Softness", {0.25f, 4}, 1, FinePixels);
}

} // namespace

Readouts defineParameters(ffglkit::ParamPlugin& plugin) {
    // Lives for this call only and holds a reference to the plugin, so the readouts are returned
    // as a copy.
    Table table(plugin);
    // The calls follow the numbering of Param, from index 0 up to 343, one less than kParamCount.
    // The first three must stay together and in this order, or the timer and display rows would
    // land in another group.
    defineSources(table);
    defineTimer(table);
    defineDisplays(table);
    defineFont(table);
    defineLines(table);
    defineColumns(table);
    defineLayout(table);
    defineFill(table);
    defineOutline(table);
    definePlate(table);
    defineShadow(table);
    defineGlow(table);
    defineView(table);
    for (int k = 0; k < kAnimators; ++k)
        defineAnimator(table, k);
    defineAdvanced(table);
    return table.readouts;
}

} // namespace text
