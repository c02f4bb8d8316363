#pragma once

// The names of the host parameters and of their menus' values. Saved compositions hold these numbers.
namespace text {

/// A parameter's index. A colour names the first of its four, and a block the first of its slots.
enum class Param : unsigned {
    // clang-format off
    Source = 0, Display, Text, Text2, Text10 = 11, AddLine, RemoveLine,
    TextFile = 14, CsvSkipFirstRow, RowTemplate, CueChannel,
    TimerMode = 18, TargetTime, Duration, Start, Stop, Reset, StartWithClip, TimeFormat, AtZero,
    CountFrom = 27, CountTo, Count, Decimals, NumberFormat,
    Slide = 32, NextSlide, PreviousSlide, SlideOrder, ReplayOnSlideChange, Replay, ReplayStagger, AutoOut,
    ScrollSpeed = 40, ScrollPosition, Separator, ColumnSeparator, RollLoop, EdgeFade,
    Slides = 46, CompositionFormat,

    Family = 48, Style, Size, Tracking, Case,
    Leading = 53, L2Style, L3Style, EditLine, LineBlocks,
    Columns = 79, ColumnGap, ColumnWidths, EditColumn, ColumnBlocks,

    PositionX = 113, PositionY, Rotation, Align, Wrap, BoxWidth, BoxHeight, VerticalAlign, ShowBox, AutoFit,
    Path = 123, PathRadius, WaveHeight, WaveLength, PathOffset,

    Look = 128,
    Video = 129, FillMode, FillColor, FillColor2 = 135, GradientAngle = 139, PatternScale, PatternAngle,
    PatternOffset,
    Outline = 143, OutlineWidth, OutlinePosition, OutlineCorners, OutlineColor, Outline2Width = 151,
    Outline2Color,
    Plate = 156, PlateColor, PlatePaddingX = 161, PlatePaddingY, PlateOffset, PlateRadius, PlateSlant,
    PlateWidth, PlateBorder, PlateBorderColor,
    Shadow = 172, ShadowColor, ShadowDistance = 177, ShadowAngle, ShadowSoftness, ShadowSpread,
    InnerShadowDistance, InnerShadowSoftness, InnerShadowColor,
    Glow = 187, GlowColor, GlowRadius = 192, GlowStrength, InnerGlowRadius, InnerGlowStrength, InnerGlowColor,
    View3D = 200, TiltX, TiltY, Perspective, Depth, Bevel, SideColor, LightAngle = 210, LightHeight, Shading,
    Gloss,

    AnimatorBlocks = 214,

    Advanced = 330, Font, FontFile, Thickness, AnchorH, AnchorV, Kerning, Ligatures, TabularFigures,
    OpenTypeFeatures = 339, PipeIsNewLine, ColorTags, OscPort, EdgeSoftness,
    // clang-format on
};

/// The slots of a block of line settings. Block 0 is "Line 2" and block 1 is "Line 3+".
enum class LineSlot { Weight, Font, Size, Color, Tracking = 7, Spacing, Align, Case, End };

/// The slots of a column's block.
enum class ColumnSlot { Align, Case, Weight, Font, Size, Color, Tracking = 9, End };

/// The slots of an animator's block.
enum class Slot {
    // clang-format off
    Preset, Mode, AddProperty, Progress, Target, Unit, Order, Spread, Hold, Ease, RangeStart, RangeEnd,
    OffsetX = 12, OffsetY, Scale, Rotation, Skew, Spacing, Opacity, Color,
    Thickness = 23, Blur, Wipe, WipeFrom, Scramble, Characters, End,
    // clang-format on
};

inline constexpr unsigned kParamCount = 344;
inline constexpr int kExtraLines = 9;
inline constexpr int kLineBlocks = 2;
inline constexpr int kColumnBlocks = 3;
inline constexpr int kAnimators = 4;

constexpr unsigned indexOf(Param param) {
    return static_cast<unsigned>(param);
}

constexpr Param operator+(Param param, int steps) {
    return static_cast<Param>(static_cast<int>(param) + steps);
}

constexpr int operator-(Param a, Param b) {
    return static_cast<int>(a) - static_cast<int>(b);
}

template <class BlockSlot>
constexpr Param blockParam(Param firstBlock, int block, BlockSlot slot) {
    return firstBlock + (block * static_cast<int>(BlockSlot::End) + static_cast<int>(slot));
}

constexpr Param lineParam(int block, LineSlot slot) {
    return blockParam(Param::LineBlocks, block, slot);
}

constexpr Param columnParam(int block, ColumnSlot slot) {
    return blockParam(Param::ColumnBlocks, block, slot);
}

constexpr Param animator(int k, Slot slot) {
    return blockParam(Param::AnimatorBlocks, k, slot);
}

/// The animator whose block holds `param`, or -1.
constexpr int animatorOf(Param param) {
    const bool inBlocks = param >= Param::AnimatorBlocks && param < Param::Advanced;
    return inBlocks ? (param - Param::AnimatorBlocks) / static_cast<int>(Slot::End) : -1;
}

/// "Text 2" is extra line 1.
constexpr Param extraLine(int number) {
    return Param::Text + number;
}

constexpr Param alphaOf(Param color) {
    return color + 3;
}

enum class Source { Input, File, ClockAndTimer, Cue };
enum class Display { Static, SlideLines, SlideBlocks, Ticker, Roll, SlideWords };
enum class TimerMode { Clock, CountdownToTime, Countdown, Stopwatch, Counter };
enum class AtZero { Hold, Hide, CountUp };
enum class SlideOrder { InOrder, Shuffle };
enum class ReplayMode { In, OutThenIn };
/// The hidden menu "Slides", which old compositions use in place of "Display".
enum class OldSlides { Off, EachLine, Blocks };
enum class LineStyleMode { Same, Own };
enum class ColumnWidths { Equal, FitContent };
enum class Wrap { Off, Box };
enum class OutlineMode { Off, OneBand, TwoBands };
enum class OutlineCorners { Round, Sharp };
enum class PlateMode { Off, Block, Lines };
enum class PlateWidth { FitText, Equal, Box };
enum class AnimTarget { Text, Plate, TextAndPlate };

enum class FillMode {
    Solid,
    BlockGradient,
    CharacterGradient,
    Stripes,
    Halftone,
    Checker,
    Noise,
    Led,
    AlternateCharacters,
    AlternateWords,
    AlternateLines,
};

/// The bits of "Shadow", whose outer one is the drop shadow, and of "Glow".
enum EffectSide { OuterSide = 1, InnerSide = 2 };

/// The values of an animator's "+ Property" menu.
enum class Property {
    None,
    OffsetX,
    OffsetY,
    Scale,
    Rotation,
    Opacity,
    Color,
    Wipe,
    Scramble,
    Skew,
    Blur,
    Thickness,
    Spacing,
    Range,
    ShowAll = 50,
    HideUnused,
};

} // namespace text
