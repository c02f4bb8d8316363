// Real drawing on the software driver. That is no GPU, so frame times here only show where work is wasted.

#include "bench/Stage.h"
#include "host/Idle.h"
#include "tests/support/OscClient.h"
#include "textinput/Utf8.h"

#include <thread>

namespace bench {
namespace {

/// The least that any effect does: a shader that hands the clip through.
class ClipCopy {
public:
    ClipCopy() {
        attach(GL_VERTEX_SHADER, R"(#version 410 core
            out vec2 vUv;
            void main() {
                vUv = vec2(gl_VertexID & 1, gl_VertexID >> 1) * 2.0;
                gl_Position = vec4(vUv * 2.0 - 1.0, 0.0, 1.0);
            })");
        attach(GL_FRAGMENT_SHADER, R"(#version 410 core
            uniform sampler2D uClip;
            in vec2 vUv;
            out vec4 oColor;
            void main() { oColor = texture(uClip, vUv); })");
        glLinkProgram(program);
        glGenVertexArrays(1, &vertexArray);
    }

    void draw(const Stage& stage) const {
        glBindFramebuffer(GL_FRAMEBUFFER, stage.output.framebuffer);
        glViewport(0, 0, stage.output.width, stage.output.height);
        glUseProgram(program);
        glBindVertexArray(vertexArray);
        glBindTexture(GL_TEXTURE_2D, stage.clip.texture);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        glFinish();
    }

private:
    void attach(GLenum kind, const char* source) const {
        const GLuint shader = glCreateShader(kind);
        glShaderSource(shader, 1, &source, nullptr);
        glCompileShader(shader);
        glAttachShader(program, shader);
    }

    GLuint program = glCreateProgram();
    GLuint vertexArray = 0;
};

void look(benchmark::State& state, const char* name) {
    Scene scene({{"Text", "Welcome to the main stage|Doors open at 8pm"}, {"Size", "120"}, {"Look", name}});
    const ClipCopy copy;
    const auto frame = [&] {
        scene.play();
        glFinish();
    };
    compare(
        state, frame, [&] { copy.draw(Stage::fullHd()); }, "no goal: beside a copy of the clip");
}
BENCHMARK_CAPTURE(look, plain, "Clean")->Iterations(30);
BENCHMARK_CAPTURE(look, neon, "Neon")->Iterations(30);
BENCHMARK_CAPTURE(look, lowerThird, "Lower Third")->Iterations(30);
BENCHMARK_CAPTURE(look, chrome3D, "Chrome 3D")->Iterations(30);

/// A page whose fields take two pages of the atlas, against one whose fields fill a corner of one.
void distinctCharacters(benchmark::State& state) {
    Scene scene(kGlowingChinese + Settings{{"Text", chinesePage(1000)}});
    Scene yardstick(kGlowingChinese + Settings{{"Text", chinesePage(60)}});
    const auto drawn = [](Scene& page) {
        page.play();
        glFinish();
    };
    compare(
        state, [&] { drawn(scene); }, [&] { drawn(yardstick); }, "goal: at most 1.2 x a page of 60 distinct");
}
BENCHMARK(distinctCharacters)->Iterations(30);

/// One line of 40,000 characters at 640 x 360, straight or on a path. On an arc of the default radius the
/// line winds round more than a thousand times and nearly every glyph lands in sight; on a wide arc most of
/// each turn lies out of sight.
void longLine(benchmark::State& state, const Settings& more) {
    Stage::fullHd();
    Stage stage(640, 360);
    {
        std::string line;
        for (int word = 0; word < 8000; ++word)
            line += "word ";
        Scene scene(more + Settings{{"Text", line}}, {}, stage);
        measure(
            state,
            [&] {
                scene.play();
                glFinish();
            },
            "no goal: what is in sight");
    }
    Stage::fullHd().context.makeCurrent();
}
BENCHMARK_CAPTURE(longLine, straight, Settings{})->Iterations(5);
BENCHMARK_CAPTURE(longLine, arc, Settings{{"Path", "Arc"}})->Iterations(5);
BENCHMARK_CAPTURE(longLine, wideArc, Settings{{"Path", "Arc"}, {"Path Radius", "4000"}})->Iterations(5);

/// Counts the frames at 60 Hz from each `change` up to the first whose picture is complete. The output is
/// small, so that the software driver can keep that pace.
template <class Change>
void framesUntilComplete(benchmark::State& state, const Settings& settings, Change change) {
    constexpr int kFramesWatched = 8;
    Stage::fullHd();
    Stage stage(320, 180);
    {
        Scene scene(settings, {}, stage);
        std::vector<double> counts;
        for ([[maybe_unused]] auto iteration : state) {
            change(scene, static_cast<int>(counts.size()));
            const auto start = std::chrono::steady_clock::now();
            std::vector<host::Image> pictures;
            for (int frame = 0; frame < kFramesWatched; ++frame) {
                std::this_thread::sleep_until(start + std::chrono::duration<double>(frame / 60.0));
                scene.play();
                pictures.push_back(stage.output.read());
            }
            scene.settle();
            const auto complete = std::find(pictures.begin(), pictures.end(), stage.output.read());
            counts.push_back(static_cast<double>(complete - pictures.begin() + 1));
        }
        state.counters["frames"] = median(counts);
        state.counters["most_frames"] = *std::max_element(counts.begin(), counts.end());
        state.SetLabel("goal: complete within 2 frames");
    }
    Stage::fullHd().context.makeCurrent();
}

/// Forty characters in a row from `first`, on two lines.
std::string fortyFrom(std::uint32_t first) {
    std::string text;
    for (std::uint32_t i = 0; i < 40; ++i) {
        text::appendUtf8(text, first + i);
        text += i == 19 ? "|" : "";
    }
    return text;
}

void newCharacters(benchmark::State& state, const char* font, std::uint32_t first) {
    framesUntilComplete(state, {{"Font", font}, {"Size", "80"}}, [&](Scene& scene, int round) {
        scene.setText("Text", fortyFrom(first + 40 * round));
    });
}
BENCHMARK_CAPTURE(newCharacters, latin, "DejaVu Sans", 0x100)->Iterations(8);
BENCHMARK_CAPTURE(newCharacters, chinese, "WenQuanYi Micro Hei", 0x6000)->Iterations(8);

void arrivingCue(benchmark::State& state) {
    const int port = support::freeUdpPort();
    const support::OscClient desk;
    framesUntilComplete(state, {{"OSC Port", std::to_string(port)}, {"Source", "Cue"}},
                        [&](Scene&, int round) {
                            desk.send(port, "/morvetta/cue/1/text",
                                      {round, "Guest number " + std::to_string(round), "Keynote"});
                        });
}
BENCHMARK(arrivingCue)->Iterations(20);

} // namespace
} // namespace bench
