#pragma once

#include "textinput/Csv.h"

#include <string>
#include <string_view>
#include <vector>

// Each function gives one text per record that is not all blank, or one empty text when there is none.
namespace text {

/// The non-blank fields of each record, one to a line.
std::vector<std::string> csvSlides(const CsvTable& records, bool skipFirst);

/// `rowTemplate` with `{2}` or, when the first record is skipped, `{its header}` replaced by that column's
/// field.
std::vector<std::string> csvSlides(const CsvTable& records, bool skipFirst, std::string_view rowTemplate);

/// The keys between the braces of `rowTemplate`, trimmed, that name no column that a record has: neither a
/// header nor a number up to the widest record. Each once, in the order typed. Colour tags and live
/// placeholders are among them, since this layer knows nothing of either.
std::vector<std::string> rowTemplateStrays(const CsvTable& records, bool skipFirst,
                                           std::string_view rowTemplate);

/// Each record as one line whose only TABs are those between its fields.
std::vector<std::string> csvColumnRows(const CsvTable& records, bool skipFirst);

} // namespace text
