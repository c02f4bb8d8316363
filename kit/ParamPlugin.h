#pragma once

#include "ffgl/Plugin.h"
#include "kit/Color.h"

#include <string>
#include <vector>

namespace ffglkit {

/// One element of an option parameter.
struct OptionItem {
    const char* label;
    /// What the host sends when the element is chosen.
    float value;
    bool separatorBefore = false;
};

/// One item for each label, with its position as its value.
std::vector<OptionItem> numberedItems(const std::vector<const char*>& labels);

/// A plug-in with a typed way to declare parameters, which keeps their values and what the host knows of
/// them.
class ParamPlugin : public CFFGLPlugin {
public:
    explicit ParamPlugin(unsigned count);

    // Declarations, to be made in index order.
    void defRange(unsigned index, const std::string& name, const char* group, float def, float min,
                  float max);
    void defInt(unsigned index, const std::string& name, const char* group, float def, float min, float max);
    void defBool(unsigned index, const std::string& name, const char* group, bool def);
    void defEvent(unsigned index, const std::string& name, const char* group);
    void defOption(unsigned index, const std::string& name, const char* group,
                   const std::vector<OptionItem>& items, float def);
    /// Takes four indices: hue, saturation, brightness and alpha.
    void defColor(unsigned index, const std::string& name, const char* group, float h, float s, float b,
                  float a);
    void defText(unsigned index, const std::string& name, const char* group, const std::string& def);
    void defFile(unsigned index, const std::string& name, const char* group,
                 const std::vector<std::string>& extensions);

    /// Sets what the host shows in place of the name, without telling it yet.
    void label(unsigned index, const std::string& text);
    /// Tells the host of every label.
    void announceLabels();
    void show(unsigned index, bool visible) { SetParamVisibility(index, visible, notifyVisibility); }

    /// A change made by the plug-in itself, of which the host is told.
    void setValue(unsigned index, float x);
    float defaultValue(unsigned index) const;
    /// The colour whose hue is at `index`.
    Rgba colorOf(unsigned index) const;

    /// Notes that the host sent `x`; true when that differs from what it last set or read.
    bool hostChanged(unsigned index, float x);
    /// Stores `x`; true on a button's rising edge.
    bool pressed(unsigned index, float x);
    /// A value that the host has read counts as seen.
    float GetFloatParameter(unsigned index) override;

    /// A copy for the host that lives until the next call for the same index; null for a bad index.
    const char* returnText(unsigned index, const std::string& text);
    const char* returnDisplay(unsigned index, const std::string& text);

    /// Whether `show` tells the host. Off while the initial visibility is set.
    bool notifyVisibility = false;
    /// The current value of every index, exactly as it was set.
    std::vector<float> values;
    /// What the host last set or read; NaN before that.
    std::vector<float> hostSeen;

private:
    void define(unsigned index, const std::string& name, const char* group, ffgl::ParamType type, float def);

    std::vector<std::string> textReturns;
    std::vector<std::string> displayReturns;
};

} // namespace ffglkit
