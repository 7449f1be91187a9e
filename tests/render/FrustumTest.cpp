/*
 * Tests sphere culling against a camera frustum and the radius that feeds it. The first test puts
 * spheres around a known camera and checks which count as visible. The second builds each mesh
 * kind up to Torus, transforms its vertices and checks that they stay inside the sphere given by
 * LocalRadius followed by WorldRadius.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "render/Frustum.h"
#include "render/MeshFactory.h"

namespace {

using eng::MeshKind;

// A camera at the origin looking down -z, 60 degrees tall, square view.
glm::mat4 ViewProj() {
    return glm::perspective(glm::radians(60.0f), 1.0f, 0.1f, 100.0f) *
           glm::lookAt(glm::vec3(0.0f), glm::vec3(0, 0, -1), glm::vec3(0, 1, 0));
}

TEST(Frustum, KeepsWhatReachesTheViewAndDropsWhatDoesNot) {
    const rnd::Frustum f(ViewProj());
    struct Case {
        glm::vec3 c;
        float r;
        bool visible;
        const char* what;
    };
    // For the near miss, 6.5 is 0.73 past the edge, or about 0.63 measured square to the slanted
    // plane, which is less than the radius 1. The last sphere is centred behind the eye but
    // reaches z -0.5, beyond the near plane at -0.1.
    const Case cases[] = {
        {{0, 0, -10}, 0.5f, true, "straight ahead"},
        {{0, 0, 10}, 0.5f, false, "behind the camera"},
        {{0, 0, -150}, 1.0f, false, "past the far plane"},
        {{30, 0, -10}, 1.0f, false, "far off to the side"},
        {{0, -30, -10}, 1.0f, false, "far below"},
        // tan(30) * 10 = 5.77 to the edge; the sphere pokes back in.
        {{6.5f, 0, -10}, 1.0f, true, "just outside the edge but overlapping it"},
        {{0, 0, 0.5f}, 1.0f, true, "round the camera itself"},
    };
    for (const Case& c : cases) EXPECT_EQ(f.SphereVisible(c.c, c.r), c.visible) << c.what;
}

TEST(Frustum, RadiusHoldsEveryVertexOfEveryShapeUnderScaleAndShear) {
    // A rotated child under a squashed parent is sheared; the sphere must still hold it.
    const glm::mat4 parent = glm::scale(glm::mat4(1.0f), glm::vec3(3.0f, 0.4f, 1.0f));
    const glm::mat4 child = glm::rotate(glm::mat4(1.0f), 0.7f, glm::normalize(glm::vec3(1, 1, 0))) *
                            glm::scale(glm::mat4(1.0f), glm::vec3(0.5f, 2.0f, 1.5f));
    const glm::mat4 model = glm::translate(glm::mat4(1.0f), glm::vec3(4, 5, 6)) * parent * child;
    // The sphere sits on the mesh's transformed origin, so LocalRadius has to be measured from
    // that origin.
    const glm::vec3 centre(model[3]);
    // Relies on kinds being numbered from 0 up to Torus; one added after it would not be visited.
    for (int k = 0; k <= int(MeshKind::Torus); ++k) {
        const auto kind = MeshKind(k);
        const float r = rnd::Frustum::WorldRadius(model, rnd::Frustum::LocalRadius(kind));
        for (const auto& v : rnd::MeshFactory::Build(kind).vertices) {
            const glm::vec3 w(model * glm::vec4(v.pos, 1.0f));
            ASSERT_LE(glm::distance(w, centre), r + 1e-4f) << "shape " << k;
        }
    }
}

}  // namespace
