#pragma once

#include "plugin/frame/Animation.h"
#include "plugin/frame/Sight.h"
#include "render/ShapeInstance.h"
#include "render/WholeScene.h"

namespace text {

/// The boxes behind the text in one frame.
class Plates {
public:
    /// Settles the plates behind the current text's copies, as "Plate" asks. Text on a path has none.
    void place(const Parameters& params, const Copies& copies, bool onPath);
    bool any() const { return area.has_value(); }

    /// Makes the plates and animates them. While no animator moves them, only those that can reach into
    /// `sight` are made.
    void animate(const Animation& animation, const Sight& sight, const sdfkit::Style& style);
    /// Appends those that can be seen, and limits the melt radius of `style` to what the smallest of all
    /// plates can take.
    void addInstances(sdfkit::Style& style, std::vector<sdfkit::ShapeInstance>& instances);
    /// Whether `animate` left out plates that cannot be seen, and not only those outside a window.
    bool leftOut() const {
        return area && !ticker && !copies->window.enabled && sight.enabled() && plateStates.empty();
    }
    /// What all of the plates hold, for `whole`, after `addInstances` with the same `style`. Worked out
    /// again only when the layout or the plates' settings change.
    void describeWhole(const sdfkit::Style& style, sdfkit::WholeScene& whole);

private:
    std::optional<sdfkit::ShapeInstance> instanceOf(const Box& rect, const GlyphState& state,
                                                    const sdfkit::Style& style) const;
    void addRect(const Box& box, CopyOffset offset);
    void addAll(std::span<const CopyOffset> offsets);
    void addNear(const Sight& sight, const sdfkit::Style& style);
    /// The most that `addInstances` can find a plate at rest to reach from its centre, in x and y added.
    float longestQuad(const sdfkit::Style& style) const;
    /// The smallest half width, divided by `slantStretch`, and half height among all plates.
    std::pair<float, float> smallestHalves();

    /// What `place` settles.
    const Copies* copies = nullptr;
    std::optional<Box> area;
    bool ticker = false;
    bool byLine = false;
    bool fitText = false;
    float padX = 0, padY = 0, raise = 0;
    /// The shift to the right per unit of height.
    float slant = 0;
    float cornerRadius = 0;
    Sight sight;

    std::vector<Box> rects;
    std::vector<AnimItem> items;
    /// Empty while no animator moves the plates.
    std::vector<GlyphState> plateStates;
    /// What `smallestHalves` found, and for which block and settings; there is one of each at the most.
    struct Smallest {
        std::weak_ptr<const TextBlock> block;
        std::array<float, 4> settings{};
        Box area;
        std::pair<float, float> halves;
    };
    Smallest smallest;
    /// What `describeWhole` found, and for which block and settings.
    struct Whole {
        std::weak_ptr<const TextBlock> block;
        std::array<float, 8> settings{};
        Box area;
        std::vector<CopyOffset> offsets;
        std::vector<sdfkit::ShapeInstance> reach;
        sdfkit::Variety variety;
        bool melt = false;
    };
    Whole whole;
};

} // namespace text
