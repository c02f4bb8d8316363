// A file through encoding repair, the table parser and the slide makers. What follows a form feed is the row
// template.
#include "fuzz/Require.h"
#include "plugin/sources/SlideList.h"
#include "textinput/CsvSlides.h"
#include "textinput/Utf8.h"

#include <algorithm>

using namespace text;

namespace {

// A replacement character that stands in the text itself takes three bytes, so length 1 is what
// tells a bad byte from it.
bool decodesCleanly(std::string_view text) {
    for (std::size_t offset = 0, length = 0; offset < text.size(); offset += length)
        if (decodeUtf8At(text, offset, &length) == kReplacementCharacter && length == 1)
            return false;
    return true;
}

void checkSlides(std::string_view text, const SlideSettings& settings) {
    const std::vector<std::string> slides = makeSlides(text, settings);
    fuzz::require(!slides.empty() && std::all_of(slides.begin(), slides.end(), decodesCleanly),
                  "there is a slide, and none ends inside a character");
    // Once sorted, a full shuffle must read 0, 1, 2 and so on: the order 2, 0, 1 passes, while 2,
    // 0, 0 fails at the second place.
    std::vector<int> order = shuffledOrder(slides);
    std::sort(order.begin(), order.end());
    for (int i = 0; i < std::ssize(slides); ++i)
        fuzz::require(order.at(i) == i, "a shuffle shows every slide once");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    // The last form feed divides the input. Without one, rfind() gives npos, the file is the whole
    // input and the template is empty.
    const std::string_view file = input.substr(0, input.rfind('\f'));
    // Starts at the form feed itself, so "a\fb" gives the file "a" and the template "\fb".
    const std::string_view rowTemplate = input.substr(file.size());

    const std::string text = toUtf8(file);
    // Whether the text is a table hangs on the input's length, which costs no byte of the input.
    for (const Display display : {Display::SlideLines, Display::SlideBlocks, Display::SlideWords})
        checkSlides(text, {.display = display, .isTable = size % 2 == 0, .rowTemplate = ""});

    const CsvTable table = parseCsv(text);
    for (const bool skipFirst : {false, true}) {
        const std::vector<std::string> slides = csvSlides(table, skipFirst);
        const std::vector<std::string> rows = csvColumnRows(table, skipFirst);
        // The three forms are built by separate calls, so equal counts show that they agree on
        // which records to leave out.
        fuzz::require(!slides.empty() && rows.size() == slides.size() &&
                          csvSlides(table, skipFirst, rowTemplate).size() == slides.size(),
                      "every form has one text for each record with text, and at least one");
        fuzz::require(std::all_of(slides.begin(), slides.end(), decodesCleanly), "slides are UTF-8");
        for (const std::string& row : rows)
            fuzz::require(row.find_first_of("\r\n") == std::string::npos, "a row is one line");
    }
    return 0;
}
