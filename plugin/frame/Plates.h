#pragma once

#include "plugin/frame/Animation.h"
#include "render/ShapeInstance.h"

namespace text {

/// The boxes behind the text in one frame.
class Plates {
public:
    /// Puts plates behind the current text's copies, as "Plate" asks. Text on a path has none.
    void place(const Parameters& params, const Copies& copies, bool onPath);
    bool empty() const { return rects.empty(); }

    void animate(const Animation& animation);
    /// Appends those that can be seen, and limits the melt radius of `style` to what the smallest can take.
    void addInstances(const sdfkit::Window& window, sdfkit::Style& style,
                      std::vector<sdfkit::ShapeInstance>& instances) const;

private:
    std::vector<Box> rects;
    std::vector<AnimItem> items;
    /// Empty while no animator moves the plates.
    std::vector<GlyphState> plateStates;
    /// The shift to the right per unit of height.
    float slant = 0;
    float cornerRadius = 0;
};

} // namespace text
