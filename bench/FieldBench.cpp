/*
 * Times the making of glyph fields in two ways. The first pair of benchmarks calls the generator
 * directly and sets it beside a yardstick, either FreeType's own distance-field renderer or the
 * same generator at level 0. The others go through a GlyphCache with four workers: they queue
 * glyphs that compete for the workers, then ask for the wanted ones over and over until no request
 * returns null. Their caches are built anew for each measurement, so an earlier round's fields are
 * never found ready. The direct pair is registered at start-up, once for each glyph set, the rest
 * by macro.
 */
#include "bench/Yardstick.h"
#include "tests/fields/MeasuredGlyphs.h"
#include "typeset/fields/GenerateGlyphBitmap.h"
#include "typeset/fields/GlyphCache.h"

#include FT_MODULE_H

namespace {

using measured::GlyphSet;

constexpr int kRounds = 3;

void generateAll(text::ThreadFreeType& freeType, const std::shared_ptr<text::FontFace>& face,
                 const std::vector<unsigned>& glyphs, int level) {
    // The results are otherwise unused; DoNotOptimize keeps the compiler from dropping the work
    // being timed.
    for (const unsigned glyph : glyphs)
        benchmark::DoNotOptimize(text::generateGlyphBitmap(freeType, face, glyph, level));
}

void lowestLevel(benchmark::State& state, const GlyphSet& glyphSet) {
    const auto face = measured::faceOf(glyphSet.path);
    const auto glyphs = measured::glyphsOf(glyphSet);
    const text::FieldLevel& level = text::spreadLevel(0);
    const text::FtLibrary library = text::startFreeType();
    // FreeType reads the spread through the pointer, and its renderer must have it before the
    // first glyph is drawn. With the pixel size set below, both sides then work at level 0's range
    // and em size.
    FT_Property_Set(library.get(), "sdf", "spread", &level.rangePx);
    const text::FtFace ftFace = text::openFtFace(library.get(), face->bytes(), 0);
    FT_Set_Pixel_Sizes(ftFace.get(), 0, level.emPx);

    text::ThreadFreeType freeType;
    bench::compare(
        state, [&] { generateAll(freeType, face, glyphs, 0); },
        [&] {
            // Both calls return 0 on success, and the || renders only a glyph that has loaded.
            // FT_LOAD_NO_BITMAP makes FreeType work from the outline even where the face carries
            // embedded bitmaps.
            for (const unsigned glyph : glyphs)
                if (FT_Load_Glyph(ftFace.get(), glyph, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) ||
                    FT_Render_Glyph(ftFace->glyph, FT_RENDER_MODE_SDF))
                    state.SkipWithError("FreeType made no field");
        },
        std::to_string(glyphs.size()) + " glyphs; goal: at most 0.1 of FreeType's single-channel fields");
}

void highestLevel(benchmark::State& state, const GlyphSet& glyphSet) {
    const auto face = measured::faceOf(glyphSet.path);
    const auto glyphs = measured::glyphsOf(glyphSet);
    text::ThreadFreeType freeType;
    bench::compare(
        state, [&] { generateAll(freeType, face, glyphs, text::kLastLevel); },
        [&] { generateAll(freeType, face, glyphs, 0); },
        std::to_string(glyphs.size()) + " glyphs; goal: at most 5 times level 0");
}

/// From asking for 40 new glyphs until the last is ready, behind a prefetch of others, as the plug-in asks
/// for them on the first frame of a new text.
void untilReady(benchmark::State& state, const std::shared_ptr<text::FontFace>& face,
                const std::vector<unsigned>& urgent, const std::vector<unsigned>& prefetched, int level) {
    constexpr int kWorkers = 4;
    std::vector<double> waits;
    std::vector<double> askings;
    for ([[maybe_unused]] auto iteration : state) {
        text::GlyphCache cache(kWorkers);
        // Asked for first, and with false as the last argument where the urgent glyphs pass true.
        // The results are ignored, as these requests only put work in the way.
        for (const unsigned glyph : prefetched)
            cache.get(face, glyph, level, false);
        const auto allReady = [&] {
            bool ready = true;
            // The &= does not short-circuit, so a pass asks for every glyph even after one came
            // back null. With && the first pass would stop at the first missing glyph and the
            // others would be requested one after another.
            for (const unsigned glyph : urgent)
                ready &= cache.get(face, glyph, level, true) != nullptr;
            return ready;
        };
        // The outer time runs from the first request to the last field and includes the first
        // pass, which is also timed alone as the cost of asking. That pass's answer is dropped, so
        // at least one more pass follows.
        waits.push_back(bench::secondsOf([&] {
            askings.push_back(bench::secondsOf(allReady));
            while (!allReady())
                std::this_thread::sleep_for(std::chrono::microseconds(200));
        }));
    }
    state.counters["ms"] = 1e3 * bench::median(waits);
    state.counters["asking_ms"] = 1e3 * bench::median(askings);
    state.SetLabel("goal: within one frame of 16.7 ms, so that the second frame is complete");
}

// Urgent glyphs are 4 to 43 and prefetched ones 44 to 233. The ranges must not overlap, or the
// prefetch would already be working on an urgent glyph.
void newGlyphsBehindAPrefetch(benchmark::State& state) {
    constexpr unsigned kFirstGlyph = 4;
    constexpr unsigned kUrgent = 40;
    constexpr unsigned kPrefetched = 190;
    std::vector<unsigned> urgent, prefetched;
    for (unsigned i = 0; i < kUrgent; ++i)
        urgent.push_back(kFirstGlyph + i);
    for (unsigned i = 0; i < kPrefetched; ++i)
        prefetched.push_back(kFirstGlyph + kUrgent + i);
    untilReady(state, measured::faceOf(support::kLiberationSerif), urgent, prefetched,
               static_cast<int>(state.range(0)));
}
BENCHMARK(newGlyphsBehindAPrefetch)->ArgName("level")->Arg(0)->Arg(text::kLastLevel)->Iterations(15);

/// The same for forty Chinese characters, behind the prefetch of the face's Latin ones.
void newChineseGlyphsBehindAPrefetch(benchmark::State& state) {
    const auto face = measured::faceOf(support::kMicroHei);
    std::vector<unsigned> urgent, prefetched;
    for (std::uint32_t codePoint = 0x6000; codePoint < 0x6000 + 40; ++codePoint)
        urgent.push_back(face->nominalGlyph(codePoint));
    // Leaves out 0x7F to 0xA0, the control characters and the no-break space, which gives 94 + 95
    // = 189 prefetched glyphs.
    for (std::uint32_t codePoint = 0x21; codePoint <= 0xFF; ++codePoint)
        if (codePoint < 0x7F || codePoint > 0xA0)
            prefetched.push_back(face->nominalGlyph(codePoint));
    untilReady(state, face, urgent, prefetched, 0);
}
BENCHMARK(newChineseGlyphsBehindAPrefetch)->Iterations(15);

/// A cut from a page of 600 Chinese characters never seen, asked for in one frame, to a text of 13 Latin
/// characters in another face: how soon the new text's fields are ready, with the page's jobs left in front
/// of them or set aside as the plug-in does once no frame asks for them, against the same in an idle cache.
void cutAfterANewPage(benchmark::State& state) {
    constexpr int kWorkers = 4;
    const bool setAside = state.range(0) != 0;
    const auto page = measured::faceOf(support::kMicroHei);
    const auto next = measured::faceOf(support::kDejaVuSans);
    std::vector<unsigned> nextGlyphs;
    // The cast keeps a character above 0x7F from turning into a huge code point where char is
    // signed.
    for (const char character : std::string_view("Hello -65,660"))
        nextGlyphs.push_back(next->nominalGlyph(static_cast<unsigned char>(character)));
    std::uint32_t firstCodePoint = 0x4E00;
    std::vector<double> cut, idle;
    for ([[maybe_unused]] auto iteration : state) {
        for (const bool afterPage : {true, false}) {
            text::GlyphCache cache(kWorkers);
            if (afterPage) {
                std::vector<std::uint64_t> keys;
                for (std::uint32_t codePoint = firstCodePoint; codePoint < firstCodePoint + 600;
                     ++codePoint) {
                    const unsigned glyph = page->nominalGlyph(codePoint);
                    cache.get(page, glyph, 0, true);
                    // The key must name the same face, level and glyph as the request above,
                    // though level and glyph stand in another order there.
                    keys.push_back(text::glyphKey(page->id(), 0, glyph));
                }
                // Each round takes the next 600 code points, so eight rounds run from 0x4E00 to
                // 0x60BF and no page repeats a character.
                firstCodePoint += 600;
                if (setAside)
                    cache.setAside(keys);
            }
            const auto allReady = [&] {
                bool ready = true;
                for (const unsigned glyph : nextGlyphs)
                    ready &= cache.get(next, glyph, 0, true) != nullptr;
                return ready;
            };
            (afterPage ? cut : idle).push_back(bench::secondsOf([&] {
                // The clock starts only here, so queueing the page and setting it aside are not
                // counted, while the first request for the new text is.
                while (!allReady())
                    std::this_thread::sleep_for(std::chrono::microseconds(200));
            }));
        }
    }
    state.counters["ms"] = 1e3 * bench::median(cut);
    state.counters["idle_cache_ms"] = 1e3 * bench::median(idle);
    state.SetLabel(setAside ? "the page's jobs set aside; goal: as soon as in an idle cache"
                            : "the page's jobs left in front, as before they were set aside");
}
BENCHMARK(cutAfterANewPage)->ArgName("setAside")->Arg(0)->Arg(1)->Iterations(8);

/// Forty dense glyphs, as a new line of Chinese text brings them.
constexpr GlyphSet kChinese{"MicroHei", support::kMicroHei, 0x6000, 0x6000 + 39};

// The initialiser runs before main, so these benchmarks are registered by the time the library
// looks for them. RegisterBenchmark copies the name and the glyph set, which lets both locals go
// out of scope.
[[maybe_unused]] const bool registered = [] {
    std::vector<GlyphSet> all(measured::kAll.begin(), measured::kAll.end());
    all.push_back(kChinese);
    for (const GlyphSet& glyphSet : all) {
        const std::string name = glyphSet.name;
        benchmark::RegisterBenchmark(("field/level0/" + name).c_str(), lowestLevel, glyphSet)
            ->Iterations(kRounds);
        benchmark::RegisterBenchmark(("field/level3/" + name).c_str(), highestLevel, glyphSet)
            ->Iterations(3 * kRounds);
    }
    return true;
}();

} // namespace
