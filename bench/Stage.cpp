/*
 * Builds the setting in which whole frames are benchmarked, and reads the process's memory and CPU
 * time. A `Scene` draws the clip of its `Stage` into that stage's output. Its constructor settles
 * once on plain settings and again on the caller's; each settling waits for other threads before
 * each of three frames, so a frame can pick up what the one before it set going.
 */
#include "bench/Stage.h"

#include "host/Clip.h"
#include "host/Idle.h"
#include "textinput/Utf8.h"

#include <sys/resource.h>
#include <unistd.h>

#include <fstream>

namespace bench {

// The context is the first member, so it exists before the module and the surfaces, and outlives
// them.
Stage::Stage(int width, int height)
    : module(LETTERPOUR_MODULE), clip(host::generatedClip(width, height)),
      output(host::Image(width, height)) {}

Stage& Stage::fullHd() {
    static Stage stage(1920, 1080);
    return stage;
}

Scene::Scene(const Settings& settings, const std::vector<std::string>& automated, Stage& on)
    : Instance(on.module, on.output.viewport()), stage(on) {
    apply({{"Video", "Over"}, {"Font", "DejaVu Sans"}});
    settle();
    apply(settings);
    for (const std::string& name : automated)
        automatedIndices.push_back(module().parameter(name).index);
    settle();
}

void Scene::play() {
    constexpr int kFramesPerSweep = 120;
    ++frame;
    for (const unsigned index : automatedIndices) {
        // Frame 60 gives 0.5 and frame 119 gives 119/120; frame 120 starts again at 0, so 1 itself
        // is not reached.
        const ffgl::SetParameter set{
            index, ffgl::fromFloat(static_cast<float>(frame % kFramesPerSweep) / kFramesPerSweep)};
        call(ffgl::Call::SetParameter, ffgl::fromPointer(&set));
    }
    setTime(frame / 60.0, 120);
    draw(stage.clip, stage.output);
    collectEvents();
}

void Scene::settle() {
    for (int round = 0; round < 3; ++round) {
        host::waitForOtherThreads();
        play();
    }
}

std::string chinesePage(int distinct) {
    std::string text;
    for (int k = 0; k < 1000; ++k) {
        // Breaks come before characters 40, 80 and so on to 960: 24 breaks, 25 lines, none at the
        // end.
        if (k > 0 && k % 40 == 0)
            text += '\n';
        text::appendUtf8(text, 0x4E00 + k % distinct);
    }
    return text;
}

FreshFont::FreshFont(const std::filesystem::path& font)
    : copy(folder.path() / ("font" + font.extension().string())) {
    std::filesystem::copy_file(font, copy);
}

double residentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    double pages = 0, resident = 0;
    return statm >> pages >> resident ? resident * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1 << 20) : 0;
}

double processCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& time) {
        return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) * 1e-6;
    };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

std::size_t fingerprint(const host::Image& picture) {
    // Only the bytes of the pixels count, not the width or height.
    return std::hash<std::string_view>{}(
        std::string_view(reinterpret_cast<const char*>(picture.pixels.data()),
                         picture.pixels.size() * sizeof(picture.pixels.front())));
}

} // namespace bench
