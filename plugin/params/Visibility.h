#pragma once

#include "plugin/params/Parameters.h"

#include <array>
#include <cstdint>

namespace text {

/// Keeps the host's panel down to the parameters that matter for the current choices.
class Visibility {
public:
    /// Shows and hides by the values, the number of extra lines shown, and whether the text file is a table.
    void update(Parameters& params, int shownLines, bool fileIsCsv) const;

    /// Has animator `k` show the properties it uses, and with `keep` also those it showed before.
    void refreshShownProperties(const Parameters& params, int k, bool keep);
    /// Carries out a pick from the "+ Property" menu of animator `k`.
    void onAddProperty(const Parameters& params, int k, Property choice);

private:
    /// For each animator, one bit for each `Property` whose sliders are shown.
    std::array<std::uint32_t, kAnimators> shownProperties{};
};

} // namespace text
