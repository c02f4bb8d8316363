// A plug-in whose calls throw. Its one parameter gives back what has been logged since it was last read.

#include "ffgl/HostLog.h"
#include "kit/ParamPlugin.h"

#include <stdexcept>
#include <utility>

namespace {

// Shared by all instances in the module, so one can read what another left, even after its
// release.
std::string g_log;

// Keeps the line before it throws, so the text can still be read after the callback has failed.
void keepLineAndThrow(const char* line) {
    g_log.append(line).append("\n");
    throw std::runtime_error("the log is broken too");
}

class ThrowingPlugin : public ffglkit::ParamPlugin {
public:
    ThrowingPlugin() : ParamPlugin(1) {
        defText(0, "Log", "", "");
        FFGLLog::SetLogCallback(keepLineAndThrow);
    }

    FFResult InitGL(const FFGLViewportStructTag* viewport) override {
        // A viewport without width is how a test asks for a failed start.
        return viewport->width > 0 ? FF_SUCCESS : FF_FAIL;
    }
    FFResult DeInitGL() override {
        g_log += "released\n";
        return FF_SUCCESS;
    }
    FFResult SetTextParameter(unsigned, const char*) override { return FF_SUCCESS; }
    const char* GetTextParameter(unsigned index) override {
        // Takes the text and empties the log in one step, so each line is read once.
        return returnText(index, std::exchange(g_log, ""));
    }

    FFResult ProcessOpenGL(ProcessOpenGLStructTag*) override { throw std::bad_alloc(); }
    FFResult SetTime(double) override { throw std::runtime_error(std::string(300, 'x')); }
    // An int carries no message, unlike the exceptions above.
    void SetSampleRate(unsigned) override { throw 7; }
};

} // namespace

const CFFGLPluginInfo& ffgl::pluginInfo() {
    static constexpr CFFGLPluginInfo info{PluginFactory<ThrowingPlugin>, {}, {}, nullptr};
    return info;
}
