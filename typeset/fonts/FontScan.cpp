/*
 * Turns font paths into one list of faces, taking them from the stored index where a file's time
 * and size still agree and from FreeType otherwise. The outcome for each path goes into a second
 * index, which is saved if it differs and then emptied into the result.
 */
#include "typeset/fonts/FontScan.h"

#include "textinput/Files.h"
#include "typeset/fonts/FontFile.h"
#include "typeset/fonts/FontIndex.h"

#include <exception>
#include <iterator>

namespace text {

std::vector<FontEntry> scanFonts(const std::vector<std::string>& paths, const std::string& cacheDirectory,
                                 FT_Library library, const std::atomic<bool>& stop) {
    const bool hasIndex = !cacheDirectory.empty();
    const std::string indexPath = cacheDirectory + "/fontdb-v2.tsv";
    FontIndex known = hasIndex ? readFontIndex(indexPath) : FontIndex();

    FontIndex current;
    bool openedAny = false;
    for (const std::string& path : paths) {
        CachedFile file;
        if (stop || current.contains(path) || !fileInfo(path, file.mtime, file.size))
            continue;
        const auto record = known.find(path);
        if (record != known.end() && record->second.mtime == file.mtime && record->second.size == file.size) {
            file.faces = std::move(record->second.faces);
        } else if (library) {
            openedAny = true;
            try {
                // If this throws, the file is still recorded below, without faces, and so is not
                // tried again until its time or size changes.
                file.faces = scanFileWithLibrary(library, path, stop);
            } catch (const std::exception&) {
                // One bad file must not cost the user all the others.
            }
        } else {
            continue;
        }
        current.emplace(path, std::move(file));
    }
    if (stop)
        return {};

    try {
        // With no file opened, all of `current` came from `known`, so equal counts mean equal
        // content. A smaller count, say 39 of 40, means that entries have dropped out.
        if (hasIndex && (openedAny || current.size() != known.size()))
            writeFontIndex(indexPath, current);
    } catch (const std::exception&) {
        // The next start will be slower, no more.
    }

    std::vector<FontEntry> entries;
    for (auto& [path, file] : current)
        std::move(file.faces.begin(), file.faces.end(), std::back_inserter(entries));
    return entries;
}

} // namespace text
