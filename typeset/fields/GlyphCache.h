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
#include <span>
#include <thread>
#include <unordered_map>
#include <vector>

namespace text {

class FontFace;

/// The name of a field, in the cache and in an atlas alike.
constexpr std::uint64_t glyphKey(int faceId, int level, std::uint32_t glyph) {
    return static_cast<std::uint64_t>(faceId) << 40 | static_cast<std::uint64_t>(level & 0xFF) << 32 | glyph;
}

/// A glyph whose field's extent is wanted, and what is known of it: nothing while it is being found.
struct ExtentAsk {
    const FontFace* face = nullptr;
    std::uint32_t glyph = 0;
    int level = 0;
    std::optional<GlyphExtent> extent;
};

/// The store of glyph fields and the threads that build them. Every member may be called from any thread.
class GlyphCache {
public:
    using Face = std::shared_ptr<FontFace>;
    using Bitmap = std::shared_ptr<const GlyphBitmap>;
    /// Builds one field, and may give up once `stop` is set. Each worker calls a copy of its own.
    using Builder =
        std::function<Bitmap(const Face& face, unsigned glyph, int level, const std::atomic<bool>& stop)>;
    /// Finds a field's extent without making the field, as `Builder` would make it.
    using Measurer = std::function<GlyphExtent(const Face& face, unsigned glyph, int level,
                                               const std::atomic<bool>& stop)>;

    static constexpr std::uint64_t kDefaultBudgetBytes = 256 << 20;

    /// The cache that all plug-in instances share. The first call starts its workers.
    static GlyphCache& instance();

    /// How many workers suit a machine with that many hardware threads.
    static constexpr int workersFor(unsigned hardwareThreads) {
        return static_cast<int>(std::clamp(hardwareThreads / 2, 1u, 4u));
    }

    explicit GlyphCache(int workerCount = workersFor(std::thread::hardware_concurrency()),
                        std::uint64_t budgetBytes = kDefaultBudgetBytes,
                        const Builder& builder = outlineBuilder(),
                        const Measurer& measurer = outlineMeasurer());
    /// Drops the queued jobs and breaks off those under way.
    ~GlyphCache();

    /// The field if it is ready, else null, and then a worker will build it: urgent ones first. Never waits
    /// for that. A glyph without a field gives an empty bitmap.
    Bitmap get(const Face& face, unsigned glyph, int level, bool urgent);
    /// The extent of the field if it is known, else nothing, and then a worker finds it in the background,
    /// which takes far less than making the field. The field itself is not made.
    std::optional<GlyphExtent> extent(const Face& face, unsigned glyph, int level);
    /// The same for many glyphs at once, as a frame asks for a whole text: fills in each extent that is
    /// known.
    void findExtents(std::span<ExtentAsk* const> asks);
    /// Moves the urgent jobs of these keys behind the background ones: no frame waits for them any more. A
    /// later urgent `get` brings a job forward again.
    void setAside(std::span<const std::uint64_t> keys);

    /// Whether the field has been asked for, made or not, and is still held.
    bool holds(const Face& face, unsigned glyph, int level);

    /// Blocks until nothing is queued or being built.
    void waitIdle();

    /// How many jobs have been finished.
    std::uint64_t completed() const { return completedJobs; }

private:
    enum class Work { Field, Extent };
    struct Job {
        Face face;
        unsigned glyph;
        int level;
        std::uint64_t key;
        Work work = Work::Field;
    };
    using Queue = std::list<Job>;

    /// Where a pending entry's job waits; none once a worker has it.
    struct Queued {
        Queue::iterator job;
        bool urgent = false;
    };
    struct Entry {
        Bitmap bitmap; ///< null while pending
        std::uint64_t lastUse = 0;
        std::optional<Queued> queued;
    };
    struct ExtentEntry {
        std::optional<GlyphExtent> extent; ///< none while pending
        std::uint64_t lastUse = 0;
        std::optional<Queue::iterator> queued; ///< in the background queue
    };

    static Builder outlineBuilder();
    static Measurer outlineMeasurer();

    void workerMain(const Builder& build, const Measurer& measure);
    std::optional<Job> takeJob();
    void finishJob(std::uint64_t key, Bitmap bitmap);
    void finishExtent(std::uint64_t key, const GlyphExtent& extent);
    void jobDone();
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
    /// Of fields that have not been made; held as long as the fields are, and counted in `bytes` alike.
    std::unordered_map<std::uint64_t, ExtentEntry> extents;
    int busy = 0;
    std::uint64_t bytes = 0;
    std::uint64_t clock = 0;
};

} // namespace text
