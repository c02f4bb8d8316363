#pragma once

#include "ffgl/Wire.h"

#include <memory>
#include <string>
#include <vector>

namespace host {

struct MenuItem {
    std::string label;
    float value = 0;
    bool separatorBefore = false;

    bool operator==(const MenuItem&) const = default;
};

/// What a plug-in declares about one parameter.
struct Parameter {
    unsigned index = 0;
    std::string name;
    std::string group;
    ffgl::ParamType type{};
    float defaultValue = 0;
    std::string defaultText;
    float min = 0, max = 1;
    std::vector<std::string> fileExtensions;
};

/// A plug-in file, loaded and initialised. Everything goes through its `plugMain`.
class Module {
public:
    /// Throws `std::runtime_error` when the file is no FFGL plug-in.
    explicit Module(const std::string& path);
    ~Module();
    Module(const Module&) = delete;
    Module& operator=(const Module&) = delete;

    FFMixed call(ffgl::Call code, FFMixed input = ffgl::fromNumber(0), void* instance = nullptr) const {
        return plugMain(static_cast<std::uint32_t>(code), input, instance);
    }

    /// Hands the plug-in's diagnostic lines to `log` from now on; null drops them again. Only a plug-in built
    /// with our own FFGL layer knows the call, and others go on without a word.
    void hearLog(ffgl::LogCallback log) const;

    /// The text of a call that fills a `StringQuery`.
    std::string queryString(ffgl::Call code, unsigned index, void* instance = nullptr) const;
    /// A menu as `instance` has it now, or as it is declared.
    std::vector<MenuItem> menu(unsigned index, void* instance = nullptr) const;

    const std::vector<Parameter>& parameters() const { return declared; }
    /// Throws `std::runtime_error`, naming the nearest parameters, when there is none of that name.
    const Parameter& parameter(const std::string& name) const;
    /// The hue of the colour whose saturation, brightness or alpha `part` is; null for any other parameter.
    const Parameter* hueOf(const Parameter& part) const;

private:
    Parameter describe(unsigned index) const;

    std::unique_ptr<void, int (*)(void*)> library;
    ffgl::EntryPoint plugMain = nullptr;
    std::vector<Parameter> declared;
};

} // namespace host
