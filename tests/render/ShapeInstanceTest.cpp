/*
 * Checks, case by case, when a box counts as cut away by its clip rectangle, including slanted,
 * empty and barely visible boxes.
 */
#include "render/ShapeInstance.h"

#include <gtest/gtest.h>

namespace sdfkit {
namespace {

TEST(ShapeInstanceTest, ABoxIsCutAwayWhenItsClipLeavesNothing) {
    constexpr float kOpen = 1e8f;
    const struct {
        const char* name;
        ShapeInstance::Box box;
        ShapeInstance::Clip clip;
        bool cutAway;
    } cases[] = {
        {"unclipped, however small", {}, {-kOpen, -kOpen, kOpen, kOpen}, false},
        {"clipped and without size", {}, {0, -kOpen, kOpen, kOpen}, true},
        {"a sliver is left", {50, 20}, {149, -kOpen, kOpen, kOpen}, false},
        {"beside the clip", {50, 20}, {150, -kOpen, kOpen, kOpen}, true},
        {"too thin a band", {50, 20}, {-kOpen, 30, kOpen, 30.005f}, true},
        {"the top leans into the clip", {50, 20, 0, 1}, {165, -kOpen, kOpen, kOpen}, false},
        {"but the top is clipped too", {50, 20, 0, 1}, {165, 30, kOpen, kOpen}, true},
    };
    for (const auto& each : cases) {
        ShapeInstance shape;
        // Centred at 100, 40, a box of half size 50, 20 spans 50 to 150 and 20 to 60. A slant of 1
        // moves its top right corner to 170, but at y = 30 the edge is at 160, short of a clip
        // from 165.
        shape.iRest = {100, 40, 1};
        shape.iBox = each.box;
        shape.iClip = each.clip;
        EXPECT_EQ(shape.boxCutAway(), each.cutAway) << each.name;
    }
}

} // namespace
} // namespace sdfkit
