/*
 * Generates the vertices and triangle indices of the built-in shapes, centred on the origin. Build
 * picks a generator by kind and turns the detail level into segment counts. Capsule, cylinder,
 * plate and cone are profiles spun round the y axis by Lathe, sphere and torus place their points
 * by angle, and box and tray are put together by AddBox. The solid shapes wind their triangles
 * counter-clockwise seen from outside, and a new generator has to keep that order to face the same
 * way. Nothing is kept between calls.
 */
#include "render/MeshFactory.h"

#include <cmath>

namespace rnd {

namespace {
constexpr float kPi = 3.14159265f;
}

MeshData MeshFactory::Build(eng::MeshKind kind) {
    return Build(kind, 0);
}

MeshData MeshFactory::BuildCoarse(eng::MeshKind kind) {
    return Build(kind, 1);
}

MeshData MeshFactory::BuildTiny(eng::MeshKind kind) {
    return Build(kind, 2);
}

MeshData MeshFactory::Build(eng::MeshKind kind, int lod) {
    // Segments round each curve at full detail, coarse, tiny, small and speck.
    auto seg = [lod](int full, int coarse, int tiny, int small, int speck) {
        const int n[kLevels] = {full, coarse, tiny, small, speck};
        // Levels out of range clamp to the nearest end: -1 gives full detail, kLevels or more
        // gives speck. Box, Tray and Quad have no curves and ignore the level.
        return n[lod < 0 ? 0 : lod >= kLevels ? kLevels - 1 : lod];
    };
    switch (kind) {
        case eng::MeshKind::Box:
            return Box();
        case eng::MeshKind::Sphere:
            // Speck detail is 4 slices by 2 stacks, an octahedron. Points lie on the true surface
            // at each level, so a coarser mesh only cuts inside it and stays within the same
            // bounds.
            return Sphere(seg(28, 16, 8, 6, 4), seg(18, 10, 6, 4, 2));
        case eng::MeshKind::Capsule:
            return Capsule(seg(24, 16, 8, 6, 4), seg(8, 6, 3, 2, 1));
        case eng::MeshKind::Cylinder:
            // Rim points are listed twice so that Lathe gives one copy the cap's normal and the
            // other the wall's. A single point would average the two and shade the edge as if it
            // were rounded.
            return Lathe(
                {{0.0f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, -0.5f}, {0.5f, -0.5f}, {0.0f, -0.5f}},
                seg(32, 16, 8, 6, 4));
        case eng::MeshKind::RoundedPlate: {
            // Flat well, a soft slope and a rolled lip.
            std::vector<glm::vec2> p = {{0.0f, -0.1f}, {0.32f, -0.1f}, {0.40f, 0.05f}};
            const int lip = seg(6, 4, 2, 2, 2);
            for (int i = 0; i <= lip; ++i) {
                const float a = kPi * (1.0f - float(i) / float(lip));
                // The two minus signs cancel, leaving x = 0.45 + 0.05 cos a. As a falls from pi to
                // 0, the lip goes from (0.40, 0.3) over (0.45, 0.5) to (0.50, 0.3). The step
                // counts are even, so one point always lands on the crown and the plate keeps its
                // full height.
                p.push_back({0.45f + 0.05f * -std::cos(a) * -1.0f, 0.3f + 0.2f * std::sin(a)});
            }
            p.push_back({0.40f, -0.4f});
            p.push_back({0.30f, -0.5f});
            p.push_back({0.0f, -0.5f});
            return Lathe(p, seg(40, 20, 10, 10, 10));
        }
        case eng::MeshKind::Tray:
            return Tray();
        case eng::MeshKind::Quad:
            return Quad();
        case eng::MeshKind::Cone:
            return Lathe({{0.0f, 0.5f}, {0.5f, -0.5f}, {0.5f, -0.5f}, {0.0f, -0.5f}}, seg(32, 16, 8, 6, 4));
        case eng::MeshKind::Torus:
            // Ring and tube radius add up to 0.5, which makes the torus one unit across with a
            // hole of radius 0.2.
            return Torus(0.35f, 0.15f, seg(36, 18, 10, 10, 10), seg(16, 8, 6, 6, 6));
    }
    // Reached only by a kind value that none of the cases names.
    return Box();
}

void MeshFactory::AddBox(MeshData& m, glm::vec3 mn, glm::vec3 mx) {
    const glm::vec3 n[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const glm::vec3& nn : n) {
        // Two axes spanning the face.
        const glm::vec3 a = std::fabs(nn.y) > 0.5f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
        // With b built this way, cross(a, b) gives nn back, so the corner order below winds
        // counter-clockwise from outside on all six faces.
        const glm::vec3 b = glm::cross(nn, a);
        const glm::vec3 c = (mn + mx) * 0.5f, h = (mx - mn) * 0.5f;
        // Faces share no corners because each needs its own normal, which makes 24 vertices and 36
        // indices a box. Offsetting by base lets a box be appended to a mesh that already has
        // some.
        const auto base = std::uint32_t(m.vertices.size());
        const float su[4] = {-1, 1, 1, -1}, sv[4] = {-1, -1, 1, 1};
        for (int i = 0; i < 4; ++i) {
            const glm::vec3 p = c + h * (nn + a * su[i] + b * sv[i]);
            m.vertices.push_back({p, nn, {su[i] * 0.5f + 0.5f, sv[i] * 0.5f + 0.5f}});
        }
        m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
}

MeshData MeshFactory::Box() {
    MeshData m;
    AddBox(m, glm::vec3(-0.5f), glm::vec3(0.5f));
    return m;
}

MeshData MeshFactory::Tray() {
    MeshData m;
    const float wall = 0.07f;
    AddBox(m, {-0.5f, -0.5f, -0.5f}, {0.5f, -0.2f, 0.5f});
    AddBox(m, {-0.5f, -0.2f, -0.5f}, {0.5f, 0.5f, -0.5f + wall});
    AddBox(m, {-0.5f, -0.2f, 0.5f - wall}, {0.5f, 0.5f, 0.5f});
    // These two walls stop one wall thickness short at both ends, since the pair above already
    // fills the corners. Full-length walls would put two top faces in the same plane there.
    AddBox(m, {-0.5f, -0.2f, -0.5f + wall}, {-0.5f + wall, 0.5f, 0.5f - wall});
    AddBox(m, {0.5f - wall, -0.2f, -0.5f + wall}, {0.5f, 0.5f, 0.5f - wall});
    return m;
}

MeshData MeshFactory::Quad() {
    MeshData m;
    const glm::vec3 n(0, 0, -1);
    // Texture v is 0 along the top edge and 1 along the bottom, so row 0 of the texture is at the
    // top.
    m.vertices = {{{-0.5f, -0.5f, 0}, n, {0, 1}},
                  {{0.5f, -0.5f, 0}, n, {1, 1}},
                  {{0.5f, 0.5f, 0}, n, {1, 0}},
                  {{-0.5f, 0.5f, 0}, n, {0, 0}}};
    m.indices = {0, 1, 2, 0, 2, 3};
    return m;
}

MeshData MeshFactory::Sphere(int slices, int stacks) {
    MeshData m;
    for (int j = 0; j <= stacks; ++j) {
        const float v = float(j) / stacks, phi = v * kPi;
        // The extra column repeats the first position with u = 1. If the last strip reused column
        // 0 instead, its u would run backwards across almost the whole texture.
        for (int i = 0; i <= slices; ++i) {
            const float u = float(i) / slices, th = u * 2.0f * kPi;
            const glm::vec3 n(std::sin(phi) * std::cos(th), std::cos(phi), std::sin(phi) * std::sin(th));
            m.vertices.push_back({n * 0.5f, n, {u, v}});
        }
    }
    for (int j = 0; j < stacks; ++j)
        for (int i = 0; i < slices; ++i) {
            const auto a = std::uint32_t(j * (slices + 1) + i), b = a + std::uint32_t(slices + 1);
            // At the top pole a and a + 1 coincide, so the first triangle is flat and the second
            // fills the cell; at the bottom pole it is the other way round.
            m.indices.insert(m.indices.end(), {a, a + 1, b, a + 1, b + 1, b});
        }
    return m;
}

MeshData MeshFactory::Capsule(int slices, int stacks) {
    // Two hemispheres of radius 0.5 joined by a cylinder; total height 2.
    std::vector<glm::vec2> p;
    for (int j = 0; j <= stacks; ++j) {
        const float a = 0.5f * kPi * j / stacks;
        p.push_back({0.5f * std::sin(a), 0.5f + 0.5f * std::cos(a)});
    }
    // The upper half ended at (0.5, 0.5) and this one starts at (0.5, -0.5). Lathe connects
    // consecutive points, so that step becomes the cylinder wall.
    for (int j = 0; j <= stacks; ++j) {
        const float a = 0.5f * kPi + 0.5f * kPi * j / stacks;
        p.push_back({0.5f * std::sin(a), -0.5f + 0.5f * std::cos(a)});
    }
    return Lathe(p, slices);
}

MeshData MeshFactory::Lathe(const std::vector<glm::vec2>& prof, int slices) {
    MeshData m;
    const int n = int(prof.size());
    // Per-point profile normals from the neighbouring segments; repeated points make hard edges.
    std::vector<glm::vec2> pn(n);
    for (int k = 0; k < n; ++k) {
        glm::vec2 d(0.0f);
        auto segNormal = [&](int a, int b) {
            const glm::vec2 t = prof[b] - prof[a];
            const float len = glm::length(t);
            // A wall going down has t = (0, -1) and gets (1, 0), straight out. A top cap running
            // out from the axis has t = (0.5, 0) and gets (0, 1), straight up.
            return len > 1e-6f ? glm::vec2(-t.y, t.x) / len : glm::vec2(0.0f);
        };
        const bool dupPrev = k > 0 && glm::length(prof[k] - prof[k - 1]) < 1e-6f;
        const bool dupNext = k + 1 < n && glm::length(prof[k + 1] - prof[k]) < 1e-6f;
        // Summing the unit normals of both neighbours smooths the shading across a point, whatever
        // the lengths of the two segments. End points have one neighbour and take its normal
        // alone.
        if (k > 0 && !dupPrev) d += segNormal(k - 1, k);
        if (k + 1 < n && !dupNext) d += segNormal(k, k + 1);
        // Profiles run top to bottom, so (-dy, dx) points outwards; flip if it points in.
        pn[k] = glm::length(d) > 1e-6f ? glm::normalize(d) : glm::vec2(0, prof[k].y > 0 ? 1.0f : -1.0f);
    }
    for (int k = 0; k < n; ++k) {
        for (int i = 0; i <= slices; ++i) {
            const float th = 2.0f * kPi * i / slices, c = std::cos(th), s = std::sin(th);
            const glm::vec2 q = prof[k], nn = pn[k];
            // Texture v follows the point's index, not the distance along the profile, so short
            // and long segments get equal shares of the texture. The max keeps a one-point profile
            // from dividing by zero.
            m.vertices.push_back({{q.x * c, q.y, q.x * s},
                                  glm::normalize(glm::vec3(nn.x * c, nn.y, nn.x * s)),
                                  {float(i) / slices, float(k) / std::max(n - 1, 1)}});
        }
    }
    for (int k = 0; k + 1 < n; ++k)
        for (int i = 0; i < slices; ++i) {
            const auto a = std::uint32_t(k * (slices + 1) + i), b = a + std::uint32_t(slices + 1);
            m.indices.insert(m.indices.end(), {a, a + 1, b, a + 1, b + 1, b});
        }
    return m;
}

MeshData MeshFactory::Torus(float R, float r, int slices, int sides) {
    MeshData m;
    for (int i = 0; i <= slices; ++i) {
        const float u = 2.0f * kPi * i / slices;
        for (int j = 0; j <= sides; ++j) {
            const float v = 2.0f * kPi * j / sides;
            const glm::vec3 n(std::cos(v) * std::cos(u), std::sin(v), std::cos(v) * std::sin(u));
            const glm::vec3 c(R * std::cos(u), 0.0f, R * std::sin(u));
            // The normal points from the tube's centre c to the surface, so scaled by r it also
            // gives the position.
            m.vertices.push_back({c + r * n, n, {float(i) / slices, float(j) / sides}});
        }
    }
    for (int i = 0; i < slices; ++i)
        for (int j = 0; j < sides; ++j) {
            // A row here goes round the tube, so the stride is sides + 1, and b is the same point
            // one step along the ring.
            const auto a = std::uint32_t(i * (sides + 1) + j), b = a + std::uint32_t(sides + 1);
            m.indices.insert(m.indices.end(), {a, a + 1, b, a + 1, b + 1, b});
        }
    return m;
}

}  // namespace rnd
