#include "render/Atlas.h"

#include "kit/StateGuard.h"
#include "render/Device.h"
#include "render/Texture.h"

#include <algorithm>
#include <cstddef>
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
    layout = {};
    clear();
}

void Atlas::clear() {
    slots.clear();
    layout.shelves.clear();
    std::fill(layout.nextShelfY.begin(), layout.nextShelfY.end(), 0);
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
}

const AtlasSlot* Atlas::add(std::uint64_t key, const FieldBitmapView& field, bool mayOpenPage) {
    if (!texels || !field.pixels || field.width <= 0 || field.height <= 0)
        return nullptr;
    if (const AtlasSlot* present = use(key))
        return present;

    std::optional<Place> place;
    while (!(place = layout.allocate(field.width, field.height))) {
        // A page of the largest side is the most room that a field can have.
        const bool fitsAPage = field.width < largest && field.height < largest;
        if (!grow() && !(mayOpenPage && fitsAPage && pages() < kMaxPages && resize(layout.side, pages() + 1)))
            return nullptr;
    }
    uploadLayerTexels(texels, place->page, {place->x, place->y, {field.width, field.height}}, kRgba16F,
                      field.pixels);

    Held held{slotFrame(field), field.width, field.height};
    held.slot.u0 = place->x + 0.5f;
    held.slot.v0 = place->y + 0.5f;
    held.slot.u1 = place->x + field.width - 0.5f;
    held.slot.v1 = place->y + field.height - 0.5f;
    held.slot.page = place->page;
    Held& stored = slots.emplace(key, held).first->second;
    areaHeld += stored.area();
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

std::optional<Atlas::Place> Atlas::Layout::allocate(int width, int height) {
    Shelf* lowest = nullptr;
    for (Shelf& shelf : shelves) {
        if (shelf.height > height && width < side - shelf.used && (!lowest || shelf.height < lowest->height))
            lowest = &shelf;
    }
    if (!lowest) {
        if (width >= side)
            return std::nullopt;
        int page = 0;
        while (page < pages() && height >= side - nextShelfY[page])
            ++page;
        if (page == pages())
            return std::nullopt;
        lowest = &shelves.emplace_back(Shelf{page, nextShelfY[page], height + 1, 0});
        nextShelfY[page] += lowest->height;
    }
    const Place place{lowest->page, lowest->used, lowest->y};
    lowest->used += width + 1;
    return place;
}

Atlas::Room Atlas::room() const {
    const auto side = static_cast<std::int64_t>(layout.side);
    return {side * side * pages(), areaHeld, areaNow, areaNow + areaBefore};
}

bool Atlas::roomierThanNeeded() const {
    // Shelves of fields of many heights leave gaps, so a smaller atlas must have room to spare.
    constexpr std::int64_t kSlack = 2;
    const std::int64_t side = layout.side;
    const std::int64_t smaller = pages() > 1 ? side * side * (pages() - 1) : (side / 2) * (side / 2);
    return (pages() > 1 || layout.side > least) && areaNow * kSlack <= smaller;
}

bool Atlas::keepOnlyThisFrame(bool shrink) {
    if (!texels)
        return false;
    std::vector<std::pair<std::uint64_t, Held*>> kept;
    for (auto& [key, held] : slots)
        if (held.frame == frame)
            kept.emplace_back(key, &held);
    // The tallest first, which leaves the fewest gaps on the shelves; the key decides the rest, so that the
    // same fields always land alike.
    std::sort(kept.begin(), kept.end(), [](const auto& a, const auto& b) {
        return std::tuple(b.second->height, b.second->width, a.first) <
               std::tuple(a.second->height, a.second->width, b.first);
    });

    // The least atlas, no larger than this one, that holds them all.
    std::vector<std::pair<int, int>> sizes;
    for (int side = shrink ? least : layout.side; side < layout.side; side *= 2)
        sizes.emplace_back(side, 1);
    for (int count = shrink ? 1 : pages(); count <= pages(); ++count)
        sizes.emplace_back(layout.side, count);
    std::vector<Move> moves;
    std::optional<Layout> packed;
    for (const auto& [side, count] : sizes) {
        if (static_cast<std::int64_t>(side) * side * count < areaNow)
            continue;
        Layout trial{side, {}, std::vector<int>(static_cast<std::size_t>(count), 0)};
        moves.clear();
        bool fits = true;
        for (const auto& [key, held] : kept) {
            const std::optional<Place> to = trial.allocate(held->width, held->height);
            if (!(fits = to.has_value()))
                break;
            moves.push_back({held->place(), *to, held->width, held->height});
        }
        if (fits) {
            packed = std::move(trial);
            break;
        }
    }
    if (!packed || !rebuild(packed->side, packed->pages(), moves))
        return false;

    layout = std::move(*packed);
    for (std::size_t i = 0; i < kept.size(); ++i) {
        AtlasSlot& slot = kept[i].second->slot;
        const Place& to = moves[i].to;
        slot.u0 = to.x + 0.5f;
        slot.v0 = to.y + 0.5f;
        slot.u1 = to.x + moves[i].width - 0.5f;
        slot.v1 = to.y + moves[i].height - 0.5f;
        slot.page = to.page;
    }
    std::erase_if(slots, [this](const auto& entry) { return entry.second.frame != frame; });
    areaHeld = areaNow;
    areaBefore = 0;
    return true;
}

bool Atlas::grow() {
    return layout.side < largest && resize(2 * layout.side, pages());
}

bool Atlas::resize(int newSide, int newPages) {
    std::vector<Move> moves;
    for (int page = 0; page < std::min(pages(), newPages); ++page)
        moves.push_back({{page, 0, 0}, {page, 0, 0}, layout.side, layout.side});
    if (!rebuild(newSide, newPages, moves))
        return false;
    layout.side = newSide;
    layout.nextShelfY.resize(static_cast<std::size_t>(newPages), 0);
    std::erase_if(layout.shelves, [&](const Shelf& shelf) { return shelf.page >= newPages; });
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
