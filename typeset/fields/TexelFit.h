#pragma once

#include "typeset/fields/Probes.h"

namespace text::field {

/// Searches for the red, green and blue of one texel with which the four cells around it meet their probes
/// best, all other texels staying as they are.
class TexelFit {
public:
    /// `fault` is by about how many pixels the field is wrong there. (x, y) must not lie on the field's rim.
    void improve(Grid<Texel>& texels, int x, int y, float fault, Probes& probes);

private:
    using Rgb = std::array<float, 3>;

    /// A `ProbeGroup` as this texel sees it.
    struct Term {
        std::array<Lanes, 3> fromOthers;
        Lanes share;
        Lanes target;
        Lanes weight;
        Lanes side;
    };

    void gatherTerms(const Grid<Texel>& texels, int x, int y, Probes& probes);
    float lossWith(Rgb value) const;
    bool tryValue(Rgb value);
    void tryOtherRoles();
    void trySteps(float size);

    std::vector<Term> terms;
    Rgb best{};
    float leastLoss = 0;
};

} // namespace text::field
