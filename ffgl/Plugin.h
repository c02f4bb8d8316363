#pragma once

#include "ffgl/PluginManager.h"

#include <memory>
#include <string>

/// One instance of a plug-in: the calls that the dispatcher passes on, each with a harmless default.
class CFFGLPlugin : public CFFGLPluginManager {
public:
    virtual FFResult InitGL(const FFGLViewportStructTag* viewport) { return Resize(viewport); }
    /// May be called twice, and after a failed `InitGL`.
    virtual FFResult DeInitGL() { return FF_SUCCESS; }
    virtual FFResult ProcessOpenGL(ProcessOpenGLStructTag*) { return FF_FAIL; }
    virtual FFResult Resize(const FFGLViewportStructTag* viewport);
    virtual FFResult Connect() { return FF_SUCCESS; }
    virtual FFResult Disconnect() { return FF_SUCCESS; }

    virtual FFResult SetFloatParameter(unsigned /*index*/, float) { return FF_FAIL; }
    virtual FFResult SetTextParameter(unsigned /*index*/, const char*) { return FF_FAIL; }
    virtual float GetFloatParameter(unsigned /*index*/) { return 0; }
    virtual const char* GetTextParameter(unsigned /*index*/) { return nullptr; }
    /// The text of a text parameter, else the value with six decimals. Valid until the next call.
    virtual const char* GetParameterDisplay(unsigned index);

    virtual FFResult SetTime(double time);
    virtual void SetBeatInfo(float /*bpm*/, float /*barPhase*/) {}
    virtual void SetHostInfo(const char* /*name*/, const char* /*version*/) {}
    virtual void SetSampleRate(unsigned) {}
    /// 1 for an input in use, FF_FAIL past the last one.
    virtual FFResult GetInputStatus(unsigned input) { return input < GetMaxInputs() ? 1 : FF_FAIL; }
    virtual const char* GetShortName() { return nullptr; }

    /// Kept by the dispatcher, which connects an instance before its first frame if the host has not.
    bool connected = false;

protected:
    FFGLViewportStructTag currentViewport{};
    double hostTime = 0;

private:
    std::string defaultDisplay;
};

template <class Plugin>
std::unique_ptr<CFFGLPlugin> PluginFactory() {
    return std::make_unique<Plugin>();
}

/// What a plug-in tells a host about itself, and how its instances are made.
struct CFFGLPluginInfo {
    std::unique_ptr<CFFGLPlugin> (*factory)();
    ffgl::Info info;
    ffgl::ExtendedInfo extendedInfo;
    /// Runs before the first instance is made; may be null.
    FFResult (*initialise)();
};

namespace ffgl {

/// The registration. Each loadable module defines this once.
const CFFGLPluginInfo& pluginInfo();

} // namespace ffgl
