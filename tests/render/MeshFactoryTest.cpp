#include <gtest/gtest.h>

#include "render/Frustum.h"
#include "render/MeshFactory.h"
#include "render/gles/ShapeRasterizer.h"
#include "render/gles/TextCache.h"

namespace {

using eng::MeshKind;

// Counts the kinds by taking Torus as the last enumerator; a kind added after it would not be
// visited by the loops below.
constexpr int kKinds = int(MeshKind::Torus) + 1;

TEST(MeshFactory, EveryShapeIsUnitSizedWithSoundNormalsAndIndices) {
    for (int k = 0; k < rnd::MeshFactory::kLevels * kKinds; ++k) {
        // Each shape, then its stand-ins for smaller and smaller ones on screen.
        const auto kind = MeshKind(k % kKinds);
        const rnd::MeshData m = rnd::MeshFactory::Build(kind, k / kKinds);
        ASSERT_FALSE(m.vertices.empty()) << k;
        ASSERT_EQ(m.indices.size() % 3, 0u) << k;
        glm::vec3 lo(1e9f), hi(-1e9f);
        for (const auto& v : m.vertices) {
            lo = glm::min(lo, v.pos);
            hi = glm::max(hi, v.pos);
            EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-3f) << k;
        }
        for (auto i : m.indices) ASSERT_LT(i, m.vertices.size()) << k;
        // One across, centred, inside the box the redraw works out its pixels
        // from (the unit cube; the capsule is two tall, the quad flat).
        const glm::vec3 half = rnd::Frustum::LocalHalfExtents(kind);
        EXPECT_NEAR(hi.x - lo.x, 1.0f, 1e-3f) << k;
        EXPECT_NEAR(hi.x + lo.x, 0.0f, 1e-3f) << k;
        for (int a = 0; a < 3; ++a) {
            EXPECT_GE(lo[a], -half[a] - 1e-3f) << k << " axis " << a;
            EXPECT_LE(hi[a], half[a] + 1e-3f) << k << " axis " << a;
        }
        if (kind == MeshKind::Capsule) {
            EXPECT_NEAR(hi.y - lo.y, 2.0f, 1e-3f);
        }
    }
}

TEST(MeshFactory, ClosedShapesWindAnticlockwiseSeenFromOutside) {
    // The 3D pass drops back faces of closed shapes, so a shape wound the
    // other way would vanish.
    for (int k = 0; k < rnd::MeshFactory::kLevels * kKinds; ++k) {
        const auto kind = MeshKind(k % kKinds);
        if (kind == MeshKind::Quad) continue;  // open, drawn from both sides
        const rnd::MeshData m = rnd::MeshFactory::Build(kind, k / kKinds);
        for (size_t i = 0; i < m.indices.size(); i += 3) {
            const auto& a = m.vertices[m.indices[i]];
            const auto& b = m.vertices[m.indices[i + 1]];
            const auto& c = m.vertices[m.indices[i + 2]];
            const glm::vec3 n = glm::cross(b.pos - a.pos, c.pos - a.pos);
            if (glm::length(n) < 1e-6f) continue;  // pole slivers
            ASSERT_GT(glm::dot(n, a.normal + b.normal + c.normal), 0.0f)
                << "shape " << k << " triangle " << i / 3;
        }
    }
}

TEST(MeshFactory, OutwardNormalsOnASphere) {
    for (const auto& v : rnd::MeshFactory::Build(MeshKind::Sphere).vertices)
        EXPECT_GT(glm::dot(v.normal, v.pos), 0.0f);
}

TEST(ShapeRasterizer, BuiltInShapesHaveInkAndClearCorners) {
    for (const char* s :
         {"round", "circle", "pill", "star", "heart", "coin", "lock", "check", "cross", "arrow", "ray"}) {
        const auto b = rnd::ShapeRasterizer::Draw(s, 64);
        ASSERT_EQ(b.w, 64) << s;
        ASSERT_EQ(b.rgba.size(), 64u * 64u * 4u) << s;
        int ink = 0;
        for (size_t i = 3; i < b.rgba.size(); i += 4) ink += b.rgba[i] > 128;
        // At least a twentieth must be inked: more than 204 of the 4096 pixels with alpha above
        // 128.
        EXPECT_GT(ink, 64 * 64 / 20) << s;
        EXPECT_LT(b.rgba[3], 20) << s;  // top-left corner is clear for every shape
    }
    EXPECT_EQ(rnd::ShapeRasterizer::Draw("teapot", 64).w, 0);
    EXPECT_FALSE(rnd::ShapeRasterizer::Known("teapot"));
}

TEST(TextCache, StripsMarkupButKeepsOrdinaryAngles) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"<b>Hello</b>", "Hello"},      {"<color=#FF8800>+25</color> coins", "+25 coins"},
        {"<size=40>big</size>", "big"}, {"3 < 5 > 2", "3 < 5 > 2"},
        {"<unknown>", "<unknown>"},     {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(rnd::TextCache::StripTags(c.in), c.out) << c.in;
}

}  // namespace
