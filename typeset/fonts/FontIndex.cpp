/*
 * Turns the index of known font files into TAB-separated lines and back, and carries those bytes
 * to and from disk. Reading gathers the lines that share a path into one entry; writing repeats
 * path, time and size in front of each face. Both directions rest on the order of `Field`. Nothing
 * is escaped, so a path that holds a separator cannot be stored.
 */
#include "typeset/fonts/FontIndex.h"

#include "base/Ascii.h"
#include "textinput/Files.h"

#include <charconv>
#include <fstream>

namespace text {
namespace {

enum Field { kPath, kTime, kSize, kFaceIndex, kInstance, kFamily, kStyle, kPostScriptName, kWeight, kItalic };
// The enumerators count from 0, so the last field's number plus one is the count: 3 fields for a
// file alone, 10 with a face.
constexpr std::size_t kFileLineFields = kSize + 1;
constexpr std::size_t kFaceLineFields = kItalic + 1;

constexpr std::int64_t kDamagedSize = -1;
/// Room for about a million faces.
constexpr std::uint64_t kMaxIndexBytes = 256 << 20;

/// A separator at the very end starts no further piece.
std::vector<std::string_view> split(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    // Without a further separator `find` gives npos, and `substr` clamps the length to what is
    // left. "a,,b" split at commas gives "a", "" and "b". The pieces point into `text`, which must
    // outlive them.
    for (std::size_t start = 0; start < text.size(); start += pieces.back().size() + 1)
        pieces.push_back(text.substr(start, text.find(separator, start) - start));
    return pieces;
}

/// The number that a field starts with, else 0.
template <class Int>
Int leadingNumber(std::string_view field) {
    field = base::trimmed(field, base::kWhiteSpace);
    if (field.starts_with('+'))
        field.remove_prefix(1);
    // `from_chars` takes neither leading space nor a plus sign, hence the steps above. On failure
    // or overflow it leaves `number` at 0; "+12px" gives 12.
    Int number = 0;
    std::from_chars(field.data(), field.data() + field.size(), number);
    return number;
}

// Needs at least `kFaceLineFields` fields, since it indexes them unchecked.
FontEntry faceFromFields(const std::vector<std::string_view>& fields) {
    return {.path = std::string(fields[kPath]),
            .faceIndex = leadingNumber<int>(fields[kFaceIndex]),
            .instance = leadingNumber<int>(fields[kInstance]),
            .family = std::string(fields[kFamily]),
            .style = std::string(fields[kStyle]),
            .postScriptName = std::string(fields[kPostScriptName]),
            .weight = leadingNumber<int>(fields[kWeight]),
            .italic = fields[kItalic] == "1"};
}

// The fields from `kFaceIndex` on, in the order of the enum, because reading goes by position.
std::string fieldsOfFace(const FontEntry& face) {
    return std::to_string(face.faceIndex) + '\t' + std::to_string(face.instance) + '\t' + face.family + '\t' +
           face.style + '\t' + face.postScriptName + '\t' + std::to_string(face.weight) + '\t' +
           (face.italic ? '1' : '0');
}

} // namespace

FontIndex parseFontIndex(std::string_view bytes) {
    FontIndex index;
    const std::vector<std::string_view> lines = split(bytes, '\n');
    for (const std::string_view& line : lines) {
        const std::vector<std::string_view> fields = split(line, '\t');
        if (fields.size() < kFileLineFields)
            continue;
        CachedFile& file = index[std::string(fields[kPath])];
        // Damage sticks to a path: a later whole line would put a real size back and hide the lost
        // face.
        if (file.size == kDamagedSize)
            continue;

        file.mtime = leadingNumber<std::int64_t>(fields[kTime]);
        file.size = leadingNumber<std::int64_t>(fields[kSize]);
        // The last line is known by its address, so the loop must go by reference. If it lacks its
        // newline, three fields may be a torn line, say a size of 1234 cut to 12.
        const bool isEnded = &line != &lines.back() || bytes.ends_with('\n');
        if (fields.size() >= kFaceLineFields)
            file.faces.push_back(faceFromFields(fields));
        else if (fields.size() > kFileLineFields || !isEnded)
            file.size = kDamagedSize;
    }
    return index;
}

std::string formatFontIndex(const FontIndex& index) {
    std::string bytes;
    for (const auto& [path, file] : index) {
        if (path.find_first_of("\t\n") != std::string::npos)
            continue;
        const std::string start = path + '\t' + std::to_string(file.mtime) + '\t' + std::to_string(file.size);
        // Keeps a file without faces on record, so that it is not opened again while unchanged.
        if (file.faces.empty())
            bytes += start + '\n';
        for (const FontEntry& face : file.faces)
            bytes += start + '\t' + fieldsOfFace(face) + '\n';
    }
    return bytes;
}

FontIndex readFontIndex(const std::string& path) {
    std::vector<std::uint8_t> bytes;
    if (!readFileBytes(path, bytes, kMaxIndexBytes))
        return {};
    return parseFontIndex({reinterpret_cast<const char*>(bytes.data()), bytes.size()});
}

void writeFontIndex(const std::string& path, const FontIndex& index) {
    const std::filesystem::path temporary = pathFromUtf8(path + ".tmp");
    std::ofstream stream(temporary, std::ios::binary);
    if (!stream)
        return;
    stream << formatFontIndex(index);
    // Closing writes out what is still buffered, and a failure shows in the stream's state, which
    // decides between renaming and removing.
    stream.close();

    std::error_code ignored;
    if (stream)
        std::filesystem::rename(temporary, pathFromUtf8(path), ignored);
    else
        std::filesystem::remove(temporary, ignored);
}

} // namespace text
