/*
 * Tracks the enabled cameras and converts between world positions and screen pixels. OnEnable and
 * OnDisable maintain the shared list that Main scans. Screen feeds Aspect, which shapes
 * Projection; ScreenPointToRay inverts Projection times View, and ScreenToWorldPoint walks the
 * resulting ray to a given depth. WorldToScreenPoint applies the same matrices forwards.
 */
#include "engine/physics/Camera.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <vector>

#include "engine/Engine.h"

namespace eng {

namespace {
// Cameras in enable order; Main is asked every frame, so no scene-wide search.
std::vector<Camera*>& EnabledCameras() {
    static std::vector<Camera*> cams;
    return cams;
}
}  // namespace

void Camera::OnEnable() {
    EnabledCameras().push_back(this);
}

void Camera::OnDisable() {
    auto& v = EnabledCameras();
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

Camera* Camera::Main() {
    Camera* best = nullptr;
    for (Camera* c : EnabledCameras())
        if (!best || c->depth > best->depth) best = c;
    // Null while no camera is enabled.
    return best;
}

glm::vec2 Camera::Screen() const {
    Engine* e = Engine::Current();
    // Without a running engine a portrait 1080x1920 is assumed, so Aspect gives 0.5625.
    return e ? e->ScreenSize() : glm::vec2(1080, 1920);
}

float Camera::Aspect() const {
    const glm::vec2 s = Screen();
    return s.y > 0 ? s.x / s.y : 1.0f;
}

glm::mat4 Camera::View() const {
    const Transform& t = transform();
    const glm::vec3 eye = t.Position();
    // Our cameras look along +z; the renderer's clip space looks along -z.
    return glm::lookAtLH(eye, eye + t.Forward(), t.Up());
}

glm::mat4 Camera::Projection() const {
    const float a = Aspect();
    if (orthographic)
        return glm::orthoLH_NO(-orthographicSize * a, orthographicSize * a, -orthographicSize,
                               orthographicSize, nearClip, farClip);
    return glm::perspectiveLH_NO(glm::radians(fieldOfView), a, nearClip, farClip);
}

Ray Camera::ScreenPointToRay(glm::vec2 sp) const {
    const glm::vec2 s = Screen();
    // Pixels 0..width become -1..1: x = 540 of 1080 gives 0. y needs no flip because both spaces
    // grow upwards.
    const glm::vec2 ndc = {sp.x / s.x * 2.0f - 1.0f, sp.y / s.y * 2.0f - 1.0f};
    const glm::mat4 inv = glm::inverse(Projection() * View());
    // Depths -1 and 1 are the near and far planes, so the ray starts on the near plane, not at the
    // eye.
    glm::vec4 n = inv * glm::vec4(ndc, -1.0f, 1.0f);
    glm::vec4 f = inv * glm::vec4(ndc, 1.0f, 1.0f);
    n /= n.w;
    f /= f.w;
    Ray r;
    r.origin = glm::vec3(n);
    r.direction = glm::normalize(glm::vec3(f - n));
    return r;
}

glm::vec3 Camera::ScreenToWorldPoint(glm::vec3 sp) const {
    const Ray r = ScreenPointToRay(glm::vec2(sp));
    const glm::vec3 fwd = transform().Forward();
    const glm::vec3 eye = transform().Position();
    // Walk along the ray to the plane at distance z in front of the camera.
    const float originDepth = glm::dot(r.origin - eye, fwd);
    const float along = glm::dot(r.direction, fwd);
    // The ray already starts at originDepth, so that part is subtracted: z = 10 with nearClip 0.1
    // leaves 9.9 for a central ray.
    const float t = along != 0.0f ? (sp.z - originDepth) / along : 0.0f;
    return r.At(t);
}

glm::vec3 Camera::WorldToScreenPoint(glm::vec3 w) const {
    const glm::vec2 s = Screen();
    glm::vec4 c = Projection() * View() * glm::vec4(w, 1.0f);
    if (c.w != 0.0f) c /= c.w;
    // World distance rather than clip depth, so the result can go back into ScreenToWorldPoint; it
    // is negative behind the camera.
    const float depthAlong = glm::dot(w - transform().Position(), transform().Forward());
    return {(c.x * 0.5f + 0.5f) * s.x, (c.y * 0.5f + 0.5f) * s.y, depthAlong};
}

}  // namespace eng
