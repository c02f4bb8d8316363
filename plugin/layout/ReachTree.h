#pragma once

#include "typeset/motion/AnimItem.h"

#include <algorithm>
#include <vector>

namespace text {

/// Things that each lie within a radius of a box, kept so that those near some place are found without
/// looking at the others. Made once for a layout; a frame then pays for what it can see, and not for the
/// length of the text.
class ReachTree {
public:
    /// Around some things, and the largest radius among them.
    struct Reach {
        Box box;
        float radius = 0;
    };

    /// The things, in order. Any box will do, though neighbours in the list that lie near each other make
    /// for short searches.
    explicit ReachTree(std::vector<Reach> things);
    ReachTree() = default;

    /// Calls `visit` with the number of each thing whose reach `near` holds for, in order. `near` is also
    /// asked of reaches around several things, and must hold for one wherever it holds for one of its things.
    template <class Near, class Visit>
    void forEachNear(const Near& near, const Visit& visit) const {
        if (!levels.empty())
            visitRun(levels.size() - 1, 0, near, visit);
    }

    /// Around all the things, with the largest radius among them; nothing when there are none.
    const Reach* all() const { return levels.empty() ? nullptr : &levels.back().front(); }

private:
    template <class Near, class Visit>
    void visitRun(std::size_t level, std::size_t index, const Near& near, const Visit& visit) const {
        const Reach& run = levels[level][index];
        if (!near(run.box, run.radius))
            return;
        if (level == 0)
            return visit(index);
        const std::size_t end = std::min(2 * index + 2, levels[level - 1].size());
        for (std::size_t child = 2 * index; child < end; ++child)
            visitRun(level - 1, child, near, visit);
    }

    /// Level 0 holds the things; each reach of a level above is around two of the level below, the last one
    /// perhaps around just one. The top level has one.
    std::vector<std::vector<Reach>> levels;
};

inline ReachTree::ReachTree(std::vector<Reach> things) {
    if (things.empty())
        return;
    levels.push_back(std::move(things));
    while (levels.back().size() > 1) {
        const std::vector<Reach>& below = levels.back();
        std::vector<Reach> above;
        above.reserve((below.size() + 1) / 2);
        for (std::size_t i = 0; i < below.size(); i += 2) {
            Reach run = below[i];
            if (i + 1 < below.size()) {
                const Reach& next = below[i + 1];
                run.box = {std::min(run.box.x0, next.box.x0), std::min(run.box.y0, next.box.y0),
                           std::max(run.box.x1, next.box.x1), std::max(run.box.y1, next.box.y1)};
                run.radius = std::max(run.radius, next.radius);
            }
            above.push_back(run);
        }
        levels.push_back(std::move(above));
    }
}

} // namespace text
