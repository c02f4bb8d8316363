/*
 * Turns a value of the preset menu into writes to an animator's parameters. Each table row pairs a
 * menu entry with a motion that names only what differs from the neutral defaults. `applyPreset`
 * finds the row and hands its motion to `writeMotion`, or for a lower third to `writeLowerThird`,
 * which calls `writeMotion` once for each of two animators. The writes come before the refresh of
 * the shown properties, because that reads the new values back.
 */
#include "plugin/params/Presets.h"

#include "plugin/params/EffectModes.h"
#include "plugin/params/Visibility.h"
#include "typeset/motion/AnimatorParams.h"

namespace text {
namespace {

using enum AnimMode;
using enum AnimUnit;

/// What a preset writes into one animator, in the parameters' own units.
struct Motion {
    // These defaults leave the text as it is: no offset, full scale and opacity, no color, blur or
    // wipe. A row with only a mode, such as "Reset", therefore clears whatever an earlier preset
    // wrote.
    AnimMode mode = Off;
    AnimUnit unit = Character;
    Ease ease = Ease::Smooth;
    float spread = 3;
    float opacity = 100;
    float scale = 100;
    float offsetX = 0;
    float offsetY = 0;
    float rotation = 0;
    float skew = 0;
    /// As a fraction of "Size".
    float spacing = 0;
    float colorAlpha = 0;
    float thickness = 0;
    float blur = 0;
    float wipe = 0;
    float scramble = 0;
    Charset charset = Charset::Letters;
    float hold = 50;
    AnimTarget target = AnimTarget::Text;
};

// The item's value, not the row's place, identifies a preset: "Bounce In" is fifth in the menu but
// has the value 21. Rows can be moved freely as long as the values stay distinct and none is 0.
struct Preset {
    ffglkit::OptionItem item;
    Motion motion;
};

// The rows with these values supply only a mode; the rest of their motion is written out in
// `writeLowerThird`.
constexpr int kLowerThirdIn = 15;
constexpr int kLowerThirdOut = 16;

// clang-format off
constexpr Preset kPresetItems[] = {
    {{"Typewriter", 1, true}, {.mode = SequenceIn, .ease = Ease::Linear, .spread = 0, .opacity = 0}},
    {{"Fade In", 2},          {.mode = SequenceIn, .spread = 4, .opacity = 0}},
    {{"Rise In", 3},          {.mode = SequenceIn, .ease = Ease::Out, .spread = 4, .opacity = 0, .offsetY = -120}},
    {{"Drop In", 4},          {.mode = SequenceIn, .ease = Ease::Overshoot, .opacity = 0, .offsetY = 160}},
    {{"Bounce In", 21},       {.mode = SequenceIn, .ease = Ease::Bounce, .spread = 4, .offsetY = 260}},
    {{"Pop In", 5},           {.mode = SequenceIn, .ease = Ease::Overshoot, .opacity = 0, .scale = 0}},
    {{"Elastic Pop", 24},     {.mode = SequenceIn, .ease = Ease::Elastic, .opacity = 0, .scale = 0}},
    {{"Spin In", 6},          {.mode = SequenceIn, .ease = Ease::Out, .spread = 4, .opacity = 0, .scale = 0,
                               .rotation = 180}},
    {{"Words Slide In", 7},   {.mode = SequenceIn, .unit = Word, .ease = Ease::Out, .spread = 1.5f, .opacity = 0,
                               .offsetX = -220}},
    {{"Skew In", 22},         {.mode = SequenceIn, .unit = Word, .ease = Ease::Out, .spread = 1.5f, .opacity = 0,
                               .offsetX = -260, .skew = -35}},
    {{"Blur In", 19},         {.mode = SequenceIn, .spread = 6, .opacity = 0, .scale = 115, .blur = 40}},
    {{"Tracking In", 20},     {.mode = SequenceIn, .unit = Line, .ease = Ease::Out, .spread = 1, .opacity = 0,
                               .spacing = 0.35f}},
    {{"Wipe In", 13},         {.mode = SequenceIn, .unit = Line, .ease = Ease::Out, .spread = 1.5f, .wipe = 100}},
    {{"Decode", 14},          {.mode = SequenceIn, .ease = Ease::Linear, .spread = 8, .scramble = 100}},
    {{"Fade Out", 8},         {.mode = SequenceOut, .spread = 4, .opacity = 0}},
    {{"Fade In, Hold, Out", 18}, {.mode = SequenceInOut, .spread = 4, .opacity = 0, .offsetY = -40, .hold = 60}},
    {{"Lower Third In (both animators)", kLowerThirdIn, true}, {.mode = SequenceIn}},
    {{"Lower Third Out (both animators)", kLowerThirdOut},     {.mode = SequenceOut}},
    {{"Wave", 9, true},       {.mode = Wave, .spread = 8, .offsetY = 30}},
    {{"Weight Wave", 23},     {.mode = Wave, .spread = 10, .thickness = 4}},
    {{"Jitter", 10},          {.mode = Random, .spread = 8, .offsetX = 6, .offsetY = 6, .rotation = 8}},
    {{"Glitch", 17},          {.mode = Constant, .scramble = 12, .charset = Charset::Symbols}},
    {{"Color Sweep", 11},     {.mode = Wave, .spread = 12, .colorAlpha = 1}},
    {{"Reset", 12, true},     {.mode = Off}},
};
// clang-format on

void writeMotion(Parameters& params, Visibility& visibility, int k, const Motion& motion) {
    constexpr float kLeastSpacingPixels = 8;
    // The value's type picks the overload of `Parameters::set`: enumerators go through the
    // template that converts them, numbers straight to the float one.
    const auto set = [&](Slot slot, auto value) { params.set(animator(k, slot), value); };
    set(Slot::Preset, 0.0f);
    set(Slot::Mode, motion.mode);
    set(Slot::Target, motion.target);
    set(Slot::Unit, motion.unit);
    set(Slot::Order, AnimOrder::Forward);
    set(Slot::Ease, motion.ease);
    set(Slot::Spread, motion.spread);
    set(Slot::Hold, motion.hold);
    set(Slot::RangeStart, 0.0f);
    set(Slot::RangeEnd, 100.0f);
    set(Slot::OffsetX, motion.offsetX);
    set(Slot::OffsetY, motion.offsetY);
    set(Slot::Scale, motion.scale);
    set(Slot::Rotation, motion.rotation);
    set(Slot::Skew, motion.skew);
    set(Slot::Spacing, motion.spacing > 0 ? sizeFraction(params, motion.spacing, kLeastSpacingPixels) : 0);
    set(Slot::Opacity, motion.opacity);
    set(Slot::Thickness, motion.thickness);
    set(Slot::Blur, motion.blur);
    set(Slot::Wipe, motion.wipe);
    set(Slot::WipeFrom, WipeSide::Left);
    set(Slot::Scramble, motion.scramble);
    set(Slot::Characters, motion.charset);
    // Only the alpha is written, so the animator keeps the hue that was chosen before. "Color
    // Sweep" sets it to 1, and presets that name no alpha set it to 0.
    params.set(alphaOf(animator(k, Slot::Color)), motion.colorAlpha);
    // A sequence's progress belongs to the user's automation or to the replay.
    if (!isSequence(motion.mode))
        set(Slot::Progress, motion.mode == Wave || motion.mode == Random ? 0.0f : 1.0f);
    // Passing false empties the mask first, so that properties which only the previous preset used
    // are no longer shown.
    visibility.refreshShownProperties(params, k, false);
}

/// The plate leads on the way in, and the text on the way out.
void writeLowerThird(Parameters& params, Visibility& visibility, AnimMode mode) {
    // On the way in the plate takes animator 0 and the text animator 1; on the way out they swap.
    const int plate = mode == SequenceIn ? 0 : 1;
    writeMotion(params, visibility, plate,
                {.mode = mode,
                 .unit = Line,
                 .ease = Ease::Out,
                 .spread = 1.5f,
                 .wipe = 100,
                 .target = AnimTarget::Plate});
    // The target and the unit are left at their defaults, so this half moves the text character by
    // character while the other wipes the plate by line.
    writeMotion(params, visibility, 1 - plate,
                {.mode = mode, .ease = Ease::Out, .spread = 5, .opacity = 0, .offsetX = -30});
    // Without a plate the first half would have nothing to wipe. A plate mode that is already
    // chosen stays.
    if (params.is(Param::Plate, PlateMode::Off))
        params.set(Param::Plate, PlateMode::Lines);
    // Likewise a stagger above 0 is kept, and only a missing one becomes 35.
    if (params[Param::ReplayStagger] <= 0)
        params.set(Param::ReplayStagger, 35);
    // `writeMotion` leaves a sequence's progress alone, so the way out puts both animators back to
    // 0 here. The way in keeps the progress they had.
    if (mode == SequenceOut)
        for (const int k : {0, 1})
            params.set(animator(k, Slot::Progress), 0);
}

} // namespace

std::vector<ffglkit::OptionItem> presetItems() {
    // `writeMotion` returns the menu to this entry after a preset is applied. No table row has the
    // value 0, so choosing it changes nothing.
    std::vector<ffglkit::OptionItem> items = {{"Load preset...", 0}};
    for (const Preset& preset : kPresetItems)
        items.push_back(preset.item);
    return items;
}

void applyPreset(Parameters& params, Visibility& visibility, int k, int value) {
    // The values are distinct, so at most one row applies; a value that no row has writes nothing.
    for (const Preset& preset : kPresetItems) {
        if (base::toInt(preset.item.value) != value)
            continue;
        // `k` plays no part in this branch, which fills animators 0 and 1 whichever menu was used.
        if (value == kLowerThirdIn || value == kLowerThirdOut)
            writeLowerThird(params, visibility, preset.motion.mode);
        else
            writeMotion(params, visibility, k, preset.motion);
    }
}

} // namespace text
