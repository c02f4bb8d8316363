#include "render/Shelves.h"

#include <algorithm>
#include <cassert>
#include <map>

namespace sdfkit {
namespace {

/// The whole parts of `largest`, each at least about 3 % below the one before, so that fields that differ by
/// a texel or two share a size where that costs little, and small ones do not spread over many sizes of
/// slot, each with a row of its own that they only partly fill.
std::vector<int> setSizesOf(int largest) {
    std::vector<int> sizes;
    for (int parts = 1; parts <= largest; ++parts) {
        const int size = largest / parts;
        if (sizes.empty() || size <= sizes.back() - std::max(1, sizes.back() / 32))
            sizes.push_back(size);
    }
    std::reverse(sizes.begin(), sizes.end());
    return sizes;
}

} // namespace

Shelves::Shelves(int side, int pages, int largestSide, int height)
    : sideTexels(side), pageHeight(height > 0 ? height : side), sizes(setSizesOf(std::max(largestSide, 1))),
      tops(static_cast<std::size_t>(pages), 0) {}

void Shelves::resize(int side, int pages) {
    sideTexels = pageHeight = side;
    tops.resize(static_cast<std::size_t>(pages), 0);
    std::erase_if(shelves, [&](const Shelf& shelf) { return shelf.page >= pages; });
    for (Shelf& shelf : shelves) {
        if (shelf.pitch == 0)
            continue;
        const auto slots = static_cast<std::size_t>(side / shelf.pitch);
        assert(
            std::find(shelf.taken.begin() + static_cast<std::ptrdiff_t>(std::min(slots, shelf.taken.size())),
                      shelf.taken.end(), true) == shelf.taken.end());
        shelf.taken.resize(slots, false);
    }
}

void Shelves::clear() {
    shelves.clear();
    std::fill(tops.begin(), tops.end(), 0);
}

int Shelves::setSize(int texels) const {
    const auto size = std::lower_bound(sizes.begin(), sizes.end(), texels);
    return size == sizes.end() ? texels : *size;
}

std::optional<Shelves::Place> Shelves::allocate(int width, int height) {
    if (width < 0 || height < 0)
        return std::nullopt;
    const auto [rowHeight, pitch] = sharedSizes(width, height);
    if (pitch > sideTexels || rowHeight > pageHeight)
        return std::nullopt;
    // Rows of those sizes first, in order, so that a new atlas packs alike whatever came before.
    for (std::size_t i = 0; i < shelves.size(); ++i)
        if (shelves[i].height == rowHeight && shelves[i].pitch == pitch && shelves[i].hasRoom())
            return take(i);
    // A slot a little larger rather than a row of its own that few fields would share; a row of its own
    // rather than a slot much larger.
    const std::int64_t own = std::int64_t{rowHeight} * pitch;
    const std::optional<std::size_t> larger = leastSlotFor(width, height);
    if (larger && slotArea(*larger) * 2 <= own * 3)
        return take(*larger);
    if (const std::optional<std::size_t> opened = openRow(rowHeight, pitch))
        return take(*opened);
    if (larger)
        return take(*larger);
    return std::nullopt;
}

std::pair<int, int> Shelves::sharedSizes(int width, int height) const {
    const int pitch = setSize(width + 1), rowHeight = setSize(height + 1);
    // The sizes of the rows that hold the most fields among those that hold this one and are at most a
    // sixteenth larger each way: the rows of a font, look and size then share one size of slot, which any
    // of their fields may take again, rather than splitting into rows whose free slots the others cannot
    // take.
    std::map<std::pair<int, int>, int> fieldsOf;
    for (const Shelf& shelf : shelves)
        if (shelf.pitch >= pitch && shelf.height >= rowHeight && shelf.pitch * 16 <= pitch * 17 &&
            shelf.height * 16 <= rowHeight * 17)
            fieldsOf[{shelf.height, shelf.pitch}] += shelf.fields;
    std::pair<int, int> shared{rowHeight, pitch};
    int most = 0;
    for (const auto& [candidate, fields] : fieldsOf)
        if (fields > most) {
            most = fields;
            shared = candidate;
        }
    return shared;
}

std::int64_t Shelves::slotArea(std::size_t shelf) const {
    return std::int64_t{shelves[shelf].height} * shelves[shelf].pitch;
}

std::optional<std::size_t> Shelves::leastSlotFor(int width, int height) const {
    std::optional<std::size_t> least;
    for (std::size_t i = 0; i < shelves.size(); ++i) {
        const Shelf& shelf = shelves[i];
        if (shelf.hasRoom() && shelf.height > height && shelf.pitch > width &&
            (!least || slotArea(i) < slotArea(*least)))
            least = i;
    }
    return least;
}

std::optional<std::size_t> Shelves::openRow(int height, int pitch) {
    // The lowest empty row that is high enough, or else the lowest page with room at its top.
    std::optional<std::size_t> empty;
    for (std::size_t i = 0; i < shelves.size() && !empty; ++i)
        if (shelves[i].pitch == 0 && shelves[i].height >= height)
            empty = i;
    int page = 0;
    while (page < pages() && height > pageHeight - tops[static_cast<std::size_t>(page)])
        ++page;
    std::size_t index = 0;
    if (empty && (page == pages() || shelves[*empty].page <= page)) {
        index = *empty;
        Shelf& shelf = shelves[index];
        if (shelf.height > height) {
            // What the new row leaves of the empty one stays an empty row above it.
            const Shelf rest{
                .page = shelf.page, .y = shelf.y + height, .height = shelf.height - height, .taken = {}};
            shelf.height = height;
            shelves.insert(shelves.begin() + static_cast<std::ptrdiff_t>(index) + 1, rest);
        }
    } else if (page < pages()) {
        int& top = tops[static_cast<std::size_t>(page)];
        const auto after = std::find_if(shelves.begin(), shelves.end(),
                                        [&](const Shelf& shelf) { return shelf.page > page; });
        const auto opened =
            shelves.insert(after, Shelf{.page = page, .y = top, .height = height, .taken = {}});
        index = static_cast<std::size_t>(opened - shelves.begin());
        top += height;
    } else {
        return std::nullopt;
    }
    Shelf& opened = shelves[index];
    opened.pitch = pitch;
    opened.taken.assign(static_cast<std::size_t>(sideTexels / pitch), false);
    return index;
}

Shelves::Place Shelves::take(std::size_t index) {
    Shelf& shelf = shelves[index];
    const auto slot = std::find(shelf.taken.begin(), shelf.taken.end(), false);
    assert(slot != shelf.taken.end());
    *slot = true;
    ++shelf.fields;
    return {shelf.page, static_cast<int>(slot - shelf.taken.begin()) * shelf.pitch, shelf.y};
}

std::size_t Shelves::shelfAt(int page, int y) const {
    const auto found = std::lower_bound(shelves.begin(), shelves.end(), std::pair(page, y),
                                        [](const Shelf& shelf, const std::pair<int, int>& at) {
                                            return std::pair(shelf.page, shelf.y) < at;
                                        });
    assert(found != shelves.end() && found->page == page && found->y == y);
    return static_cast<std::size_t>(found - shelves.begin());
}

void Shelves::release(const Place& place) {
    const std::size_t index = shelfAt(place.page, place.y);
    Shelf& shelf = shelves[index];
    const auto slot = static_cast<std::size_t>(place.x / shelf.pitch);
    assert(place.x % shelf.pitch == 0 && shelf.taken.at(slot));
    shelf.taken[slot] = false;
    if (--shelf.fields == 0)
        joinEmpty(index);
}

void Shelves::joinEmpty(std::size_t index) {
    shelves[index].pitch = 0;
    shelves[index].taken.clear();
    const auto empty = [&](std::size_t i) {
        return i < shelves.size() && shelves[i].page == shelves[index].page && shelves[i].pitch == 0;
    };
    // Rows of a page lie one on the other, so neighbours in the list are neighbours on the page.
    if (empty(index + 1)) {
        shelves[index].height += shelves[index + 1].height;
        shelves.erase(shelves.begin() + static_cast<std::ptrdiff_t>(index) + 1);
    }
    if (index > 0 && empty(index - 1)) {
        shelves[index - 1].height += shelves[index].height;
        shelves.erase(shelves.begin() + static_cast<std::ptrdiff_t>(index));
        --index;
    }
    const Shelf& shelf = shelves[index];
    int& top = tops[static_cast<std::size_t>(shelf.page)];
    if (shelf.y + shelf.height == top) {
        top = shelf.y;
        shelves.erase(shelves.begin() + static_cast<std::ptrdiff_t>(index));
    }
}

std::int64_t Shelves::gapTexels() const {
    std::int64_t texels = 0;
    for (const Shelf& shelf : shelves) {
        const int width = shelf.pitch == 0 ? sideTexels : (shelf.slots() - shelf.fields) * shelf.pitch;
        texels += std::int64_t{width} * shelf.height;
    }
    return texels;
}

std::vector<Shelves::Row> Shelves::rows() const {
    std::vector<Row> rows;
    rows.reserve(shelves.size());
    for (const Shelf& shelf : shelves) {
        const int gaps = shelf.pitch == 0 ? sideTexels : (shelf.slots() - shelf.fields) * shelf.pitch;
        rows.push_back(
            {shelf.page, shelf.y, shelf.height, shelf.fields, gaps, sideTexels - shelf.fields * shelf.pitch});
    }
    return rows;
}

void Shelves::replaceBand(int page, int y, int height, const Shelves& band) {
    std::erase_if(shelves, [&](const Shelf& shelf) {
        return shelf.page == page && shelf.y >= y && shelf.y < y + height;
    });
    auto at = std::find_if(shelves.begin(), shelves.end(), [&](const Shelf& shelf) {
        return std::pair(shelf.page, shelf.y) > std::pair(page, y);
    });
    std::vector<Shelf> packed;
    for (Shelf shelf : band.shelves) {
        shelf.page = page;
        shelf.y += y;
        packed.push_back(std::move(shelf));
    }
    const int used = band.tops.empty() ? 0 : band.tops.front();
    int& top = tops[static_cast<std::size_t>(page)];
    if (y + height == top)
        top = y + used;
    else if (used < height)
        packed.push_back(Shelf{.page = page, .y = y + used, .height = height - used, .taken = {}});
    shelves.insert(at, packed.begin(), packed.end());
}

} // namespace sdfkit
