#pragma once

#include "plugin/params/Param.h"

#include <string>
#include <string_view>
#include <vector>

namespace text {

/// Everything besides the text that decides what its slides are.
struct SlideSettings {
    Display display = Display::Static;
    bool isTable = false;
    bool columns = false;
    bool pipeIsNewLine = true;
    bool skipFirstRow = true;
    std::string rowTemplate;

    bool operator==(const SlideSettings&) const = default;
};

/// The lines, words or blocks of a text that are not blank; one empty slide when there is none.
std::vector<std::string> splitSlides(std::string_view text, Display display, bool pipeIsNewLine);

/// The slides of a text or the records of a table, at least one. `mistake`, when given, gets the host log's
/// line on the placeholders of a table's row template that name no column, or is left alone.
std::vector<std::string> makeSlides(std::string_view text, const SlideSettings& settings,
                                    std::string* mistake = nullptr);

/// A permutation of the slide numbers, drawn from the slides themselves so that every run gives the same.
std::vector<int> shuffledOrder(const std::vector<std::string>& slides);

} // namespace text
