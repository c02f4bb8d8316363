/*
 * Hands out glyph fields and their extents without making the caller wait for them, and runs the
 * workers that make them. A request either finds a finished entry or puts a job in one ordered
 * queue; a worker takes the front job, builds or measures with the lock released, then stores the
 * result under the lock and evicts if needed. The maps, the queue, the turns of the askers, the
 * two lists of use and the byte counts all hang together under one mutex, so the private helpers
 * expect it to be held. A pending entry sits in the kept-back list; an evictable one sits in the
 * other.
 */
#include "typeset/fields/GlyphCache.h"

#include "base/ShutDown.h"
#include "typeset/fields/GenerateGlyphBitmap.h"
#include "typeset/fonts/FontFace.h"

#include <algorithm>
#include <functional>

namespace text {
namespace {

// Added to and taken from `bytes` and `spared` for the same bitmap, so it has to give the same
// answer each time.
std::uint64_t bytesOf(const GlyphBitmap& bitmap) {
    return bitmap.pixels.size() * sizeof(std::uint16_t);
}

/// What an extent holds, with its place in the map, roughly.
constexpr std::uint64_t kExtentBytes = 96;

/// Null when there is not even memory for that.
GlyphCache::Bitmap emptyBitmap(int level) noexcept {
    try {
        const auto bitmap = std::make_shared<GlyphBitmap>();
        bitmap->level = level;
        return bitmap;
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

/// `work` on a FreeType of its own. That starts with the first job, when each worker already has its own copy
/// of the function.
template <class Work>
auto withOwnFreeType(Work work) {
    // The pointer is still null when std::function copies the callable, so no two workers come to
    // share one; `mutable` lets the first call fill it in.
    return [work, freeType = std::shared_ptr<ThreadFreeType>()](const GlyphCache::Face& face, unsigned glyph,
                                                                int level,
                                                                const std::atomic<bool>& stop) mutable {
        if (!freeType)
            freeType = std::make_shared<ThreadFreeType>();
        return work(*freeType, face, glyph, level, &stop);
    };
}

} // namespace

GlyphCache& GlyphCache::instance() {
    static GlyphCache cache;
    // Constructed after the cache and so destroyed before it: at exit the notice goes first, and
    // only then does the cache's destructor join the workers.
    static const base::ShutDownNotice notice;
    return cache;
}

GlyphCache::Builder GlyphCache::outlineBuilder() {
    return withOwnFreeType(&generateGlyphBitmap);
}

GlyphCache::Measurer GlyphCache::outlineMeasurer() {
    return withOwnFreeType(&measureGlyph);
}

// The workers start in the body, when all members they touch exist. Each std::thread copies the
// builder and the measurer for itself.
GlyphCache::GlyphCache(int workerCount, std::uint64_t budgetBytes, const Builder& builder,
                       const Measurer& measurer)
    : budget(budgetBytes), jobs(Queue::allocator_type(nodes)), entries(Map<Entry>::allocator_type(nodes)),
      extents(Map<ExtentEntry>::allocator_type(nodes)), told(kExtentsTold),
      mayGo(Uses::allocator_type(nodes)), keptBack(Uses::allocator_type(nodes)) {
    try {
        for (int i = 0; i < workerCount; ++i)
            workers.emplace_back(&GlyphCache::workerMain, this, builder, measurer);
    } catch (...) {
        // A constructor that throws gets no destructor call, and destroying a std::thread that is
        // still joinable ends the program, so the threads already started are joined here.
        stop();
        throw;
    }
}

GlyphCache::~GlyphCache() {
    stop();
}

void GlyphCache::stop() {
    {
        // The flag is atomic for the jobs under way, which read it without the lock. It is still
        // set under the lock, or a worker that has just found nothing to do, but does not sleep
        // yet, would miss the notification and never be joined.
        const std::lock_guard lock(mutex);
        stopping = true;
    }
    work.notify_all();
    for (std::thread& worker : workers)
        worker.join();
}

GlyphCache::Asker GlyphCache::join() {
    const std::lock_guard lock(mutex);
    // Once the counter wraps round it must step over 0, which means nobody in particular, and over
    // names still in use.
    do
        ++lastAsker;
    while (lastAsker == 0 || askers.contains(lastAsker));
    askers.try_emplace(lastAsker);
    return lastAsker;
}

void GlyphCache::leave(Asker asker) {
    const std::lock_guard lock(mutex);
    askers.erase(asker);
    for (auto job = jobs.begin(); job != jobs.end();) {
        // Taken beforehand, since the job, and its iterator with it, may be erased below.
        const auto next = std::next(job);
        const std::uint64_t key = job->second.key;
        if (job->second.work == Work::Field) {
            Entry& entry = entries.at(key);
            std::erase(entry.waiting, asker);
            // A background job has no waiters, so what counts is who set it aside; an urgent one
            // stays as long as another asker waits for it.
            const bool wanted = job->first.background ? entry.setAsideBy != asker : !entry.waiting.empty();
            if (!wanted) {
                // Pending with no job, it would never be made: a later `get` asks anew.
                jobs.erase(job);
                // The node in the list of use goes first, as the entry holds the only iterator to
                // it.
                forget(entry);
                entries.erase(key);
            }
        }
        job = next;
    }
    for (auto key = uncollected.begin(); key != uncollected.end();) {
        const auto next = std::next(key);
        collect(entries.at(*key), *key, asker);
        key = next;
    }
}

// Does nothing unless this asker was the last one waiting. Then it undoes the sparing done in
// `finishJob`, and the field becomes the most recently used of those that may go.
void GlyphCache::collect(Entry& entry, std::uint64_t key, Asker asker) {
    if (std::erase(entry.waiting, asker) == 0 || !entry.waiting.empty())
        return;
    spared -= bytesOf(*entry.bitmap);
    uncollected.erase(key);
    letGo(entry);
}

// Splicing moves the node without allocating, and the iterator taken before it stays valid in the
// new list.
void GlyphCache::keepBack(UsePlace& entry, Uses& made) {
    entry.use = made.begin();
    entry.mayGo = false;
    keptBack.splice(keptBack.end(), made);
}

// Order matters only among entries that may go; one kept back gets its place at the end when
// `letGo` moves it.
void GlyphCache::used(UsePlace& entry) {
    if (entry.mayGo)
        mayGo.splice(mayGo.end(), mayGo, entry.use);
}

void GlyphCache::letGo(UsePlace& entry) {
    if (!entry.mayGo)
        mayGo.splice(mayGo.end(), keptBack, entry.use);
    entry.mayGo = true;
}

// `mayGo` has to name the list that really holds the node, since erasing it through the other one
// is undefined.
void GlyphCache::forget(UsePlace& entry) {
    (entry.mayGo ? mayGo : keptBack).erase(entry.use);
}

// Suppose one asker queued 1000 fields as 0 to 999 and the workers have taken 0 to 4, so `served`
// is 4. A newcomer's three requests get 4, 5 and 6, and only the first asker's 5 and 6 come in
// between. The first asker itself may not begin before 5, its `afterServed`.
std::uint64_t GlyphCache::firstNumber(Asker asker) const {
    const auto known = askers.find(asker);
    return known == askers.end() ? served : std::max(served, known->second.afterServed);
}

std::uint64_t GlyphCache::nextNumber(Asker asker) const {
    const std::uint64_t first = firstNumber(asker);
    const auto known = askers.find(asker);
    if (known == askers.end() || known->second.queued.empty())
        return first;
    return std::max(first, known->second.queued.rbegin()->first.number + 1);
}

// The old order is copied first because the waiters' sets are keyed by it. Each set must hold the
// order that the job has in the queue, or later erasures there would find nothing.
void GlyphCache::requeue(Entry& entry, std::uint64_t key, Order order) {
    const Order from = (*entry.queued)->first;
    auto node = jobs.extract(*entry.queued);
    node.key() = order;
    entry.queued = jobs.insert(std::move(node)).position;
    for (const Asker waiter : entry.waiting)
        if (const auto known = askers.find(waiter); known != askers.end()) {
            known->second.queued.erase({from, key});
            if (!order.background)
                known->second.queued.emplace(order, key);
        }
}

void GlyphCache::awaitQueued(Asker asker, const Entry& entry, std::uint64_t key) {
    askers[asker].queued.emplace((*entry.queued)->first, key);
}

void GlyphCache::closeUp(Asker asker) {
    const auto known = askers.find(asker);
    if (known == askers.end())
        return;
    // Each job keeps its place among the asker's own, and a lower number that another asker gave it.
    std::vector<std::pair<std::uint64_t, std::uint64_t>> moves;
    std::uint64_t number = firstNumber(asker);
    for (const auto& [order, key] : known->second.queued) {
        if (order.number > number)
            moves.emplace_back(key, number);
        ++number;
    }
    for (const auto& [key, to] : moves)
        requeue(entries.at(key), key, {false, to, ++sequence});
}

GlyphCache::Bitmap GlyphCache::get(const Face& face, unsigned glyph, int level, bool urgent, Asker asker) {
    if (!face)
        return nullptr;
    const std::uint64_t key = glyphKey(face->id(), level, glyph);
    std::unique_lock lock(mutex);

    if (const auto known = entries.find(key); known != entries.end()) {
        Entry& entry = known->second;
        used(entry);
        if (entry.bitmap) {
            collect(entry, key, asker);
            return entry.bitmap;
        }
        // A background request adds nothing to an entry that exists, and a repeated urgent one
        // must not take a second turn.
        if (!urgent || std::find(entry.waiting.begin(), entry.waiting.end(), asker) != entry.waiting.end())
            return nullptr;
        // A field being built is kept for this asker too once it is made.
        entry.waiting.push_back(asker);
        if (!entry.queued)
            return nullptr;
        const std::uint64_t number = nextNumber(asker);
        const Order& order = (*entry.queued)->first;
        // A job is only ever brought forward here: one at 40 moves to 7 for an asker whose next
        // number is 7, but stays at 40 for one whose next is 50.
        if (order.background || number < order.number)
            requeue(entry, key, {false, number, ++sequence});
        // Comes after the move so that it records the final order. `requeue` skips an asker with
        // no record yet, and this makes one; otherwise the insertion changes nothing.
        awaitQueued(asker, entry, key);
        return nullptr;
    }

    // All that may fail to allocate is made before the cache changes, or taken back, so that a failure leaves
    // the cache as it was: no entry waits for a job that does not exist, and the next frame asks again.
    // Moving nodes into their places allocates nothing.
    const Order order{!urgent, urgent ? nextNumber(asker) : 0, sequence + 1};
    // A queue of one job, on the same allocator, so that its node can later be handed over to
    // `jobs`.
    Queue job{Queue::allocator_type(nodes)};
    job.emplace(order, Job{face, glyph, level, key});
    std::vector<Asker> waiting;
    Uses use({{key, false}}, Uses::allocator_type(nodes));
    decltype(AskerTurns::queued) turn;
    if (urgent) {
        waiting.push_back(asker);
        turn.emplace(order, key);
    }
    Entry& entry = entries[key];
    if (urgent) {
        try {
            askers[asker].queued.insert(turn.extract(turn.begin()));
        } catch (...) {
            // The entry has no place in the lists or the queue yet, so erasing it undoes
            // everything.
            entries.erase(key);
            throw;
        }
    }
    ++sequence;
    keepBack(entry, use);
    entry.waiting = std::move(waiting);
    entry.queued = jobs.insert(job.extract(job.begin())).position;
    // Released before the notification, so the woken worker does not run straight into a held
    // lock.
    lock.unlock();
    work.notify_one();
    return nullptr;
}

GlyphCache::Found GlyphCache::look(std::uint64_t key, Asker asker) {
    const std::lock_guard lock(mutex);
    const auto known = entries.find(key);
    if (known == entries.end())
        return {};
    Entry& entry = known->second;
    // A background job, or one that others asked for, gives false here: the asker would still have
    // to call `get`.
    if (!entry.bitmap)
        return {nullptr, std::find(entry.waiting.begin(), entry.waiting.end(), asker) != entry.waiting.end()};
    used(entry);
    collect(entry, key, asker);
    return {entry.bitmap};
}

std::optional<GlyphExtent> GlyphCache::extent(const Face& face, unsigned glyph, int level) {
    ExtentAsk ask{face.get(), glyph, level, std::nullopt};
    ExtentAsk* const asks[] = {&ask};
    findExtents(asks);
    return ask.extent;
}

GlyphCache::ExtentMark GlyphCache::findExtents(std::span<ExtentAsk* const> asks) {
    bool queued = false;
    std::unique_lock lock(mutex);
    for (ExtentAsk* const ask : asks) {
        if (!ask->face)
            continue;
        const std::uint64_t key = glyphKey(ask->face->id(), ask->level, ask->glyph);
        // A field already made answers at once and saves a job.
        if (const auto made = entries.find(key); made != entries.end() && made->second.bitmap) {
            used(made->second);
            ask->extent = extentOf(*made->second.bitmap);
            continue;
        }
        if (const auto known = extents.find(key); known != extents.end()) {
            used(known->second);
            // Still empty while the job is pending, and the existing entry keeps a second job from
            // being queued.
            ask->extent = known->second.extent;
            continue;
        }
        // A job has to keep its face alive.
        Queue job{Queue::allocator_type(nodes)};
        job.emplace(Order{true, 0, ++sequence},
                    Job{std::const_pointer_cast<FontFace>(ask->face->shared_from_this()), ask->glyph,
                        ask->level, key, Work::Extent});
        Uses use({{key, true}}, Uses::allocator_type(nodes));
        ExtentEntry& entry = extents[key];
        keepBack(entry, use);
        auto node = job.extract(job.begin());
        entry.queued = jobs.insert(std::move(node)).position;
        queued = true;
    }
    // Read under the same lock as the lookups, so an extent found just afterwards gets a number at
    // or past the mark and cannot be missed.
    const ExtentMark mark = extentsFound;
    lock.unlock();
    if (queued)
        work.notify_all();
    return mark;
}

bool GlyphCache::extentsFoundSince(ExtentMark& mark, std::vector<FoundExtent>& news) {
    const std::lock_guard lock(mutex);
    // With 70000 found and room for 65536, the oldest still held is number 4464: a mark of 4000
    // fails, while 69998 reads slots 4462 and 4463.
    if (mark > extentsFound || extentsFound - mark > told.size())
        return false;
    // Reserved before the mark moves, so running out of memory leaves both it and `news` as they
    // were.
    news.reserve(news.size() + (extentsFound - mark));
    for (; mark < extentsFound; ++mark)
        news.push_back(told[mark % told.size()]);
    return true;
}

void GlyphCache::tell(std::uint64_t key, const GlyphExtent& extent) {
    told[extentsFound % told.size()] = {key, extent};
    ++extentsFound;
}

bool GlyphCache::holds(const Face& face, unsigned glyph, int level) {
    const std::lock_guard lock(mutex);
    return face && entries.contains(glyphKey(face->id(), level, glyph));
}

void GlyphCache::setAside(std::span<const std::uint64_t> keys, Asker asker) {
    const std::lock_guard lock(mutex);
    bool gaveUpTurns = false;
    for (const std::uint64_t key : keys) {
        const auto known = entries.find(key);
        if (known == entries.end())
            continue;
        Entry& entry = known->second;
        if (entry.bitmap) {
            collect(entry, key, asker);
            continue;
        }
        // Where a worker already has the job, removing the asker is enough: with no one waiting,
        // `finishJob` lets the field go.
        if (std::erase(entry.waiting, asker) == 0 || !entry.queued || (*entry.queued)->first.background)
            continue;
        // Must precede `requeue`, which updates only the waiters that remain and changes the order
        // this looks up.
        if (const auto turns = askers.find(asker); turns != askers.end())
            turns->second.queued.erase({(*entry.queued)->first, key});
        gaveUpTurns = true;
        if (!entry.waiting.empty())
            continue;
        entry.setAsideBy = asker;
        requeue(entry, key, {true, 0, ++sequence});
    }
    // Once, after all keys, so that the remaining jobs are renumbered a single time.
    if (gaveUpTurns)
        closeUp(asker);
}

void GlyphCache::waitIdle() {
    std::unique_lock lock(mutex);
    idle.wait(lock, [this] { return isIdle(); });
}

void GlyphCache::workerMain(const Builder& build, const Measurer& measure) {
    while (const std::optional<Job> job = takeJob()) {
        if (job->work == Work::Extent) {
            GlyphExtent extent{.level = job->level};
            try {
                extent = measure(job->face, job->glyph, job->level, stopping);
            } catch (...) {
            }
            finishExtent(job->key, extent);
            continue;
        }
        Bitmap bitmap;
        try {
            bitmap = build(job->face, job->glyph, job->level, stopping);
        } catch (...) {
            bitmap = emptyBitmap(job->level);
        }
        finishJob(job->key, std::move(bitmap));
    }
}

std::optional<GlyphCache::Job> GlyphCache::takeJob() {
    std::unique_lock lock(mutex);
    work.wait(lock, [this] { return stopping || !jobs.empty(); });
    // Checked before the queue, so jobs still waiting are dropped at shutdown.
    if (stopping)
        return std::nullopt;
    const auto front = jobs.begin();
    const Order order = front->first;
    // Background jobs all carry number 0 and say nothing about whose turn it is.
    if (!order.background)
        served = std::max(served, order.number);
    Job job = std::move(front->second);
    jobs.erase(front);
    if (job.work == Work::Extent) {
        extents.at(job.key).queued.reset();
    } else {
        Entry& entry = entries.at(job.key);
        // The iterator died with the job. An entry with neither this nor a bitmap is with a
        // worker, which `get` and `setAside` tell from a queued one.
        entry.queued.reset();
        for (const Asker waiter : entry.waiting)
            if (const auto known = askers.find(waiter); known != askers.end()) {
                known->second.queued.erase({order, job.key});
                // An asker that requests one field at a time thus moves on to 5 after its 4,
                // behind a newcomer that begins at 4.
                known->second.afterServed = std::max(known->second.afterServed, order.number + 1);
            }
    }
    // Under the same lock as the removal from the queue, so `isIdle` cannot see the job as neither
    // queued nor under way.
    ++busy;
    return job;
}

void GlyphCache::finishJob(std::uint64_t key, Bitmap bitmap) {
    // Freed after the lock is released: handing back tens of megabytes takes longer than a frame may wait.
    std::vector<Bitmap> evicted;
    const std::lock_guard lock(mutex);
    if (bitmap) {
        Entry& entry = entries.at(key);
        tell(key, extentOf(*bitmap));
        bytes += bytesOf(*bitmap);
        entry.bitmap = std::move(bitmap);
        try {
            // What an asker waits for stays until it has it, so that no field is made only to be thrown
            // away before the frame that wanted it comes; an asker that left while it was built has gone.
            std::erase_if(entry.waiting,
                          [this](Asker asker) { return asker != 0 && !askers.contains(asker); });
            // True for a background job, or when all have set the field aside or left meanwhile.
            if (entry.waiting.empty())
                letGo(entry);
            else if (uncollected.insert(key).second)
                spared += bytesOf(*entry.bitmap);
            evictIfNeeded(evicted);
        } catch (const std::bad_alloc&) {
            // The next job tries again.
        }
    }
    jobDone();
}

void GlyphCache::finishExtent(std::uint64_t key, const GlyphExtent& extent) {
    std::vector<Bitmap> evicted;
    const std::lock_guard lock(mutex);
    ExtentEntry& entry = extents.at(key);
    entry.extent = extent;
    // No one is recorded as waiting for an extent, so it may go as soon as it is found.
    letGo(entry);
    tell(key, extent);
    bytes += kExtentBytes;
    try {
        evictIfNeeded(evicted);
    } catch (const std::bad_alloc&) {
    }
    jobDone();
}

void GlyphCache::jobDone() {
    --busy;
    ++completedJobs;
    if (isIdle())
        idle.notify_all();
}

void GlyphCache::evictIfNeeded(std::vector<Bitmap>& evicted) {
    // While most of the memory is spared, what may go would not bring it down: it is kept.
    if (bytes <= budget || bytes - spared <= budget / 4)
        return;
    // The one used longest ago first, each with nothing to look through: the render thread may wait on the
    // lock meanwhile.
    while (!mayGo.empty() && bytes > budget * 3 / 4) {
        const Use use = mayGo.front();
        if (use.extent) {
            extents.erase(use.key);
            bytes -= kExtentBytes;
        } else {
            const auto entry = entries.find(use.key);
            // Copied out before anything is erased: if the vector cannot grow, the entry, the
            // count and the list still agree. The bitmap is not null, as a field joins this list
            // only once it is made.
            evicted.push_back(entry->second.bitmap);
            bytes -= bytesOf(*evicted.back());
            entries.erase(entry);
        }
        mayGo.pop_front();
    }
}

} // namespace text
