#include "render/Shelves.h"

#include <algorithm>
#include <cassert>
#include <numeric>

namespace sdfkit {

Shelves::Shelves(int side, int pages, int height)
    : sideTexels(side), pageHeight(height > 0 ? height : side), tops(static_cast<std::size_t>(pages), 0) {}

void Shelves::resize(int side, int pages) {
    sideTexels = pageHeight = side;
    tops.resize(static_cast<std::size_t>(pages), 0);
    std::erase_if(shelves, [&](const Shelf& shelf) { return shelf.page >= pages; });
}

void Shelves::clear() {
    shelves.clear();
    std::fill(tops.begin(), tops.end(), 0);
    rover = {};
}

std::optional<Shelves::Place> Shelves::allocate(int width, int height) {
    const int needed = width + 1;
    if (needed > sideTexels || height < 0)
        return std::nullopt;
    if (const std::optional<Place> gap = takeGap(needed, height))
        return gap;
    std::optional<std::size_t> lowest;
    for (std::size_t i = 0; i < shelves.size(); ++i) {
        const Shelf& shelf = shelves[i];
        // The lowest row with room at its end; the first of those as low.
        if (shelf.height > height && needed <= sideTexels - shelf.used &&
            (!lowest || shelf.height < shelves[*lowest].height))
            lowest = i;
    }
    if (!lowest) {
        int page = 0;
        while (page < pages() && height >= pageHeight - tops[static_cast<std::size_t>(page)])
            ++page;
        if (page == pages())
            return std::nullopt;
        int& top = tops[static_cast<std::size_t>(page)];
        const auto after = std::find_if(shelves.begin(), shelves.end(),
                                        [&](const Shelf& shelf) { return shelf.page > page; });
        const auto opened =
            shelves.insert(after, Shelf{.page = page, .y = top, .height = height + 1, .gaps = {}});
        lowest = static_cast<std::size_t>(opened - shelves.begin());
        top += height + 1;
    }
    const Shelf& shelf = shelves[*lowest];
    const Place place{shelf.page, shelf.used, shelf.y};
    take(*lowest, -1, needed, height);
    return place;
}

std::optional<Shelves::Place> Shelves::takeGap(int needed, int height) {
    // The first gap that holds the field from where the last field that took one went, round the pages: the
    // fields that go first are most often those that came first, as in a roll, so the gaps ahead are the
    // oldest, and what one field leaves of a gap joins the room of the next to go.
    if (shelves.empty())
        return std::nullopt;
    const std::size_t start = std::min(shelfAt(rover.page, rover.y, false), shelves.size() - 1);
    for (std::size_t n = 0; n <= shelves.size(); ++n) {
        const std::size_t i = (start + n) % shelves.size();
        const Shelf& shelf = shelves[i];
        if (shelf.height <= height)
            continue;
        const bool first = n == 0, last = n == shelves.size();
        const bool onRover = shelf.page == rover.page && shelf.y == rover.y;
        for (std::size_t k = 0; k < shelf.gaps.size(); ++k) {
            const Span& gap = shelf.gaps[k];
            if (onRover && ((first && gap.x < rover.x) || (last && gap.x >= rover.x)))
                continue;
            if (gap.width < needed)
                continue;
            const Place place{shelf.page, gap.x, shelf.y};
            take(i, static_cast<int>(k), needed, height);
            rover = {place.page, place.x + needed, place.y};
            return place;
        }
        if (shelf.fields == 0 && !(onRover && last)) {
            const Place place{shelf.page, 0, shelf.y};
            take(i, -1, needed, height);
            rover = {place.page, needed, place.y};
            return place;
        }
    }
    return std::nullopt;
}

void Shelves::take(std::size_t index, int gap, int needed, int height) {
    Shelf& shelf = shelves[index];
    if (shelf.fields == 0 && shelf.height > height + 1) {
        // An empty row much higher than the field: the rest of it stays an empty row above.
        const Shelf rest{
            .page = shelf.page, .y = shelf.y + height + 1, .height = shelf.height - height - 1, .gaps = {}};
        shelf.height = height + 1;
        shelves.insert(shelves.begin() + static_cast<std::ptrdiff_t>(index) + 1, rest);
    }
    Shelf& taken = shelves[index];
    ++taken.fields;
    if (gap < 0) {
        taken.used += needed;
        return;
    }
    Span& span = taken.gaps[static_cast<std::size_t>(gap)];
    span.x += needed;
    span.width -= needed;
    if (span.width == 0)
        taken.gaps.erase(taken.gaps.begin() + gap);
}

std::size_t Shelves::shelfAt(int page, int y, [[maybe_unused]] bool exactly) const {
    const auto found = std::lower_bound(shelves.begin(), shelves.end(), std::pair(page, y),
                                        [](const Shelf& shelf, const std::pair<int, int>& at) {
                                            return std::pair(shelf.page, shelf.y) < at;
                                        });
    assert(!exactly || (found != shelves.end() && found->page == page && found->y == y));
    return static_cast<std::size_t>(found - shelves.begin());
}

void Shelves::release(const Place& place, int width) {
    const std::size_t index = shelfAt(place.page, place.y);
    Shelf& shelf = shelves[index];
    std::vector<Span>& gaps = shelf.gaps;
    auto next = std::find_if(gaps.begin(), gaps.end(), [&](const Span& gap) { return gap.x > place.x; });
    Span freed{place.x, width + 1};
    if (next != gaps.end() && freed.x + freed.width == next->x) {
        freed.width += next->width;
        next = gaps.erase(next);
    }
    if (next != gaps.begin() && std::prev(next)->x + std::prev(next)->width == freed.x) {
        --next;
        freed = {next->x, next->width + freed.width};
        next = gaps.erase(next);
    }
    if (freed.x + freed.width == shelf.used)
        shelf.used = freed.x;
    else
        gaps.insert(next, freed);
    if (--shelf.fields == 0)
        joinEmpty(index);
}

void Shelves::joinEmpty(std::size_t index) {
    const auto empty = [&](std::size_t i) {
        return i < shelves.size() && shelves[i].page == shelves[index].page && shelves[i].fields == 0;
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
    Shelf& shelf = shelves[index];
    shelf.used = 0;
    shelf.gaps.clear();
    int& top = tops[static_cast<std::size_t>(shelf.page)];
    if (shelf.y + shelf.height == top) {
        top = shelf.y;
        shelves.erase(shelves.begin() + static_cast<std::ptrdiff_t>(index));
    }
}

int Shelves::Shelf::inGaps() const {
    return std::accumulate(gaps.begin(), gaps.end(), 0,
                           [](int sum, const Span& gap) { return sum + gap.width; });
}

std::int64_t Shelves::gapTexels() const {
    std::int64_t texels = 0;
    for (const Shelf& shelf : shelves)
        texels += std::int64_t{shelf.fields == 0 ? sideTexels : shelf.inGaps()} * shelf.height;
    return texels;
}

std::vector<Shelves::Row> Shelves::rows() const {
    std::vector<Row> rows;
    rows.reserve(shelves.size());
    for (const Shelf& shelf : shelves) {
        const int gaps = shelf.inGaps();
        rows.push_back(
            {shelf.page, shelf.y, shelf.height, shelf.fields, gaps, gaps + sideTexels - shelf.used});
    }
    return rows;
}

void Shelves::squeeze(int page, int y) {
    Shelf& shelf = shelves[shelfAt(page, y)];
    shelf.used -= shelf.inGaps();
    shelf.gaps.clear();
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
        packed.push_back(Shelf{.page = page, .y = y + used, .height = height - used, .gaps = {}});
    shelves.insert(at, packed.begin(), packed.end());
}

} // namespace sdfkit
