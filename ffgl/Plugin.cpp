/*
 * Gives an instance its default behaviour: viewport and time are copied into members for derived
 * classes, and a parameter's display text is chosen by its type.
 */
#include "ffgl/Plugin.h"

#include "base/CLocale.h"

FFResult CFFGLPlugin::Resize(const FFGLViewportStructTag* viewport) {
    currentViewport = *viewport;
    return FF_SUCCESS;
}

const char* CFFGLPlugin::GetParameterDisplay(unsigned index) {
    constexpr std::size_t kLongestDisplay = 16;
    const ffgl::ParamInfo* info = FindParamInfo(index);
    if (!info)
        return nullptr;
    if (ffgl::holdsText(info->type))
        return GetTextParameter(index);
    // Held in a member so that the pointer outlives this call. 0.5 reads "0.500000", while 1e20 is
    // cut to its first sixteen digits.
    defaultDisplay = base::format("%f", GetFloatParameter(index)).substr(0, kLongestDisplay);
    return defaultDisplay.c_str();
}

FFResult CFFGLPlugin::SetTime(double time) {
    hostTime = time;
    return FF_SUCCESS;
}
