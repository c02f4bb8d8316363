/*
 * Reads parameters through limits copied from their declarations, and passes the plug-in's own
 * changes of texts and menus on to the host. The constructor declares the table before its body
 * runs, since the loop there looks up each declared slot. Numbers stay raw in the plug-in and are
 * limited at each read, while texts are kept here under the same index.
 */
#include "plugin/params/Parameters.h"

#include "typeset/motion/AnimatorParams.h"

#include <algorithm>
#include <cmath>

namespace text {

Parameters::Parameters(ffglkit::ParamPlugin& owner) : plugin(owner), readouts(defineParameters(owner)) {
    using ffgl::ParamType;
    for (unsigned index = 0; index < kParamCount; ++index) {
        const ffgl::ParamInfo& info = *plugin.FindParamInfo(index);
        texts[index] = info.defaultText;
        Limits& limits = allowed[index];
        limits.fallback = plugin.defaultValue(index);
        const bool ranged = info.type == ParamType::Standard || info.type == ParamType::Integer ||
                            info.type == ParamType::Saturation || info.type == ParamType::Brightness ||
                            info.type == ParamType::Alpha;
        // Bounds that are reversed or not numbers leave the limits infinite, because `std::clamp`
        // needs a lower end that is not above the upper.
        if (ranged && info.min <= info.max) {
            limits.min = info.min;
            limits.max = info.max;
        }
    }
}

ffglkit::Rgba Parameters::color(Param param) const {
    const unsigned hue = indexOf(param);
    // A color takes four consecutive slots from its hue on, each read through its own limits.
    return ffglkit::hsbaToRgba(read(hue), read(hue + 1), read(hue + 2), read(hue + 3));
}

bool Parameters::showsSlides() const {
    const Display shown = display();
    return shown == Display::SlideLines || shown == Display::SlideBlocks || shown == Display::SlideWords;
}

int Parameters::columnCount() const {
    const int count = whole(Param::Columns);
    return count == 2 || count == 3 ? count : 0;
}

bool Parameters::animatorReplayed(int k) const {
    return isSequence(choice<AnimMode>(animator(k, Slot::Mode))) && (*this)[Param::ReplayOnSlideChange] > 0 &&
           textsTakeTurns();
}

bool Parameters::anyWild() const {
    for (unsigned index = 0; index < kParamCount; ++index) {
        const ffgl::ParamInfo& info = *plugin.FindParamInfo(index);
        const float limit = 100 * std::max(std::abs(info.min), std::abs(info.max));
        // Tests the raw value, since a limited one is never out of range; the negation makes NaN
        // count as wild. A slider from 0 to 1 passes at 100 and fails at 101.
        if (info.type == ffgl::ParamType::Standard && !(std::abs(plugin.values[index]) <= limit))
            return true;
    }
    return false;
}

bool Parameters::storeText(Param param, std::string_view text) {
    std::string& stored = texts[indexOf(param)];
    if (stored == text)
        return false;
    stored = text;
    return true;
}

bool Parameters::setText(Param param, std::string_view text) {
    const bool changed = storeText(param, text);
    if (changed)
        announce(param);
    return changed;
}

void Parameters::setMenu(Param param, const std::vector<std::string>& labels, bool raise) {
    std::vector<ffgl::Element> elements;
    elements.reserve(labels.size());
    // The size before the push is the element's value, so the first label gets 0.
    for (const std::string& label : labels)
        elements.push_back({label, static_cast<float>(elements.size())});
    plugin.SetParamElements(indexOf(param), std::move(elements), raise);
}

} // namespace text
