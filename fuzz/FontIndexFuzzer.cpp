#include "fuzz/Require.h"
#include "typeset/fonts/FontCatalogue.h"
#include "typeset/fonts/FontIndex.h"

// Any bytes as the index file, through to the names that its faces are then found by.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    text::FontIndex index = text::parseFontIndex(bytes);

    // A scan writes only records whose size is that of a real file.
    std::erase_if(index, [](const auto& record) { return record.second.size < 0; });
    fuzz::require(text::parseFontIndex(text::formatFontIndex(index)) == index,
                  "an index reads back as written");

    std::vector<text::FontEntry> entries;
    for (const auto& [path, file] : index)
        entries.insert(entries.end(), file.faces.begin(), file.faces.end());
    const text::FontCatalogue catalogue(entries);
    fuzz::require(catalogue.defaultFont().has_value() != catalogue.families().empty(),
                  "there is a default font if there is any");
    for (const text::FontEntry& entry : entries) {
        catalogue.match(entry.displayName());
        catalogue.match(entry.postScriptName);
    }
    return 0;
}
