/*
 * Turns the plug-in's one entry point, a function code with an untyped input, into typed calls on
 * a `CFFGLPlugin`. `dispatch` offers each call to the library group first, then to the host's
 * instance if there is one, and last to the questions that the instance or the shared prototype
 * can answer. An empty `Answer` passes the call on, and a call that nobody takes ends as FF_FAIL.
 * The host owns an instance as a bare pointer from `instantiate` until `deinstantiate`, while the
 * prototype lives here behind a mutex.
 */
#include "ffgl/Dispatcher.h"

#include "base/ShutDown.h"
#include "ffgl/HostLog.h"
#include "ffgl/Plugin.h"

#include <mutex>
#include <optional>

namespace ffgl {
namespace {

/// Each group of calls below gives nothing for a call that belongs to another group.
using Answer = std::optional<FFMixed>;

FFMixed status(bool succeeded) {
    return fromNumber(succeeded ? FF_SUCCESS : FF_FAIL);
}

FFMixed failure() {
    return status(false);
}

template <class Record>
Record* record(FFMixed input) {
    // Nothing checks the type: the function code alone tells which record the host has passed, so
    // each call must name the right one. A null pointer stays null, and callers test for it.
    return static_cast<Record*>(input.pointer);
}

/// The instance that never draws and answers the questions that a host asks without one of its own.
class Prototype {
public:
    /// Initialises the library and makes the prototype, unless that has been done. Null on failure.
    std::shared_ptr<CFFGLPlugin> get() {
        // Held while the library is initialised and the prototype made, so that two threads asking
        // at once can't both do it.
        const std::lock_guard lock(mutex);
        const CFFGLPluginInfo& registration = pluginInfo();
        // A registration without an initialiser counts as initialised. After a failure `plugin`
        // stays null, so the next call tries again; after `reset` the initialiser runs once more.
        if (!plugin && (!registration.initialise || registration.initialise() == FF_SUCCESS))
            plugin = registration.factory();
        // The caller gets a share of its own, so a `reset` on another thread can't destroy the
        // prototype in the middle of a question.
        return plugin;
    }

    void reset() {
        const std::lock_guard lock(mutex);
        plugin.reset();
    }

private:
    std::mutex mutex;
    std::shared_ptr<CFFGLPlugin> plugin;
};

Prototype g_prototype;
// Declared after the prototype, and so destroyed before it when the process ends.
const base::ShutDownNotice g_shutDownNotice;

// Gives a new instance the value of every parameter that the host has been told is the default.
// Only FF_FAIL stops it; any other result counts as accepted.
bool sendDefaults(CFFGLPlugin& plugin) {
    for (unsigned index = 0; index < plugin.GetNumParams(); ++index) {
        // Relies on each index below `GetNumParams` having an info.
        const ParamInfo& info = *plugin.FindParamInfo(index);
        const FFResult result = holdsText(info.type)
                                    ? plugin.SetTextParameter(index, info.defaultText.c_str())
                                    : plugin.SetFloatParameter(index, info.defaultValue);
        if (result == FF_FAIL)
            return false;
    }
    return true;
}

FFMixed instantiate(const FFGLViewportStructTag* viewport) {
    // Asking for the prototype also initialises the library, so a host may instantiate without
    // having sent `Initialise`.
    if (!viewport || !g_prototype.get())
        return failure();
    std::unique_ptr<CFFGLPlugin> plugin = pluginInfo().factory();
    // The defaults come before `InitGL`, so a failure here has no GL work to undo and just
    // destroys the plug-in.
    if (!sendDefaults(*plugin))
        return failure();
    if (plugin->InitGL(viewport) == FF_FAIL) {
        // `InitGL` may have got partway, so `DeInitGL` gets its chance before the plug-in is
        // destroyed.
        plugin->DeInitGL();
        return failure();
    }
    // Ownership passes to the host, which gives the pointer back with each call and ends it with
    // `Deinstantiate`.
    return fromPointer(plugin.release());
}

FFMixed deinstantiate(CFFGLPlugin& instance) {
    // Takes back what `instantiate` released. The plug-in is destroyed on return, so nothing may
    // use `instance` after this call.
    const std::unique_ptr<CFFGLPlugin> plugin(&instance);
    // Disconnecting comes first, while the GL resources still exist, and only for an instance that
    // is connected.
    if (plugin->connected)
        plugin->Disconnect();
    plugin->DeInitGL();
    return status(true);
}

FFMixed setConnected(CFFGLPlugin& plugin, bool connected) {
    const FFResult result = connected ? plugin.Connect() : plugin.Disconnect();
    // The flag follows success only: after a failed `Disconnect` the instance still counts as
    // connected, and `deinstantiate` tries again.
    if (result == FF_SUCCESS)
        plugin.connected = connected;
    return fromNumber(result);
}

FFMixed drawFrame(CFFGLPlugin& plugin, ProcessOpenGLStructTag* frame) {
    if (!frame)
        return failure();
    // Serves hosts that draw without sending `Connect`. The result isn't looked at: the frame is
    // drawn either way, and a failed connection is tried again at the next frame.
    if (!plugin.connected)
        setConnected(plugin, true);
    return fromNumber(plugin.ProcessOpenGL(frame));
}

FFMixed setParameter(CFFGLPlugin& plugin, const SetParameter* set) {
    // A null record and an unknown index both end as a null info, so one test covers them.
    const ParamInfo* info = set ? plugin.FindParamInfo(set->index) : nullptr;
    if (!info)
        return failure();
    // The type of the parameter decides how the host's value is read: as a pointer to characters
    // or as the bits of a float. Reading it the other way would turn a number into an address.
    return fromNumber(holdsText(info->type)
                          ? plugin.SetTextParameter(set->index, record<const char>(set->value))
                          : plugin.SetFloatParameter(set->index, toFloat(set->value)));
}

FFMixed getParameter(CFFGLPlugin& plugin, unsigned index) {
    const ParamInfo* info = plugin.FindParamInfo(index);
    if (!info)
        return failure();
    return holdsText(info->type) ? fromPointer(plugin.GetTextParameter(index))
                                 : fromFloat(plugin.GetFloatParameter(index));
}

FFMixed setElementValue(CFFGLPlugin& plugin, const ElementValue* set) {
    ParamInfo* info = set ? plugin.FindParamInfo(set->index) : nullptr;
    if (!info || set->element >= info->elements.size())
        return failure();
    // Writes straight to the parameter's list. No method of the plug-in is called, so it sees the
    // new value only when it reads the list.
    info->elements[set->element].value = toFloat(set->value);
    return status(true);
}

FFMixed collectEvents(CFFGLPlugin& plugin, Events* query) {
    // Works in two steps. Without an array the host learns how many events wait, say 3; it then
    // calls again with an array and its room in `count`, which comes back as the number taken.
    if (query)
        query->count =
            query->events ? plugin.TakeParamEvents({query->events, query->count}) : plugin.CountParamEvents();
    return status(query != nullptr);
}

// The member pointer picks the string, so that display names and groups share the same checks. A
// text longer than the host's room is cut off there.
FFMixed copyString(const CFFGLPlugin& plugin, const StringQuery* query, std::string ParamInfo::*text) {
    const ParamInfo* info = query ? plugin.FindParamInfo(query->index) : nullptr;
    if (!info || !query->buffer || query->room == 0)
        return failure();
    (info->*text).copy(query->buffer, query->room);
    return status(true);
}

FFMixed fillRange(const CFFGLPlugin& plugin, Range* range) {
    const ParamInfo* info = range ? plugin.FindParamInfo(range->index) : nullptr;
    if (info)
        *range = {range->index, info->min, info->max};
    return status(info != nullptr);
}

/// The entry of one of a parameter's lists that a `Pair` names; null when there is none.
template <class Entry>
const Entry* listEntry(const CFFGLPlugin& plugin, FFMixed input, std::vector<Entry> ParamInfo::*list) {
    const Pair* pair = record<Pair>(input);
    const ParamInfo* info = pair ? plugin.FindParamInfo(pair->index) : nullptr;
    // The pointer leads into the plug-in's own list, so it holds only as long as that list stays
    // unchanged.
    return info && pair->number < (info->*list).size() ? &(info->*list)[pair->number] : nullptr;
}

std::uint32_t capability(const CFFGLPlugin& plugin, Capability which) {
    switch (which) {
    case Capability::TakesTime: return 1;
    case Capability::FewestInputs: return plugin.GetMinInputs();
    case Capability::MostInputs: return plugin.GetMaxInputs();
    // A capability not known here counts as missing, which is an answer and not a failure.
    default: return 0;
    }
}

// These calls are about the library as a whole. They are tried before any instance, so an instance
// pointer passed along with them is not used.
Answer libraryCall(Call call, FFMixed input) {
    switch (call) {
    case Call::Info: return fromPointer(&pluginInfo().info);
    case Call::ExtendedInfo: return fromPointer(&pluginInfo().extendedInfo);
    case Call::Initialise: return status(g_prototype.get() != nullptr);
    // Drops the prototype only; instances that the host still holds live on.
    case Call::Deinitialise: g_prototype.reset(); return status(true);
    case Call::Instantiate: return instantiate(record<FFGLViewportStructTag>(input));
    case Call::SetLogCallback:
        FFGLLog::SetLogCallback(reinterpret_cast<LogCallback>(input.pointer));
        return status(true);
    case Call::Thumbnail:
        // Tells of a picture of no size and fails as well, so a host that reads only one of the
        // two still learns that there is none.
        if (auto* thumbnail = record<Thumbnail>(input))
            thumbnail->width = thumbnail->height = 0;
        return failure();
    default: return std::nullopt;
    }
}

Answer instanceCall(CFFGLPlugin& plugin, Call call, FFMixed input) {
    switch (call) {
    case Call::DrawFrame: return drawFrame(plugin, record<ProcessOpenGLStructTag>(input));
    // The plug-in is gone after this. The answer is never empty, and that keeps `dispatch` from
    // going on to `query` with a dead reference.
    case Call::Deinstantiate: return deinstantiate(plugin);
    case Call::Connect: return setConnected(plugin, true);
    case Call::Disconnect: return setConnected(plugin, false);
    case Call::Resize:
        return input.pointer ? fromNumber(plugin.Resize(record<FFGLViewportStructTag>(input))) : failure();
    case Call::InputStatus: return fromNumber(plugin.GetInputStatus(input.number));
    case Call::SetParameter: return setParameter(plugin, record<SetParameter>(input));
    case Call::GetParameter: return getParameter(plugin, input.number);
    case Call::ParameterDisplay: return fromPointer(plugin.GetParameterDisplay(input.number));
    case Call::DisplayName: return copyString(plugin, record<StringQuery>(input), &ParamInfo::displayName);
    case Call::SetElementValue: return setElementValue(plugin, record<ElementValue>(input));
    case Call::ParameterEvents: return collectEvents(plugin, record<Events>(input));
    case Call::SetTime: return input.pointer ? fromNumber(plugin.SetTime(*record<double>(input))) : failure();
    case Call::SetBeat:
        // A null record leaves the plug-in untouched and is answered with FF_FAIL.
        if (const auto* beat = record<Beat>(input))
            plugin.SetBeatInfo(beat->bpm, beat->barPhase);
        return status(input.pointer != nullptr);
    case Call::SetHostInfo:
        if (const auto* host = record<HostInfo>(input))
            plugin.SetHostInfo(host->name, host->version);
        return status(input.pointer != nullptr);
    case Call::SetSampleRate: plugin.SetSampleRate(input.number); return status(true);
    default: return std::nullopt;
    }
}

/// The questions whose input is a parameter index and whose answer for a bad one is FF_FAIL.
Answer parameterQuery(const ParamInfo& info, Call call) {
    const auto count = [](const auto& list) { return fromNumber(static_cast<std::uint32_t>(list.size())); };
    switch (call) {
    case Call::ParameterType: return fromNumber(static_cast<std::uint32_t>(info.type));
    case Call::ParameterDefault:
        // The text stays the property of the info; the host gets a pointer and no copy.
        return holdsText(info.type) ? fromPointer(info.defaultText.c_str()) : fromFloat(info.defaultValue);
    case Call::ParameterUsage: return fromNumber(0);
    case Call::Visibility: return fromNumber(info.visible ? 1 : 0);
    case Call::ElementCount: return count(info.elements);
    case Call::SeparatorCount: return count(info.separators);
    case Call::FileExtensionCount: return count(info.fileExtensions);
    default: return std::nullopt;
    }
}

/// The questions that an instance and the prototype can both answer.
Answer query(CFFGLPlugin& plugin, Call call, FFMixed input) {
    switch (call) {
    case Call::Capability: return fromNumber(capability(plugin, static_cast<Capability>(input.number)));
    case Call::ShortName: return fromPointer(plugin.GetShortName());
    case Call::ParameterCount: return fromNumber(plugin.GetNumParams());
    case Call::ParameterRange: return fillRange(plugin, record<Range>(input));
    case Call::ParameterGroup: return copyString(plugin, record<StringQuery>(input), &ParamInfo::group);
    case Call::ParameterName: {
        const ParamInfo* info = plugin.FindParamInfo(input.number);
        // Names answer a bad index with a null pointer, since the host reads the result as text.
        // Number questions such as `ElementValue` answer FF_FAIL instead.
        return fromPointer(info ? info->name.c_str() : nullptr);
    }
    case Call::ElementName: {
        const Element* element = listEntry(plugin, input, &ParamInfo::elements);
        return fromPointer(element ? element->label.c_str() : nullptr);
    }
    case Call::ElementValue: {
        const Element* element = listEntry(plugin, input, &ParamInfo::elements);
        return element ? fromFloat(element->value) : failure();
    }
    case Call::SeparatorPosition: {
        const std::uint32_t* position = listEntry(plugin, input, &ParamInfo::separators);
        return position ? fromNumber(*position) : failure();
    }
    case Call::FileExtension: {
        const std::string* extension = listEntry(plugin, input, &ParamInfo::fileExtensions);
        return fromPointer(extension ? extension->c_str() : nullptr);
    }
    default: {
        // The remaining questions carry a bare parameter index. The cases above must come first
        // where their input is a record, whose pointer would make no sense as an index.
        const ParamInfo* info = plugin.FindParamInfo(input.number);
        return info ? parameterQuery(*info, call) : std::nullopt;
    }
    }
}

FFMixed dispatch(Call call, FFMixed input, CFFGLPlugin* instance) {
    // Comes before everything else, so that a late call from the host touches neither the
    // prototype nor an instance.
    if (base::isShutDown())
        return failure();
    if (const Answer answer = libraryCall(call, input))
        return *answer;
    if (instance) {
        const Answer answer = instanceCall(*instance, call, input);
        // `query` runs only if the instance group left the call alone.
        return answer ? *answer : query(*instance, call, input).value_or(failure());
    }
    // Held until the question is answered. Texts handed out from here belong to the prototype, so
    // they last no longer than it does.
    const std::shared_ptr<CFFGLPlugin> prototype = g_prototype.get();
    return prototype ? query(*prototype, call, input).value_or(failure()) : failure();
}

/// Whether the instance argument means anything in this call. In the others a host may pass any value.
bool takesInstance(Call call) {
    // For these the prototype answers even when the host names an instance, so a change to one
    // instance's own infos doesn't show in them. A call that must reflect the instance, as
    // `Visibility` and `ElementCount` do, has to stay out of this list.
    switch (call) {
    case Call::Capability:
    case Call::ShortName:
    case Call::ParameterCount:
    case Call::ParameterName:
    case Call::ParameterType:
    case Call::ParameterDefault:
    case Call::ParameterUsage:
    case Call::ParameterRange:
    case Call::ParameterGroup:
    case Call::SeparatorCount:
    case Call::SeparatorPosition:
    case Call::FileExtensionCount:
    case Call::FileExtension: return false;
    default: return true;
    }
}

} // namespace
} // namespace ffgl

FFMixed morvettaSdkPlugMain(std::uint32_t functionCode, FFMixed inputValue, void* instanceID) {
    const auto call = static_cast<ffgl::Call>(functionCode);
    // The call is checked first, so the instance argument isn't even looked at where it has no
    // meaning. A host may also pass the failure value for "no instance"; it counts the same as
    // null.
    const bool hasInstance = ffgl::takesInstance(call) && !ffgl::isFailure(instanceID);
    // A code outside the enumeration matches no case and falls through every group to FF_FAIL.
    return ffgl::dispatch(call, inputValue, hasInstance ? static_cast<CFFGLPlugin*>(instanceID) : nullptr);
}
