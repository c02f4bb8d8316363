/*
 * Loads a plug-in library, initialises it and reads what it declares about its parameters into a
 * list that later lookups use. Requests to the plug-in pass through its one entry point, and the
 * helpers here turn the raw results into strings, counts and menu items. The list is filled once,
 * in index order, during construction, so a parameter's index is also its position there. Menus
 * are asked for afresh on each call, since an instance may answer differently from the
 * declaration.
 */
#include "host/Module.h"

#include "host/Suggest.h"

#include <dlfcn.h>
#include <stdexcept>

namespace host {
namespace {

using ffgl::Call;
using ffgl::fromNumber;
using ffgl::fromPointer;

std::string toText(FFMixed result) {
    return result.pointer && !ffgl::isFailure(result.pointer) ? static_cast<const char*>(result.pointer) : "";
}

// A failure code taken as a count would send the loops that use it far past the real entries, so
// it becomes 0 and they don't run.
unsigned toCount(FFMixed result) {
    return result.number == FF_FAIL ? 0 : result.number;
}

} // namespace

// RTLD_NOW makes unresolved symbols fail here, not at a later call. When a later step throws, the
// library is closed but the destructor doesn't run, so no deinitialise call is made.
Module::Module(const std::string& path) : library(dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL), dlclose) {
    if (!library)
        throw std::runtime_error(std::string("cannot load ") + dlerror());
    plugMain = reinterpret_cast<ffgl::EntryPoint>(dlsym(library.get(), "plugMain"));
    if (!plugMain)
        throw std::runtime_error(path + " is not an FFGL plug-in");
    if (call(Call::Initialise).number != FF_SUCCESS)
        throw std::runtime_error(path + " failed to initialise");
    const unsigned count = toCount(call(Call::ParameterCount));
    for (unsigned index = 0; index < count; ++index)
        declared.push_back(describe(index));
}

Module::~Module() {
    // The body runs before the members are destroyed, so the library is still loaded for this
    // call.
    call(Call::Deinitialise);
}

Parameter Module::describe(unsigned index) const {
    Parameter parameter;
    parameter.index = index;
    parameter.name = toText(call(Call::ParameterName, fromNumber(index)));
    parameter.group = queryString(Call::ParameterGroup, index);
    parameter.type = static_cast<ffgl::ParamType>(call(Call::ParameterType, fromNumber(index)).number);

    const FFMixed byDefault = call(Call::ParameterDefault, fromNumber(index));
    if (ffgl::holdsText(parameter.type))
        parameter.defaultText = toText(byDefault);
    else
        parameter.defaultValue = ffgl::toFloat(byDefault);

    // A plug-in that leaves the range untouched gets 0 to 1.
    ffgl::Range range{index, 0, 1};
    call(Call::ParameterRange, fromPointer(&range));
    parameter.min = range.min;
    parameter.max = range.max;

    const unsigned extensions = toCount(call(Call::FileExtensionCount, fromNumber(index)));
    for (ffgl::Pair pair{index, 0}; pair.number < extensions; ++pair.number)
        parameter.fileExtensions.push_back(toText(call(Call::FileExtension, fromPointer(&pair))));
    return parameter;
}

void Module::hearLog(ffgl::LogCallback log) const {
    call(Call::SetLogCallback, fromPointer(reinterpret_cast<void*>(log)));
}

std::string Module::queryString(Call code, unsigned index, void* instance) const {
    char buffer[256] = {};
    // The size passed leaves out the last byte, which stays zero and ends a text that fills all
    // 255 others.
    ffgl::StringQuery query{index, buffer, sizeof buffer - 1};
    call(code, fromPointer(&query), instance);
    return buffer;
}

std::vector<MenuItem> Module::menu(unsigned index, void* instance) const {
    std::vector<MenuItem> items;
    const unsigned count = toCount(call(Call::ElementCount, fromNumber(index), instance));
    for (ffgl::Pair pair{index, 0}; pair.number < count; ++pair.number)
        items.push_back({toText(call(Call::ElementName, fromPointer(&pair), instance)),
                         ffgl::toFloat(call(Call::ElementValue, fromPointer(&pair), instance))});
    const unsigned separators = toCount(call(Call::SeparatorCount, fromNumber(index)));
    // Positions index the items built above; one beyond them throws `std::out_of_range`.
    for (ffgl::Pair pair{index, 0}; pair.number < separators; ++pair.number)
        items.at(call(Call::SeparatorPosition, fromPointer(&pair)).number).separatorBefore = true;
    return items;
}

const Parameter& Module::parameter(const std::string& name) const {
    for (const Parameter& parameter : declared)
        if (parameter.name == name)
            return parameter;
    std::vector<std::string> names;
    names.reserve(declared.size());
    for (const Parameter& parameter : declared)
        names.push_back(parameter.name);
    throw std::runtime_error("there is no parameter '" + name + "'" + suggestion(name, names));
}

const Parameter* Module::hueOf(const Parameter& part) const {
    using ffgl::ParamType;
    const auto offset = [&]() -> unsigned {
        switch (part.type) {
        case ParamType::Saturation: return 1;
        case ParamType::Brightness: return 2;
        case ParamType::Alpha: return 3;
        default: return 0;
        }
    }();
    // Keeps the unsigned subtraction below from wrapping. With a hue "Color" at index 4,
    // "Color_Alpha" at 7 has offset 3 and finds it.
    if (offset == 0 || part.index < offset)
        return nullptr;
    const Parameter& hue = declared[part.index - offset];
    return hue.type == ParamType::Hue && part.name.starts_with(hue.name + "_") ? &hue : nullptr;
}

} // namespace host
