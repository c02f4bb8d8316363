/*
 * Records parameters in a vector where position is the index, and queues their changes for the
 * host. Every declaring call goes through `declare`, which enforces the order; the other setters
 * look the entry up, so they must come after the declaration. Run-time changes store the new state
 * first and then merge a flag into `pendingEvents`, which `TakeParamEvents` drains.
 */
#include "ffgl/PluginManager.h"

#include <stdexcept>
#include <utility>

using ffgl::ParamInfo;
using ffgl::ParamType;

ParamInfo& CFFGLPluginManager::declare(unsigned index, const std::string& name, ParamType type) {
    // The next index must equal the current count, so the first is 0 and a repeated or skipped one
    // throws. The test comes before the insertion, so a refused declaration leaves the list
    // unchanged.
    if (index != params.size())
        throw std::logic_error("parameter '" + name + "' is declared out of order");
    // The reference holds only until the next declaration, which may move the vector's storage.
    ParamInfo& info = params.emplace_back();
    info.name = name;
    info.type = type;
    return info;
}

void CFFGLPluginManager::SetParamInfo(unsigned index, const std::string& name, ParamType type,
                                      float defaultValue) {
    declare(index, name, type).defaultValue = defaultValue;
}

void CFFGLPluginManager::SetParamInfo(unsigned index, const std::string& name, ParamType type,
                                      const char* defaultText) {
    // Assigned to a `std::string`, so the text must not be null.
    declare(index, name, type).defaultText = defaultText;
}

void CFFGLPluginManager::SetOptionParamInfo(unsigned index, const std::string& name, std::size_t elementCount,
                                            float defaultValue) {
    SetParamInfo(index, name, ParamType::Option, defaultValue);
    // Makes blank elements with value 0 for `SetParamElementInfo` to fill; that call ignores an
    // element at or past this count.
    params[index].elements.resize(elementCount);
}

void CFFGLPluginManager::SetFileParamInfo(unsigned index, const std::string& name,
                                          std::vector<std::string> extensions, const char* defaultText) {
    SetParamInfo(index, name, ParamType::File, defaultText);
    params[index].fileExtensions = std::move(extensions);
}

void CFFGLPluginManager::SetParamElementInfo(unsigned index, unsigned element, const char* label,
                                             float value) {
    if (ParamInfo* info = FindParamInfo(index); info && element < info->elements.size())
        info->elements[element] = {label, value};
}

void CFFGLPluginManager::AddElementSeparator(unsigned index, unsigned beforeElement) {
    if (ParamInfo* info = FindParamInfo(index))
        info->separators.push_back(beforeElement);
}

void CFFGLPluginManager::SetParamRange(unsigned index, float min, float max) {
    if (ParamInfo* info = FindParamInfo(index)) {
        info->min = min;
        info->max = max;
    }
}

void CFFGLPluginManager::SetParamGroup(unsigned index, const char* group) {
    if (ParamInfo* info = FindParamInfo(index))
        info->group = group;
}

void CFFGLPluginManager::SetParamDisplayName(unsigned index, const std::string& text, bool raise) {
    ParamInfo* info = FindParamInfo(index);
    // The exchange stores the text even when `raise` is false. An event needs a real change, so
    // setting the same text twice raises one at most.
    if (info && std::exchange(info->displayName, text) != text && raise)
        RaiseParamEvent(index, ffgl::DisplayNameChanged);
}

void CFFGLPluginManager::SetParamVisibility(unsigned index, bool visible, bool raise) {
    ParamInfo* info = FindParamInfo(index);
    if (info && std::exchange(info->visible, visible) != visible && raise)
        RaiseParamEvent(index, ffgl::VisibilityChanged);
}

void CFFGLPluginManager::SetParamElements(unsigned index, std::vector<ffgl::Element> elements, bool raise) {
    ParamInfo* info = FindParamInfo(index);
    if (!info)
        return;
    info->elements = std::move(elements);
    // Separators are positions in the old menu and would fall in the wrong places of the new one.
    info->separators.clear();
    // Unlike the name and visibility setters, this does not compare, so an identical menu raises
    // an event too.
    if (raise)
        RaiseParamEvent(index, ffgl::ElementsChanged);
}

void CFFGLPluginManager::RaiseParamEvent(unsigned index, std::uint64_t flags) {
    // Flags for one index merge into one entry: visibility (1) and then elements (8) leave a
    // single event with 9.
    if (index < params.size())
        pendingEvents[index] |= flags;
}

unsigned CFFGLPluginManager::TakeParamEvents(std::span<ffgl::Event> room) {
    unsigned taken = 0;
    for (; taken < room.size() && !pendingEvents.empty(); ++taken) {
        // Extracting removes the entry, so what does not fit stays queued. With 2, 5 and 7 waiting
        // and room for two, 2 and 5 are taken and 7 waits for the next call.
        const auto first = pendingEvents.extract(pendingEvents.begin());
        room[taken] = {first.key(), first.mapped()};
    }
    return taken;
}
