// What a frame costs the host's render thread, through plugMain. The driver accepts every call and draws
// nothing, so what remains is what a machine with a GPU pays.

#include "bench/Stage.h"
#include "kit/StateGuard.h"
#include "tests/support/OscClient.h"
#include "tests/support/Sandbox.h"
#include "textinput/Utf8.h"

#include <malloc.h>
#include <thread>

namespace bench {
namespace {

constexpr int kFrames = 3000;

// The driver reads this when the first context is made.
const int g_noDrawing = setenv("GALLIUM_NOOP", "1", 1);

const Settings kStyle = {{"Outline", "One Band"}, {"Shadow", "Drop"}};
const Settings kTitle = kStyle + Settings{{"Text", "Welcome to the main stage|Doors open at 8pm"}};

std::string longText(std::size_t characters) {
    std::string text;
    for (int line = 0; text.size() < characters; ++line)
        text += "Credit number " + std::to_string(line) + " goes to somebody\n";
    return text.substr(0, characters);
}

Settings scrolling(const char* display, std::size_t characters) {
    return kStyle + Settings{{"Text", longText(characters)},
                             {"Size", "60"},
                             {"Display", display},
                             {"Scroll Position", "0.5"}};
}

/// A scene beside the turning title.
void againstTitle(benchmark::State& state, Scene& scene, const std::string& goal) {
    Scene title(kTitle, {"Rotation"});
    compare(
        state, [&] { scene.play(); }, [&] { title.play(); }, goal);
}

void title(benchmark::State& state) {
    Scene scene(kTitle, {"Rotation"});
    measure(
        state, [&] { scene.play(); }, "goal: at most 0.15 ms");
}
BENCHMARK(title)->Iterations(kFrames);

/// What saving and restoring the host's GL state adds to each frame, which draws under one guard.
void stateGuard(benchmark::State& state) {
    Scene title(kTitle, {"Rotation"});
    compare(
        state, [] { const ffglkit::StateGuard guard; }, [&] { title.play(); },
        "goal: a small part of the title's frame");
}
BENCHMARK(stateGuard)->Iterations(kFrames);

void fourAnimators(benchmark::State& state) {
    Scene scene(kTitle + Settings{{"A1 Preset", "Rise In"},
                                  {"A2 Preset", "Wave"},
                                  {"A3 Preset", "Jitter"},
                                  {"A4 Preset", "Decode"}},
                {"Rotation", "A1 Progress", "A2 Progress", "A3 Progress", "A4 Progress"});
    againstTitle(state, scene, "goal: at most 2 x the title");
}
BENCHMARK(fourAnimators)->Iterations(kFrames);

void countdown(benchmark::State& state) {
    Scene scene(kStyle + Settings{{"Source", "Clock & Timer"},
                                  {"Timer Mode", "Countdown"},
                                  {"Text", "{MM:SS.ff}"},
                                  {"Start", "1"}},
                // Frames follow each other faster than the hundredths here; this has each one laid out anew.
                {"Tracking"});
    againstTitle(state, scene, "goal: at most 2 x the title");
}
BENCHMARK(countdown)->Iterations(kFrames);

void longScroll(benchmark::State& state, const char* display, const Settings& more) {
    Scene scene(scrolling(display, 100000) + more);
    Scene yardstick(scrolling(display, 1000) + more);
    compare(
        state, [&] { scene.play(); }, [&] { yardstick.play(); }, "goal: at most 4 x one of 1,000 characters");
}
BENCHMARK_CAPTURE(longScroll, roll, "Roll", {})->Iterations(kFrames);
BENCHMARK_CAPTURE(longScroll, rollWithPlates, "Roll", Settings{{"Plate", "Lines"}})->Iterations(kFrames);
BENCHMARK_CAPTURE(longScroll, ticker, "Ticker", {})->Iterations(kFrames);

void animatedScroll(benchmark::State& state, const char* display) {
    const Settings wave = {{"A1 Preset", "Wave"}};
    Scene scene(scrolling(display, 100000) + wave, {"A1 Progress"});
    Scene yardstick(scrolling(display, 10000) + wave, {"A1 Progress"});
    compare(
        state, [&] { scene.play(); }, [&] { yardstick.play(); },
        "goal: at most 5 ms, and 10 x one of 10,000 characters");
}
BENCHMARK_CAPTURE(animatedScroll, roll, "Roll")->Iterations(300);
BENCHMARK_CAPTURE(animatedScroll, ticker, "Ticker")->Iterations(300);

/// A long separator between many short paragraphs multiplies a ticker's text, here to some 20 MB. The layout
/// takes its first mebibyte, so that a frame laid out anew costs what one of a text that long does.
void multipliedTicker(benchmark::State& state) {
    std::string paragraphs;
    for (int paragraph = 0; paragraph < 2000; ++paragraph)
        paragraphs += "Item " + std::to_string(paragraph) + '\n';
    std::string separator;
    while (separator.size() < 10000)
        separator += " + ";
    Scene scene(scrolling("Ticker", 0) + Settings{{"Text", paragraphs}, {"Separator", separator}},
                {"Tracking"});
    Scene yardstick(scrolling("Ticker", 1 << 20), {"Tracking"});
    compare(
        state, [&] { scene.play(); }, [&] { yardstick.play(); },
        "goal: at most about 1 x a ticker of 1 MiB, both laid out anew");
}
BENCHMARK(multipliedTicker)->Iterations(5);

void csvSlides(benchmark::State& state) {
    std::string rows = "name,role,town\n";
    for (int row = 0; row < 10000; ++row)
        rows += "Guest number " + std::to_string(row) + ",Keynote speaker,Somewhere\n";
    const support::TempDir folder;
    Scene scene(kStyle + Settings{{"Source", "File"},
                                  {"Text File", folder.write("guests.csv", rows)},
                                  {"Slide", "0.5"}});
    againstTitle(state, scene, "goal: at most 2 x the title");
}
BENCHMARK(csvSlides)->Iterations(kFrames);

/// A page whose fields take two pages of the atlas, against one whose fields fill a corner of one.
void distinctCharacters(benchmark::State& state) {
    Scene scene(kGlowingChinese + Settings{{"Text", chinesePage(1000)}});
    Scene yardstick(kGlowingChinese + Settings{{"Text", chinesePage(60)}});
    compare(
        state, [&] { scene.play(); }, [&] { yardstick.play(); }, "goal: at most 1.2 x a page of 60 distinct");
}
BENCHMARK(distinctCharacters)->Iterations(kFrames);

/// A page of 10,050 characters in sight, 60 distinct ones over and over in lines of 150, with an outline and
/// a glow, against the turning title.
void tenThousandInSight(benchmark::State& state) {
    std::string page;
    for (int k = 0; k < 10050; ++k) {
        if (k > 0 && k % 150 == 0)
            page += '\n';
        text::appendUtf8(page, 0x4E00 + k % 60);
    }
    Scene scene(kGlowingChinese + Settings{{"Size", "10"}, {"Glow Radius", "8"}, {"Text", page}});
    againstTitle(state, scene, "no goal: what 10,000 glyphs in sight cost");
}
BENCHMARK(tenThousandInSight)->Iterations(kFrames / 3);

void sixteenInstances(benchmark::State& state) {
    Scene one(kTitle, {"Rotation"});
    std::vector<std::unique_ptr<Scene>> scenes(16);
    for (auto& scene : scenes)
        scene = std::make_unique<Scene>(kTitle, std::vector<std::string>{"Rotation"});
    const auto playAll = [&] {
        for (const auto& scene : scenes)
            scene->play();
    };
    // The yardstick is one instance by itself, timed by turns with the sixteen so that a machine whose speed
    // drifts slows both alike.
    compare(
        state, playAll, [&] { one.play(); }, "goal: at most 18 x one");
}
BENCHMARK(sixteenInstances)->Iterations(kFrames / 4);

void instanceMemory(benchmark::State& state) {
    const auto heapBytes = [] { return static_cast<double>(mallinfo2().uordblks + mallinfo2().hblkhd); };
    // This driver keeps textures on the heap. The title's fields fit the first atlas, of 512 x 512 half
    // floats.
    constexpr double kAtlasBytes = 512 * 512 * 4 * 2;
    const Scene first(kTitle);
    std::vector<std::unique_ptr<Scene>> scenes;
    const double before = heapBytes();
    for ([[maybe_unused]] auto iteration : state)
        scenes.push_back(std::make_unique<Scene>(kTitle));
    state.counters["MB"] = ((heapBytes() - before) / static_cast<double>(scenes.size()) - kAtlasBytes) / 1e6;
    state.SetLabel("goal: at most 1 MB each besides the atlas");
}
BENCHMARK(instanceMemory)->Iterations(15);

/// What a host's panel does between two frames: one menu changes, and every readout is read again.
void panelBetweenFrames(benchmark::State& state) {
    Scene scene(kTitle);
    const unsigned outline = scene.module().parameter("Outline").index;
    const auto count = scene.call(ffgl::Call::ParameterCount).number;
    int frame = 0;
    measure(
        state,
        [&] {
            const ffgl::SetParameter set{outline, ffgl::fromFloat(static_cast<float>(++frame % 3))};
            scene.call(ffgl::Call::SetParameter, ffgl::fromPointer(&set));
            for (unsigned index = 0; index < count; ++index)
                benchmark::DoNotOptimize(scene.call(ffgl::Call::ParameterDisplay, ffgl::fromNumber(index)));
            scene.collectEvents();
        },
        "goal: at most 0.5 ms");
}
BENCHMARK(panelBetweenFrames)->Iterations(kFrames);

/// A new instance takes every default and makes its GL objects before the host's next frame.
void newInstance(benchmark::State& state) {
    Stage& stage = Stage::fullHd();
    const Scene warm(kTitle);
    measure(
        state, [&] { const host::Instance instance(stage.module, stage.output.viewport()); },
        "goal: at most 5 ms");
}
BENCHMARK(newInstance)->Iterations(200);

void changingThePort(benchmark::State& state) {
    const std::string ports[] = {std::to_string(support::freeUdpPort()),
                                 std::to_string(support::freeUdpPort())};
    Scene scene(kTitle);
    double longest = 0;
    int frame = 0;
    for ([[maybe_unused]] auto iteration : state) {
        scene.setText("OSC Port", ports[frame++ % 2]);
        longest = std::max(longest, secondsOf([&] { scene.play(); }));
        std::this_thread::sleep_for(std::chrono::milliseconds(frame % 4));
    }
    state.counters["longest_ms"] = 1e3 * longest;
    state.SetLabel("goal: no frame longer than 5 ms");
}
BENCHMARK(changingThePort)->Iterations(500);

} // namespace
} // namespace bench
