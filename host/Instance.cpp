/*
 * Drives one plug-in instance as a host would: it sets parameters from typed text, asks for values
 * and labels, and draws frames. Names become indices through the module, and each request goes to
 * the plug-in as a call code with one argument. set() picks a parser by the parameter's type and
 * ends in send(), while find() resolves what a user typed, be it a name or a label. Refusals when
 * making, setting or drawing become exceptions.
 */
#include "host/Instance.h"

#include "base/CLocale.h"
#include "host/Suggest.h"

#include <cmath>
#include <stdexcept>

namespace host {
namespace {

using ffgl::Call;
using ffgl::fromPointer;
using ffgl::ParamType;

// The labels collected on the way matter just when nothing matches, for the suggestion. The match
// is exact, and the first of equal labels wins.
float parseChoice(const std::string& name, const std::vector<MenuItem>& menu, const std::string& typed) {
    std::vector<std::string> labels;
    for (const MenuItem& item : menu) {
        if (item.label == typed)
            return item.value;
        labels.push_back(item.label);
    }
    throw std::runtime_error("'" + name + "' has no choice '" + typed + "'" + suggestion(typed, labels));
}

// Other spellings are refused first, so what is neither "on" nor "1" in the last line must be off.
bool parseSwitch(const std::string& name, const std::string& typed) {
    if (typed != "on" && typed != "off" && typed != "1" && typed != "0")
        throw std::runtime_error("'" + name + "' takes on or off, not '" + typed + "'");
    return typed == "on" || typed == "1";
}

} // namespace

float parseNumber(const Parameter& parameter, const std::string& typed) {
    const std::optional<double> number = base::parseDouble(typed);
    const bool whole = parameter.type == ParamType::Integer;
    // The missing number is tested first, since the other tests read it. Both ends of the range
    // are allowed; for an Integer 3.0 passes and 3.5 does not.
    if (!number || *number < parameter.min || *number > parameter.max ||
        (whole && *number != std::floor(*number))) {
        const char* name = parameter.name.c_str();
        // A colour is four numbers, of which a host shows one control.
        const std::string colour =
            parameter.type == ParamType::Hue
                ? base::format(": a colour's hue, 0 red, 0.33 green, 0.67 blue, with '%s_Sat', '%s_Bri' and "
                               "'%s_Alpha' beside it",
                               name, name, name)
                : "";
        throw std::runtime_error(base::format("'%s' takes a %s from %.9g to %.9g, not '%s'%s", name,
                                              whole ? "whole number" : "number", parameter.min, parameter.max,
                                              typed.c_str(), colour.c_str()));
    }
    return static_cast<float>(*number);
}

Instance::Instance(const Module& module, FFGLViewportStructTag viewport)
    : owner(module), handle(module.call(Call::Instantiate, fromPointer(&viewport)).pointer) {
    // Failure can come as a null or as a failure code in the pointer's place. Throwing here means
    // the destructor does not run, so no Deinstantiate is sent for a handle that never was.
    if (!handle || ffgl::isFailure(handle))
        throw std::runtime_error("the plug-in could not make an instance");
}

Instance::~Instance() {
    call(Call::Deinstantiate);
}

FFMixed Instance::ask(Call code, const std::string& name) const {
    return call(code, ffgl::fromNumber(owner.parameter(name).index));
}

// The record lives on this stack frame, so its address is good for the length of the call and no
// longer.
void Instance::send(const std::string& name, FFMixed value) {
    const ffgl::SetParameter record{owner.parameter(name).index, value};
    if (call(Call::SetParameter, fromPointer(&record)).number != FF_SUCCESS)
        throw std::runtime_error("the plug-in refused a value for '" + name + "'");
}

void Instance::setValue(const std::string& name, float value) {
    // The same argument carries numbers and pointers, so a number sent to a text parameter would
    // be taken for an address.
    if (ffgl::holdsText(owner.parameter(name).type))
        throw std::runtime_error("'" + name + "' takes a text, not a number");
    send(name, ffgl::fromFloat(value));
}

void Instance::setText(const std::string& name, const std::string& text) {
    if (!ffgl::holdsText(owner.parameter(name).type))
        throw std::runtime_error("'" + name + "' takes no text");
    // The characters belong to the caller, so the plug-in has to copy what it wants to keep.
    send(name, fromPointer(text.c_str()));
}

void Instance::set(const std::string& name, const std::string& typed) {
    const Parameter& parameter = owner.parameter(name);
    switch (parameter.type) {
    case ParamType::Text:
    case ParamType::File: return setText(name, typed);
    // The menu is asked for at this moment and from this instance, so choices that changed since
    // loading are found.
    case ParamType::Option: return setValue(name, parseChoice(name, menu(name), typed));
    case ParamType::Boolean: return setValue(name, parseSwitch(name, typed) ? 1.0f : 0.0f);
    // "on" is a press and a release, 1 and then 0, so the next "on" is a change again. "off" sends
    // 0 twice.
    case ParamType::Event: setValue(name, parseSwitch(name, typed) ? 1.0f : 0.0f); return setValue(name, 0);
    default: return setValue(name, parseNumber(parameter, typed));
    }
}

void Instance::apply(const Settings& settings) {
    for (const auto& [name, typed] : settings) {
        set(name, typed);
        // Done after each setting and not once at the end, so the plug-in's answer to one value is
        // dealt with before the next name is set. The order of the settings therefore matters.
        collectEvents();
    }
}

float Instance::value(const std::string& name) const {
    return ffgl::toFloat(ask(Call::GetParameter, name));
}

std::string Instance::text(const std::string& name) const {
    // Copied into a string at once, because the memory is the plug-in's and a later call may reuse
    // it.
    return static_cast<const char*>(ask(Call::GetParameter, name).pointer);
}

std::string Instance::display(const std::string& name) const {
    return static_cast<const char*>(ask(Call::ParameterDisplay, name).pointer);
}

std::string Instance::displayName(const std::string& name) const {
    return owner.queryString(Call::DisplayName, owner.parameter(name).index, handle);
}

// A parameter that belongs to a colour is labelled after its hue. If the hue "Fill" is shown as
// "Text colour", then "Fill_Sat" becomes "Text colour_Sat": the hue's label and what follows the
// hue's name. The recursion ends where hueOf() gives nothing.
std::string Instance::label(const Parameter& parameter) const {
    if (const Parameter* hue = owner.hueOf(parameter))
        return label(*hue) + parameter.name.substr(hue->name.size());
    const std::string shown = owner.queryString(Call::DisplayName, parameter.index, handle);
    return shown.empty() ? parameter.name : shown;
}

// Looks for an exact name first, which wins even if others show it as their label. Failing that,
// "Shadow/Size" means the label "Size" in the group "Shadow", and a plain "Size" gives all
// parameters with that label. An empty result means no match.
std::vector<const Parameter*> Instance::named(const std::string& typed) const {
    const std::vector<Parameter>& all = owner.parameters();
    for (const Parameter& parameter : all)
        if (parameter.name == typed)
            return {&parameter};
    std::vector<const Parameter*> grouped, labelled;
    const std::size_t slash = typed.find('/');
    for (const Parameter& parameter : all) {
        const std::string shown = label(parameter);
        if (slash != std::string::npos && parameter.group == typed.substr(0, slash) &&
            shown == typed.substr(slash + 1))
            grouped.push_back(&parameter);
        // Tested for text with a slash too, since a label may contain one; such matches count when
        // no group fits.
        if (shown == typed)
            labelled.push_back(&parameter);
    }
    return grouped.empty() ? labelled : grouped;
}

// Returns the parameter if exactly one matches. With several it throws and lists them with their
// groups, and with none it throws and suggests near names.
const Parameter& Instance::find(const std::string& typed) const {
    const std::vector<const Parameter*> found = named(typed);
    if (found.size() == 1)
        return *found.front();
    const auto inGroup = [&](const Parameter& parameter) { return parameter.group + "/" + label(parameter); };
    if (found.size() > 1) {
        std::string which;
        for (const Parameter* parameter : found)
            which += (which.empty() ? "'" : ", '") + inGroup(*parameter) + "'";
        throw std::runtime_error("'" + typed + "' is shown by " + std::to_string(found.size()) +
                                 " parameters, so give the group, as " + which + ", or the parameter's name");
    }
    // Labels are kept in the order of the parameters, and the lookup by index below relies on an
    // index being the position in that list.
    std::vector<std::string> labels;
    std::map<std::string, int> shownBy;
    for (const Parameter& parameter : owner.parameters())
        ++shownBy[labels.emplace_back(label(parameter))];
    std::vector<std::string> names;
    for (const Parameter& parameter : owner.parameters()) {
        // Suggestions are spelled so that they can be typed back: a label held by one parameter
        // stands alone, and a shared one gets its group in front.
        names.push_back(parameter.name);
        if (const std::string& shown = labels[parameter.index]; shown != parameter.name)
            names.push_back(shownBy[shown] == 1 ? shown : inGroup(parameter));
    }
    throw std::runtime_error("there is no parameter '" + typed + "'" + suggestion(typed, names));
}

bool Instance::visible(const std::string& name) const {
    // Any answer other than 1, a failure included, counts as hidden.
    return ask(Call::Visibility, name).number == 1;
}

std::vector<MenuItem> Instance::menu(const std::string& name) const {
    return owner.menu(owner.parameter(name).index, handle);
}

void Instance::setTime(double seconds, float bpm) {
    call(Call::SetTime, fromPointer(&seconds));
    // A tempo of 0 stands for none, and the plug-in is then told the time without a beat.
    if (bpm == 0)
        return;
    // Four beats make a bar. At 120 bpm, 3 seconds are 6 beats or 1.5 bars, so the phase is 0.5.
    // floor() keeps the phase from going negative for times before zero.
    const double bars = seconds * bpm / 60 / 4;
    const ffgl::Beat beat{bpm, static_cast<float>(bars - std::floor(bars))};
    call(Call::SetBeat, fromPointer(&beat));
}

void Instance::draw(const ProcessOpenGLStructTag& frame) {
    if (call(Call::DrawFrame, fromPointer(&frame)).number != FF_SUCCESS)
        throw std::runtime_error("the plug-in failed to draw a frame");
}

void Instance::draw(const Surface& clip, const Surface& output) {
    const FFGLViewportStructTag size = clip.viewport();
    // The picture fills its texture, so the used size and the allocated size are the same.
    FFGLTextureStructTag input{size.width, size.height, size.width, size.height, clip.texture};
    FFGLTextureStructTag* inputs[] = {&input};
    // Bound before the call, because the plug-in draws into the current framebuffer and viewport.
    // The framebuffer is also passed by name, so the plug-in can return to it after passes of its
    // own.
    glBindFramebuffer(GL_FRAMEBUFFER, output.framebuffer);
    glViewport(0, 0, output.width, output.height);
    draw({1, inputs, output.framebuffer});
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Asks twice: with a null buffer to learn the count, then with room for that many. The second call
// sets the count to what it delivered, and the list is cut to it.
std::map<std::string, std::uint64_t> Instance::collectEvents() {
    ffgl::Events query{0, nullptr};
    call(Call::ParameterEvents, fromPointer(&query));
    if (query.count == 0)
        return {};
    std::vector<ffgl::Event> events(query.count);
    query.events = events.data();
    call(Call::ParameterEvents, fromPointer(&query));
    events.resize(query.count);

    std::map<std::string, std::uint64_t> flags;
    for (const ffgl::Event& event : events) {
        // Several events for one parameter leave the flags of the last. at() throws for an index
        // the module does not list.
        flags[owner.parameters().at(event.index).name] = event.flags;
        // The answer is not used: the plug-in is asked as it would be by a host that refreshes its
        // control.
        if (event.flags & ffgl::ValueChanged)
            call(Call::GetParameter, ffgl::fromNumber(event.index));
    }
    return flags;
}

} // namespace host
