#include "render/Atlas.h"

#include "kit/StateGuard.h"
#include "render/Device.h"
#include "render/Texture.h"

#include <utility>

namespace sdfkit {

Atlas::~Atlas() {
    texels.detach();
}

bool Atlas::init(int size) {
    release();
    return resize(size);
}

void Atlas::release() {
    texels = {};
    side = 0;
    clear();
}

void Atlas::clear() {
    slots.clear();
    shelves.clear();
    nextShelfY = 0;
}

const AtlasSlot* Atlas::find(std::uint64_t key) const {
    const auto found = slots.find(key);
    return found == slots.end() ? nullptr : &found->second;
}

const AtlasSlot* Atlas::add(std::uint64_t key, const FieldBitmapView& field) {
    if (!texels || !field.pixels || field.width <= 0 || field.height <= 0)
        return nullptr;
    if (const AtlasSlot* present = find(key))
        return present;

    std::optional<Place> place;
    while (!(place = allocate(field.width, field.height))) {
        if (!grow())
            return nullptr;
    }
    uploadTexels(texels, {place->x, place->y, {field.width, field.height}}, kRgba16F, field.pixels);

    AtlasSlot slot = slotFrame(field);
    slot.u0 = place->x + 0.5f;
    slot.v0 = place->y + 0.5f;
    slot.u1 = place->x + field.width - 0.5f;
    slot.v1 = place->y + field.height - 0.5f;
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
        if (height >= side - nextShelfY || width >= side)
            return std::nullopt;
        lowest = &shelves.emplace_back(Shelf{nextShelfY, height + 1, 0});
        nextShelfY += lowest->height;
    }
    const Place place{lowest->used, lowest->y};
    lowest->used += width + 1;
    return place;
}

bool Atlas::grow() {
    return side < kMaxSize && resize(2 * side);
}

bool Atlas::resize(int newSide) {
    const ffglkit::StateGuard guard;
    ffglkit::GlTexture larger = makeTexture({newSide, newSide}, kRgba16F, GL_LINEAR);
    const ffglkit::GlFramebuffer target = makeFramebuffer({larger.get()});
    if (!target)
        return false;

    // Filtering gives the gutters no weight, but that would not stop a NaN in memory that was never written.
    resetDrawingState();
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    if (texels) {
        const ffglkit::GlFramebuffer source = makeFramebuffer({texels.get()});
        if (!source)
            return false;
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target.get());
        glBlitFramebuffer(0, 0, side, side, 0, 0, side, side, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    texels = std::move(larger);
    side = newSide;
    return true;
}

} // namespace sdfkit
