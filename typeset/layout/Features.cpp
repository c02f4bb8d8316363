/*
 * Cuts a typed list into words that HarfBuzz parses one by one, and compares the resulting
 * features member by member.
 */
#include "typeset/layout/Features.h"

#include <algorithm>

namespace text {

bool Features::operator==(const Features& other) const {
    return std::equal(list.begin(), list.end(), other.list.begin(), other.list.end(),
                      [](const hb_feature_t& a, const hb_feature_t& b) {
                          return a.tag == b.tag && a.value == b.value && a.start == b.start && a.end == b.end;
                      });
}

FeaturesRead readFeatures(std::string_view list) {
    constexpr std::string_view kSeparators = " ,;";
    FeaturesRead read;
    std::size_t at = 0;
    for (; at < list.size() && read.features.list.size() < kMostFeatures; ++at) {
        const std::size_t end = std::min(list.find_first_of(kSeparators, at), list.size());
        hb_feature_t feature;
        if (end > at && hb_feature_from_string(list.data() + at, static_cast<int>(end - at), &feature))
            read.features.list.push_back(feature);
        at = end;
    }
    // After a word that ends the list, `at` is one past its length; the search then gives npos,
    // which is clamped to the length. Separators alone after the last feature do not count as left
    // out.
    read.leftOutFrom = std::min(list.find_first_not_of(kSeparators, at), list.size());
    return read;
}

} // namespace text
