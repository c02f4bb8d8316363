#pragma once

#include "ffgl/Wire.h"

#include <map>
#include <span>
#include <string>
#include <vector>

namespace ffgl {

/// One entry of an option parameter's menu.
struct Element {
    std::string label;
    float value = 0;
};

/// Everything the host can ask about one parameter, short of its value.
struct ParamInfo {
    std::string name;
    ParamType type = ParamType::Standard;
    float defaultValue = 0;
    std::string defaultText;
    float min = 0, max = 1;
    std::string group;
    /// Empty shows the name.
    std::string displayName;
    bool visible = true;
    std::vector<Element> elements;
    /// The elements that have a separator before them.
    std::vector<std::uint32_t> separators;
    std::vector<std::string> fileExtensions;
};

} // namespace ffgl

/// What a plug-in declares to its host: the inputs and the parameters, with the events that tell of changes.
/// Parameters are declared in index order; a call that names an undeclared one does nothing.
class CFFGLPluginManager {
public:
    virtual ~CFFGLPluginManager() = default;
    CFFGLPluginManager(const CFFGLPluginManager&) = delete;
    CFFGLPluginManager& operator=(const CFFGLPluginManager&) = delete;

    void SetMinInputs(unsigned count) { minInputs = count; }
    void SetMaxInputs(unsigned count) { maxInputs = count; }
    unsigned GetMinInputs() const { return minInputs; }
    unsigned GetMaxInputs() const { return maxInputs; }

    void SetParamInfo(unsigned index, const std::string& name, ffgl::ParamType type, float defaultValue);
    void SetParamInfo(unsigned index, const std::string& name, ffgl::ParamType type, const char* defaultText);
    void SetOptionParamInfo(unsigned index, const std::string& name, std::size_t elementCount,
                            float defaultValue);
    void SetFileParamInfo(unsigned index, const std::string& name, std::vector<std::string> extensions,
                          const char* defaultText);
    void SetParamElementInfo(unsigned index, unsigned element, const char* label, float value);
    void AddElementSeparator(unsigned index, unsigned beforeElement);
    void SetParamRange(unsigned index, float min, float max);
    void SetParamGroup(unsigned index, const char* group);

    /// These three may change at run time; `raise` tells the host.
    void SetParamDisplayName(unsigned index, const std::string& text, bool raise);
    void SetParamVisibility(unsigned index, bool visible, bool raise);
    void SetParamElements(unsigned index, std::vector<ffgl::Element> elements, bool raise);

    void RaiseParamEvent(unsigned index, std::uint64_t flags);
    /// How many parameters have events waiting.
    unsigned CountParamEvents() const { return static_cast<unsigned>(pendingEvents.size()); }
    /// Moves as many waiting events as fit into `room`, in index order, and returns how many.
    unsigned TakeParamEvents(std::span<ffgl::Event> room);

    unsigned GetNumParams() const { return static_cast<unsigned>(params.size()); }
    /// Null for an undeclared index.
    ffgl::ParamInfo* FindParamInfo(unsigned index) {
        return index < params.size() ? &params[index] : nullptr;
    }
    const ffgl::ParamInfo* FindParamInfo(unsigned index) const {
        return index < params.size() ? &params[index] : nullptr;
    }

protected:
    CFFGLPluginManager() = default;

private:
    ffgl::ParamInfo& declare(unsigned index, const std::string& name, ffgl::ParamType type);

    std::vector<ffgl::ParamInfo> params;
    /// The `EventFlag`s that the host has not collected yet, by index. It asks after every frame.
    std::map<unsigned, std::uint64_t> pendingEvents;
    unsigned minInputs = 0;
    unsigned maxInputs = 0;
};
