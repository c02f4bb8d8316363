/*
 * Declares parameters to the base plug-in class and mirrors their numbers here. `values` holds
 * what the plug-in works with, and `hostSeen` what the host last sent or read, so the two can
 * differ after the plug-in changes a value itself. Values meant for the host go out through
 * `GetFloatParameter`, which brings the two back in line for that index.
 */
#include "kit/ParamPlugin.h"

#include <limits>
#include <utility>

namespace ffglkit {
namespace {

using ffgl::ParamType;

// The string stays in its slot, so the returned pointer outlives the call; writing the slot again
// may invalidate it.
const char* keep(std::vector<std::string>& returns, unsigned index, const std::string& text) {
    return index < returns.size() ? returns[index].assign(text).c_str() : nullptr;
}

} // namespace

std::vector<OptionItem> numberedItems(const std::vector<const char*>& labels) {
    std::vector<OptionItem> items;
    items.reserve(labels.size());
    // The size before each push is the item's position, so three labels get the values 0, 1 and 2.
    for (const char* label : labels)
        items.push_back({label, static_cast<float>(items.size())});
    return items;
}

// NaN differs from every number, itself included, so the first value the host sends counts as a
// change.
ParamPlugin::ParamPlugin(unsigned count)
    : values(count), hostSeen(count, std::numeric_limits<float>::quiet_NaN()), textReturns(count),
      displayReturns(count) {}

void ParamPlugin::define(unsigned index, const std::string& name, const char* group, ParamType type,
                         float def) {
    SetParamInfo(index, name, type, def);
    SetParamGroup(index, group);
    // `at` throws for an index beyond the count given to the constructor.
    values.at(index) = def;
}

void ParamPlugin::defRange(unsigned index, const std::string& name, const char* group, float def, float min,
                           float max) {
    define(index, name, group, ParamType::Standard, def);
    SetParamRange(index, min, max);
}

void ParamPlugin::defInt(unsigned index, const std::string& name, const char* group, float def, float min,
                         float max) {
    define(index, name, group, ParamType::Integer, def);
    SetParamRange(index, min, max);
}

void ParamPlugin::defBool(unsigned index, const std::string& name, const char* group, bool def) {
    define(index, name, group, ParamType::Boolean, def ? 1.0f : 0.0f);
}

void ParamPlugin::defEvent(unsigned index, const std::string& name, const char* group) {
    define(index, name, group, ParamType::Event, 0);
}

void ParamPlugin::defOption(unsigned index, const std::string& name, const char* group,
                            const std::vector<OptionItem>& items, float def) {
    // The element count is given first, then each element is filled in by position. The default is
    // compared with nothing here: it is an item's value, not its position.
    SetOptionParamInfo(index, name, items.size(), def);
    for (unsigned k = 0; k < items.size(); ++k) {
        if (items[k].separatorBefore)
            AddElementSeparator(index, k);
        SetParamElementInfo(index, k, items[k].label, items[k].value);
    }
    SetParamGroup(index, group);
    values.at(index) = def;
}

void ParamPlugin::defColor(unsigned index, const std::string& name, const char* group, float h, float s,
                           float b, float a) {
    // The four indices must be consecutive, in this order, because `colorOf` reads them that way.
    // A name "Tint" gives "Tint", "Tint_Sat", "Tint_Bri" and "Tint_Alpha".
    define(index, name, group, ParamType::Hue, h);
    define(index + 1, name + "_Sat", group, ParamType::Saturation, s);
    define(index + 2, name + "_Bri", group, ParamType::Brightness, b);
    define(index + 3, name + "_Alpha", group, ParamType::Alpha, a);
}

void ParamPlugin::defText(unsigned index, const std::string& name, const char* group,
                          const std::string& def) {
    // Text has no number, so the slot in `values` stays 0.
    SetParamInfo(index, name, ParamType::Text, def.c_str());
    SetParamGroup(index, group);
}

void ParamPlugin::defFile(unsigned index, const std::string& name, const char* group,
                          const std::vector<std::string>& extensions) {
    SetFileParamInfo(index, name, extensions, "");
    SetParamGroup(index, group);
}

void ParamPlugin::label(unsigned index, const std::string& text) {
    SetParamDisplayName(index, text, false);
}

void ParamPlugin::announceLabels() {
    // Parameters without a display name are skipped.
    for (unsigned index = 0; index < GetNumParams(); ++index)
        if (!FindParamInfo(index)->displayName.empty())
            RaiseParamEvent(index, ffgl::DisplayNameChanged);
}

void ParamPlugin::setValue(unsigned index, float x) {
    // Setting the value it already has raises no event. `hostSeen` is left alone, as the host does
    // not know the new value until it reads it.
    if (index < values.size() && std::exchange(values[index], x) != x)
        RaiseParamEvent(index, ffgl::ValueChanged);
}

float ParamPlugin::defaultValue(unsigned index) const {
    const ffgl::ParamInfo* info = FindParamInfo(index);
    return info ? info->defaultValue : 0;
}

Rgba ParamPlugin::colorOf(unsigned index) const {
    // `index` must be the first of four declared by `defColor`; the reads are not bounds-checked.
    return hsbaToRgba(values[index], values[index + 1], values[index + 2], values[index + 3]);
}

bool ParamPlugin::hostChanged(unsigned index, float x) {
    // After the host has read 0.3, sending 0.3 again gives false and 0.5 gives true. `values` is
    // not touched, so the caller decides whether to store `x`.
    return std::exchange(hostSeen[index], x) != x;
}

bool ParamPlugin::pressed(unsigned index, float x) {
    // The old value must be taken as the new one is stored: 0 then 1 is a press, while a repeated
    // 1 or a return to 0 is not.
    const bool wasDown = std::exchange(values[index], x) > 0.5f;
    return x > 0.5f && !wasDown;
}

float ParamPlugin::GetFloatParameter(unsigned index) {
    if (index >= values.size())
        return 0;
    hostSeen[index] = values[index];
    return values[index];
}

const char* ParamPlugin::returnText(unsigned index, const std::string& text) {
    return keep(textReturns, index, text);
}

// Kept apart from `returnText`, so both strings for one index can be in use at once.
const char* ParamPlugin::returnDisplay(unsigned index, const std::string& text) {
    return keep(displayReturns, index, text);
}

} // namespace ffglkit
