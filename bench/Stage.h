#pragma once

#include "bench/Yardstick.h"
#include "host/Instance.h"
#include "host/Surface.h"

namespace bench {

using host::Settings;

/// What all scenes share: one context, the plug-in, a clip and an output.
struct Stage {
    Stage(int width, int height);

    /// The one of 1920 x 1080.
    static Stage& fullHd();

    host::GlContext context;
    host::Module module;
    host::Surface clip;
    host::Surface output;
};

/// A warm instance over the clip.
class Scene : public host::Instance {
public:
    /// The `automated` parameters run from 0 to 1 over and over.
    explicit Scene(const Settings& settings, const std::vector<std::string>& automated = {},
                   Stage& on = Stage::fullHd());

    /// All that a host does for one frame: the automation, the time, the drawing and the events.
    void play();
    /// Plays until the fonts and the fields are there.
    void settle();

private:
    Stage& stage;
    std::vector<unsigned> automatedIndices;
    int frame = 0;
};

} // namespace bench
