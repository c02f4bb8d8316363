#include "typeset/fields/GlyphCache.h"

#include "base/ShutDown.h"
#include "typeset/fields/GenerateGlyphBitmap.h"

#include <algorithm>

namespace text {
namespace {

std::uint64_t bytesOf(const GlyphBitmap& bitmap) {
    return bitmap.pixels.size() * sizeof(std::uint16_t);
}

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

} // namespace

GlyphCache& GlyphCache::instance() {
    static GlyphCache cache;
    static const base::ShutDownNotice notice;
    return cache;
}

GlyphCache::Builder GlyphCache::outlineBuilder() {
    // FreeType starts with the first job, when each worker already has its own copy of this function.
    return [freeType = std::shared_ptr<ThreadFreeType>()](const Face& face, unsigned glyph, int level,
                                                          const std::atomic<bool>& stop) mutable {
        if (!freeType)
            freeType = std::make_shared<ThreadFreeType>();
        return generateGlyphBitmap(*freeType, face, glyph, level, &stop);
    };
}

GlyphCache::GlyphCache(int workerCount, std::uint64_t budgetBytes, const Builder& builder)
    : budget(budgetBytes) {
    try {
        for (int i = 0; i < workerCount; ++i)
            workers.emplace_back(&GlyphCache::workerMain, this, builder);
    } catch (...) {
        stop();
        throw;
    }
}

GlyphCache::~GlyphCache() {
    stop();
}

void GlyphCache::stop() {
    {
        const std::lock_guard lock(mutex);
        stopping = true;
    }
    work.notify_all();
    for (std::thread& worker : workers)
        worker.join();
}

GlyphCache::Bitmap GlyphCache::get(const Face& face, unsigned glyph, int level, bool urgent) {
    if (!face)
        return nullptr;
    const std::uint64_t key = glyphKey(face->id(), level, glyph);
    std::unique_lock lock(mutex);

    if (const auto known = entries.find(key); known != entries.end()) {
        Entry& entry = known->second;
        entry.lastUse = ++clock;
        if (urgent && entry.backgroundJob) {
            urgentJobs.splice(urgentJobs.end(), backgroundJobs, *entry.backgroundJob);
            entry.backgroundJob.reset();
        }
        return entry.bitmap;
    }

    // Both allocations come first, so that a failed one leaves no entry waiting for a job that does not
    // exist.
    Queue job{{face, glyph, level, key}};
    Entry& entry = entries[key];
    entry.lastUse = ++clock;
    if (!urgent)
        entry.backgroundJob = job.begin();
    Queue& queue = urgent ? urgentJobs : backgroundJobs;
    queue.splice(queue.end(), job);
    lock.unlock();
    work.notify_one();
    return nullptr;
}

void GlyphCache::waitIdle() {
    std::unique_lock lock(mutex);
    idle.wait(lock, [this] { return isIdle(); });
}

void GlyphCache::workerMain(const Builder& build) {
    while (const std::optional<Job> job = takeJob()) {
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
    work.wait(lock, [this] { return stopping || !urgentJobs.empty() || !backgroundJobs.empty(); });
    if (stopping)
        return std::nullopt;
    Queue& queue = urgentJobs.empty() ? backgroundJobs : urgentJobs;
    Job job = std::move(queue.front());
    entries.at(job.key).backgroundJob.reset();
    queue.pop_front();
    ++busy;
    return job;
}

void GlyphCache::finishJob(std::uint64_t key, Bitmap bitmap) {
    // Freed after the lock is released: handing back tens of megabytes takes longer than a frame may wait.
    std::vector<Bitmap> evicted;
    const std::lock_guard lock(mutex);
    if (bitmap) {
        bytes += bytesOf(*bitmap);
        entries.at(key).bitmap = std::move(bitmap);
        try {
            evictIfNeeded(evicted);
        } catch (const std::bad_alloc&) {
            // The next job tries again.
        }
    }
    --busy;
    ++completedJobs;
    if (isIdle())
        idle.notify_all();
}

void GlyphCache::evictIfNeeded(std::vector<Bitmap>& evicted) {
    if (bytes <= budget)
        return;
    std::vector<std::pair<std::uint64_t, std::uint64_t>> uses;
    uses.reserve(entries.size());
    for (const auto& [key, entry] : entries)
        if (entry.bitmap)
            uses.emplace_back(entry.lastUse, key);
    std::sort(uses.begin(), uses.end());

    for (auto use = uses.begin(); use != uses.end() && bytes > budget * 3 / 4; ++use) {
        const auto entry = entries.find(use->second);
        evicted.push_back(entry->second.bitmap);
        bytes -= bytesOf(*evicted.back());
        entries.erase(entry);
    }
}

} // namespace text
