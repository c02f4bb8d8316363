#include "textinput/CsvSlides.h"

#include "base/Ascii.h"
#include "textinput/BraceScanner.h"
#include "textinput/Digits.h"
#include "textinput/WhiteSpace.h"

#include <algorithm>
#include <map>

namespace text {
namespace {

bool hasText(const std::string& field) {
    return !std::all_of(field.begin(), field.end(), isWhiteSpace);
}

template <class MakeText>
std::vector<std::string> textPerRecord(const CsvTable& records, bool skipFirst, MakeText makeText) {
    std::vector<std::string> texts;
    for (std::size_t i = skipFirst ? 1 : 0; i < records.size(); ++i)
        if (std::any_of(records[i].begin(), records[i].end(), hasText))
            texts.push_back(makeText(records[i]));
    if (texts.empty())
        texts.emplace_back();
    return texts;
}

/// Finds the column that a key of a row template names.
class ColumnNames {
public:
    explicit ColumnNames(const CsvRecord& header) {
        for (std::size_t column = 0; column < header.size(); ++column)
            columns.try_emplace(base::trimmed(header[column], kSpaceAndTab), column);
    }

    /// Counted from 0. `key` is trimmed.
    std::optional<std::size_t> columnOf(std::string_view key) const {
        if (const std::optional<std::int64_t> number = parseDigits(key))
            return *number > 0 ? std::optional(static_cast<std::size_t>(*number - 1)) : std::nullopt;
        const auto named = columns.find(key);
        return named != columns.end() ? std::optional(named->second) : std::nullopt;
    }

private:
    /// Ignores ASCII case. Lengths come first, so that a long key which names nothing is not read at all.
    struct KeyOrder {
        bool operator()(std::string_view a, std::string_view b) const {
            if (a.size() != b.size())
                return a.size() < b.size();
            return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
                return base::toLower(x) < base::toLower(y);
            });
        }
    };

    std::map<std::string_view, std::size_t, KeyOrder> columns;
};

/// A row template, read once for all records. It refers to the text it was made from.
class RowTemplate {
public:
    /// `columns` is the number of fields of the widest record.
    RowTemplate(std::string_view text, const ColumnNames& names, std::size_t columns) {
        BraceScanner scanner(text, text.size());
        const char* nameEnd = nullptr;
        std::size_t trailingBlanks = 0;
        while (const std::optional<std::string_view> name = scanner.next()) {
            // Names that share a closing brace share the blanks before it too. Counting those once keeps this
            // loop linear.
            if (nameEnd != name->data() + name->size()) {
                nameEnd = name->data() + name->size();
                trailingBlanks = name->size() - (name->find_last_not_of(kSpaceAndTab) + 1);
            }
            const std::string_view key =
                base::trimmed(name->substr(0, name->size() - trailingBlanks), kSpaceAndTab);
            const std::optional<std::size_t> column = names.columnOf(key);
            if (column)
                insertions.push_back({scanner.take(), *column});
            if (!column || *column >= columns)
                noteStray(key);
        }
        tail = scanner.rest();
    }

    /// The keys that name no column, or one past the widest record, each once and in order. Only the first
    /// few, and only keys as short as a placeholder's name, so that no template can make this slow.
    const std::vector<std::string>& strays() const { return strayKeys; }

    std::string filledFrom(const CsvRecord& record) const {
        std::string slide;
        for (const Insertion& insertion : insertions) {
            slide += insertion.textBefore;
            if (insertion.column < record.size())
                slide += record[insertion.column];
        }
        slide += tail;
        return slide;
    }

private:
    struct Insertion {
        std::string_view textBefore;
        std::size_t column;
    };

    void noteStray(std::string_view key) {
        constexpr std::size_t kMostStrays = 8;
        if (strayKeys.size() < kMostStrays && key.size() <= kMaxTokenName &&
            std::find(strayKeys.begin(), strayKeys.end(), key) == strayKeys.end())
            strayKeys.emplace_back(key);
    }

    std::vector<Insertion> insertions;
    std::vector<std::string> strayKeys;
    std::string_view tail;
};

RowTemplate rowTemplateFor(const CsvTable& records, bool skipFirst, std::string_view rowTemplate) {
    const CsvRecord noHeader;
    std::size_t columns = 0;
    for (const CsvRecord& record : records)
        columns = std::max(columns, record.size());
    return {rowTemplate, ColumnNames(skipFirst && !records.empty() ? records[0] : noHeader), columns};
}

} // namespace

std::vector<std::string> csvSlides(const CsvTable& records, bool skipFirst) {
    return textPerRecord(records, skipFirst, [](const CsvRecord& record) {
        std::string slide;
        for (const std::string& field : record) {
            if (!hasText(field))
                continue;
            if (!slide.empty())
                slide += '\n';
            slide += field;
        }
        return slide;
    });
}

std::vector<std::string> csvSlides(const CsvTable& records, bool skipFirst, std::string_view rowTemplate) {
    if (base::trimmed(rowTemplate, kSpaceAndTab).empty())
        return csvSlides(records, skipFirst);
    const RowTemplate pattern = rowTemplateFor(records, skipFirst, rowTemplate);
    return textPerRecord(records, skipFirst,
                         [&](const CsvRecord& record) { return pattern.filledFrom(record); });
}

std::vector<std::string> rowTemplateStrays(const CsvTable& records, bool skipFirst,
                                           std::string_view rowTemplate) {
    return rowTemplateFor(records, skipFirst, rowTemplate).strays();
}

std::vector<std::string> csvColumnRows(const CsvTable& records, bool skipFirst) {
    return textPerRecord(records, skipFirst, [](const CsvRecord& record) {
        const auto end = std::find_if(record.rbegin(), record.rend(), hasText).base();
        std::string line;
        for (auto field = record.begin(); field != end; ++field) {
            if (field != record.begin())
                line += '\t';
            for (const char c : *field)
                line += c == '\t' || c == '\n' || c == '\r' ? ' ' : c;
        }
        return line;
    });
}

} // namespace text
