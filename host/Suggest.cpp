#include "host/Suggest.h"

#include "base/Ascii.h"

#include <algorithm>
#include <numeric>
#include <utility>

namespace host {
namespace {

/// How many characters must be inserted, removed or replaced to turn `a` into `b`.
std::size_t editDistance(const std::string& a, const std::string& b) {
    std::vector<std::size_t> row(b.size() + 1);
    std::iota(row.begin(), row.end(), 0);
    for (const char c : a) {
        std::size_t diagonal = row[0]++;
        for (std::size_t j = 1; j < row.size(); ++j)
            diagonal =
                std::exchange(row[j], std::min({row[j] + 1, row[j - 1] + 1, diagonal + (c != b[j - 1])}));
    }
    return row.back();
}

} // namespace

std::string suggestion(const std::string& typed, const std::vector<std::string>& names) {
    constexpr std::size_t kMostSuggestions = 3;
    const std::string wanted = base::lowered(typed);
    std::vector<std::pair<std::size_t, std::string>> ranked;
    for (const std::string& name : names) {
        const std::string candidate = base::lowered(name);
        const std::size_t distance = editDistance(wanted, candidate);
        // A name that was only cut short is as good as one with a single slip.
        const bool cutShort = candidate.find(wanted) != std::string::npos;
        ranked.emplace_back(cutShort ? std::min<std::size_t>(distance, 1) : distance, name);
    }
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });

    std::string text;
    for (std::size_t i = 0; i < std::min(kMostSuggestions, ranked.size()); ++i)
        text += (i == 0 ? "; nearest: '" : ", '") + ranked[i].second + "'";
    return text;
}

} // namespace host
