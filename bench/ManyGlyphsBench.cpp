// Texts of many distinct glyphs, as Chinese and Japanese bring them: how soon a new text is whole on screen,
// and what it holds in memory. How soon a cut to another text comes is measured in the glyph cache
// (field_bench). Drawn for real on a small output, frame after frame as fast as they come, so that a frame is
// whole when its picture equals the one drawn once every field is there.

#include "bench/Stage.h"
#include "host/Idle.h"
#include "tests/support/Fonts.h"
#include "tests/support/Sandbox.h"
#include "textinput/Utf8.h"

#include <sys/resource.h>

#include <filesystem>

namespace bench {
namespace {

constexpr std::uint32_t kFirstHan = 0x4E00;

Stage& smallStage() {
    static Stage stage(640, 360);
    return stage;
}

/// `count` characters in lines of `perLine`, taking the `distinct` characters from `first` in turn.
std::string hanText(int count, int distinct, int perLine, std::uint32_t first = kFirstHan) {
    std::string text;
    for (int i = 0; i < count; ++i) {
        text::appendUtf8(text, first + static_cast<std::uint32_t>(i % distinct));
        if ((i + 1) % perLine == 0)
            text += '\n';
    }
    return text;
}

/// The peak of the process's resident memory in MB.
double peakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
#ifdef __APPLE__
    return static_cast<double>(usage.ru_maxrss) / (1 << 20);
#else
    return static_cast<double>(usage.ru_maxrss) / (1 << 10);
#endif
}

/// A font no instance has used yet, so that none of its fields is made: a copy of `path` of its own.
class FreshFont {
public:
    explicit FreshFont(const std::filesystem::path& font)
        : copy(folder.path() / ("font" + font.extension().string())) {
        std::filesystem::copy_file(font, copy);
    }
    Settings settings() const { return {{"Font File", copy.string()}}; }

private:
    support::TempDir folder;
    std::filesystem::path copy;
};

/// Tells pictures apart, and holds far less than one.
std::size_t fingerprint(const host::Image& picture) {
    return std::hash<std::string_view>{}(
        std::string_view(reinterpret_cast<const char*>(picture.pixels.data()),
                         picture.pixels.size() * sizeof(picture.pixels.front())));
}

/// Plays frames of `scene` after `change` until one is whole, and returns how long that took from the change.
template <class Change>
double secondsUntilWhole(Scene& scene, Change change) {
    constexpr int kMostFrames = 600;
    const Stage& stage = smallStage();
    std::vector<std::pair<double, std::size_t>> frames;
    const auto start = std::chrono::steady_clock::now();
    change();
    for (int frame = 0; frame < kMostFrames; ++frame) {
        scene.play();
        frames.emplace_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(),
                            fingerprint(stage.output.read()));
        // Still for the last half of the frames, and for more than a few.
        if (frame > 8 && frames[frame].second == frames[frame / 2].second &&
            frames[frame].second == frames[frame - 1].second)
            break;
    }
    scene.settle();
    const std::size_t whole = fingerprint(stage.output.read());
    for (const auto& [seconds, picture] : frames)
        if (picture == whole)
            return seconds;
    return frames.back().first;
}

/// A new instance shows a file of 20,000 characters, 1,000 lines of 20, in a font it has not used.
void firstWholeFrame(benchmark::State& state) {
    const int distinct = static_cast<int>(state.range(0));
    std::vector<double> seconds, grown;
    for ([[maybe_unused]] auto iteration : state) {
        const FreshFont font(support::kMicroHei);
        support::TempDir folder;
        const std::string file = folder.write("page.txt", hanText(20000, distinct, 20));
        Scene scene(font.settings() + Settings{{"Size", "30"}}, {}, smallStage());
        const double before = peakMegabytes();
        seconds.push_back(secondsUntilWhole(scene, [&] {
            scene.apply({{"Source", "File"}, {"Text File", file}});
        }));
        grown.push_back(peakMegabytes() - before);
    }
    state.counters["ms"] = 1e3 * median(seconds);
    state.counters["peak_grew_mb"] = *std::max_element(grown.begin(), grown.end());
    state.SetLabel("no goal: 20,000 characters, of which this many are distinct");
}
BENCHMARK(firstWholeFrame)->Arg(60)->Arg(20000)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace bench
