#include "render/Atlas.h"

#include "kit/StateGuard.h"
#include "render/Device.h"
#include "render/Texture.h"

#include <algorithm>
#include <cstddef>
#include <map>
#include <numeric>
#include <tuple>
#include <utility>

namespace sdfkit {

Atlas::~Atlas() {
    texels.detach();
}

bool Atlas::init(int size) {
    release();
    least = size;
    return resize(size, 1);
}

void Atlas::release() {
    texels = {};
    layout = Shelves(0, 0, largest);
    clear();
}

void Atlas::clear() {
    slots.clear();
    oldest = newest = nullptr;
    layout.clear();
    areaHeld = areaNow = areaBefore = 0;
}

void Atlas::beginFrame() {
    ++frame;
    areaBefore = areaNow;
    areaNow = 0;
}

const AtlasSlot* Atlas::find(std::uint64_t key) const {
    const auto found = slots.find(key);
    return found == slots.end() ? nullptr : &found->second.slot;
}

const AtlasSlot* Atlas::use(std::uint64_t key) {
    const auto found = slots.find(key);
    if (found == slots.end())
        return nullptr;
    note(found->second);
    return &found->second.slot;
}

void Atlas::note(Held& held) {
    if (held.frame == frame)
        return;
    if (held.frame + 1 == frame)
        areaBefore -= held.area();
    held.frame = frame;
    areaNow += held.area();
    unlink(held);
    link(held);
}

void Atlas::link(Held& held) {
    held.older = newest;
    held.newer = nullptr;
    (newest ? newest->newer : oldest) = &held;
    newest = &held;
}

void Atlas::unlink(Held& held) {
    (held.older ? held.older->newer : oldest) = held.newer;
    (held.newer ? held.newer->older : newest) = held.older;
    held.older = held.newer = nullptr;
}

std::size_t Atlas::forgetNotDrawn(bool release) {
    // Those drawn from in this frame are the newest, so the others are found without looking at them.
    std::size_t forgotten = 0;
    while (oldest && oldest->frame != frame) {
        Held& held = *oldest;
        unlink(held);
        if (release)
            layout.release(held.place());
        areaHeld -= held.area();
        slots.erase(held.key);
        ++forgotten;
    }
    return forgotten;
}

const AtlasSlot* Atlas::add(std::uint64_t key, const FieldBitmapView& field) {
    if (!texels || !field.pixels || field.width <= 0 || field.height <= 0)
        return nullptr;
    if (const AtlasSlot* present = use(key))
        return present;

    std::optional<Place> place;
    while (!(place = layout.allocate(field.width, field.height)))
        if (!grow())
            return nullptr;
    uploadLayerTexels(texels, place->page, {place->x, place->y, {field.width, field.height}}, kRgba16F,
                      field.pixels);

    Held held{slotFrame(field), field.width, field.height, key};
    held.moveTo(*place);
    Held& stored = slots.emplace(key, held).first->second;
    areaHeld += stored.area();
    link(stored);
    note(stored);
    return &stored.slot;
}

AtlasSlot slotFrame(const FieldBitmapView& field) {
    const float inset = 0.5f / field.emPx;
    return {
        .left = field.left + inset,
        .bottom = field.bottom + inset,
        .right = field.right - inset,
        .top = field.top - inset,
        .level = field.level,
    };
}

Atlas::Place Atlas::Held::place() const {
    return {slot.page, static_cast<int>(slot.u0), static_cast<int>(slot.v0)};
}

void Atlas::Held::moveTo(const Place& to) {
    slot.u0 = to.x + 0.5f;
    slot.v0 = to.y + 0.5f;
    slot.u1 = to.x + width - 0.5f;
    slot.v1 = to.y + height - 0.5f;
    slot.page = to.page;
}

bool Atlas::pack(Shelves& trial, std::span<Held* const> kept, std::span<const FieldSize> after, int y,
                 std::vector<Move>& moves) {
    moves.clear();
    for (Held* held : kept) {
        const std::optional<Place> to = trial.allocate(held->width, held->height);
        if (!to)
            return false;
        moves.push_back({held->place(), {to->page, to->x, y + to->y}, held->width, held->height});
    }
    // Those that wait for room must find it after the others, as they will come in.
    Shelves then = trial;
    return std::all_of(after.begin(), after.end(), [&](const FieldSize& field) {
        return then.allocate(field.width, field.height).has_value();
    });
}

void Atlas::moveAll(std::span<Held* const> fields, std::span<const Move> moves) {
    for (std::size_t i = 0; i < fields.size(); ++i)
        fields[i]->moveTo(moves[i].to);
}

Atlas::Room Atlas::room() const {
    const auto side = static_cast<std::int64_t>(layout.side());
    return {side * side * pages(), areaHeld, areaNow, areaNow + areaBefore, layout.gapTexels()};
}

bool Atlas::roomierThanNeeded() const {
    // Shelves of fields of many heights leave gaps, so a smaller atlas must have room to spare.
    constexpr std::int64_t kSlack = 2;
    const std::int64_t side = layout.side();
    const std::int64_t smaller = pages() > 1 ? side * side * (pages() - 1) : (side / 2) * (side / 2);
    return (pages() > 1 || layout.side() > least) && areaNow * kSlack <= smaller;
}

bool Atlas::letGoOfTheRest() {
    areaBefore = 0;
    return forgetNotDrawn(true) > 0;
}

bool Atlas::keepOnlyThisFrame(bool shrink, std::span<const FieldSize> roomFor) {
    if (!texels)
        return false;
    // Packed in two orders, the first that fits taken, with the fields that will come in among those kept,
    // so that their room is planned with the rest and left free for them. The tallest first, which packs
    // rows of very different heights best onto pages. Else the fields of the commonest sizes of slot first,
    // as they come in most often: where a few fields are a little higher than the rest, the tallest first
    // would have them open the rows that all the others then share, and a page would hold a row fewer; and a
    // few of rare sizes would open rows of their own that they barely fill. The key decides the rest, so that
    // the same fields always land alike.
    std::vector<Packed> order;
    std::map<std::pair<int, int>, int> fieldsOfSizes;
    const auto note = [&](int width, int height, std::uint64_t key, Held* held) {
        const int rowHeight = layout.setSize(height + 1), pitch = layout.setSize(width + 1);
        ++fieldsOfSizes[{rowHeight, pitch}];
        order.push_back({0, rowHeight, pitch, height, width, key, held});
    };
    for (auto& [key, held] : slots)
        if (held.frame == frame)
            note(held.width, held.height, key, &held);
    // Those to come after all kept of the same sizes.
    for (std::size_t i = 0; i < roomFor.size(); ++i)
        note(roomFor[i].width, roomFor[i].height, ~std::uint64_t{0} - i, nullptr);
    for (Packed& field : order)
        field.fieldsOfItsSizes = fieldsOfSizes[{field.rowHeight, field.pitch}];
    std::sort(order.begin(), order.end(), [](const Packed& a, const Packed& b) {
        return std::tuple(b.height, b.width, a.key) < std::tuple(a.height, a.width, b.key);
    });
    const std::vector<Packed> byHeight = order;
    std::sort(order.begin(), order.end(), [](const Packed& a, const Packed& b) {
        return std::tuple(b.fieldsOfItsSizes, b.rowHeight, b.pitch, b.height, b.width, a.key) <
               std::tuple(a.fieldsOfItsSizes, a.rowHeight, a.pitch, a.height, a.width, b.key);
    });
    const std::vector<Packed> bySharedSizes = order;

    // The least atlas, no larger than this one, that holds them all.
    std::vector<std::pair<int, int>> sizes;
    for (int side = shrink ? least : layout.side(); side < layout.side(); side *= 2)
        sizes.emplace_back(side, 1);
    for (int count = shrink ? 1 : pages(); count <= pages(); ++count)
        sizes.emplace_back(layout.side(), count);
    std::int64_t needed = areaNow;
    for (const FieldSize& field : roomFor)
        needed += std::int64_t{field.width + 1} * (field.height + 1);
    std::vector<Move> moves;
    std::vector<Held*> kept;
    std::optional<Shelves> packed;
    for (const auto& [side, count] : sizes) {
        if (static_cast<std::int64_t>(side) * side * count < needed)
            continue;
        for (const std::vector<Packed>* fields : {&byHeight, &bySharedSizes}) {
            Shelves trial(side, count, largest);
            if (planAnew(trial, *fields, moves, kept)) {
                packed = std::move(trial);
                break;
            }
        }
        if (packed)
            break;
    }
    if (!packed || !rebuild(packed->side(), packed->pages(), moves))
        return false;

    layout = std::move(*packed);
    moveAll(kept, moves);
    forgetNotDrawn(false);
    areaHeld = areaNow;
    areaBefore = 0;
    return true;
}

bool Atlas::planAnew(Shelves& trial, std::span<const Packed> fields, std::vector<Move>& moves,
                     std::vector<Held*>& kept) {
    moves.clear();
    kept.clear();
    std::vector<Place> planned;
    for (const Packed& field : fields) {
        const std::optional<Place> to = trial.allocate(field.width, field.height);
        if (!to)
            return false;
        if (!field.held) {
            planned.push_back(*to);
            continue;
        }
        moves.push_back({field.held->place(), *to, field.width, field.height});
        kept.push_back(field.held);
    }
    for (const Place& place : planned)
        trial.release(place);
    return true;
}

std::vector<Atlas::FieldSize> Atlas::tallestFirst(std::span<const FieldSize> fields) {
    std::vector<FieldSize> sorted(fields.begin(), fields.end());
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const FieldSize& a, const FieldSize& b) { return a.height > b.height; });
    return sorted;
}

void Atlas::fieldsByRow(std::map<std::pair<int, int>, std::vector<Held*>>& rows) {
    for (auto& [key, held] : slots) {
        const Place at = held.place();
        if (const auto row = rows.find({at.page, at.y}); row != rows.end())
            row->second.push_back(&held);
    }
    for (auto& [row, fields] : rows)
        std::sort(fields.begin(), fields.end(),
                  [](const Held* a, const Held* b) { return a->slot.u0 < b->slot.u0; });
}

bool Atlas::repackBand(std::span<const FieldSize> roomFor) {
    // Rows of some page, one on the other, are packed anew, the tallest first, with the new fields after
    // them: the fewest rows that then hold them, from the row with the most room left on.
    const std::vector<Shelves::Row> rows = layout.rows();
    std::vector<FieldSize> wanted = tallestFirst(roomFor);
    if (rows.empty() || wanted.empty())
        return false;
    const auto freeOf = [&](std::size_t i) { return std::int64_t{rows[i].free} * rows[i].height; };
    std::vector<std::size_t> starts(rows.size());
    std::iota(starts.begin(), starts.end(), std::size_t{0});
    std::sort(starts.begin(), starts.end(),
              [&](std::size_t a, std::size_t b) { return freeOf(a) > freeOf(b); });
    constexpr std::size_t kStarts = 8;
    starts.resize(std::min(starts.size(), kStarts));
    // A band of a quarter of a page at most, so that what moves stays little.
    const int highest = layout.side() / 4;

    std::map<std::pair<int, int>, std::vector<Held*>> inRow;
    for (const Shelves::Row& row : rows)
        if (row.fields > 0)
            inRow[{row.page, row.y}];
    fieldsByRow(inRow);

    for (const std::size_t start : starts) {
        std::size_t low = start, high = start;
        for (;;) {
            const int page = rows[start].page, y = rows[low].y;
            const int height = rows[high].y + rows[high].height - y;
            if (height > highest)
                break;
            std::vector<Held*> kept;
            for (std::size_t i = low; i <= high; ++i)
                if (const auto found = inRow.find({page, rows[i].y}); found != inRow.end())
                    kept.insert(kept.end(), found->second.begin(), found->second.end());
            std::stable_sort(kept.begin(), kept.end(), [](const Held* a, const Held* b) {
                return std::pair(a->height, a->width) > std::pair(b->height, b->width);
            });
            Shelves band(layout.side(), 1, largest, height);
            std::vector<Move> moves;
            if (pack(band, kept, wanted, y, moves)) {
                for (Move& move : moves)
                    move.to.page = page;
                if (!moveThroughStrip(moves, {page, 0, y, layout.side(), height}))
                    return false;
                layout.replaceBand(page, y, height, band);
                moveAll(kept, moves);
                return true;
            }
            // Grow the band by the neighbour on the same page with more room.
            const bool below = low > 0 && rows[low - 1].page == page;
            const bool above = high + 1 < rows.size() && rows[high + 1].page == page;
            if (!below && !above)
                break;
            if (above && (!below || freeOf(high + 1) >= freeOf(low - 1)))
                ++high;
            else
                --low;
        }
    }
    return false;
}

bool Atlas::openPagesFor(std::span<const FieldSize> roomFor) {
    if (layout.side() < largest || pages() >= kMaxPages)
        return false;
    // A field that a page cannot hold never finds room.
    std::vector<FieldSize> fitting;
    for (const FieldSize& field : roomFor)
        if (field.width < largest && field.height < largest)
            fitting.push_back(field);
    if (fitting.empty())
        return false;
    int count = pages() + 1;
    for (; count < kMaxPages; ++count) {
        Shelves trial = layout;
        trial.resize(layout.side(), count);
        if (std::all_of(fitting.begin(), fitting.end(), [&](const FieldSize& field) {
                return trial.allocate(field.width, field.height).has_value();
            }))
            break;
    }
    return resize(layout.side(), count);
}

bool Atlas::moveThroughStrip(std::span<const Move> moves, const Strip& strip) {
    if (moves.empty())
        return true;
    const ffglkit::StateGuard guard;
    const ffglkit::GlTexture texture = makeTexture({strip.width, strip.height}, kRgba16F, GL_NEAREST);
    const ffglkit::GlFramebuffer stripFramebuffer = makeFramebuffer({texture.get()});
    if (!stripFramebuffer)
        return false;
    resetDrawingState();
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 0);
    // Filtering gives the gutters no weight, but that would not stop a NaN in memory never written.
    glClear(GL_COLOR_BUFFER_BIT);
    const auto page = ffglkit::GlFramebuffer::generate();
    glBindFramebuffer(GL_READ_FRAMEBUFFER, page.get());
    glFramebufferTextureLayer(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, texels.get(), 0, strip.page);
    if (glCheckFramebufferStatus(GL_READ_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        return false;
    for (const Move& move : moves) {
        const int x = move.to.x - strip.x, y = move.to.y - strip.y;
        glBlitFramebuffer(move.from.x, move.from.y, move.from.x + move.width, move.from.y + move.height, x, y,
                          x + move.width, y + move.height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, stripFramebuffer.get());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, page.get());
    glFramebufferTextureLayer(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, texels.get(), 0, strip.page);
    glBlitFramebuffer(0, 0, strip.width, strip.height, strip.x, strip.y, strip.x + strip.width,
                      strip.y + strip.height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    return true;
}

bool Atlas::grow() {
    return layout.side() < largest && resize(2 * layout.side(), pages());
}

bool Atlas::resize(int newSide, int newPages) {
    std::vector<Move> moves;
    for (int page = 0; page < std::min(pages(), newPages); ++page)
        moves.push_back({{page, 0, 0}, {page, 0, 0}, layout.side(), layout.side()});
    if (!rebuild(newSide, newPages, moves))
        return false;
    layout.resize(newSide, newPages);
    return true;
}

bool Atlas::rebuild(int newSide, int newPages, std::span<const Move> moves) {
    const ffglkit::StateGuard guard;
    ffglkit::GlTexture larger = makeTextureArray({newSide, newSide}, newPages, kRgba16F, GL_LINEAR);
    resetDrawingState();
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 0);
    for (int page = 0; page < newPages; ++page) {
        // Filtering gives the gutters no weight, but that would not stop a NaN in memory that was never
        // written.
        const ffglkit::GlFramebuffer layer = makeLayerFramebuffer(larger.get(), page);
        if (!layer)
            return false;
        glClear(GL_COLOR_BUFFER_BIT);
    }
    if (!moves.empty()) {
        // By the pages they go from and to, so that each pair of layers is attached once.
        std::vector<Move> ordered(moves.begin(), moves.end());
        std::stable_sort(ordered.begin(), ordered.end(), [](const Move& a, const Move& b) {
            return std::pair(a.from.page, a.to.page) < std::pair(b.from.page, b.to.page);
        });
        const auto source = ffglkit::GlFramebuffer::generate();
        const auto target = ffglkit::GlFramebuffer::generate();
        std::optional<std::pair<int, int>> attached;
        for (const Move& move : ordered) {
            if (attached != std::pair(move.from.page, move.to.page)) {
                glBindFramebuffer(GL_READ_FRAMEBUFFER, source.get());
                glFramebufferTextureLayer(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, texels.get(), 0,
                                          move.from.page);
                glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target.get());
                glFramebufferTextureLayer(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, larger.get(), 0,
                                          move.to.page);
                if (glCheckFramebufferStatus(GL_READ_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE ||
                    glCheckFramebufferStatus(GL_DRAW_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
                    return false;
                attached = std::pair(move.from.page, move.to.page);
            }
            glBlitFramebuffer(move.from.x, move.from.y, move.from.x + move.width, move.from.y + move.height,
                              move.to.x, move.to.y, move.to.x + move.width, move.to.y + move.height,
                              GL_COLOR_BUFFER_BIT, GL_NEAREST);
        }
    }
    texels = std::move(larger);
    return true;
}

} // namespace sdfkit
