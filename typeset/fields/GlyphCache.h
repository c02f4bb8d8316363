#pragma once

#include "typeset/fields/GlyphBitmap.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <unordered_map>
#include <vector>

namespace text {

class FontFace;

/// The name of a field, in the cache and in an atlas alike.
constexpr std::uint64_t glyphKey(int faceId, int level, std::uint32_t glyph) {
    return static_cast<std::uint64_t>(faceId) << 40 | static_cast<std::uint64_t>(level & 0xFF) << 32 | glyph;
}

/// The store of glyph fields and the threads that build them. Every member may be called from any thread.
class GlyphCache {
public:
    using Face = std::shared_ptr<FontFace>;
    using Bitmap = std::shared_ptr<const GlyphBitmap>;
    /// Builds one field, and may give up once `stop` is set. Each worker calls a copy of its own.
    using Builder =
        std::function<Bitmap(const Face& face, unsigned glyph, int level, const std::atomic<bool>& stop)>;

    static constexpr std::uint64_t kDefaultBudgetBytes = 256 << 20;

    /// The cache that all plug-in instances share. The first call starts its workers.
    static GlyphCache& instance();

    /// How many workers suit a machine with that many hardware threads.
    static constexpr int workersFor(unsigned hardwareThreads) {
        return static_cast<int>(std::clamp(hardwareThreads / 2, 1u, 4u));
    }

    explicit GlyphCache(int workerCount = workersFor(std::thread::hardware_concurrency()),
                        std::uint64_t budgetBytes = kDefaultBudgetBytes,
                        const Builder& builder = outlineBuilder());
    /// Drops the queued jobs and breaks off those under way.
    ~GlyphCache();

    /// The field if it is ready, else null, and then a worker will build it: urgent ones first. Never waits
    /// for that. A glyph without a field gives an empty bitmap.
    Bitmap get(const Face& face, unsigned glyph, int level, bool urgent);

    /// Blocks until nothing is queued or being built.
    void waitIdle();

    /// How many jobs have been finished.
    std::uint64_t completed() const { return completedJobs; }

private:
    struct Job {
        Face face;
        unsigned glyph;
        int level;
        std::uint64_t key;
    };
    using Queue = std::list<Job>;

    struct Entry {
        Bitmap bitmap; ///< null while pending
        std::uint64_t lastUse = 0;
        std::optional<Queue::iterator> backgroundJob; ///< set while the job waits in that queue
    };

    static Builder outlineBuilder();

    void workerMain(const Builder& build);
    std::optional<Job> takeJob();
    void finishJob(std::uint64_t key, Bitmap bitmap);
    void evictIfNeeded(std::vector<Bitmap>& evicted);
    bool isIdle() const { return urgentJobs.empty() && backgroundJobs.empty() && busy == 0; }
    void stop();

    const std::uint64_t budget;
    std::vector<std::thread> workers;
    std::atomic<bool> stopping = false;
    std::atomic<std::uint64_t> completedJobs = 0;

    std::mutex mutex; ///< guards everything below
    std::condition_variable work;
    std::condition_variable idle;
    Queue urgentJobs;
    Queue backgroundJobs;
    std::unordered_map<std::uint64_t, Entry> entries;
    int busy = 0;
    std::uint64_t bytes = 0;
    std::uint64_t clock = 0;
};

} // namespace text
