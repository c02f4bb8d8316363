#pragma once

#include <hb.h>

#include <cstddef>
#include <string_view>
#include <vector>

namespace text {

/// The most OpenType features that one layout takes. HarfBuzz weighs every feature in every run it shapes,
/// so a list of thousands, such as a text pasted into the wrong field, would stall each layout for seconds;
/// no one asks a font for more than a few dozen.
inline constexpr std::size_t kMostFeatures = 128;

/// OpenType features as HarfBuzz takes them, in the order given.
struct Features {
    std::vector<hb_feature_t> list;

    bool operator==(const Features& other) const;
};

/// A list of features read.
struct FeaturesRead {
    Features features;
    /// Where the words after the first `kMostFeatures` features begin, which are left out; the list's length
    /// when none are.
    std::size_t leftOutFrom = 0;
};

/// Reads features such as "smcp, ss01 -kern;liga[3:5]=0", separated by spaces, commas or semicolons. Words
/// that name no feature are passed over.
FeaturesRead readFeatures(std::string_view list);

} // namespace text
