// What a frame of a long text costs the host's render thread once the text is laid out, against a text of 20
// lines shown the same way, timed by turns in one run. The driver accepts every call and draws nothing.

#include "bench/Stage.h"
#include "host/Idle.h"
#include "tests/support/OscClient.h"
#include "tests/support/Sandbox.h"

#include <thread>

namespace bench {
namespace {

// The driver reads this when the first context is made.
const int g_noDrawing = setenv("GALLIUM_NOOP", "1", 1);

constexpr int kShortText = 20;
constexpr int kFrames = 300;

Stage& smallStage() {
    static Stage stage(640, 360);
    return stage;
}

std::string runningOrder(int lines, const char* variant = "") {
    std::string text;
    for (int line = 1; line <= lines; ++line)
        text += "Line " + std::to_string(line) + " of the evening's running order" + variant + '\n';
    return text;
}

Settings shown(const char* display) {
    return {{"Size", "60"}, {"Display", display}, {"Scroll Position", "0.5"}, {"Scroll Speed", "0"}};
}

/// "Source" "File".
struct FileScene {
    FileScene(int lines, const char* display)
        : scene(shown(display) + Settings{{"Source", "File"},
                                          {"Text File", folder.write("order.txt", runningOrder(lines))}},
                {}, smallStage()) {}

    support::TempDir folder;
    Scene scene;
};

void fromFile(benchmark::State& state, const char* display) {
    const auto lines = static_cast<int>(state.range(0));
    FileScene scene(lines, display);
    FileScene yardstick(kShortText, display);
    compare(
        state, [&] { scene.scene.play(); }, [&] { yardstick.scene.play(); },
        "goal: at most 2 x one of 20 lines");
}
BENCHMARK_CAPTURE(fromFile, static, "Static")->Arg(200)->Arg(2000)->Arg(20000)->Iterations(kFrames);
BENCHMARK_CAPTURE(fromFile, roll, "Roll")->Arg(200)->Arg(2000)->Arg(20000)->Iterations(kFrames);
BENCHMARK_CAPTURE(fromFile, slideLines, "Slides: Lines")
    ->Arg(200)
    ->Arg(2000)
    ->Arg(20000)
    ->Iterations(kFrames);
BENCHMARK_CAPTURE(fromFile, ticker, "Ticker")->Arg(200)->Arg(2000)->Arg(20000)->Iterations(kFrames);

void typed(benchmark::State& state, const Settings& more) {
    const Settings style = shown("Static") + more;
    Scene scene(style + Settings{{"Text", runningOrder(20000)}}, {}, smallStage());
    Scene yardstick(style + Settings{{"Text", runningOrder(kShortText)}}, {}, smallStage());
    compare(
        state, [&] { scene.play(); }, [&] { yardstick.play(); }, "goal: at most 2 x one of 20 lines");
}
BENCHMARK_CAPTURE(typed, plain, Settings{})->Iterations(kFrames);
BENCHMARK_CAPTURE(typed, styled, Settings{{"Outline", "One Band"}, {"Shadow", "Drop"}, {"Plate", "Lines"}})
    ->Iterations(kFrames);
BENCHMARK_CAPTURE(typed, rotated, Settings{{"Rotation", "30"}, {"Glow", "Outer"}})->Iterations(kFrames);
BENCHMARK_CAPTURE(typed, tilted, Settings{{"3D", "Tilt"}, {"Tilt X", "30"}, {"Tilt Y", "-20"}})
    ->Iterations(kFrames);
BENCHMARK_CAPTURE(typed, extruded, Settings{{"3D", "Extrude"}, {"Tilt Y", "25"}, {"Shadow", "Drop"}})
    ->Iterations(kFrames);
BENCHMARK_CAPTURE(typed, arc, Settings{{"Path", "Arc"}})->Iterations(kFrames);
BENCHMARK_CAPTURE(typed, circle, Settings{{"Path", "Circle"}})->Iterations(kFrames);
BENCHMARK_CAPTURE(typed, wave, Settings{{"Path", "Wave"}})->Iterations(kFrames);

/// One line of 40,000 characters, straight or on a path, against a line of 200 on the same path, which
/// already reaches past what is in sight. An arc of the default radius winds that line round more than a
/// thousand times, and the circle spreads it once round a ring that lies almost wholly in sight, so that
/// nearly every glyph is seen; on a wide arc most of each turn lies out of sight.
void longLine(benchmark::State& state, const Settings& more) {
    const auto words = [](int count) {
        std::string line;
        for (int word = 0; word < count; ++word)
            line += "word ";
        return line;
    };
    Scene scene(more + Settings{{"Text", words(8000)}}, {}, smallStage());
    Scene yardstick(more + Settings{{"Text", words(40)}}, {}, smallStage());
    compare(
        state, [&] { scene.play(); }, [&] { yardstick.play(); },
        "goal: at most 2 x a line of 200 characters");
}
BENCHMARK_CAPTURE(longLine, straight, Settings{})->Iterations(kFrames);
BENCHMARK_CAPTURE(longLine, arc, Settings{{"Path", "Arc"}})->Iterations(kFrames);
BENCHMARK_CAPTURE(longLine, circle, Settings{{"Path", "Circle"}})->Iterations(kFrames);
BENCHMARK_CAPTURE(longLine, wave, Settings{{"Path", "Wave"}})->Iterations(kFrames);
BENCHMARK_CAPTURE(longLine, wideArc, Settings{{"Path", "Arc"}, {"Path Radius", "4000"}})->Iterations(kFrames);
BENCHMARK_CAPTURE(longLine, arcExtruded,
                  Settings{{"Path", "Arc"}, {"3D", "Extrude"}, {"Fill Mode", "Alternate: Characters"}})
    ->Iterations(kFrames);
BENCHMARK_CAPTURE(longLine, wideArcExtruded,
                  Settings{{"Path", "Arc"},
                           {"Path Radius", "4000"},
                           {"3D", "Extrude"},
                           {"Fill Mode", "Alternate: Characters"}})
    ->Iterations(kFrames);

/// A sender on the network cuts a text into 64 chunks; it is shown whole.
struct CueScene {
    explicit CueScene(int lines)
        : port(support::freeUdpPort()),
          scene(shown("Static") + Settings{{"Source", "Cue"}, {"OSC Port", std::to_string(port)}}, {},
                smallStage()) {
        constexpr int kChunks = 64;
        while (!support::isListening(port))
            scene.play();
        const std::string text = runningOrder(lines);
        const std::size_t chunk = text.size() / kChunks + 1;
        const support::OscClient sender;
        for (int k = 0; k < kChunks; ++k) {
            sender.send(port, "/morvetta/cue/1/ticker",
                        {1, 1, k, kChunks, text.substr(std::min(text.size(), k * chunk), chunk)});
            // More at once than the socket holds would be lost.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // Lets the receiver take in every chunk and the fields arrive.
        for (int round = 0; round < 10; ++round) {
            host::waitForOtherThreads();
            scene.play();
        }
    }

    int port;
    Scene scene;
};

void cue(benchmark::State& state) {
    CueScene scene(20000);
    CueScene yardstick(kShortText);
    compare(
        state, [&] { scene.scene.play(); }, [&] { yardstick.scene.play(); },
        "goal: at most 2 x one of 20 lines");
}
BENCHMARK(cue)->Iterations(kFrames);

/// Times frames of `scene` against frames of `yardstick`, each frame with one of `texts` in turn, laid out
/// anew.
void compareNewTexts(benchmark::State& state, Scene& scene, Scene& yardstick, const std::string (&texts)[2],
                     const std::string& goal) {
    int frame = 0;
    const auto newText = [&](Scene& on) {
        on.setText("Text", texts[frame++ / 2 % 2]);
        on.play();
    };
    compare(
        state, [&] { newText(scene); }, [&] { newText(yardstick); }, goal);
}

/// Each frame has a text of its own, laid out anew. In a roll that is nearly all the frame does.
void firstFrame(benchmark::State& state, const char* display) {
    const auto lines = static_cast<int>(state.range(0));
    const std::string texts[] = {runningOrder(lines), runningOrder(lines, ".")};
    Scene scene(shown(display), {}, smallStage());
    Scene yardstick(shown("Roll"), {}, smallStage());
    compareNewTexts(state, scene, yardstick, texts, "goal: at most 1.2 x laying the text out (the roll)");
}
BENCHMARK_CAPTURE(firstFrame, static, "Static")->Arg(2000)->Arg(20000)->Iterations(20);

/// A ticker lays out one line of all its paragraphs. What laying that line out costs is a still text of the
/// same line, whose frames cost nothing more once it is laid out.
void firstTickerFrame(benchmark::State& state) {
    const auto lines = static_cast<int>(state.range(0));
    const std::string texts[] = {runningOrder(lines), runningOrder(lines, ".")};
    std::string joined[2];
    for (int k = 0; k < 2; ++k)
        for (int line = 1; line <= lines; ++line)
            joined[k] += "Line " + std::to_string(line) + " of the evening's running order" + (k ? "." : "") +
                         "   \u2022   ";
    Scene scene(shown("Ticker"), {}, smallStage());
    Scene yardstick(shown("Static"), {}, smallStage());
    int frame = 0;
    compare(
        state,
        [&] {
            scene.setText("Text", texts[frame % 2]);
            scene.play();
        },
        [&] {
            yardstick.setText("Text", joined[frame++ % 2]);
            yardstick.play();
        },
        "goal: at most 1.2 x laying its one line out (the same line, still)");
}
BENCHMARK(firstTickerFrame)->Arg(20000)->Iterations(20);

/// "OpenType Features" holding a whole text, as a paste into the wrong field leaves it, against two features,
/// while each frame lays a text of 90,000 short lines out anew.
void longFeatures(benchmark::State& state) {
    std::string texts[2];
    for (int line = 0; line < 90'000; ++line) {
        texts[0] += "line of text\n";
        texts[1] += "line of text.\n";
    }
    Scene scene(shown("Static") + Settings{{"OpenType Features", texts[0]}}, {}, smallStage());
    Scene yardstick(shown("Static") + Settings{{"OpenType Features", "liga,kern"}}, {}, smallStage());
    compareNewTexts(state, scene, yardstick, texts, "goal: at most 1.5 x the same with liga,kern");
}
BENCHMARK(longFeatures)->Iterations(10);

/// With an animator every glyph may move anywhere, so each is animated; the cost grows with the text alone.
void animated(benchmark::State& state) {
    const Settings wave = shown("Static") + Settings{{"A1 Preset", "Wave"}};
    Scene scene(wave + Settings{{"Text", runningOrder(2000)}}, {"A1 Progress"}, smallStage());
    Scene yardstick(wave + Settings{{"Text", runningOrder(200)}}, {"A1 Progress"}, smallStage());
    compare(
        state, [&] { scene.play(); }, [&] { yardstick.play(); }, "goal: at most 10 x one of 200 lines");
}
BENCHMARK(animated)->Iterations(100);

} // namespace
} // namespace bench
