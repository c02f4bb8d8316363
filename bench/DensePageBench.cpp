// Dense pages of distinct Chinese characters, as subtitles or credits bring them: how soon a page is whole on
// screen, whether it then stands still, and what the work costs. Drawn for real, and judged against the same
// page drawn in parts, each with the characters of the other parts turned into ideographic spaces, which the
// monospaced font sets as wide, so that nothing moves: where just one part has ink, the whole page must equal
// it, and where none has, the page must have none either.

#include "bench/AtlasCopies.h"
#include "bench/Stage.h"
#include "host/Idle.h"
#include "kit/Gl.h"
#include "tests/support/Fonts.h"
#include "tests/support/PartsJudge.h"
#include "textinput/Utf8.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace bench {
namespace {

constexpr std::uint32_t kFirstHan = 0x4E00;
constexpr char32_t kIdeographicSpace = 0x3000;
/// Lines of a part: few enough distinct characters that one page of the atlas holds their fields.
constexpr int kMostInAPart = 1500;

struct Page {
    int count = 0;
    int distinct = 0;
    int perLine = 0;
    std::uint32_t first = kFirstHan;

    int lines() const { return (count + perLine - 1) / perLine; }

    /// The lines from `shown.first` up to `shown.second` as they are, the others as ideographic spaces.
    std::string text(std::pair<int, int> shown = {0, 1 << 30}) const {
        std::string text;
        for (int i = 0; i < count; ++i) {
            const int line = i / perLine;
            if (i > 0 && i % perLine == 0)
                text += '\n';
            const bool isShown = line >= shown.first && line < shown.second;
            text::appendUtf8(text, isShown ? first + static_cast<std::uint32_t>(i % distinct)
                                           : static_cast<std::uint32_t>(kIdeographicSpace));
        }
        return text;
    }
};

/// Lines from the left edge of the output, as far as `lineWidth` at 1080 lines leaves; with an outline and a
/// glow, or plain.
Settings denseLook(float size, float glowRadius, float lineWidth) {
    return {{"Video", "Off"},
            {"Position X", std::to_string(static_cast<int>(-lineWidth / 2))},
            {"Align", "Left"},
            {"Size", std::to_string(size)},
            {"Leading", "100"},
            {"Outline", glowRadius > 0 ? "One Band" : "Off"},
            {"Outline Width", "1.5"},
            {"Glow", glowRadius > 0 ? "Outer" : "Off"},
            {"Glow Radius", std::to_string(glowRadius)}};
}

/// What the page must show, as its parts.
class Reference {
public:
    Reference(const Page& page, const Settings& look, Stage& stage) {
        const int parts =
            std::max(1, (std::min(page.count, page.distinct) + kMostInAPart - 1) / kMostInAPart);
        const int linesEach = (page.lines() + parts - 1) / parts;
        const FreshFont font(support::kMicroHei);
        for (int part = 0; part < parts; ++part) {
            Scene scene(font.settings() + look, {}, stage);
            scene.setText("Text", page.text({part * linesEach, (part + 1) * linesEach}));
            scene.settle();
            scene.settle();
            images.push_back(stage.output.read());
        }
        for (const host::Image& part : images)
            for (const host::Pixel& pixel : part.pixels)
                ink += pixel.a > 0;
    }

    /// How many pixels are wrong where the page is judged.
    long wrongPixels(const host::Image& whole) const { return support::judgeByParts(whole, images).wrong; }

    /// Pixels with ink in some part.
    long ink = 0;

private:
    std::vector<host::Image> images;
};

struct Outcome {
    int frames = 0;
    double seconds = 0;
    double cpuSeconds = 0;
    /// The longest of its frames until whole, each timed to its end, and which one it was.
    double longestFrameSeconds = 0;
    int longestFrame = 0;
    long wrong = 0;
    bool still = true;
    long ink = 0;
};

/// Plays the instances, a frame each in turn, until each is whole, and then some more frames to see that
/// they stay as they are. The time and the CPU that judging the pictures takes are not counted.
std::vector<Outcome> playUntilWhole(std::vector<Scene*> scenes,
                                    const std::vector<const Reference*>& references, Stage& stage,
                                    double mostSeconds) {
    constexpr int kStillFrames = 10;
    std::vector<Outcome> outcomes(scenes.size());
    std::vector<std::optional<std::size_t>> whole(scenes.size());
    std::vector<int> stillFor(scenes.size(), 0);
    const auto start = std::chrono::steady_clock::now();
    const double cpuAtStart = processCpuSeconds();
    double judging = 0;
    const auto elapsed = [&] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() - judging;
    };
    const auto cpu = [&] { return processCpuSeconds() - cpuAtStart - judging; };
    for (int frame = 1;; ++frame) {
        bool done = true;
        for (std::size_t i = 0; i < scenes.size(); ++i) {
            const double frameSeconds = secondsOf([&] {
                scenes[i]->play();
                glFinish();
            });
            const host::Image picture = stage.output.read();
            const double seconds = elapsed(), cpuSeconds = cpu();
            Outcome& outcome = outcomes[i];
            if (!whole[i] && frameSeconds > outcome.longestFrameSeconds) {
                outcome.longestFrameSeconds = frameSeconds;
                outcome.longestFrame = frame;
            }
            judging += secondsOf([&] {
                if (!whole[i]) {
                    outcome.wrong = references[i]->wrongPixels(picture);
                    if (outcome.wrong == 0) {
                        whole[i] = fingerprint(picture);
                        outcome.frames = frame;
                        outcome.seconds = seconds;
                        outcome.cpuSeconds = cpuSeconds;
                    }
                } else if (stillFor[i] < kStillFrames) {
                    outcome.still &= fingerprint(picture) == *whole[i];
                    ++stillFor[i];
                }
            });
            done &= whole[i] && stillFor[i] == kStillFrames;
        }
        if (done)
            return outcomes;
        if (elapsed() > mostSeconds) {
            for (Outcome& outcome : outcomes)
                if (outcome.frames == 0) {
                    outcome.frames = -1;
                    outcome.seconds = elapsed();
                    outcome.cpuSeconds = cpu();
                }
            return outcomes;
        }
    }
}

Stage& ultraHd() {
    static Stage stage(3840, 2160);
    return stage;
}

void report(benchmark::State& state, const std::string& prefix, const Outcome& outcome) {
    state.counters[prefix + "frames"] = outcome.frames;
    state.counters[prefix + "s"] = outcome.seconds;
    state.counters[prefix + "cpu_s"] = outcome.cpuSeconds;
    state.counters[prefix + "longest_frame_s"] = outcome.longestFrameSeconds;
    state.counters[prefix + "longest_frame"] = outcome.longestFrame;
    state.counters[prefix + "wrong_px"] = static_cast<double>(outcome.wrong);
    state.counters[prefix + "still"] = outcome.still;
    state.counters[prefix + "ink_px"] = static_cast<double>(outcome.ink);
}

/// A page of this many distinct characters at 3840 x 2160, with an outline and a glow or plain, against a
/// page as large that repeats 60 of them, each shown by a new instance in a font that no instance has used.
/// Without a glow the fields are smaller, and the characters too, so that more of them fit the picture.
void pageAtUltraHd(benchmark::State& state) {
    const int distinct = static_cast<int>(state.range(0));
    const bool glow = state.range(1) != 0;
    const int perLine = glow ? 110 : 220;
    const float size = glow ? 16 : 8;
    const Settings look = denseLook(size, glow ? 12 : 0, static_cast<float>(perLine) * size);
    constexpr double kMostSeconds = 600;
    for ([[maybe_unused]] auto iteration : state) {
        for (const int shown : {60, distinct}) {
            const Page page{distinct, shown, perLine};
            const Reference reference(page, look, ultraHd());
            host::waitForOtherThreads();
            const FreshFont font(support::kMicroHei);
            Scene scene(font.settings() + look, {}, ultraHd());
            scene.setText("Text", page.text());
            Outcome outcome = playUntilWhole({&scene}, {&reference}, ultraHd(), kMostSeconds)[0];
            outcome.ink = reference.ink;
            report(state, shown == 60 ? "of60_" : "", outcome);
        }
    }
    state.SetLabel("goal: whole and still; frames, seconds and CPU until whole");
}
BENCHMARK(pageAtUltraHd)
    ->ArgNames({"distinct", "glow"})
    ->Args({3000, 1})
    ->Args({6000, 1})
    ->Args({14000, 0})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

/// A page of more distinct characters with a glow than the atlas's pages hold fields for, all in sight at
/// 3840 x 2160:
/// how soon it stands still, and what a frame then costs against a page of 6,000 that is whole.
void pageBeyondThePages(benchmark::State& state) {
    const Settings look = denseLook(14, 12, 130 * 14);
    constexpr int kStillFrames = 10, kTimedFrames = 20;
    const auto cpuPerFrame = [](Scene& scene) {
        const double start = processCpuSeconds();
        for (int frame = 0; frame < kTimedFrames; ++frame)
            scene.play();
        return (processCpuSeconds() - start) / kTimedFrames;
    };
    for ([[maybe_unused]] auto iteration : state) {
        const FreshFont font(support::kMicroHei);
        Scene scene(font.settings() + look, {}, ultraHd());
        scene.setText("Text",
                      Page{static_cast<int>(state.range(0)), static_cast<int>(state.range(0)), 130}.text());
        const double cpuAtStart = processCpuSeconds();
        const auto start = std::chrono::steady_clock::now();
        std::size_t last = 0;
        int frames = 0, still = 0;
        double longest = 0;
        while (still < kStillFrames && frames < 1000) {
            longest = std::max(longest, secondsOf([&] {
                                   scene.play();
                                   glFinish();
                               }));
            ++frames;
            const std::size_t picture = fingerprint(ultraHd().output.read());
            still = picture == last ? still + 1 : 0;
            last = picture;
        }
        state.counters["frames_until_still"] = frames - kStillFrames;
        state.counters["s_until_still"] =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.counters["cpu_s_until_still"] = processCpuSeconds() - cpuAtStart;
        state.counters["longest_frame_s"] = longest;
        state.counters["cpu_ms_a_frame"] = 1e3 * cpuPerFrame(scene);

        const FreshFont other(support::kMicroHei);
        Scene whole(other.settings() + look, {}, ultraHd());
        whole.setText("Text", Page{6000, 6000, 130, kFirstHan + 10000}.text());
        for (int frame = 0; frame < 30; ++frame) {
            host::waitForOtherThreads();
            whole.play();
        }
        state.counters["of6000_cpu_ms_a_frame"] = 1e3 * cpuPerFrame(whole);
    }
    state.SetLabel("goal: still, and a frame costs what a whole page does");
}
BENCHMARK(pageBeyondThePages)->Arg(9000)->Iterations(1)->Unit(benchmark::kSecond);

/// Two or three instances, each with a page of 2,000 distinct characters of its own, opened in the same frame
/// at 1920 x 1080, against one alone.
void pagesTogether(benchmark::State& state) {
    const Settings look = denseLook(22, 16, 80 * 22);
    constexpr double kMostSeconds = 300;
    const auto count = static_cast<std::size_t>(state.range(0));
    std::vector<Page> pages;
    for (std::size_t i = 0; i < count; ++i)
        pages.push_back({2000, 2000, 80, kFirstHan + static_cast<std::uint32_t>(2000 * i)});
    for ([[maybe_unused]] auto iteration : state) {
        std::vector<std::unique_ptr<Reference>> references;
        for (const Page& page : pages)
            references.push_back(std::make_unique<Reference>(page, look, Stage::fullHd()));
        host::waitForOtherThreads();
        {
            const FreshFont font(support::kMicroHei);
            Scene alone(font.settings() + look);
            alone.setText("Text", pages[0].text());
            Outcome outcome =
                playUntilWhole({&alone}, {references[0].get()}, Stage::fullHd(), kMostSeconds)[0];
            outcome.ink = references[0]->ink;
            report(state, "alone_", outcome);
        }
        host::waitForOtherThreads();
        const FreshFont font(support::kMicroHei);
        std::vector<std::unique_ptr<Scene>> scenes;
        std::vector<Scene*> played;
        std::vector<const Reference*> judged;
        for (std::size_t i = 0; i < count; ++i) {
            scenes.push_back(std::make_unique<Scene>(font.settings() + look));
            scenes.back()->setText("Text", pages[i].text());
            played.push_back(scenes.back().get());
            judged.push_back(references[i].get());
        }
        std::vector<Outcome> together = playUntilWhole(played, judged, Stage::fullHd(), kMostSeconds);
        for (std::size_t i = 0; i < count; ++i) {
            together[i].ink = references[i]->ink;
            report(state, std::string(1, static_cast<char>('a' + i)) + "_", together[i]);
        }
    }
    state.SetLabel("goal: each whole and still, as soon as one alone takes for all");
}
BENCHMARK(pagesTogether)->Arg(2)->Arg(3)->Iterations(1)->Unit(benchmark::kSecond);

/// Texels of all the texture arrays of the context, the pages of the instances' atlases, in MiB of half
/// floats.
double atlasMegabytes() {
    double texels = 0;
    for (GLuint name = 1; name < 10000; ++name) {
        if (!glIsTexture(name))
            continue;
        glBindTexture(GL_TEXTURE_2D_ARRAY, name);
        if (glGetError() != GL_NO_ERROR)
            continue;
        GLint width = 0, height = 0, layers = 0;
        glGetTexLevelParameteriv(GL_TEXTURE_2D_ARRAY, 0, GL_TEXTURE_WIDTH, &width);
        glGetTexLevelParameteriv(GL_TEXTURE_2D_ARRAY, 0, GL_TEXTURE_HEIGHT, &height);
        glGetTexLevelParameteriv(GL_TEXTURE_2D_ARRAY, 0, GL_TEXTURE_DEPTH, &layers);
        texels += static_cast<double>(width) * height * layers;
    }
    glBindTexture(GL_TEXTURE_2D_ARRAY, 0);
    return texels * 8 / (1 << 20);
}

/// A page of 2,000 distinct characters with a glow at 1920 x 1080, then a short title in another font: what
/// the atlas and the process hold 200 frames later, against a title shown by a new instance.
void roomAfterABigPage(benchmark::State& state) {
    const Settings look = denseLook(22, 16, 80 * 22);
    const Settings title{{"Font", "DejaVu Sans"}, {"Text", "Tonight"}};
    for ([[maybe_unused]] auto iteration : state) {
        const FreshFont font(support::kMicroHei);
        {
            Scene fresh(look + title);
            state.counters["title_atlas_mb"] = atlasMegabytes();
            state.counters["title_resident_mb"] = residentMegabytes();
        }
        Scene scene(font.settings() + look);
        scene.setText("Text", Page{2000, 2000, 80}.text());
        scene.settle();
        scene.settle();
        state.counters["page_atlas_mb"] = atlasMegabytes();
        state.counters["page_resident_mb"] = residentMegabytes();
        scene.apply(title);
        for (int frame = 0; frame < 200; ++frame)
            scene.play();
        state.counters["after_atlas_mb"] = atlasMegabytes();
        state.counters["after_resident_mb"] = residentMegabytes();
    }
    state.SetLabel("goal: the atlas as small as a new instance's within 120 frames");
}
BENCHMARK(roomAfterABigPage)->Iterations(1)->Unit(benchmark::kSecond);

Stage& smallStage() {
    static Stage stage(640, 360);
    return stage;
}

/// Small distinct characters at 640 x 360 from the left edge of the picture, as lines of 200 all in sight,
/// with an outline and a wide glow and the usual leading: the eight pages of the atlas hold the fields of
/// some 6,300 of them.
Settings nearTheLimit() {
    return denseLook(8, 16, 1860) + Settings{{"Leading", "120"}};
}

/// Plays until the picture has stood still for `stillFor` frames, and says after how many frames and
/// seconds it last changed.
struct Settled {
    host::Image picture;
    int frames = 0;
    double seconds = 0;
    /// The longest frame until then, timed to its end.
    double longestFrameSeconds = 0;
};
Settled playUntilStill(Scene& scene, Stage& stage, double mostSeconds, int stillFor = 10) {
    const auto start = std::chrono::steady_clock::now();
    const auto elapsed = [&] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    Settled settled;
    std::size_t last = 0;
    double longest = 0;
    for (int frame = 1, still = 0; still < stillFor && elapsed() < mostSeconds; ++frame) {
        longest = std::max(longest, secondsOf([&] {
                               scene.play();
                               glFinish();
                           }));
        const std::size_t picture = fingerprint(stage.output.read());
        if (picture == last) {
            ++still;
            continue;
        }
        still = 0;
        last = picture;
        settled.frames = frame;
        settled.seconds = elapsed();
        settled.longestFrameSeconds = longest;
    }
    settled.picture = stage.output.read();
    return settled;
}

long pixelsApart(const host::Image& a, const host::Image& b) {
    long apart = 0;
    for (std::size_t i = 0; i < a.pixels.size() && i < b.pixels.size(); ++i)
        apart += a.pixels[i] != b.pixels[i];
    return apart;
}

/// A page near the limit, then the same page moved on by `step` characters, three times over: how far each
/// stands from the page that a new instance draws, and how soon it is whole, against that new instance.
void pageMovedOn(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const int step = static_cast<int>(state.range(1));
    constexpr int kPerLine = 200;
    constexpr double kMostSeconds = 120;
    const Settings look = nearTheLimit();
    for ([[maybe_unused]] auto iteration : state) {
        const FreshFont font(support::kMicroHei);
        Scene scene(font.settings() + look, {}, smallStage());
        scene.setText("Text", Page{count, count, kPerLine}.text());
        playUntilStill(scene, smallStage(), kMostSeconds);
        for (int move = 1; move <= 3; ++move) {
            const Page page{count, count, kPerLine, kFirstHan + static_cast<std::uint32_t>(move * step)};
            host::waitForOtherThreads();
            const FreshFont newFont(support::kMicroHei);
            Scene fresh(newFont.settings() + look, {}, smallStage());
            fresh.setText("Text", page.text());
            const Settled expected = playUntilStill(fresh, smallStage(), kMostSeconds);

            host::waitForOtherThreads();
            scene.setText("Text", page.text());
            const Settled moved = playUntilStill(scene, smallStage(), kMostSeconds);
            const std::string prefix = "move" + std::to_string(move) + "_";
            state.counters[prefix + "wrong_px"] =
                static_cast<double>(pixelsApart(moved.picture, expected.picture));
            state.counters[prefix + "frames"] = moved.frames;
            state.counters[prefix + "s"] = moved.seconds;
            state.counters[prefix + "new_frames"] = expected.frames;
            state.counters[prefix + "new_s"] = expected.seconds;
            state.counters[prefix + "longest_frame_s"] = moved.longestFrameSeconds;
            state.counters[prefix + "new_longest_frame_s"] = expected.longestFrameSeconds;
        }
    }
    state.SetLabel("goal: each move as a new instance draws it; frames and seconds until still");
}
BENCHMARK(pageMovedOn)
    ->ArgNames({"count", "step"})
    ->Args({6000, 500})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

/// The plug-in's log lines, from when `LogLines` is made until it goes.
class LogLines {
public:
    explicit LogLines(Stage& on) : stage(on) {
        heard().clear();
        stage.module.hearLog([](const char* line) { heard().emplace_back(line); });
    }
    ~LogLines() { stage.module.hearLog(nullptr); }
    LogLines(const LogLines&) = delete;
    LogLines& operator=(const LogLines&) = delete;

    /// How many glyphs the last line that tells of glyphs left out says; 0 when none does.
    static int leftOut() {
        constexpr std::string_view kTold = " glyphs in sight are left out";
        for (auto line = heard().rbegin(); line != heard().rend(); ++line)
            if (const std::size_t at = line->find(kTold);
                at != std::string::npos && line->starts_with("Text: "))
                return std::stoi(line->substr(6, at - 6));
        return 0;
    }

private:
    static std::vector<std::string>& heard() {
        static std::vector<std::string> lines;
        return lines;
    }
    Stage& stage;
};

/// A page drawn by a new instance in a font that no instance has used, until it stands still and for as long
/// again as the log waits to tell what it leaves out: its picture, and how many glyphs it leaves out.
std::pair<host::Image, int> drawnByANewInstance(const Page& page, const Settings& look, Stage& stage) {
    constexpr double kMostSeconds = 120;
    const LogLines log(stage);
    host::waitForOtherThreads();
    const FreshFont font(support::kMicroHei);
    Scene scene(font.settings() + look, {}, stage);
    scene.setText("Text", page.text());
    host::Image picture = playUntilStill(scene, stage, kMostSeconds).picture;
    for (int frame = 0; frame < 40; ++frame)
        scene.play();
    return {std::move(picture), LogLines::leftOut()};
}

/// Random histories at the edge of what the pages hold, at the settings of `pageMovedOn`: an instance shows a
/// page of 7,000 to 9,000 distinct characters, beyond the limit, for 0 to 150 frames, not waiting for it to
/// stand still, and then a page of 5,800 to 6,300 that starts somewhere in the first, drawn until still; each
/// against the picture of a new instance. Where the new instance leaves glyphs out too, the history must
/// leave out the same. Each history is told on standard error; the history's picture is also checked 40
/// frames after it stood still, once the log has told what it leaves out.
void randomHistoriesAtTheEdge(benchmark::State& state) {
    const int histories = static_cast<int>(state.range(0));
    constexpr int kPerLine = 200;
    constexpr double kMostSeconds = 120;
    const Settings look = nearTheLimit();
    Stage& stage = smallStage();
    std::mt19937 random(static_cast<std::uint32_t>(state.range(1)));
    const auto between = [&](int least, int most) {
        return std::uniform_int_distribution(least, most)(random);
    };
    for ([[maybe_unused]] auto iteration : state) {
        int matched = 0, newLeftOut = 0, unmatchedNewWhole = 0, packedAnew = 0, movedAfterStill = 0;
        long mostWrong = 0, allWrong = 0;
        for (int history = 0; history < histories; ++history) {
            const int firstCount = between(7000, 9000), frames = between(0, 150);
            const int count = between(5800, 6300), offset = between(0, firstCount - 1000);
            const Page first{firstCount, firstCount, kPerLine};
            const Page page{count, count, kPerLine, kFirstHan + static_cast<std::uint32_t>(offset)};

            host::Image picture;
            int leftOut = 0;
            AtlasCopies copies;
            {
                const LogLines log(stage);
                host::waitForOtherThreads();
                const FreshFont font(support::kMicroHei);
                Scene scene(font.settings() + look, {}, stage);
                scene.setText("Text", first.text());
                for (int frame = 0; frame < frames; ++frame) {
                    scene.play();
                    glFinish();
                }
                const AtlasCopies atChange = AtlasCopies::now();
                scene.setText("Text", page.text());
                picture = playUntilStill(scene, stage, kMostSeconds).picture;
                for (int frame = 0; frame < 40; ++frame)
                    scene.play();
                movedAfterStill += pixelsApart(picture, stage.output.read()) > 0;
                copies = AtlasCopies::now() - atChange;
                leftOut = LogLines::leftOut();
            }
            const auto [expected, newInstanceLeftOut] = drawnByANewInstance(page, look, stage);
            const long wrong = pixelsApart(picture, expected);
            matched += wrong == 0;
            newLeftOut += newInstanceLeftOut > 0;
            unmatchedNewWhole += wrong > 0 && newInstanceLeftOut == 0;
            mostWrong = std::max(mostWrong, wrong);
            allWrong += wrong;
            packedAnew += copies.packedAnew;
            std::fprintf(stderr,
                         "history %d: first %d for %d frames, then %d from +%d: %ld px apart, left out %d, "
                         "a new instance left out %d, packed anew %d, pages opened %d\n",
                         history, firstCount, frames, count, offset, wrong, leftOut, newInstanceLeftOut,
                         copies.packedAnew, copies.opened);
        }
        state.counters["histories"] = histories;
        state.counters["matched"] = matched;
        state.counters["new_left_out"] = newLeftOut;
        state.counters["unmatched_new_whole"] = unmatchedNewWhole;
        state.counters["most_wrong_px"] = static_cast<double>(mostWrong);
        state.counters["all_wrong_px"] = static_cast<double>(allWrong);
        state.counters["packed_anew_after_change"] = packedAnew;
        state.counters["changed_after_still"] = movedAfterStill;
    }
    state.SetLabel("goal: every history as a new instance draws its last page");
}
BENCHMARK(randomHistoriesAtTheEdge)
    ->ArgNames({"histories", "seed"})
    ->Args({20, 1})
    ->Args({20, 2})
    ->Args({20, 3})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

/// One history at the edge, played for each of a few whiles of the first page, which decide how many of its
/// fields are in when the text changes: a page of `first` distinct characters, then one of `count` from
/// `offset` on, drawn until still, against a new instance's picture.
void aHistoryAtTheEdge(benchmark::State& state) {
    const int firstCount = static_cast<int>(state.range(0)), count = static_cast<int>(state.range(1));
    const Page page{count, count, 200, kFirstHan + static_cast<std::uint32_t>(state.range(2))};
    constexpr double kMostSeconds = 120;
    const Settings look = nearTheLimit();
    Stage& stage = smallStage();
    for ([[maybe_unused]] auto iteration : state) {
        const auto [expected, newLeftOut] = drawnByANewInstance(page, look, stage);
        int runs = 0, matched = 0;
        long mostWrong = 0;
        for (const int frames : {60, 90, 100, 110, 120, 130, 90, 110, 130}) {
            host::Image picture;
            int leftOut = 0;
            {
                const LogLines log(stage);
                host::waitForOtherThreads();
                const FreshFont font(support::kMicroHei);
                Scene scene(font.settings() + look, {}, stage);
                scene.setText("Text", Page{firstCount, firstCount, 200}.text());
                for (int frame = 0; frame < frames; ++frame) {
                    scene.play();
                    glFinish();
                }
                scene.setText("Text", page.text());
                picture = playUntilStill(scene, stage, kMostSeconds).picture;
                for (int frame = 0; frame < 40; ++frame)
                    scene.play();
                leftOut = LogLines::leftOut();
            }
            const long wrong = pixelsApart(picture, expected);
            ++runs;
            matched += wrong == 0;
            mostWrong = std::max(mostWrong, wrong);
            std::fprintf(stderr,
                         "first page for %d frames: %ld px apart, left out %d, a new instance left out %d\n",
                         frames, wrong, leftOut, newLeftOut);
        }
        state.counters["runs"] = runs;
        state.counters["matched"] = matched;
        state.counters["most_wrong_px"] = static_cast<double>(mostWrong);
        state.counters["new_left_out"] = newLeftOut;
    }
    state.SetLabel("goal: each run as a new instance draws the last page");
}
// A page beyond the limit, then one just under it that starts 1,000 characters into the first.
BENCHMARK(aHistoryAtTheEdge)
    ->ArgNames({"first", "count", "offset"})
    ->Args({8000, 6250, 1000})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

/// Whether a new instance leaves glyphs of a page of `count` distinct characters out, as its log tells once
/// the picture stands still.
bool leavesGlyphsOut(Stage& stage, const Settings& look, int count, int perLine) {
    return drawnByANewInstance(Page{count, count, perLine}, look, stage).second > 0;
}

/// The most distinct characters, to within `step`, that a new instance draws whole in a look: the figure that
/// the manual gives as what the atlas holds.
void mostDistinctWhole(benchmark::State& state, Stage& (*stageOf)(), const Settings& look, int perLine,
                       int low, int high) {
    constexpr int kStep = 25;
    for ([[maybe_unused]] auto iteration : state) {
        // `low` is whole and `high` is not, as checked first.
        int whole = low, notWhole = high;
        state.counters["low_whole"] = !leavesGlyphsOut(stageOf(), look, low, perLine);
        state.counters["high_left_out"] = leavesGlyphsOut(stageOf(), look, high, perLine);
        while (notWhole - whole > kStep) {
            const int middle = (whole + notWhole) / 2;
            (leavesGlyphsOut(stageOf(), look, middle, perLine) ? notWhole : whole) = middle;
        }
        state.counters["most_whole"] = whole;
        state.counters["least_left_out"] = notWhole;
    }
    state.SetLabel("the most distinct characters that a new instance draws whole, to within 25");
}
BENCHMARK_CAPTURE(mostDistinctWhole, nearTheLimit, &smallStage, nearTheLimit(), 200, 5800, 6800)
    ->Iterations(1)
    ->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(mostDistinctWhole, ultraHdPlain, &ultraHd, denseLook(8, 0, 220 * 8), 220, 14000, 26000)
    ->Iterations(1)
    ->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(mostDistinctWhole, ultraHdOutline, &ultraHd,
                  denseLook(16, 0, 110 * 16) + Settings{{"Outline", "One Band"}}, 110, 7000, 14000)
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

/// A new instance's page, each frame timed to its end for as long as the software driver takes to draw it
/// whole and then some: the median frame and the longest, which is the one that opens the atlas's pages and
/// so copies every page it holds. With GALLIUM_NOOP=1, what those frames cost the CPU where a GPU draws.
void framesOfANewPage(benchmark::State& state, Stage& (*stageOf)(), const Settings& look, int count,
                      int perLine, double seconds) {
    Stage& stage = stageOf();
    for ([[maybe_unused]] auto iteration : state) {
        const FreshFont font(support::kMicroHei);
        Scene scene(font.settings() + look, {}, stage);
        scene.setText("Text", Page{count, count, perLine}.text());
        std::vector<double> times;
        const auto start = std::chrono::steady_clock::now();
        while (std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() < seconds)
            times.push_back(secondsOf([&] {
                scene.play();
                glFinish();
            }));
        const auto longest = std::max_element(times.begin(), times.end());
        const double median = bench::median(times);
        state.counters["frames"] = static_cast<double>(times.size());
        state.counters["median_ms"] = 1e3 * median;
        state.counters["longest_ms"] = 1e3 * *longest;
        state.counters["longest_frame"] = static_cast<double>(longest - times.begin() + 1);
        *longest = 0;
        state.counters["next_longest_ms"] = 1e3 * *std::max_element(times.begin(), times.end());
        state.counters["over_4x_median"] = static_cast<double>(
            std::count_if(times.begin(), times.end(), [&](double time) { return time > 4 * median; }));
    }
    state.SetLabel("no goal: the frame that opens the pages, against the median");
}
BENCHMARK_CAPTURE(framesOfANewPage, ultraHd3000, &ultraHd, denseLook(16, 12, 110 * 16), 3000, 110, 8)
    ->Iterations(1)
    ->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(framesOfANewPage, ultraHd6000, &ultraHd, denseLook(16, 12, 110 * 16), 6000, 110, 8)
    ->Iterations(1)
    ->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(framesOfANewPage, ultraHdPlain14000, &ultraHd, denseLook(8, 0, 220 * 8), 14000, 220, 8)
    ->Iterations(1)
    ->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(framesOfANewPage, nearTheLimit6000, &smallStage, nearTheLimit(), 6000, 200, 6)
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

/// The look of a roll of lines from the left edge of the picture: with an outline, a glow, both or neither.
Settings rollLook(float size, bool outline, float glowRadius, int positionX) {
    return {{"Video", "Off"},
            {"Display", "Roll"},
            {"Position X", std::to_string(positionX)},
            {"Align", "Left"},
            {"Size", std::to_string(size)},
            {"Leading", "120"},
            {"Outline", outline ? "One Band" : "Off"},
            {"Outline Width", "1.5"},
            {"Glow", glowRadius > 0 ? "Outer" : "Off"},
            {"Glow Radius", std::to_string(glowRadius)}};
}

/// A roll through 30,000 characters, `distinct` of them distinct: the median frame and the five longest after
/// the first second, each frame timed to its end, the longest of the frames that placed new fields in the
/// atlas, and what the atlas copied meanwhile.
void roll(benchmark::State& state, Stage& (*stageOf)(), const Settings& look, int perLine, int frames,
          int distinct) {
    Stage& stage = stageOf();
    constexpr int kCharacters = 30000;
    constexpr int kFirstSecond = 60;
    for ([[maybe_unused]] auto iteration : state) {
        const FreshFont font(support::kMicroHei);
        Scene scene(font.settings() + look, {}, stage);
        scene.setText("Text", Page{kCharacters, distinct, perLine}.text());
        // The first second of the host's time, and of the wall clock too where frames cost next to nothing,
        // so that the glyph workers have made what is in sight at first.
        const auto start = std::chrono::steady_clock::now();
        const auto warm = [&](int frame) {
            return frame >= kFirstSecond &&
                   std::chrono::steady_clock::now() - start >= std::chrono::seconds(1);
        };
        std::vector<double> times;
        // The frames that placed new fields in the atlas, and the others.
        std::vector<double> placing, others;
        AtlasCopies atStart;
        // Frames come no faster than a host at 60 Hz asks for them, as the glyph workers would otherwise fall
        // behind where frames cost next to nothing, and what would be timed is a picture that waits for them.
        constexpr auto kFramePeriod = std::chrono::microseconds(16667);
        auto due = std::chrono::steady_clock::now();
        for (int frame = 0; static_cast<int>(times.size()) < frames; ++frame) {
            std::this_thread::sleep_until(due);
            due = std::max(due + kFramePeriod, std::chrono::steady_clock::now());
            const bool timed = warm(frame);
            const AtlasCopies before = AtlasCopies::now();
            if (timed && times.empty())
                atStart = before;
            const double seconds = secondsOf([&] {
                scene.play();
                glFinish();
            });
            if (!timed)
                continue;
            times.push_back(seconds);
            ((AtlasCopies::now() - before).fieldsPlaced > 0 ? placing : others).push_back(seconds);
        }
        const AtlasCopies copies = AtlasCopies::now() - atStart;
        std::sort(times.begin(), times.end());
        const double median = times[times.size() / 2];
        state.counters["median_ms"] = 1e3 * median;
        for (int k = 1; k <= 5; ++k)
            state.counters["longest" + std::to_string(k) + "_ms"] = 1e3 * times[times.size() - k];
        state.counters["longest_per_median"] = times.back() / median;
        state.counters["over_twice_median"] = static_cast<double>(
            std::count_if(times.begin(), times.end(), [&](double t) { return t > 2 * median; }));
        // Unknown where the program's GL entry points cannot stand in for the library's.
        const double unknown = copies.seen ? 0 : -1;
        state.counters["placing_frames"] = copies.seen ? static_cast<double>(placing.size()) : unknown;
        std::sort(placing.begin(), placing.end());
        state.counters["placing_median_ms"] = placing.empty() ? unknown : 1e3 * placing[placing.size() / 2];
        state.counters["placing_longest_per_median"] = placing.empty() ? unknown : placing.back() / median;
        state.counters["others_longest_per_median"] =
            others.empty() ? unknown : *std::max_element(others.begin(), others.end()) / median;
        state.counters["pages_opened"] = copies.seen ? copies.opened : unknown;
        state.counters["packed_anew"] = copies.seen ? copies.packedAnew : unknown;
        state.counters["pages_copied"] = copies.seen ? static_cast<double>(copies.pagesCopied) : unknown;
        state.counters["blit_mtexels"] = copies.seen ? static_cast<double>(copies.blitTexels) / 1e6 : unknown;
    }
    state.SetLabel("goal: no page copied, the five longest frames at most 1.5 times the median");
}

void rollThroughDistinct(benchmark::State& state, Stage& (*stageOf)(), const Settings& look, int perLine,
                         int frames) {
    roll(state, stageOf, look, perLine, frames, 30000);
}

/// The same roll through lines that the first of them repeat: after the first second nothing new comes in,
/// so its longest frames show what the machine adds to a frame that the plug-in spends alike.
void rollThroughKnown(benchmark::State& state, Stage& (*stageOf)(), const Settings& look, int perLine,
                      int frames) {
    roll(state, stageOf, look, perLine, frames, perLine * 10);
}

// Roll A: near what the pages hold at 640 x 360; roll B: at 1920 x 1080, half the pages.
BENCHMARK_CAPTURE(rollThroughDistinct, a, &smallStage,
                  rollLook(8, true, 16, -930) + Settings{{"Scroll Speed", "100"}, {"Scroll Position", "0.2"}},
                  46, 720)
    ->Iterations(1)
    ->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(rollThroughDistinct, b, &Stage::fullHd,
                  rollLook(24, true, 16, -840) +
                      Settings{{"Scroll Speed", "200"}, {"Scroll Position", "0.1"}},
                  70, 540)
    ->Iterations(1)
    ->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(rollThroughKnown, a, &smallStage,
                  rollLook(8, true, 16, -930) + Settings{{"Scroll Speed", "100"}, {"Scroll Position", "0.2"}},
                  46, 720)
    ->Iterations(1)
    ->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(rollThroughKnown, b, &Stage::fullHd,
                  rollLook(24, true, 16, -840) +
                      Settings{{"Scroll Speed", "200"}, {"Scroll Position", "0.1"}},
                  70, 540)
    ->Iterations(1)
    ->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(rollThroughDistinct, plainFullHd, &Stage::fullHd,
                  rollLook(24, false, 0, -840) +
                      Settings{{"Scroll Speed", "200"}, {"Scroll Position", "0.1"}},
                  70, 540)
    ->Iterations(1)
    ->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(rollThroughDistinct, outlineSmall, &smallStage,
                  rollLook(8, true, 0, -930) + Settings{{"Scroll Speed", "100"}, {"Scroll Position", "0.2"}},
                  46, 540)
    ->Iterations(1)
    ->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(rollThroughDistinct, glowUltraHd, &ultraHd,
                  rollLook(48, false, 16, -960) +
                      Settings{{"Scroll Speed", "300"}, {"Scroll Position", "0.1"}},
                  40, 300)
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

} // namespace
} // namespace bench
