/*
 * Checks that the text parsers take time in proportion to their input, even on text made to send
 * them back over it. Small wrappers give the parsers one signature, `Parser`, so that two
 * benchmarks can run them all. `unclosedBraces` sets hostile text against plain letters of the
 * same length, and `worstCase` sets one long text against the same amount in 16 pieces.
 */
#include "bench/Yardstick.h"
#include "textinput/CsvSlides.h"
#include "textinput/MarkedText.h"
#include "textinput/Placeholders.h"
#include "textinput/TimeParser.h"
#include "textinput/TimeTemplate.h"
#include "textinput/Utf8.h"

namespace text {
namespace {

using benchmark::DoNotOptimize;
using Parser = void (*)(const std::string&);

constexpr std::size_t kMegabyte = 1 << 20;
// Odd, so that the median is the sample in the middle: the 8th of 15.
constexpr int kRounds = 15;

void markup(const std::string& text) {
    std::vector<Rgb> colors;
    DoNotOptimize(parseMarkedText(text, true, true, colors, true));
}

void letterCase(const std::string& text) {
    DoNotOptimize(applyCase(text, TextCase::Upper));
}

void placeholders(const std::string& text) {
    DoNotOptimize(expandPlaceholders(text, {}));
}

void timeTemplate(const std::string& text) {
    TimerValue timer;
    // Marks the timer as having a value, so that the template is expanded for a timer that has
    // one.
    timer.hasValue = true;
    DoNotOptimize(expandTimeTemplate(text, timer, {}));
}

void rowTemplate(const std::string& text) {
    // Here the text is the row template; the table stays at one column with a heading and one row,
    // so the template's length sets the cost.
    DoNotOptimize(csvSlides({{"Name"}, {"Ann"}}, true, text));
}

void table(const std::string& text) {
    DoNotOptimize(parseCsv(toUtf8(text)));
}

void times(const std::string& text) {
    double seconds = 0;
    DoNotOptimize(parseTimeOfDay(text, seconds));
    DoNotOptimize(parseDuration(text, seconds));
    DoNotOptimize(parseDateTime(text, {}, seconds));
}

// Adds whole pieces, so the result may be longer than `bytes` by less than one piece: 524,288
// bytes of the six in "{time:" come to 524,292. The piece must not be empty, or the loop would not
// end.
std::string repeated(std::string_view piece, std::size_t bytes) {
    std::string text;
    while (text.size() < bytes)
        text += piece;
    return text;
}

void unclosedBraces(benchmark::State& state, Parser parse) {
    const std::string braces = repeated("{a", kMegabyte), letters = repeated("ba", kMegabyte);
    bench::compare(
        state, [&] { parse(braces); }, [&] { parse(letters); },
        "1 MB of \"{a\": about as much as 1 MB of letters");
}
BENCHMARK_CAPTURE(unclosedBraces, markup, markup)->Iterations(kRounds);
BENCHMARK_CAPTURE(unclosedBraces, letterCase, letterCase)->Iterations(kRounds);
BENCHMARK_CAPTURE(unclosedBraces, placeholders, placeholders)->Iterations(kRounds);
BENCHMARK_CAPTURE(unclosedBraces, timeTemplate, timeTemplate)->Iterations(kRounds);
BENCHMARK_CAPTURE(unclosedBraces, rowTemplate, rowTemplate)->Iterations(kRounds);

/// Each parser gets the text that would make it read the same bytes again and again: half `head`, half
/// `tail`, and one closing brace.
void worstCase(benchmark::State& state, Parser parse, const char* head, const char* tail) {
    const auto textOf = [&](std::size_t bytes) {
        return repeated(head, bytes / 2) + repeated(tail, bytes / 2) + '}';
    };
    // With linear work both sides cost the same. With quadratic work the whole costs 16 * 16 = 256
    // pieces' worth and the yardstick 16, hence the ratio of 16 in the goal.
    const std::string whole = textOf(kMegabyte), piece = textOf(kMegabyte / 16);
    bench::compare(
        state, [&] { parse(whole); },
        [&] {
            for (int i = 0; i < 16; ++i)
                parse(piece);
        },
        "1 MB: about as much as 16 times 64 KB (quadratic would be 16)");
}
BENCHMARK_CAPTURE(worstCase, markup, markup, "{#", "{/")->Iterations(kRounds);
BENCHMARK_CAPTURE(worstCase, placeholders, placeholders, "{a", "{time:")->Iterations(kRounds);
BENCHMARK_CAPTURE(worstCase, timeTemplate, timeTemplate, "{H?}{S}", "{M:")->Iterations(kRounds);
BENCHMARK_CAPTURE(worstCase, rowTemplate, rowTemplate, "{1", " ")->Iterations(kRounds);
BENCHMARK_CAPTURE(worstCase, table, table, " ", "x\"")->Iterations(kRounds);
BENCHMARK_CAPTURE(worstCase, times, times, "1s", "9")->Iterations(kRounds);

} // namespace
} // namespace text
