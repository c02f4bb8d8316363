#pragma once

#include "host/Module.h"
#include "host/Surface.h"

#include <map>

namespace host {

/// Parameter names, each with what a person would type or pick.
struct Settings : std::vector<std::pair<std::string, std::string>> {
    using vector::vector;

    friend Settings operator+(Settings first, const Settings& then) {
        first.insert(first.end(), then.begin(), then.end());
        return first;
    }
};

/// One instance of a plug-in. Its GL context must be current when it is made, drawn and destroyed.
/// Parameters go by name; an unknown name or a failed call throws `std::runtime_error`.
class Instance {
public:
    Instance(const Module& module, FFGLViewportStructTag viewport);
    ~Instance();
    Instance(const Instance&) = delete;
    Instance& operator=(const Instance&) = delete;

    FFMixed call(ffgl::Call code, FFMixed input = ffgl::fromNumber(0)) const {
        return owner.call(code, input, handle);
    }
    const Module& module() const { return owner; }

    void setValue(const std::string& name, float value);
    void setText(const std::string& name, const std::string& text);
    /// Sets a parameter from what a person would type: a text, a menu label, on or off, or a number in range.
    /// A button is pressed and released.
    void set(const std::string& name, const std::string& typed);
    /// Sets each in turn, and collects the events after each.
    void apply(const Settings& settings);

    float value(const std::string& name) const;
    std::string text(const std::string& name) const;
    std::string display(const std::string& name) const;
    std::string displayName(const std::string& name) const;
    /// What a host shows for the parameter: its display label, or its name where it has none. A colour's
    /// saturation, brightness and alpha share the colour's one control, and take its label with their ends,
    /// as "Color_Alpha".
    std::string label(const Parameter& parameter) const;
    /// The parameter that `typed` names: a name; a label that no name and no other parameter share; or, for
    /// any parameter, its group and label as "GROUP/LABEL". Throws `std::runtime_error` naming the nearest,
    /// or every parameter that shows an ambiguous label.
    const Parameter& find(const std::string& typed) const;
    /// Every parameter that `typed` may mean, in the order of `find`; empty when it names none.
    std::vector<const Parameter*> named(const std::string& typed) const;
    bool visible(const std::string& name) const;
    std::vector<MenuItem> menu(const std::string& name) const;

    /// Sends the time, and the tempo unless that is 0.
    void setTime(double seconds, float bpm);
    void draw(const ProcessOpenGLStructTag& frame);
    /// Binds the output and sets the viewport first, as a host does.
    void draw(const Surface& clip, const Surface& output);
    /// Takes the waiting events and reads each changed value back, as a host's panel does.
    /// Returns the event flags by parameter name.
    std::map<std::string, std::uint64_t> collectEvents();

private:
    FFMixed ask(ffgl::Call code, const std::string& name) const;
    void send(const std::string& name, FFMixed value);

    const Module& owner;
    void* handle;
};

/// The number that `typed` spells, if `parameter` allows it. Throws `std::runtime_error` otherwise.
float parseNumber(const Parameter& parameter, const std::string& typed);

} // namespace host
