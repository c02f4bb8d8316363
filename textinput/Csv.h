#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace text {

/// The fields of one row.
using CsvRecord = std::vector<std::string>;

/// Records may differ in their number of fields.
using CsvTable = std::vector<CsvRecord>;

/// Whether the path ends in ".csv" or ".tsv", in any case.
bool isCsvPath(std::string_view path);

/// The records of `text`. Its first line decides between comma, semicolon and TAB. Never fails.
CsvTable parseCsv(std::string_view text);

} // namespace text
