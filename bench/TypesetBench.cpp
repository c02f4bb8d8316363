/*
 * Times text layout, glyph animation and the font scan, each beside a yardstick that gives the
 * number a meaning: a tenth of the text, HarfBuzz alone, or a scan without the index. `prose`
 * makes the texts, and `layingOut`, `shapingAlone` and `animating` turn them into closures that
 * `bench::compare` runs by turns. Whatever a closure prepares when it is made stays out of the
 * timing, so moving work into or out of its body changes what is measured.
 */
#include "bench/Yardstick.h"
#include "tests/support/Fonts.h"
#include "typeset/fonts/FontDatabase.h"
#include "typeset/fonts/FontPlatform.h"
#include "typeset/fonts/FontScan.h"
#include "typeset/fonts/HarfBuzz.h"
#include "typeset/layout/Layout.h"
#include "typeset/motion/Animator.h"

namespace text {
namespace {

constexpr int kLong = 100'000;
constexpr int kTenth = kLong / 10;
constexpr const char* kTitle = "The quick brown fox jumps|over the lazy dog.";

const FontFace& face() {
    // Loaded on the first call and kept to the end of the process, so the closures can use the
    // face without owning it. `at(0)` throws if the scan finds no face.
    static const auto loaded = FontFace::get(FontDatabase::scanFile(support::kDejaVuSans).at(0));
    return *loaded;
}

// `Ticker` is one endless line, `Roll` a line for each sentence, and `Table` two cells to a line.
// `Justified` and `Shrunk` share the same paragraphs of eight sentences; `Shrunk` also has to fit
// a height.
enum class Form { Ticker, Roll, Justified, Shrunk, Table };

LayoutParams prose(Form form, std::size_t length) {
    const std::string sentence = "Pack my box with five dozen liquor jugs, officially.";
    LayoutParams params;
    params.size = 60;
    for (int i = 1; params.text.size() < length; ++i) {
        switch (form) {
        case Form::Ticker: params.text += sentence + ' '; break;
        case Form::Roll: params.text += sentence + '\n'; break;
        case Form::Table: params.text += "Director of Photography\tAda Waverley\n"; break;
        // A sentence and its separator take 53 bytes, so a paragraph of eight takes 424.
        default: params.text += sentence + (i % 8 == 0 ? '\n' : ' ');
        }
    }
    // The loop stops at or past the length; this cuts the text to it exactly, so that the long
    // text is ten times the short one. All of it is ASCII, so the cut can't split a character.
    params.text.resize(length);
    if (form == Form::Justified || form == Form::Shrunk) {
        params.boxWidth = 1600;
        params.align = Align::Justify;
    }
    if (form == Form::Shrunk) {
        // The height grows with the text, 50,000 for 100,000 characters and 5,000 for 10,000, so
        // both sizes have the same room for each character.
        params.boxHeight = static_cast<float>(length) / 2;
        params.fit = Fit::ShrinkToBox;
    }
    params.columnCount = form == Form::Table ? 2 : 0;
    return params;
}

auto layingOut(LayoutParams params) {
    return [params = std::move(params)] { benchmark::DoNotOptimize(layoutText(face(), params)); };
}

auto shapingAlone(const LayoutParams& params) {
    // The text is split while the closure is made, so the yardstick holds shaping and little else.
    return [paragraphs = splitParagraphs(params.text, true)] {
        const HbBuffer buffer(hb_buffer_create());
        for (const std::string& paragraph : paragraphs) {
            // Shaping leaves glyphs in the buffer, and text can't be added to those. Clearing also
            // drops the direction, script and language, which is why they are guessed anew for
            // each paragraph.
            hb_buffer_clear_contents(buffer.get());
            hb_buffer_add_utf8(buffer.get(), paragraph.data(), static_cast<int>(paragraph.size()), 0, -1);
            hb_buffer_guess_segment_properties(buffer.get());
            hb_shape(face().hbFont(), buffer.get(), nullptr, 0);
        }
    };
}

/// A frame's work for some animators over all the glyphs of a text.
auto animating(const LayoutParams& text, std::vector<AnimatorParams> animators) {
    const LayoutResult layout = layoutText(face(), text);
    // The layout is done once, outside the timing. The closure is mutable because it keeps the
    // animator and the states from call to call, so that later frames can reuse their memory.
    return [items = glyphItems(layout.glyphs, layout.lines, 0), counts = unitCounts(layout), animators,
            animator = Animator(), states = std::vector<GlyphState>()]() mutable {
        // The animators of one frame all write to the same states, so these start afresh for each
        // frame; otherwise a frame would build on the one before.
        states.assign(items.size(), {});
        for (const AnimatorParams& params : animators) {
            // One `Animator` serves all the parameter sets in turn, so each must be prepared just
            // before it is applied.
            animator.prepare(items, counts, params);
            animator.apply(items, states);
        }
        benchmark::DoNotOptimize(states.data());
    };
}

// Moves, scales, fades and colours at once, and stops partway at 0.4.
AnimatorParams busy(AnimMode mode, AnimOrder order) {
    return {.mode = mode,
            .order = order,
            .ease = Ease::Elastic,
            .progress = 0.4f,
            .offsetY = 30,
            .scale = 2,
            .opacity = 0,
            .colorAmount = 0.5f};
}

void layoutGrowth(benchmark::State& state, Form form) {
    // Linear work gives a ratio of 10; the goal leaves a fifth more for what grows faster.
    bench::compare(state, layingOut(prose(form, kLong)), layingOut(prose(form, kTenth)),
                   "100,000 characters: at most 12 times 10,000");
}

void layoutOverShaping(benchmark::State& state, Form form) {
    const LayoutParams params = prose(form, kLong);
    bench::compare(state, layingOut(params), shapingAlone(params), "at most 3 times HarfBuzz alone");
}

void layoutCountdown(benchmark::State& state) {
    LayoutParams params;
    params.text = "00:12:34.56";
    // Asked of the layout only: the yardstick shapes the same text without any features.
    params.tabularDigits = true;
    bench::compare(state, layingOut(params), shapingAlone(params),
                   "some tens of microseconds; beside HarfBuzz alone");
}

void animatorGrowth(benchmark::State& state, AnimMode mode, AnimOrder order) {
    bench::compare(state, animating(prose(Form::Roll, kLong), {busy(mode, order)}),
                   animating(prose(Form::Roll, kTenth), {busy(mode, order)}),
                   "100,000 characters: about 10 times 10,000, and under 5 ms");
}

void animatorsOnTitle(benchmark::State& state) {
    LayoutParams title;
    title.text = kTitle;
    bench::compare(state,
                   animating(title, {busy(AnimMode::SequenceIn, AnimOrder::Random),
                                     busy(AnimMode::Wave, AnimOrder::LeftToRight),
                                     busy(AnimMode::Random, AnimOrder::Forward),
                                     busy(AnimMode::Constant, AnimOrder::Forward)}),
                   layingOut(title), "four take a few microseconds; beside the title's layout");
}

void fontScanWithIndex(benchmark::State& state) {
    const std::vector<std::string> paths = platformFontFiles(false);
    const FtLibrary library = startFreeType();
    const auto scanning = [&](std::string cache) {
        // The cache directory is copied into the closure, but the paths and the library are held
        // by reference, so the closures must not outlive this function.
        return [&, cache] { benchmark::DoNotOptimize(scanFonts(paths, cache, library.get(), false)); };
    };
    // One scan outside the timing, so that making or renewing the index doesn't count in the first
    // sample.
    scanning(platformCacheDirectory())();
    bench::compare(state, scanning(platformCacheDirectory()), scanning(""),
                   "opens no font; beside a scan that opens all");
}

BENCHMARK_CAPTURE(layoutGrowth, ticker, Form::Ticker)->Iterations(31);
BENCHMARK_CAPTURE(layoutGrowth, roll, Form::Roll)->Iterations(31);
BENCHMARK_CAPTURE(layoutGrowth, justified, Form::Justified)->Iterations(31);
BENCHMARK_CAPTURE(layoutGrowth, shrunk, Form::Shrunk)->Iterations(31);
BENCHMARK_CAPTURE(layoutGrowth, table, Form::Table)->Iterations(31);
BENCHMARK_CAPTURE(layoutOverShaping, ticker, Form::Ticker)->Iterations(31);
BENCHMARK_CAPTURE(layoutOverShaping, roll, Form::Roll)->Iterations(31);
BENCHMARK_CAPTURE(layoutOverShaping, justified, Form::Justified)->Iterations(31);
BENCHMARK_CAPTURE(layoutOverShaping, shrunk, Form::Shrunk)->Iterations(31);
BENCHMARK_CAPTURE(layoutOverShaping, table, Form::Table)->Iterations(31);
BENCHMARK(layoutCountdown);
BENCHMARK_CAPTURE(animatorGrowth, sequence, AnimMode::SequenceIn, AnimOrder::Forward);
BENCHMARK_CAPTURE(animatorGrowth, waveAtRandom, AnimMode::Wave, AnimOrder::Random);
BENCHMARK_CAPTURE(animatorGrowth, randomByPosition, AnimMode::Random, AnimOrder::LeftToRight);
BENCHMARK(animatorsOnTitle);
BENCHMARK(fontScanWithIndex);

} // namespace
} // namespace text
