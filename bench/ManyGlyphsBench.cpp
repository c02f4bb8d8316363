// Texts of many distinct glyphs, as Chinese and Japanese bring them: how soon a new text is whole on screen,
// and what it holds in memory. Drawn for real on a small output, frame after frame as fast as they come, so
// that a frame is whole when its picture equals the one that another instance draws once every field is
// there.

#include "bench/Stage.h"
#include "host/Idle.h"
#include "tests/support/Fonts.h"
#include "tests/support/Sandbox.h"
#include "textinput/Utf8.h"

#include <deque>
#include <optional>

namespace bench {
namespace {

constexpr std::uint32_t kFirstHan = 0x4E00;
/// How long a picture is waited for before the time is taken as it is.
constexpr double kMostSeconds = 30;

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

/// What an instance of its own draws of `settings` and then `change` once every field is there. A picture
/// depends neither on what an instance drew before nor on which copy of a font it reads.
template <class Change>
std::size_t wholePicture(const Settings& settings, Change change) {
    Scene scene(settings, {}, smallStage());
    change(scene);
    scene.settle();
    return fingerprint(smallStage().output.read());
}

/// Plays frames of `scene` after `change` until its picture is `whole`, and returns how long that took from
/// the change. An `other` instance draws in the same frames, before it.
template <class Change>
double secondsUntil(std::size_t whole, Scene& scene, Change change, Scene* other = nullptr) {
    const auto start = std::chrono::steady_clock::now();
    change(scene);
    for (;;) {
        if (other)
            other->play();
        scene.play();
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (fingerprint(smallStage().output.read()) == whole || seconds > kMostSeconds)
            return seconds;
    }
}

/// A new instance shows a file of 20,000 characters, 1,000 lines of 20, in a font it has not used. What the
/// resident memory grew by holds for a process that runs one argument alone, by --benchmark_filter: one that
/// ran others first uses again the memory that they freed.
void firstWholeFrame(benchmark::State& state) {
    const int distinct = static_cast<int>(state.range(0));
    const Settings style{{"Size", "30"}};
    std::vector<double> seconds, grown;
    for ([[maybe_unused]] auto iteration : state) {
        support::TempDir folder;
        const Settings file{{"Source", "File"},
                            {"Text File", folder.write("page.txt", hanText(20000, distinct, 20))}};
        const FreshFont reference(support::kMicroHei), font(support::kMicroHei);
        const std::size_t whole =
            wholePicture(reference.settings() + style, [&](Scene& scene) { scene.apply(file); });
        host::waitForOtherThreads();
        const double before = residentMegabytes();
        Scene scene(font.settings() + style, {}, smallStage());
        seconds.push_back(secondsUntil(whole, scene, [&](Scene& shown) { shown.apply(file); }));
        scene.settle();
        grown.push_back(residentMegabytes() - before);
    }
    state.counters["ms"] = 1e3 * median(seconds);
    state.counters["resident_grew_mb"] = *std::max_element(grown.begin(), grown.end());
    state.SetLabel("no goal: 20,000 characters, of which this many are distinct");
}
BENCHMARK(firstWholeFrame)->Arg(60)->Arg(20000)->Iterations(3)->Unit(benchmark::kMillisecond);

/// A cut: a frame of a page of 600 characters never seen, then a short text in a font not used yet, against
/// that short text in a new instance.
void cutAfterANewPage(benchmark::State& state) {
    const Settings style{{"Size", "11"}};
    const std::string next = "Hello -65,660";
    std::vector<double> cut, fresh;
    std::uint32_t first = kFirstHan;
    for ([[maybe_unused]] auto iteration : state) {
        const FreshFont reference(support::kLiberationSerif), afterPage(support::kLiberationSerif),
            inNewInstance(support::kLiberationSerif);
        const auto cutTo = [&](const FreshFont& font) {
            return [&](Scene& scene) {
                scene.apply(font.settings());
                scene.setText("Text", next);
            };
        };
        const std::size_t whole = wholePicture(style, cutTo(reference));
        host::waitForOtherThreads();
        {
            Scene scene(style + Settings{{"Font", "WenQuanYi Micro Hei"}}, {}, smallStage());
            scene.setText("Text", hanText(600, 600, 30, first));
            first += 600;
            scene.play();
            cut.push_back(secondsUntil(whole, scene, cutTo(afterPage)));
        }
        host::waitForOtherThreads();
        Scene scene(style, {}, smallStage());
        fresh.push_back(secondsUntil(whole, scene, cutTo(inNewInstance)));
    }
    state.counters["ms"] = 1e3 * median(cut);
    state.counters["new_instance_ms"] = 1e3 * median(fresh);
    state.SetLabel("goal: as soon as in a new instance");
}
BENCHMARK(cutAfterANewPage)->Iterations(8)->Unit(benchmark::kMillisecond);

/// A new five-letter text in a face not used before, while another instance waits for the fields of 4,000
/// distinct characters with a wide glow: drawn beside it, after it has gone, and in an idle plug-in.
void fiveLettersBesideAPage(benchmark::State& state) {
    const Settings page{
        {"Font", "WenQuanYi Micro Hei Mono"}, {"Size", "30"}, {"Glow", "Outer"}, {"Glow Radius", "40"}};
    const std::string letters = "CHECK";
    std::vector<double> idle, after, beside;
    std::uint32_t first = kFirstHan;
    for ([[maybe_unused]] auto iteration : state) {
        const FreshFont reference(support::kLiberationSans);
        const std::size_t whole =
            wholePicture(reference.settings(), [&](Scene& scene) { scene.setText("Text", letters); });
        const auto untilWhole = [&](Scene& shown, const FreshFont& font, Scene* other) {
            const auto start = std::chrono::steady_clock::now();
            shown.apply(font.settings());
            shown.setText("Text", letters);
            for (;;) {
                if (other)
                    other->play();
                shown.play();
                const double seconds =
                    std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
                if (fingerprint(smallStage().output.read()) == whole || seconds > kMostSeconds)
                    return seconds;
            }
        };
        for (auto* times : {&idle, &after, &beside}) {
            host::waitForOtherThreads();
            // Made first, since making an instance waits until the plug-in is idle.
            const FreshFont font(support::kLiberationSans);
            Scene scene({}, {}, smallStage());
            std::optional<Scene> waiting;
            if (times != &idle) {
                waiting.emplace(page, std::vector<std::string>{}, smallStage());
                waiting->setText("Text", hanText(4000, 4000, 60, first));
                first += 4000;
                waiting->play();
                waiting->play();
            }
            if (times == &after)
                waiting.reset();
            times->push_back(untilWhole(scene, font, waiting ? &*waiting : nullptr));
        }
    }
    state.counters["idle_ms"] = 1e3 * median(idle);
    state.counters["after_ms"] = 1e3 * median(after);
    state.counters["beside_ms"] = 1e3 * median(beside);
    state.SetLabel("goal: within a frame or two of an idle plug-in");
}
BENCHMARK(fiveLettersBesideAPage)->Iterations(3)->Unit(benchmark::kMillisecond);

/// An instance that showed a page of 4,000 distinct characters with a wide glow for two frames, or two such
/// pages one after the other, changes to a five-letter text at size 60 without the glow, in a face not used
/// before, while another instance that opened with a page as large after them draws in the same frames:
/// against the same change in an idle plug-in. And how soon, from its opening, the other's page is whole
/// beside the one page set aside and the text after it.
void fiveLettersAfterPagesSetAside(benchmark::State& state) {
    const Settings page{
        {"Font", "WenQuanYi Micro Hei Mono"}, {"Size", "30"}, {"Glow", "Outer"}, {"Glow Radius", "40"}};
    const Settings title{{"Size", "60"}, {"Glow", "Off"}};
    const std::string letters = "CHECK";
    const std::string pageText = hanText(4000, 4000, 60);
    std::vector<double> idle, beside, ownPages, otherPage;
    for ([[maybe_unused]] auto iteration : state) {
        const FreshFont reference(support::kLiberationSans), pageReference(support::kMicroHei);
        const std::size_t whole = wholePicture(page, [&](Scene& scene) {
            scene.apply(reference.settings() + title);
            scene.setText("Text", letters);
        });
        const std::size_t wholePage = wholePicture(page, [&](Scene& scene) {
            scene.apply(pageReference.settings());
            scene.setText("Text", pageText);
        });
        for (auto* times : {&idle, &beside, &ownPages, &otherPage}) {
            host::waitForOtherThreads();
            // Each page in a copy of the font of its own, so that none of its fields was made before.
            std::deque<FreshFont> pageFonts;
            const auto showPage = [&](Scene& scene) {
                scene.apply(pageFonts.emplace_back(support::kMicroHei).settings());
                scene.setText("Text", pageText);
                scene.play();
            };
            // Both made first, since making an instance waits until the plug-in is idle.
            const FreshFont font(support::kLiberationSans);
            Scene scene(page, {}, smallStage());
            std::optional<Scene> other;
            if (times != &idle) {
                other.emplace(page, std::vector<std::string>{}, smallStage());
                for (int pages = times == &ownPages ? 2 : 1; pages > 0; --pages) {
                    showPage(scene);
                    scene.play();
                }
            }
            const auto opened = std::chrono::steady_clock::now();
            if (other)
                showPage(*other);
            const auto toTitle = [&](Scene& shown) {
                shown.apply(font.settings() + title);
                shown.setText("Text", letters);
            };
            if (times != &otherPage) {
                times->push_back(secondsUntil(whole, scene, toTitle, other ? &*other : nullptr));
                continue;
            }
            // Judged between the other's drawing and the text's, in each frame.
            toTitle(scene);
            for (;;) {
                other->play();
                const double seconds =
                    std::chrono::duration<double>(std::chrono::steady_clock::now() - opened).count();
                if (fingerprint(smallStage().output.read()) == wholePage || seconds > kMostSeconds) {
                    otherPage.push_back(seconds);
                    break;
                }
                scene.play();
            }
        }
    }
    state.counters["idle_ms"] = 1e3 * median(idle);
    state.counters["beside_ms"] = 1e3 * median(beside);
    state.counters["own_pages_ms"] = 1e3 * median(ownPages);
    state.counters["other_page_ms"] = 1e3 * median(otherPage);
    state.SetLabel("goal: within a frame or two of an idle plug-in");
}
BENCHMARK(fiveLettersAfterPagesSetAside)->Iterations(3)->Unit(benchmark::kMillisecond);

/// A page of 5,684 characters that the fallback face draws, in lines of 78 that run past the left edge of the
/// picture, with an outline and a wide glow: the frame in which its first ink shows, with all of its lines in
/// sight inside the picture or below it ("Position Y" 0), and with its first 26 lines above the picture, the
/// nearest of which are in sight too (389). Each position draws characters that no instance has drawn.
void firstInkOfAPage(benchmark::State& state) {
    constexpr int kCount = 5684, kPerLine = 78, kMostFrames = 1000;
    const Settings look{{"Video", "Off"},         {"Font", "DejaVu Sans"},
                        {"Size", "12"},           {"Align", "Left"},
                        {"Position X", "-930"},   {"Outline", "One Band"},
                        {"Outline Width", "1.5"}, {"Glow", "Outer"},
                        {"Glow Radius", "16"},    {"Position Y", std::to_string(state.range(0))}};
    const auto first = kFirstHan + static_cast<std::uint32_t>(state.range(1));
    for ([[maybe_unused]] auto iteration : state) {
        host::waitForOtherThreads();
        Scene scene(look, {}, smallStage());
        const auto start = std::chrono::steady_clock::now();
        scene.setText("Text", hanText(kCount, kCount, kPerLine, first));
        int frame = 1;
        for (;; ++frame) {
            scene.play();
            const host::Image picture = smallStage().output.read();
            if (frame == kMostFrames || std::any_of(picture.pixels.begin(), picture.pixels.end(),
                                                    [](const host::Pixel& pixel) { return pixel.a > 0; }))
                break;
        }
        state.counters["frames"] = frame;
        state.counters["s"] = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.SetLabel("goal: first ink within a few frames of the page wholly inside the picture");
}
BENCHMARK(firstInkOfAPage)
    ->ArgNames({"y", "from"})
    ->Args({0, 0})
    ->Args({389, 5684})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace bench
