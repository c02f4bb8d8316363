// Typed text on its way through a frame: time template, live placeholders, markup and letter case.
#include "fuzz/Require.h"
#include "textinput/MarkedText.h"
#include "textinput/Placeholders.h"
#include "textinput/TimeTemplate.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <bit>

using namespace text;

namespace {

double anyDouble(FuzzedDataProvider& input) {
    return std::bit_cast<double>(input.ConsumeIntegral<std::uint64_t>());
}

TimerValue anyTimer(FuzzedDataProvider& input) {
    return {.display = "1:23",
            .hasValue = input.ConsumeBool(),
            .seconds = anyDouble(input),
            .roundUp = input.ConsumeBool(),
            .wrapDay = input.ConsumeBool(),
            .hasTarget = input.ConsumeBool(),
            .target = anyDouble(input)};
}

struct Markup {
    bool pipeIsNewLine;
    bool colorTags;
    bool tabEscape;
    TextCase letterCase;
};

void checkMarkup(const std::string& text, const Markup& markup) {
    std::vector<Rgb> colors;
    std::vector<MarkedParagraph> paragraphs =
        parseMarkedText(text, markup.pipeIsNewLine, markup.colorTags, colors, markup.tabEscape);
    fuzz::require(paragraphs.size() == splitParagraphs(text, markup.pipeIsNewLine).size(),
                  "both parsers find the same paragraphs");
    for (MarkedParagraph& paragraph : paragraphs) {
        applyCase(paragraph, markup.letterCase);
        fuzz::require(paragraph.colors.size() == paragraph.content.size(), "every byte has a colour");
        for (const int color : paragraph.colors)
            fuzz::require(color >= kDefaultColor && color < std::ssize(colors),
                          "every colour is in the list");
    }
    applyCase(text, markup.letterCase);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    const bool isTemplate = input.ConsumeBool();
    const TimerValue timer = anyTimer(input);
    const PlaceholderContext context{.now = localAt(anyDouble(input)), .bpm = timer.seconds};
    const Markup markup{input.ConsumeBool(), input.ConsumeBool(), input.ConsumeBool(),
                        static_cast<TextCase>(input.ConsumeIntegralInRange(0, 2))};
    std::string typed = input.ConsumeRemainingBytesAsString();

    if (isTemplate)
        typed = expandTimeTemplate(typed, timer, context.now);
    const std::string shown = expandPlaceholders(typed, context);
    fuzz::require(hasPlaceholders(typed) || shown == typed, "only placeholders are replaced");
    checkMarkup(shown, markup);
    return 0;
}
