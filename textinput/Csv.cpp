/*
 * Splits CSV text into records in one forward pass, consuming a view from its front. The separator
 * is settled before the first field is read. readField then stops in front of a separator or line
 * break, and readRecord takes that byte to learn whether the row goes on.
 */
#include "textinput/Csv.h"

#include "base/Ascii.h"
#include "textinput/WhiteSpace.h"

namespace text {
namespace {

char detectSeparator(std::string_view text) {
    std::size_t commas = 0, semicolons = 0, tabs = 0;
    bool inQuotes = false;
    for (const char c : text) {
        // A doubled quote flips this twice, so separators and line breaks inside quotes stay
        // uncounted.
        if (c == '"')
            inQuotes = !inQuotes;
        if (inQuotes)
            continue;
        if (c == '\r' || c == '\n')
            break;
        commas += c == ',';
        semicolons += c == ';';
        tabs += c == '\t';
    }
    // Ties fall to the comma: a;b,c holds one of each and is split at the comma.
    if (tabs > commas && tabs > semicolons)
        return '\t';
    return semicolons > commas ? ';' : ',';
}

class CsvReader {
public:
    explicit CsvReader(std::string_view text) : rest(text), separator(detectSeparator(text)) {}

    bool atEnd() const { return rest.empty(); }

    CsvRecord readRecord() {
        CsvRecord record;
        // A separator at the very end still opens one more, empty field, so "a," gives two, while
        // a final line break opens no new record.
        do
            record.push_back(readField());
        while (!atEnd() && takeByte() == separator);
        return record;
    }

private:
    /// Stops before the separator or line break that ends the field.
    std::string readField() {
        std::string field;
        bool quoted = false;
        bool blank = true;
        while (!atEnd() && rest.front() != separator && rest.front() != '\n' && rest.front() != '\r') {
            const char c = takeByte();
            // A quote opens quoted text only while nothing but blanks came before it, and those
            // blanks are dropped. Later in a field, as in 5" pipe, it is an ordinary character.
            if (c == '"' && blank) {
                quoted = true;
                field = readQuoted();
                blank = base::trimmed(field, base::kWhiteSpace).empty();
            } else {
                field += c;
                blank = blank && isWhiteSpace(c);
            }
        }
        return quoted ? field : std::string(base::trimmed(field, base::kWhiteSpace));
    }

    /// Reads from after an opening quote to after its closing one, or to the end.
    std::string readQuoted() {
        std::string content;
        while (!atEnd()) {
            const char c = takeByte();
            // Of a doubled quote the second is skipped and the first kept as content.
            if (c == '"' && !skip('"'))
                break;
            content += c;
        }
        return content;
    }

    /// Every kind of line break comes out as one LF.
    char takeByte() {
        const char c = rest.front();
        rest.remove_prefix(1);
        if (c != '\r')
            return c;
        skip('\n');
        return '\n';
    }

    bool skip(char c) {
        const bool found = rest.starts_with(c);
        if (found)
            rest.remove_prefix(1);
        return found;
    }

    std::string_view rest;
    char separator;
};

} // namespace

bool isCsvPath(std::string_view path) {
    const std::size_t dot = path.rfind('.');
    if (dot == std::string_view::npos)
        return false;
    const std::string extension = base::lowered(path.substr(dot + 1));
    return extension == "csv" || extension == "tsv";
}

CsvTable parseCsv(std::string_view text) {
    CsvTable records;
    // Each record takes at least one byte, so the loop ends; an empty text gives no records.
    for (CsvReader reader(text); !reader.atEnd();)
        records.push_back(reader.readRecord());
    return records;
}

} // namespace text
