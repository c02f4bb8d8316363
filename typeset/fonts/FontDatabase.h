#pragma once

#include "typeset/fonts/FontCatalogue.h"

#include <atomic>
#include <mutex>
#include <thread>

namespace text {

/// The installed fonts, catalogued once by a background scan. Any thread may ask; until the scan is `ready`
/// the answers are those of an empty catalogue.
class FontDatabase {
public:
    /// The database that the whole process shares.
    static FontDatabase& instance();

    FontDatabase() = default;
    /// Cuts a running scan short and waits for its thread.
    ~FontDatabase();

    /// Has a scan that has not started yet take these files in place of the system's.
    void setFileListOverride(std::vector<std::string> paths);
    /// Starts the scan unless it was started before, and returns at once.
    void ensureScanning();
    /// Whether the scan has ended. Once true it stays true.
    bool ready() const { return published; }
    /// Starts the scan and waits for it at most so long. Not for the render thread.
    bool waitUntilReady(int milliseconds);

    /// One spelling of each family, sorted without regard to case.
    std::vector<std::string> families() const;
    /// The faces of the family spelled exactly so, in menu order.
    std::vector<FontEntry> stylesOf(std::string_view family) const;
    /// The face to use when nothing else fits; nothing only in an empty catalogue.
    std::optional<FontEntry> defaultFont() const;
    /// The face that a typed name means, else the default. `matched` tells whether a family was recognised.
    std::optional<FontEntry> resolve(std::string_view name, bool* matched = nullptr) const;

    /// Every face of one file, in menu order. The catalogue plays no part in it.
    static std::vector<FontEntry> scanFile(const std::string& path);

private:
    void scanThreadMain();

    std::mutex overrideMutex;
    std::vector<std::string> fileListOverride;
    /// The scan's own until `published`, constant afterwards, so readers need no lock.
    FontCatalogue catalogue;
    std::atomic<bool> scanStarted = false;
    std::atomic<bool> published = false;
    std::atomic<bool> stopping = false;
    std::thread scanThread;
};

} // namespace text
