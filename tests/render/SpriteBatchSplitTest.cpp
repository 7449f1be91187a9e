// A big rounded shape is recorded as pieces that tile it exactly, without the
// part the next quad covers; recording needs no GL context.
#include <gtest/gtest.h>

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <vector>

#include "render/gles/SpriteBatch.h"

namespace {

using rnd::DamageTracker;
using rnd::SpriteBatch;

// View pixels per shape pixel, so the item boxes' one-pixel margins vanish in the sums.
constexpr float kZoom = 100.0f;

struct Case {
    const char* name;
    glm::vec2 size;  // the quad, from the origin
    glm::vec2 half;  // the rounded box about the quad's centre
    float radius, softness;
    glm::vec2 holeMin, holeMax;  // local frame (about the centre); empty: none
    size_t pieces;
};

TEST(SpriteBatchSplit, PiecesTileTheShapeAndLeaveOutTheCoveredMiddle) {
    const Case cases[] = {
        {"small stays one quad", {120, 80}, {60, 40}, 20, 0, {}, {}, 1},
        {"panel: rim and middle", {400, 300}, {200, 150}, 24, 0, {}, {}, 9},
        {"shadow under an opaque panel", {440, 340}, {200, 150}, 24, 12, {-170, -120}, {170, 120}, 24},
        {"hole reaching the edge is clipped", {440, 340}, {200, 150}, 24, 12, {-300, -120}, {170, 400}, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SpriteBatch batch;
        batch.BeginFrame();
        const glm::vec2 view = c.size * kZoom;
        batch.Begin(glm::ortho(0.0f, c.size.x, 0.0f, c.size.y));
        SpriteBatch::Quad q;
        q.SetCorners(glm::vec3(c.size * 0.5f, 0.0f), glm::vec3(c.size.x * 0.5f, 0, 0),
                     glm::vec3(0, c.size.y * 0.5f, 0));
        q.localMin = -c.size * 0.5f;
        q.localMax = c.size * 0.5f;
        q.halfSize = c.half;
        q.radius = c.radius;
        q.softness = c.softness;
        q.shaped = true;
        q.solid = true;
        q.holeMin = c.holeMin;
        q.holeMax = c.holeMax;
        batch.Add(q);
        batch.Flush();
        std::vector<DamageTracker::Item> items;
        batch.DamageItems(items, view);
        ASSERT_EQ(items.size(), c.pieces);

        // Shape pixels the pieces cover, and what of the covered middle they reach.
        const glm::vec2 centre = c.size * 0.5f;
        const glm::vec2 h0 = glm::clamp(c.holeMin + centre, glm::vec2(0.0f), c.size);
        const glm::vec2 h1 = glm::clamp(c.holeMax + centre, glm::vec2(0.0f), c.size);
        const double holeArea = c.holeMax.x > c.holeMin.x ? double(h1.x - h0.x) * (h1.y - h0.y) : 0.0;
        double area = 0.0;
        for (const DamageTracker::Item& it : items) {
            const double w = (it.rect.x1 - it.rect.x0 - 2) / kZoom, h = (it.rect.y1 - it.rect.y0 - 2) / kZoom;
            area += w * h;
            if (holeArea > 0.0) {
                const float px0 = (it.rect.x0 + 1) / kZoom, py0 = (it.rect.y0 + 1) / kZoom;
                const float px1 = (it.rect.x1 - 1) / kZoom, py1 = (it.rect.y1 - 1) / kZoom;
                const float ox = std::min(px1, h1.x) - std::max(px0, h0.x);
                const float oy = std::min(py1, h1.y) - std::max(py0, h0.y);
                EXPECT_FALSE(ox > 0.05f && oy > 0.05f) << "a piece reaches into the covered middle";
            }
        }
        // Pieces neither overlap nor leave gaps: they add up to the shape less the hole.
        EXPECT_NEAR(area, double(c.size.x) * c.size.y - holeArea, 0.002 * c.size.x * c.size.y);
    }
}

}  // namespace
