#include "plugin/frame/GlyphFields.h"

#include "base/ShutDown.h"
#include "ffgl/HostLog.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <utility>

namespace text {
namespace {

/// A job has to keep its face alive.
std::shared_ptr<FontFace> shared(const FontFace& face) {
    return std::const_pointer_cast<FontFace>(face.shared_from_this());
}

sdfkit::FieldBitmapView viewOf(const GlyphBitmap& bitmap) {
    const auto [left, bottom, right, top] = bitmap.bounds;
    const auto emPx = static_cast<float>(spreadLevel(bitmap.level).emPx);
    return {bitmap.width, bitmap.height, bitmap.pixels.data(), left, bottom, right, top, emPx, bitmap.level};
}

/// Sorted, without repeats.
void tidy(std::vector<std::uint64_t>& keys) {
    std::sort(keys.begin(), keys.end());
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
}

bool holds(const std::vector<std::uint64_t>& sorted, std::uint64_t key) {
    return std::binary_search(sorted.begin(), sorted.end(), key);
}

/// How long after a field last found no room the fields that a frame did not draw are let go of at its end.
constexpr int kTightFrames = 120;

/// Texels of the fields with their gutters.
std::int64_t area(const std::vector<sdfkit::Atlas::FieldSize>& fields) {
    std::int64_t texels = 0;
    for (const auto& [width, height] : fields)
        texels += std::int64_t{width + 1} * (height + 1);
    return texels;
}

} // namespace

GlyphFields::GlyphFields(GlyphCache* cache, int largestAtlasSide)
    : atlas(largestAtlasSide), ownCache(cache) {}

GlyphFields::~GlyphFields() {
    // At exit the process's cache may be gone before the host lets go of its instances.
    if (joined != 0 && (ownCache || !base::isShutDown()))
        cache().leave(joined);
}

GlyphCache& GlyphFields::cache() {
    return ownCache ? *ownCache : GlyphCache::instance();
}

GlyphCache::Asker GlyphFields::asker() {
    if (joined == 0)
        joined = cache().join();
    return joined;
}

void GlyphFields::beginFrame() {
    // Before any slot is handed out, since the room given back moves the slots that are kept. Those are the
    // ones that the frame before drew from.
    if (giveBack && atlas.keepOnlyThisFrame(true))
        forgetNoRoom();
    giveBack = false;
    asks.clear();
    atlas.beginFrame();
    wantedRoom = skipped = openedPages = packedBand = packedAnew = false;
    leftOut.clear();
    sizeOfWanted.clear();
}

const sdfkit::AtlasSlot* GlyphFields::slotFor(const FontFace& face, std::uint32_t glyph, int level,
                                              std::uint32_t place) {
    const std::uint64_t key = glyphKey(face.id(), level, glyph);
    if (const sdfkit::AtlasSlot* slot = atlas.use(key))
        return slot;
    if (noRoom.contains(key)) {
        skipped = true;
        leftOut.push_back(key);
        return otherLevel(face, glyph);
    }
    const auto held = inHand.find(key);
    const GlyphCache::Found found =
        held != inHand.end() ? GlyphCache::Found{held->second} : cache().look(key, asker());
    if (const GlyphCache::Bitmap& bitmap = found.bitmap) {
        if (bitmap->empty)
            return nullptr;
        if (const sdfkit::AtlasSlot* slot = atlas.add(key, viewOf(*bitmap))) {
            if (held != inHand.end())
                inHand.erase(held);
            return slot;
        }
        wantedRoom = true;
        leftOut.push_back(key);
        sizeOfWanted.emplace(key, sdfkit::Atlas::FieldSize{bitmap->width, bitmap->height});
        inHand.emplace(key, bitmap);
    } else {
        awaited.push_back(key);
        // The cache keeps the turn of one asked for before.
        if (!found.asked)
            asks.push_back({0, key, &face, glyph, level, place});
    }
    return otherLevel(face, glyph);
}

const sdfkit::AtlasSlot* GlyphFields::otherLevel(const FontFace& face, std::uint32_t glyph) {
    for (int other = kLastLevel; other >= 0; --other)
        if (const sdfkit::AtlasSlot* slot = atlas.use(glyphKey(face.id(), other, glyph)))
            return slot;
    return nullptr;
}

bool GlyphFields::madeRoom() {
    moved = false;
    if (!(wantedRoom || skipped))
        return false;
    if (wantedRoom)
        tightFrames = kTightFrames;
    if (atlas.letGoOfTheRest()) {
        // What the frame does not draw makes way where it lies, however little it is, and the fields that
        // found no room before are tried again.
        forgetNoRoom();
    } else if (!(wantedRoom && roomForWanted()) && !roomForLeftOut()) {
        // Nothing has changed that could make room for those that found none before, or there is none.
        return false;
    }
    // The glyphs that found no room go in again, and all of them where slots moved.
    wantedRoom = skipped = false;
    leftOut.clear();
    return true;
}

bool GlyphFields::roomForWanted() {
    // Where the free slots would hold the new fields but not where they lie, a band of rows is packed anew,
    // which copies little; else pages open, only for what is in sight and once a frame, since each opening
    // copies all: as many as the fields in hand need, with those still being made taken at their mean size.
    // Fields that come in meanwhile wait for the next frame. Only when no page can open are all packed anew.
    // Each field once, however many glyphs of the pass drew from it.
    tidy(leftOut);
    std::vector<sdfkit::Atlas::FieldSize> wanted;
    for (const std::uint64_t key : leftOut)
        if (const auto size = sizeOfWanted.find(key); size != sizeOfWanted.end())
            wanted.push_back(size->second);
    const bool gapsWouldHold = atlas.room().gaps >= area(wanted);
    if (!packedBand && gapsWouldHold && atlas.repackBand(wanted))
        return moved = packedBand = true;
    if (!openedPages && atlas.pages() < sdfkit::Atlas::kMaxPages &&
        (openedPages = atlas.openPagesFor(withAwaited(wanted))))
        return true;
    return !packedAnew && gapsWouldHold && (moved = packedAnew = atlas.keepOnlyThisFrame(false, wanted));
}

bool GlyphFields::roomForLeftOut() {
    // The glyphs left out before are not asked for again, so nothing else would make room for them while
    // every field in the atlas is drawn from. Once the frame awaits no other field, and where packing anew
    // would hold them, as a new instance's atlas holds them, that is done, once for these glyphs: never again
    // until others are left out or the glyphs in sight change.
    if (!awaited.empty() || atlas.pages() < sdfkit::Atlas::kMaxPages)
        return false;
    tidy(leftOut);
    if (std::includes(triedForLeftOut.begin(), triedForLeftOut.end(), leftOut.begin(), leftOut.end()))
        return false;
    std::vector<std::uint64_t> tried;
    std::set_union(triedForLeftOut.begin(), triedForLeftOut.end(), leftOut.begin(), leftOut.end(),
                   std::back_inserter(tried));
    triedForLeftOut = std::move(tried);
    std::vector<sdfkit::Atlas::FieldSize> sizes;
    sizes.reserve(leftOut.size());
    for (const std::uint64_t key : leftOut) {
        if (const auto found = noRoom.find(key); found != noRoom.end())
            sizes.push_back(found->second);
        else if (const auto size = sizeOfWanted.find(key); size != sizeOfWanted.end())
            sizes.push_back(size->second);
    }
    if (sizes.empty() || !atlas.keepOnlyThisFrame(false, sizes))
        return false;
    noRoom.clear();
    return moved = true;
}

std::vector<sdfkit::Atlas::FieldSize> GlyphFields::withAwaited(std::vector<sdfkit::Atlas::FieldSize> fields) {
    if (fields.empty())
        return fields;
    // A key awaited in an earlier pass of the frame may have come in since, and be in the atlas or in hand.
    std::vector<std::uint64_t> keys = awaited;
    tidy(keys);
    const auto coming = std::count_if(keys.begin(), keys.end(), [this](std::uint64_t key) {
        return !inHand.contains(key) && atlas.find(key) == nullptr;
    });
    std::int64_t width = 0, height = 0;
    for (const sdfkit::Atlas::FieldSize& field : fields) {
        width += field.width;
        height += field.height;
    }
    const auto count = static_cast<std::int64_t>(fields.size());
    fields.insert(fields.end(), static_cast<std::size_t>(coming),
                  {static_cast<int>(width / count), static_cast<int>(height / count)});
    return fields;
}

sdfkit::AtlasSlot GlyphFields::frameOf(const GlyphExtent& extent) {
    const auto [left, bottom, right, top] = extent.bounds;
    const auto emPx = static_cast<float>(spreadLevel(extent.level).emPx);
    return sdfkit::slotFrame(
        {.left = left, .bottom = bottom, .right = right, .top = top, .emPx = emPx, .level = extent.level});
}

void GlyphFields::prefetch(const FontFace& face, int level) {
    constexpr std::size_t kRemembered = 16;
    const std::uint64_t key = glyphKey(face.id(), level, 0);
    if (std::find(prefetched.begin(), prefetched.end(), key) != prefetched.end())
        return;
    prefetched.push_back(key);
    if (prefetched.size() > kRemembered)
        prefetched.pop_front();

    const std::shared_ptr<FontFace> owner = shared(face);
    for (std::uint32_t codePoint = 0x21; codePoint <= 0xFF; ++codePoint) {
        const bool printable = codePoint < 0x7F || codePoint > 0xA0;
        if (const std::uint32_t glyph = printable ? face.nominalGlyph(codePoint) : 0)
            cache().get(owner, glyph, level, false, asker());
    }
}

void GlyphFields::endFrame() {
    keepInHand();
    askForAwaited();
    // While room is tight, the fields that this frame did not draw make way now, so that those that the next
    // frames bring find the gaps at once and the glyphs need not go in twice.
    if (tightFrames > 0) {
        --tightFrames;
        if (atlas.letGoOfTheRest())
            forgetNoRoom();
    }
    rememberNoRoom();
    tellLeftOut();
    givePagesBack();
    setAsideWhatIsNoLongerAwaited();
}

void GlyphFields::keepInHand() {
    // Only while pages can open, since beyond that the fields left out could be many, and only those still
    // in sight.
    if (atlas.pages() == sdfkit::Atlas::kMaxPages) {
        inHand.clear();
        return;
    }
    tidy(leftOut);
    std::erase_if(inHand, [this](const auto& field) { return !holds(leftOut, field.first); });
}

void GlyphFields::rememberNoRoom() {
    // Until room is made, these are not asked for again: their fields would be made only to find no room.
    if (atlas.pages() == sdfkit::Atlas::kMaxPages)
        for (const std::uint64_t key : leftOut)
            if (const auto size = sizeOfWanted.find(key); size != sizeOfWanted.end())
                noRoom.emplace(key, size->second);
    sizeOfWanted.clear();
}

void GlyphFields::forgetNoRoom() {
    noRoom.clear();
    triedForLeftOut.clear();
}

void GlyphFields::orderAwaited(const std::function<float(std::uint32_t place)>& outside) {
    for (Ask& ask : asks) {
        // No wild distance may break the sort.
        const float distance = outside(ask.place);
        ask.outside = distance >= 0 ? distance : 0;
    }
    // Those at the same distance in the frame's order. A field that several glyphs await is asked for at the
    // nearest, and asking again costs the cache a look. Sorted in place, as the frame allocates nothing here.
    std::sort(asks.begin(), asks.end(), [](const Ask& a, const Ask& b) {
        return std::pair(a.outside, a.place) < std::pair(b.outside, b.place);
    });
}

void GlyphFields::askForAwaited() {
    for (const Ask& ask : asks)
        // One that has come in since the frame looked for it is placed by the next frame without asking
        // again.
        if (GlyphCache::Bitmap bitmap = cache().get(shared(*ask.face), ask.glyph, ask.level, true, asker()))
            inHand.emplace(ask.key, std::move(bitmap));
    asks.clear();
}

void GlyphFields::tellLeftOut() {
    // While pages can open, what found no room will have it in the next frame.
    static const std::vector<std::uint64_t> kNone;
    const bool any = !leftOut.empty() && atlas.pages() == sdfkit::Atlas::kMaxPages;
    if (any)
        tidy(leftOut);
    const std::vector<std::uint64_t>& now = any ? leftOut : kNone;

    // The picture of a text stands still once nothing it awaits can come and change what is left out.
    if (now != leftOutBefore) {
        leftOutBefore = now;
        leftOutStill = 0;
    } else if (!awaited.empty()) {
        leftOutStill = 0;
    } else {
        leftOutStill = std::min(leftOutStill + 1, kLeftOutSettleFrames + 1);
    }
    leftOutFrames = now.empty() ? 0 : std::min(leftOutFrames + 1, kLeftOutMovingFrames + 1);
    if (now.empty())
        toldWhileLeftOut = false;

    if (leftOutStill == kLeftOutSettleFrames && now != leftOutTold) {
        // A text that leaves none out is not told, but one told before is told again when it comes back.
        if (now.empty())
            leftOutTold.clear();
        else
            tell(now);
    } else if (leftOutFrames == kLeftOutMovingFrames && !toldWhileLeftOut) {
        tell(now);
    }
}

void GlyphFields::tell(const std::vector<std::uint64_t>& leftOutNow) {
    leftOutTold = leftOutNow;
    toldWhileLeftOut = true;
    const std::string line =
        "Text: " + std::to_string(leftOutNow.size()) +
        " glyphs in sight are left out, as the fields of the others fill all " +
        std::to_string(sdfkit::Atlas::kMaxPages) +
        " pages of the glyph atlas; effects that reach less far beyond the letters take smaller fields";
    FFGLLog::LogToHost(line.c_str());
}

void GlyphFields::givePagesBack() {
    // Room goes back once a while of frames has done without it, so that a text that comes back soon finds
    // its fields still there. A frame that still awaits fields has not done without the room they will take.
    constexpr int kFramesWithoutIt = 120;
    if (!atlas.roomierThanNeeded() || !awaited.empty()) {
        roomyFrames = 0;
    } else if (++roomyFrames >= kFramesWithoutIt) {
        roomyFrames = 0;
        giveBack = true;
    }
}

void GlyphFields::setAsideWhatIsNoLongerAwaited() {
    // A cut to another text must not wait until the fields of the one before are made.
    tidy(awaited);
    std::vector<std::uint64_t> dropped;
    std::set_difference(awaitedBefore.begin(), awaitedBefore.end(), awaited.begin(), awaited.end(),
                        std::back_inserter(dropped));
    if (!dropped.empty())
        cache().setAside(dropped, asker());
    std::swap(awaitedBefore, awaited);
    awaited.clear();
}

} // namespace text
