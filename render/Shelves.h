#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace sdfkit {

/// Where fields go in pages of one square side: rows of fields, each row as high as the field that opened it,
/// with a gutter of one texel to the right of every field and above every row. A field that is let go of
/// leaves a gap in its row that a field no wider and no taller may take where it lies, so that nothing else
/// has to move; a row that is left empty joins the empty rows beside it, and the rows at the top of a page go
/// back to the page.
class Shelves {
public:
    struct Place {
        int page = 0, x = 0, y = 0;
    };

    Shelves() = default;
    /// Pages of `side` texels a side; or, for a band of rows, `height` high.
    Shelves(int side, int pages, int height = 0);

    int side() const { return sideTexels; }
    int pages() const { return static_cast<int>(tops.size()); }
    /// Pages of another side keep their rows, and may then run farther; fewer pages lose the rows of the
    /// others.
    void resize(int side, int pages);
    /// Forgets every field; the pages stay.
    void clear();

    /// Room for a field of `width` × `height` texels: in the first gap that holds it after the one taken
    /// last, round the pages; else at the end of the lowest row that holds it, or on a new row on the first
    /// page with room.
    std::optional<Place> allocate(int width, int height);
    /// Gives back the room of a field of `width` that `allocate` placed there.
    void release(const Place& place, int width);

    /// Texels that fields let go of and that lie between others: gaps in rows and empty rows below the top of
    /// a page. New fields may not fit them where packing anew would.
    std::int64_t gapTexels() const;

    /// A row: its fields, the texels of its gaps and those that they and its end leave free.
    struct Row {
        int page = 0, y = 0, height = 0, fields = 0, gaps = 0, free = 0;
    };
    /// By page, then from the bottom up.
    std::vector<Row> rows() const;
    /// Closes the gaps of the row at (page, y): its fields have moved left, in order, each up to the one
    /// before, so that all its room is at its end.
    void squeeze(int page, int y);
    /// Puts the rows of `band`, the one page of a band of rows packed anew, in place of the rows of `page`
    /// from `y` up to `y + height`, which it is as high as.
    void replaceBand(int page, int y, int height, const Shelves& band);

private:
    /// Free texels in a row, its gutter included.
    struct Span {
        int x = 0, width = 0;
    };
    /// `height` and `used` include a gutter of one texel. `gaps` lie below `used`, by x, and none touches
    /// another or `used`.
    struct Shelf {
        int page = 0, y = 0, height = 0, used = 0, fields = 0;
        std::vector<Span> gaps;

        /// Texels of its gaps.
        int inGaps() const;
    };

    /// The row at that place, or with `exactly` unset the first at or after it.
    std::size_t shelfAt(int page, int y, bool exactly = true) const;
    std::optional<Place> takeGap(int needed, int height);
    void take(std::size_t shelf, int gap, int width, int height);
    void joinEmpty(std::size_t shelf);

    int sideTexels = 0;
    int pageHeight = 0;
    /// By page, then from the bottom up. The rows of a page lie one on the other from row 0.
    std::vector<Shelf> shelves;
    /// For each page, the first row not given to a shelf.
    std::vector<int> tops;
    /// Just past the last field that took a gap.
    Place rover;
};

} // namespace sdfkit
