/*
 * Runs a single background scan that fills the catalogue, then answers queries from it.
 * ensureScanning starts the thread, scanThreadMain chooses the files and stores the result, and
 * `published` is set last of all. Each query checks ready() before it touches the catalogue, so
 * the two threads never use it at the same time and readers need no lock.
 */
#include "typeset/fonts/FontDatabase.h"

#include "base/ShutDown.h"
#include "typeset/fonts/FontFile.h"
#include "typeset/fonts/FontPlatform.h"
#include "typeset/fonts/FontScan.h"

#include <chrono>

namespace text {

FontDatabase& FontDatabase::instance() {
    static FontDatabase db;
    static const base::ShutDownNotice notice;
    return db;
}

FontDatabase::~FontDatabase() {
    // Must come before the join: the thread ends early only when it sees this flag.
    stopping = true;
    if (scanThread.joinable())
        scanThread.join();
}

void FontDatabase::setFileListOverride(std::vector<std::string> paths) {
    const std::lock_guard lock(overrideMutex);
    fileListOverride = std::move(paths);
}

void FontDatabase::ensureScanning() {
    // The plain load spares later calls a write. The exchange gives false to exactly one of
    // several racing callers, so only one thread is ever started.
    if (scanStarted || scanStarted.exchange(true))
        return;
    scanThread = std::thread([this] {
        try {
            scanThreadMain();
        } catch (...) {
            // The catalogue stays empty, but nobody is left waiting for it.
        }
        // Set after a failure too, or waitUntilReady would always run to its deadline.
        published = true;
    });
}

bool FontDatabase::waitUntilReady(int milliseconds) {
    constexpr std::chrono::milliseconds kPollInterval(5);
    ensureScanning();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (!ready() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(kPollInterval);
    return ready();
}

void FontDatabase::scanThreadMain() {
    std::vector<std::string> paths;
    {
        const std::lock_guard lock(overrideMutex);
        paths = fileListOverride;
    }
    // An empty override counts as none.
    if (paths.empty())
        paths = platformFontFiles(stopping);
    if (stopping)
        return;
    const FtLibrary library = startFreeType();
    catalogue = FontCatalogue(scanFonts(paths, platformCacheDirectory(), library.get(), stopping));
}

std::vector<std::string> FontDatabase::families() const {
    return ready() ? catalogue.families() : std::vector<std::string>();
}

std::vector<FontEntry> FontDatabase::stylesOf(std::string_view family) const {
    return ready() ? catalogue.stylesOf(family) : std::vector<FontEntry>();
}

std::optional<FontEntry> FontDatabase::defaultFont() const {
    return ready() ? catalogue.defaultFont() : std::nullopt;
}

std::optional<FontEntry> FontDatabase::resolve(std::string_view name, bool* matched) const {
    if (matched)
        *matched = false;
    // Nothing is returned while the scan runs; afterwards an unknown name yields the default with
    // `matched` still false.
    if (!ready())
        return std::nullopt;
    std::optional<FontEntry> entry = catalogue.match(name);
    if (!entry)
        return catalogue.defaultFont();
    if (matched)
        *matched = true;
    return entry;
}

std::vector<FontEntry> FontDatabase::scanFile(const std::string& path) {
    const FtLibrary library = startFreeType();
    if (!library)
        return {};
    // Nothing can cut this scan short, and its own library keeps it apart from the scan thread's.
    std::vector<FontEntry> faces = scanFileWithLibrary(library.get(), path, false);
    sortStyles(faces);
    return faces;
}

} // namespace text
