/*
 * Paints a two-layer drawing into a 100 by 100 bitmap and samples it through At, which takes the
 * drawing's own -1..1 coordinates with y up.
 */
#include <gtest/gtest.h>

#include "render/IconPainter.h"
#include "support/IconPixels.h"

namespace {

TEST(IconPainter, LayersStackWithAnEdgeAndSoftOutlines) {
    eng::IconDrawing d;
    eng::IconDrawing::Layer base;
    base.circles = {{-0.4f, 0.0f, 0.4f}, {0.4f, 0.0f, 0.4f}};
    base.fill = eng::Hex(0x2060FF);
    base.blend = 0.4f;  // the two discs melt over the gap between them
    base.edge = eng::Hex(0x000000);
    base.edgeWidth = 0.1f;
    eng::IconDrawing::Layer top;
    top.circles = {{0.4f, 0.0f, 0.2f}};
    top.fill = eng::Hex(0xFF0000, 0.5f);
    d.layers = {base, top};
    const rnd::IconPainter::Bitmap b = rnd::IconPainter::Paint(d, 100);
    ASSERT_EQ(b.w, 100);
    ASSERT_EQ(b.rgba.size(), 100u * 100u * 4u);

    // The left disc ends at x = -0.4 - 0.4 = -0.8, so the rim sample at -0.77 lies 0.03 inside it,
    // within the 0.1 wide edge.
    const Px inner = At(b, -0.4f, 0.0f), rim = At(b, -0.77f, 0.0f), corner = At(b, -0.95f, 0.95f);
    EXPECT_EQ(inner.a, 255);
    EXPECT_GT(inner.b, 240);
    EXPECT_LT(rim.b, 60);  // the edge is dark
    EXPECT_EQ(corner.a, 0);
    EXPECT_EQ(At(b, 0.0f, 0.0f).a, 255) << "smoothly joined across the gap";
    const Px mixed = At(b, 0.4f, 0.0f);  // half-transparent red over blue
    EXPECT_EQ(mixed.a, 255);
    EXPECT_NEAR(mixed.r, (255 + 0x20) / 2, 3);
    EXPECT_NEAR(mixed.b, 128, 3);
    // Anti-aliased: some outline pixels are partly covered.
    int partial = 0;
    // Alpha is the last of each pixel's four bytes, hence the start at 3 and the step of 4.
    for (size_t i = 3; i < b.rgba.size(); i += 4) partial += b.rgba[i] > 0 && b.rgba[i] < 255;
    EXPECT_GT(partial, 20);
}

}  // namespace
