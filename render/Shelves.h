#pragma once

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace sdfkit {

/// Where fields go in pages of one square side: rows of set heights, each cut into slots of one set width.
/// The set sizes are a whole part of the largest side that the pages grow to, gutters included: 4096 / 28 =
/// 146 holds a field of up to 145 texels a side, 28 to a row and 28 rows to a page. A field goes into a slot
/// of the least sizes that hold it, so that fields of one font, look and size, which differ a little in the
/// height and width of their ink, share a few sizes of slot. Any free slot of a row holds any field of that
/// row's sizes: a field that comes in takes the room that one going out gave up, where it lies, and nothing
/// else has to move. A row left empty joins the empty rows beside it, which a row of other sizes may take,
/// and the rows at the top of a page go back to the page.
class Shelves {
public:
    struct Place {
        int page = 0, x = 0, y = 0;
    };

    /// Pages of `side` texels a side whose slot sizes are whole parts of `largestSide`; or, for a band of
    /// rows, `height` high.
    Shelves(int side, int pages, int largestSide, int height = 0);

    int side() const { return sideTexels; }
    int pages() const { return static_cast<int>(tops.size()); }
    /// Pages of a larger side keep their rows, which then hold more slots; fewer pages lose the rows of the
    /// others.
    void resize(int side, int pages);
    /// Forgets every field; the pages stay.
    void clear();

    /// Room for a field of `width` × `height` texels: a free slot of the least sizes that hold it, or of the
    /// sizes of the commonest rows that are little larger; else the least free slot of larger sizes where
    /// it is less than half as large again; else a new row of those sizes, in the lowest empty row or page
    /// top with room; else the least free slot that holds it.
    std::optional<Place> allocate(int width, int height);
    /// Gives back the slot of a field that `allocate` placed there.
    void release(const Place& place);

    /// Texels that fields let go of and that lie between others: free slots of rows and empty rows below the
    /// top of a page.
    std::int64_t gapTexels() const;

    /// A row: its fields, the texels of its free slots, and those that its free slots and its end leave.
    struct Row {
        int page = 0, y = 0, height = 0, fields = 0, gaps = 0, free = 0;
    };
    /// By page, then from the bottom up.
    std::vector<Row> rows() const;
    /// Puts the rows of `band`, the one page of a band of rows packed anew, in place of the rows of `page`
    /// from `y` up to `y + height`, which it is as high as.
    void replaceBand(int page, int y, int height, const Shelves& band);

    /// The least set size, a gutter included, that is at least `texels`.
    int setSize(int texels) const;

private:
    /// `height` and `pitch`, the width of a slot, include a gutter of one texel. An empty row has no pitch.
    struct Shelf {
        int page = 0, y = 0, height = 0, pitch = 0, fields = 0;
        std::vector<bool> taken;

        int slots() const { return static_cast<int>(taken.size()); }
        bool hasRoom() const { return pitch > 0 && fields < slots(); }
    };

    /// The row height and slot width for a field of that size, gutters included.
    std::pair<int, int> sharedSizes(int width, int height) const;
    std::size_t shelfAt(int page, int y) const;
    std::int64_t slotArea(std::size_t shelf) const;
    /// The row with the least free slot that holds a field of that size.
    std::optional<std::size_t> leastSlotFor(int width, int height) const;
    /// A new row of these sizes, where there is room for one.
    std::optional<std::size_t> openRow(int height, int pitch);
    Place take(std::size_t shelf);
    void joinEmpty(std::size_t shelf);

    int sideTexels = 0;
    int pageHeight = 0;
    /// The set sizes, from the least up.
    std::vector<int> sizes;
    /// By page, then from the bottom up. The rows of a page lie one on the other from row 0.
    std::vector<Shelf> shelves;
    /// For each page, the first row not given to a shelf.
    std::vector<int> tops;
};

} // namespace sdfkit
