#pragma once

#include "typeset/fields/Grid.h"
#include "typeset/fields/Outline.h"
#include "typeset/fields/Texel.h"

#include <atomic>
#include <optional>

// From an outline to its distance field, in these stages:
//
//   Union      the edge of the filled shape, without overlaps (by way of a Weld and an Arrangement)
//   Boundary   that edge as segments, grouped into edges that run from corner to corner
//   Survey     for each texel the true distance, the mitred distance, and the edge it belongs to
//   Colouring  which two channels each edge uses
//   Channels   the texels
//   Repair     other values where the shape is finer than the texels (by way of Probes and a TexelFit)
namespace text::field {

/// The most texels a field has in either direction.
inline constexpr int kMaxFieldSize = 4096;

/// Where a field lies: the lower left corner of its first texel, in the outline's coordinates, and its size.
struct FieldBox {
    int left;
    int bottom;
    int width;
    int height;
};

struct DistanceField {
    /// The lower left corner of the first texel, in the outline's coordinates.
    int left;
    int bottom;
    Grid<Texel> texels;
};

/// The field over the whole pixels that `outline` touches and `margin` (1 or more) further ones on each side.
/// Nothing when the outline fills nothing, is too large or too tangled, or when `stop` is set meanwhile.
std::optional<DistanceField> makeDistanceField(const Outline& outline, int margin,
                                               const std::atomic<bool>* stop = nullptr);

/// Where the field that `makeDistanceField` makes of `outline` lies, found from the edge of what it fills,
/// for a small part of the work. Nothing when there would be no field, as there; only an outline so tangled
/// that its texels run out of effort gets a box here and no field there.
std::optional<FieldBox> measureDistanceField(const Outline& outline, int margin,
                                             const std::atomic<bool>* stop = nullptr);

} // namespace text::field
