#pragma once

#include "base/NodeStore.h"
#include "typeset/fields/GlyphBitmap.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <span>
#include <thread>
#include <unordered_map>
#include <unordered_set>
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
///
/// Urgent fields are served fairly among those who ask for them: each asker's requests are numbered in the
/// order it makes them, after those that it still waits for and from where the workers have got to, and the
/// workers take the lowest number first. So a text of a few glyphs waits for a few fields of another asker's
/// thousands, not for all of them. What an asker sets aside gives up its turns: those of its requests that
/// come after move up, as if it had never asked for it. A field that several ask for takes the lowest number
/// that any of them gave it.
class GlyphCache {
public:
    /// Who asks for fields, as `join` names it; 0 stands for anyone who has not joined.
    using Asker = std::uint32_t;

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

    /// A new asker.
    Asker join();
    /// The asker goes: the urgent fields that only it asked for, and those that it set aside, are not made.
    void leave(Asker asker);

    /// The field if it is ready, else null, and then a worker will build it: urgent ones first. Never waits
    /// for that. A glyph without a field gives an empty bitmap.
    Bitmap get(const Face& face, unsigned glyph, int level, bool urgent, Asker asker = 0);
    /// What `look` finds of a field: the field if it is ready, and else whether the asker's urgent `get` is
    /// still to be served.
    struct Found {
        Bitmap bitmap;
        bool asked = false;
    };
    /// The field of that key as `get` gives it, or whether it is still being made for the asker. Asks for
    /// nothing.
    Found look(std::uint64_t key, Asker asker = 0);
    /// The extent of the field if it is known, else nothing, and then a worker finds it in the background,
    /// which takes far less than making the field. The field itself is not made.
    std::optional<GlyphExtent> extent(const Face& face, unsigned glyph, int level);
    /// Counts the extents found, as `extentsFoundSince` reads them.
    using ExtentMark = std::uint64_t;
    /// The same for many glyphs at once, as a frame asks for a whole text: fills in each extent that is
    /// known. What is found after the mark that it gives, `extentsFoundSince` tells.
    ExtentMark findExtents(std::span<ExtentAsk* const> asks);
    /// An extent found, by a worker that measured it or made its field.
    struct FoundExtent {
        std::uint64_t key = 0;
        GlyphExtent extent;
    };
    /// Gives the extents found since `mark`, in the order found, and moves the mark on; so a text that waits
    /// for thousands pays each frame for what is new, not for all that it still waits for. False, with the
    /// mark and `news` as they were, where some of them are no longer told: `findExtents` looks again.
    bool extentsFoundSince(ExtentMark& mark, std::vector<FoundExtent>& news);
    /// How many of the extents found last are told.
    static constexpr std::size_t kExtentsTold = std::size_t{1} << 16;
    /// The asker no longer waits for the fields of these keys. Those that no one else waits for go behind
    /// the background jobs. A later urgent `get` brings a job forward again.
    void setAside(std::span<const std::uint64_t> keys, Asker asker = 0);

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
    /// Where a job waits: urgent ones before background ones, then by their number, then first come.
    struct Order {
        bool background = false;
        std::uint64_t number = 0;
        std::uint64_t sequence = 0;

        auto operator<=>(const Order&) const = default;
    };
    using Queue = std::map<Order, Job, std::less<>, base::StoreAllocator<std::pair<const Order, Job>>>;

    struct AskerTurns {
        /// The urgent jobs that it waits for and that are queued, in the order that workers come to them.
        std::set<std::pair<Order, std::uint64_t>> queued;
        /// The number after that of its job that a worker took last.
        std::uint64_t afterServed = 0;
    };

    /// What an entry is to eviction: a field, or the extent of one.
    struct Use {
        std::uint64_t key = 0;
        bool extent = false;
    };
    using Uses = std::list<Use, base::StoreAllocator<Use>>;
    /// Where an entry stands in the order of use: among those that may be evicted, or among those kept back
    /// while pending or waited for.
    struct UsePlace {
        Uses::iterator use;
        bool mayGo = false;
    };

    struct Entry : UsePlace {
        Bitmap bitmap; ///< null while pending
        /// Where the job waits; none once a worker has it.
        std::optional<Queue::iterator> queued;
        /// Those who wait for an urgent job, until each has had its field; and who last set it aside.
        std::vector<Asker> waiting;
        Asker setAsideBy = 0;
    };
    struct ExtentEntry : UsePlace {
        std::optional<GlyphExtent> extent; ///< none while pending
        std::optional<Queue::iterator> queued;
    };

    static Builder outlineBuilder();
    static Measurer outlineMeasurer();

    void workerMain(const Builder& build, const Measurer& measure);
    std::optional<Job> takeJob();
    void finishJob(std::uint64_t key, Bitmap bitmap);
    void finishExtent(std::uint64_t key, const GlyphExtent& extent);
    void jobDone();
    void tell(std::uint64_t key, const GlyphExtent& extent);
    /// The asker has the field, or no longer waits for it.
    void collect(Entry& entry, std::uint64_t key, Asker asker);
    /// Puts a queued job at `order`.
    void requeue(Entry& entry, std::uint64_t key, Order order);
    /// A queued urgent job now waited for by the asker too.
    void awaitQueued(Asker asker, const Entry& entry, std::uint64_t key);
    /// The number where the asker's next urgent requests may begin, whatever it still waits for.
    std::uint64_t firstNumber(Asker asker) const;
    /// The next number of the asker's urgent requests.
    std::uint64_t nextNumber(Asker asker) const;
    /// Moves the asker's queued jobs up into the turns that it has given up.
    void closeUp(Asker asker);
    /// Takes the place of a new entry, made beforehand in `made` so that nothing is left to fail.
    void keepBack(UsePlace& entry, Uses& made);
    /// The entry has been used: it is the last to go.
    void used(UsePlace& entry);
    /// The entry may be evicted from now on.
    void letGo(UsePlace& entry);
    /// The entry is erased.
    void forget(UsePlace& entry);
    void evictIfNeeded(std::vector<Bitmap>& evicted);
    bool isIdle() const { return jobs.empty() && busy == 0; }
    void stop();

    const std::uint64_t budget;
    std::vector<std::thread> workers;
    std::atomic<bool> stopping = false;
    std::atomic<std::uint64_t> completedJobs = 0;

    std::mutex mutex; ///< guards everything below
    std::condition_variable work;
    std::condition_variable idle;
    /// The nodes of the queue, the entries and their order of use. The render thread makes most of them and
    /// the workers free them, by the thousand when they evict. Freed into the general heap, they leave work
    /// for the next allocation there: some allocators then gather them all up in the render thread's next
    /// one, which can take milliseconds.
    base::NodeStore nodes;
    Queue jobs;
    std::uint64_t sequence = 0;
    /// The number of the urgent job taken last: where a newcomer's requests begin.
    std::uint64_t served = 0;
    /// For each asker that has joined or asked, where its urgent requests stand.
    std::unordered_map<Asker, AskerTurns> askers;
    Asker lastAsker = 0;
    template <class Value>
    using Map = std::unordered_map<std::uint64_t, Value, std::hash<std::uint64_t>, std::equal_to<>,
                                   base::StoreAllocator<std::pair<const std::uint64_t, Value>>>;
    Map<Entry> entries;
    /// Of fields that have not been made; held as long as the fields are, and counted in `bytes` alike.
    Map<ExtentEntry> extents;
    /// The last `kExtentsTold` extents found, the one numbered n at n modulo its size, and how many have
    /// been. Its room is taken at the start, so that telling of an extent never fails.
    std::vector<FoundExtent> told;
    ExtentMark extentsFound = 0;
    /// Fields made that an asker waits for, and their bytes: they are not evicted.
    std::unordered_set<std::uint64_t> uncollected;
    std::uint64_t spared = 0;
    int busy = 0;
    std::uint64_t bytes = 0;
    /// The entries that may be evicted, from the one used longest ago, and those that may not.
    Uses mayGo;
    Uses keptBack;
};

} // namespace text
