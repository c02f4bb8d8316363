#include "render/Atlas.h"

#include "kit/StateGuard.h"
#include "render/Device.h"
#include "render/Texture.h"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace sdfkit {

Atlas::~Atlas() {
    texels.detach();
}

bool Atlas::init(int size) {
    release();
    return resize(size, 1);
}

void Atlas::release() {
    texels = {};
    side = 0;
    nextShelfY.clear();
    clear();
}

void Atlas::clear() {
    slots.clear();
    shelves.clear();
    std::fill(nextShelfY.begin(), nextShelfY.end(), 0);
}

bool Atlas::keepPages(int count) {
    if (count < 1 || count >= pages())
        return true;
    if (!resize(side, count))
        return false;
    std::erase_if(shelves, [&](const Shelf& shelf) { return shelf.page >= count; });
    std::erase_if(slots, [&](const auto& entry) { return entry.second.page >= count; });
    return true;
}

const AtlasSlot* Atlas::find(std::uint64_t key) const {
    const auto found = slots.find(key);
    return found == slots.end() ? nullptr : &found->second;
}

const AtlasSlot* Atlas::add(std::uint64_t key, const FieldBitmapView& field, bool mayOpenPage) {
    if (!texels || !field.pixels || field.width <= 0 || field.height <= 0)
        return nullptr;
    if (const AtlasSlot* present = find(key))
        return present;

    std::optional<Place> place;
    while (!(place = allocate(field.width, field.height))) {
        // A page of the largest side is the most room that a field can have.
        const bool fitsAPage = field.width < largest && field.height < largest;
        if (!grow() && !(mayOpenPage && fitsAPage && pages() < kMaxPages && resize(side, pages() + 1)))
            return nullptr;
    }
    uploadLayerTexels(texels, place->page, {place->x, place->y, {field.width, field.height}}, kRgba16F,
                      field.pixels);

    AtlasSlot slot = slotFrame(field);
    slot.u0 = place->x + 0.5f;
    slot.v0 = place->y + 0.5f;
    slot.u1 = place->x + field.width - 0.5f;
    slot.v1 = place->y + field.height - 0.5f;
    slot.page = place->page;
    return &slots.emplace(key, slot).first->second;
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

std::optional<Atlas::Place> Atlas::allocate(int width, int height) {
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

bool Atlas::grow() {
    return side < largest && resize(2 * side, pages());
}

bool Atlas::resize(int newSide, int newPages) {
    const ffglkit::StateGuard guard;
    ffglkit::GlTexture larger = makeTextureArray({newSide, newSide}, newPages, kRgba16F, GL_LINEAR);
    resetDrawingState();
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 0);
    for (int page = 0; page < newPages; ++page) {
        const ffglkit::GlFramebuffer target = makeLayerFramebuffer(larger.get(), page);
        if (!target)
            return false;
        // Filtering gives the gutters no weight, but that would not stop a NaN in memory that was never
        // written.
        glClear(GL_COLOR_BUFFER_BIT);
        if (texels && page < pages()) {
            const ffglkit::GlFramebuffer source = makeLayerFramebuffer(texels.get(), page);
            if (!source)
                return false;
            glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target.get());
            glBlitFramebuffer(0, 0, side, side, 0, 0, side, side, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        }
    }
    texels = std::move(larger);
    side = newSide;
    nextShelfY.resize(static_cast<std::size_t>(newPages), 0);
    return true;
}

} // namespace sdfkit
