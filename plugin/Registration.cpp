/*
 * Describes the plugin to the FFGL host in one constant record, which `ffgl::pluginInfo` hands out
 * by reference. It names the factory for TextSource, the API and plugin versions, the texts a user
 * sees and a hook that sets the font scan going.
 */
#include "plugin/TextSource.h"

namespace text {
namespace {

FFResult initialiseLibrary() {
    // Success says nothing about the fonts: TextFonts asks `ready()` for itself.
    FontDatabase::instance().ensureScanning();
    return FF_SUCCESS;
}

constexpr CFFGLPluginInfo PluginInfo{
    .factory = PluginFactory<TextSource>,
    .info = {.apiMajor = 2,
             .apiMinor = 1,
             .code = {'V', 'Q', 'Z', 'R'},
             .name = "QV Letterpour",
             .kind = ffgl::PluginKind::Effect},
    .extendedInfo = {.major = 1,
                     .minor = 0,
                     .description =
                         "Text as an effect: text over the clip, text filled with the clip, or the clip "
                         "with the text cut out",
                     .about = "Letterpour " LETTERPOUR_VERSION,
                     .extraSize = 0,
                     .extra = nullptr},
    .initialise = initialiseLibrary,
};

} // namespace
} // namespace text

const CFFGLPluginInfo& ffgl::pluginInfo() {
    return text::PluginInfo;
}
