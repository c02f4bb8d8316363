/*
 * Checks the sizes that are chosen for a frame's offscreen layers, without drawing anything. The
 * fixture holds one box on one screen; place() moves the box, and screenSetup, withShadowMargins
 * or blockSetup then derive a size from the same frame.
 */
#include "render/FrameSetup.h"

#include <gtest/gtest.h>

namespace sdfkit {
namespace {

constexpr int kMaxSide = 16384;

/// One quad on a screen of 1920 × 1080.
class FrameSetupTest : public testing::Test {
protected:
    FrameSetupTest() {
        frame.screen.box.size = {1920, 1080};
        // The frame refers to the member box itself, so what place() writes is seen by the next
        // setup.
        frame.boxes = {&box, 1};
    }

    // Tests give rectangles with y pointing down, but a quad's y points up. Both values change
    // sign and swap places, which keeps the smaller one first.
    void place(const Rect& rect) { box.iQuad = {rect.left, -rect.bottom, rect.right, -rect.top}; }
    FrameSetup widened(int maxSide = kMaxSide) const {
        return withShadowMargins(screenSetup(frame), maxSide);
    }

    ShapeInstance box;
    Frame frame;
};

TEST_F(FrameSetupTest, ASmallTitleTouchesOnlyItsOwnPixels) {
    place({-5.5f, 100.2f, 300.1f, 200});
    // The layer reaches from 98 to 202 downwards, about two pixels beyond the shape, and is cut at
    // the screen's left edge. Its origin counts from the bottom.
    EXPECT_EQ(screenSetup(frame).layerBox(), (PixelBox{0, 1080 - 202, {303, 104}}));
    place({2000, 100, 2300, 200});
    EXPECT_TRUE(screenSetup(frame).layerBox().empty());
}

TEST_F(FrameSetupTest, MarginsHoldWhatCastsAShadowIntoView) {
    frame.style.shadowOffset = {30, 0};
    place({100, 100, 300, 200});
    EXPECT_EQ(widened().size, (Size{1920, 1080}));
    place({-100, 100, 300, 200});
    // The shadow falls 30 to the right, so the part of the box just left of the screen matters:
    // the margin is 30 plus 2.
    EXPECT_EQ(widened().size, (Size{1952, 1080}));
    EXPECT_EQ(widened().origin.x, 32);

    frame.style.shadowOffset = {5000, 0};
    place({-9000, 100, 300, 200});
    EXPECT_GT(widened().size.width, 1920 * 1.85);
    EXPECT_LE(widened().size.width, 1920 * 2);
    EXPECT_LE(widened(2048).size.width, 2048);

    frame.style.shadowOffset = {1e30f, 0};
    place({-2e30f, 100, 300, 200});
    // An offset this large gets no margin at all instead of an overflowing one.
    EXPECT_EQ(widened().size, (Size{1920, 1080}));
}

TEST_F(FrameSetupTest, The3DFieldIsBoundedInAreaAndLength) {
    frame.style.shadow.a = 0;
    place({0, 0, 3000, 200});
    // A side grows by 8, is scaled, and gains 1: 3000 gives 3009, and 8176 at half scale gives
    // 4093.
    EXPECT_EQ(blockSetup(frame, kMaxSide)->size, (Size{3009, 209}));
    place({0, 0, 8176, 200});
    EXPECT_EQ(blockSetup(frame, kMaxSide)->size, (Size{4093, 105}));
    place({0, 0, 2880 * 2 - 8, 1080 * 2 - 8});
    // With the 8 added, this is 5760 by 2160. Half of that is 2880 wide, well below the 4093
    // allowed above, so here the area sets the scale.
    EXPECT_FLOAT_EQ(blockSetup(frame, kMaxSide)->scale, 0.5f);
    for (const float right : {0.0f, 1e30f}) {
        place({0, 0, right, 200});
        EXPECT_FALSE(blockSetup(frame, kMaxSide));
    }
}

} // namespace
} // namespace sdfkit
