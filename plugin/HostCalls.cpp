// The calls by which the host sets and reads parameters between frames.

#include "plugin/TextSource.h"
#include "plugin/params/EffectModes.h"
#include "plugin/params/Looks.h"
#include "plugin/params/Presets.h"
#include "plugin/params/Readout.h"

#include <utility>

namespace text {
namespace {

bool isAnimatorSlot(Param param, Slot slot) {
    // The index is checked before `animator` is asked, since a parameter outside the animators has
    // none to compare with.
    const int k = animatorOf(param);
    return k >= 0 && param == animator(k, slot);
}

/// Whether a pick from this menu is an order to carry out, and no setting.
bool isCommandMenu(Param param) {
    return param == Param::Look || isAnimatorSlot(param, Slot::Preset) ||
           isAnimatorSlot(param, Slot::AddProperty);
}

} // namespace

// Sorts each value by what its parameter is: a button, a font menu, a command menu or a setting.
// Buttons go through `pressed`, and the two kinds of menu act only on a changed value, so a host
// that repeats the same value does not repeat the pick.
FFResult TextSource::SetFloatParameter(unsigned index, float value) {
    if (index >= kParamCount)
        return FF_FAIL;
    const auto param = static_cast<Param>(index);
    // Read ahead of hostChanged, because `nudge` needs the value from before this call.
    const float lastSeen = hostSeen[index];
    const bool changed = hostChanged(index, value);
    const ffgl::ParamType type = FindParamInfo(index)->type;

    if (type == ffgl::ParamType::Event) {
        if (pressed(index, value))
            pressButton(param);
    } else if (fonts.isMenu(param)) {
        // Before the menus are filled an element number has no entry to stand for, so it is
        // dropped. Between then and the first frame it is stored but not acted on.
        if (changed && fonts.menusFilled()) {
            params.store(param, value);
            if (firstFrameDone)
                fonts.onPicked(param, params.whole(param));
        }
    } else if (isCommandMenu(param)) {
        if (changed) {
            params.store(param, value);
            runCommand(param, params.whole(param));
        }
    } else if (param != Param::Slide ||
               (changed && !feed.slides.nudge(params, lastSeen, value, wallSeconds()))) {
        // Slide comes here only when its value changed and `nudge` did not take it. The other
        // settings come here on each call, changed or not.
        changeSetting(param, value, changed);
    }

    // Counts a Source value only once the last parameter has been set, which marks the end of the
    // first pass over them. The flag is tested before the next line raises it, and changeTextFile
    // reads the result.
    sourceSetByHost |= param == Param::Source && defaultsDone;
    defaultsDone |= index == kParamCount - 1;
    // No slider decides what the panel shows, and sliders are what hosts automate in every frame.
    if (type != ffgl::ParamType::Standard)
        updateVisibility();
    return FF_SUCCESS;
}

void TextSource::pressButton(Param button) {
    switch (button) {
    case Param::AddLine: return feed.lines.showLines(feed.lines.shownLines() + 1);
    case Param::RemoveLine: return feed.lines.removeLine(params);
    case Param::Start: return feed.timer.timerStart(wallSeconds());
    case Param::Stop: return feed.timer.timerStop(wallSeconds());
    case Param::Reset: return feed.timer.timerReset(wallSeconds());
    case Param::NextSlide: return feed.slides.stepSlide(params, 1);
    case Param::PreviousSlide: return feed.slides.stepSlide(params, -1);
    default: return;
    }
}

// Entry 0 is the resting one and orders nothing. Before the first frame no command is carried out,
// so a value that arrives while the parameters are being set up does not overwrite others.
void TextSource::runCommand(Param menu, int choice) {
    if (choice <= 0)
        return;
    const int k = animatorOf(menu);
    if (isAnimatorSlot(menu, Slot::Preset)) {
        if (firstFrameDone)
            applyPreset(params, visibility, k, choice);
        // A preset menu keeps showing its choice, unlike the other two, which go back to entry 0
        // at the end.
        return;
    }
    if (firstFrameDone && menu == Param::Look)
        applyLook(params, choice);
    else if (firstFrameDone)
        visibility.onAddProperty(params, k, static_cast<Property>(choice));
    params.set(menu, 0);
}

void TextSource::changeSetting(Param param, float value, bool changed) {
    // Read before the store overwrites it, as onModePicked is given the mode that was left.
    const int oldMode = params.whole(param);
    params.store(param, value);
    if (!changed)
        return;
    // Picking a slide mode while Display is Static moves Display to lines or blocks. It stands
    // before the test for the first frame, so it also works on values that arrive during set-up.
    if (param == Param::Slides && params.whole(param) > 0 && params.display() == Display::Static)
        params.set(Param::Display,
                   params.is(param, OldSlides::EachLine) ? Display::SlideLines : Display::SlideBlocks);
    if (!firstFrameDone)
        return;
    if (isAnimatorSlot(param, Slot::Mode))
        visibility.refreshShownProperties(params, animatorOf(param), true);
    onModePicked(params, param, oldMode);
}

FFResult TextSource::SetTextParameter(unsigned index, const char* text) {
    if (index >= kParamCount || !ffgl::holdsText(FindParamInfo(index)->type))
        return FF_FAIL;
    // A null text is stored as an empty one below, and a text that storeText turns down ends the
    // call without waking any source.
    const auto param = static_cast<Param>(index);
    if (!params.storeText(param, text ? text : ""))
        return FF_SUCCESS;

    // Relies on Text to Text10 lying together in the enum. Whatever is neither a line nor the file
    // goes to the fonts, where textChanged marks only the names it knows.
    if (param >= Param::Text && param <= Param::Text10)
        feed.lines.lineChanged(params, param);
    else if (param == Param::TextFile)
        changeTextFile();
    else
        fonts.textChanged(param);
    updateVisibility();
    return FF_SUCCESS;
}

void TextSource::changeTextFile() {
    const std::string& path = params.text(Param::TextFile);
    // The file is replaced even when the path is empty, so clearing the parameter drops the old
    // one.
    feed.file = TextFile(path);
    // A composition from before "Source" existed showed its file whenever it had one.
    if (!path.empty() && !firstFrameDone && !sourceSetByHost && params.source() == Source::Input)
        params.set(Param::Source, Source::File);
}

const char* TextSource::GetTextParameter(unsigned index) {
    return index < kParamCount ? returnText(index, params.text(static_cast<Param>(index))) : nullptr;
}

const char* TextSource::GetParameterDisplay(unsigned index) {
    constexpr std::size_t kLongestDisplay = 95;
    if (index >= kParamCount)
        return nullptr;
    // Texts are returned whole; the cut to 95 characters further down applies to readouts alone,
    // so one of 120 loses its last 25.
    if (ffgl::holdsText(FindParamInfo(index)->type))
        return GetTextParameter(index);
    const std::optional<std::string> readout =
        readoutOf(params, static_cast<Param>(index), feed.slides.count());
    return returnDisplay(index, readout ? readout->substr(0, kLongestDisplay)
                                        : ParamPlugin::GetParameterDisplay(index));
}

} // namespace text
