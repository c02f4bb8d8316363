#pragma once

#include "base/Numeric.h"
#include "kit/ParamPlugin.h"
#include "plugin/params/Param.h"
#include "plugin/params/ParamTable.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>

namespace text {

/// The parameters of one instance, by name. What is kept is whatever the host sent, which may be any float,
/// and the host reads it back so; what is read is a number that the table allows: a value that is no finite
/// number reads as the default, and one past an end of its range as that end. A hue goes round, so it keeps
/// any finite value, and so do a menu's, a toggle's and a button's, which those who read them judge.
class Parameters {
public:
    /// Declares the whole table on `owner`, which must have `kParamCount` slots.
    explicit Parameters(ffglkit::ParamPlugin& owner);

    float operator[](Param param) const { return read(indexOf(param)); }
    /// The value as it was last set, which is what the host reads back and its panel shows.
    float sent(Param param) const { return plugin.values[indexOf(param)]; }
    bool on(Param param) const { return (*this)[param] > 0.5f; }
    int whole(Param param) const { return base::toInt((*this)[param]); }
    ffglkit::Rgba color(Param param) const;
    const std::string& text(Param param) const { return texts[indexOf(param)]; }
    bool isDefault(Param param) const { return (*this)[param] == plugin.defaultValue(indexOf(param)); }
    Readout readout(Param param) const { return readouts[indexOf(param)]; }

    /// A menu's value, which need not be one that the enumeration names.
    template <class Enum>
    Enum choice(Param param) const {
        return static_cast<Enum>(whole(param));
    }

    /// A menu's value, limited to those from 0 to `last`.
    template <class Enum>
    Enum choiceUpTo(Param param, Enum last) const {
        return static_cast<Enum>(base::toIntIn((*this)[param], 0, static_cast<int>(last)));
    }

    template <class Enum>
    bool is(Param param, Enum value) const {
        return choice<Enum>(param) == value;
    }

    Source source() const { return choice<Source>(Param::Source); }
    Display display() const { return choice<Display>(Param::Display); }
    bool showsSlides() const;
    bool scrolls() const { return display() == Display::Ticker || display() == Display::Roll; }
    /// Whether one text follows another, so that replays and "Auto Out" apply.
    bool textsTakeTurns() const { return source() == Source::Cue || showsSlides(); }
    bool boxed() const { return is(Param::Wrap, Wrap::Box); }
    /// 0, 2 or 3.
    int columnCount() const;
    bool animatorOn(int k) const { return whole(animator(k, Slot::Mode)) != 0; }
    /// Whether the replay, and not "Progress", drives animator `k`.
    bool animatorReplayed(int k) const;
    /// Whether some slider is not a number, or a hundred times past the end of its range.
    bool anyWild() const;

    /// Keep what the host sent. `storeText` tells whether that is a change.
    void store(Param param, float value) { plugin.values[indexOf(param)] = value; }
    bool storeText(Param param, std::string_view text);

    /// The plug-in's own changes, of which the host is told. `setText` tells whether it is one.
    void set(Param param, float value) { plugin.setValue(indexOf(param), value); }
    template <class Enum>
    requires std::is_enum_v<Enum>
    void set(Param param, Enum value) { set(param, static_cast<float>(value)); }
    void setDefault(Param param) { set(param, plugin.defaultValue(indexOf(param))); }
    bool setText(Param param, std::string_view text);

    /// Has the host read the parameter again.
    void announce(Param param) { plugin.RaiseParamEvent(indexOf(param), ffgl::ValueChanged); }
    /// Replaces a menu's elements; their values are their positions.
    void setMenu(Param param, const std::vector<std::string>& labels, bool raise);
    void show(Param param, bool visible) { plugin.show(indexOf(param), visible); }

private:
    /// What a value may be read as.
    struct Limits {
        float fallback = 0;
        float min = -std::numeric_limits<float>::infinity();
        float max = std::numeric_limits<float>::infinity();
    };

    float read(unsigned index) const {
        const float value = plugin.values[index];
        const Limits& limits = allowed[index];
        return std::isfinite(value) ? std::clamp(value, limits.min, limits.max) : limits.fallback;
    }

    ffglkit::ParamPlugin& plugin;
    std::array<Limits, kParamCount> allowed;
    Readouts readouts;
    std::array<std::string, kParamCount> texts;
};

} // namespace text
