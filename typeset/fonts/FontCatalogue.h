#pragma once

#include "typeset/fonts/FontEntry.h"

#include <optional>
#include <vector>

namespace text {

/// A fixed set of faces, and the rules by which a typed name finds one of them.
class FontCatalogue {
public:
    FontCatalogue() = default;
    /// Leaves out the system's hidden families; of entries with the same family and style the first stays.
    explicit FontCatalogue(std::vector<FontEntry> entries);

    /// One spelling of each family, sorted without regard to case.
    const std::vector<std::string>& families() const { return familyList; }
    /// The faces of the family spelled exactly so, in menu order.
    std::vector<FontEntry> stylesOf(std::string_view family) const;
    /// The face to use when nothing else fits; nothing only in an empty catalogue.
    std::optional<FontEntry> defaultFont() const;
    /// The face that a loosely typed "family / style" means; nothing when no family is recognised.
    std::optional<FontEntry> match(std::string_view name) const;

private:
    std::vector<FontEntry> faces;
    std::vector<std::string> familyList;
};

} // namespace text
