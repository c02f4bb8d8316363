// A file through encoding repair, the table parser and the slide makers. What follows a form feed is the row
// template.
#include "fuzz/Require.h"
#include "textinput/CsvSlides.h"
#include "textinput/Utf8.h"

#include <algorithm>

using namespace text;

namespace {

bool decodesCleanly(std::string_view text) {
    for (std::size_t offset = 0, length = 0; offset < text.size(); offset += length)
        if (decodeUtf8At(text, offset, &length) == kReplacementCharacter && length == 1)
            return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::string_view file = input.substr(0, input.rfind('\f'));
    const std::string_view rowTemplate = input.substr(file.size());

    const CsvTable table = parseCsv(toUtf8(file));
    for (const bool skipFirst : {false, true}) {
        const std::vector<std::string> slides = csvSlides(table, skipFirst);
        const std::vector<std::string> rows = csvColumnRows(table, skipFirst);
        fuzz::require(!slides.empty() && rows.size() == slides.size() &&
                          csvSlides(table, skipFirst, rowTemplate).size() == slides.size(),
                      "every form has one text for each record with text, and at least one");
        fuzz::require(std::all_of(slides.begin(), slides.end(), decodesCleanly), "slides are UTF-8");
        for (const std::string& row : rows)
            fuzz::require(row.find_first_of("\r\n") == std::string::npos, "a row is one line");
    }
    return 0;
}
