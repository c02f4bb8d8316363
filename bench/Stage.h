#pragma once

#include "bench/Yardstick.h"
#include "host/Instance.h"
#include "host/Surface.h"
#include "tests/support/Sandbox.h"

#include <filesystem>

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

/// A page of 1,000 Chinese characters in 25 lines of 40: `distinct` of them from U+4E00, over and over.
std::string chinesePage(int distinct);

/// Big enough a glow that every field is of the largest level, and a page of 1,000 distinct characters takes
/// two pages of the largest atlas.
inline const Settings kGlowingChinese = {{"Font", "WenQuanYi Micro Hei Mono"},
                                         {"Size", "20"},
                                         {"Glow", "Outer"},
                                         {"Glow Radius", "20"},
                                         {"Glow Strength", "1"}};

/// A font no instance has used yet, so that none of its fields is made: a copy of `font` of its own.
class FreshFont {
public:
    explicit FreshFont(const std::filesystem::path& font);
    Settings settings() const { return {{"Font File", copy.string()}}; }

private:
    support::TempDir folder;
    std::filesystem::path copy;
};

/// The process's resident memory in MB, where the system tells it so simply; else 0.
double residentMegabytes();
/// The CPU time that all threads of the process have spent, in seconds.
double processCpuSeconds();

/// Tells pictures apart, and holds far less than one.
std::size_t fingerprint(const host::Image& picture);

} // namespace bench
