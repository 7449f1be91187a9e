/*
 * Assembles UI objects from a few layers of helpers. MakeRect and MakeFill create the two kinds of
 * rect, one pinned to a point and one stretched over its parent. MakeImage and MakeText add a
 * graphic to a pinned rect, and cards, buttons, icons, bars and sliders are MakeImage with more
 * settings or children. Each helper adds its objects under the given parent and returns the part a
 * caller goes on to use, such as the fill of a bar. No state is kept between calls.
 */
#include "scenes/UiKit.h"

#include <cstdio>

#include "engine/Engine.h"

namespace UiKit {

eng::GameObject* MakeCanvas(eng::GameObject* parent, const std::string& name, int sortOrder) {
    eng::GameObject* go = eng::CreateObject(name, parent);
    go->AddComponentWith<eng::Canvas>([&](eng::Canvas& c) { c.sortOrder = sortOrder; });
    return go;
}

// With both anchors at one point, `size` is the rect's own width and height, whatever the size of
// the parent.
eng::GameObject* MakeRect(eng::GameObject* parent, const std::string& name, glm::vec2 anchor, glm::vec2 pos,
                          glm::vec2 size) {
    eng::GameObject* go = eng::CreateObject(name, parent);
    go->AddComponentWith<eng::RectTransform>([&](eng::RectTransform& r) {
        r.anchorMin = r.anchorMax = anchor;
        r.anchoredPosition = pos;
        r.sizeDelta = size;
    });
    return go;
}

eng::GameObject* NameTag(eng::GameObject* control, const std::string& name) {
    return MakeFill(control, name);
}

eng::GameObject* MakeFill(eng::GameObject* parent, const std::string& name, float inset) {
    eng::GameObject* go = eng::CreateObject(name, parent);
    go->AddComponentWith<eng::RectTransform>([&](eng::RectTransform& r) {
        r.anchorMin = {0, 0};
        r.anchorMax = {1, 1};
        // With the anchors on opposite corners the size is a difference from the parent's, so the
        // inset counts twice. An inset of 6 in a 400 x 60 parent leaves 388 x 48.
        r.sizeDelta = {-2 * inset, -2 * inset};
    });
    return go;
}

eng::Image* MakeImage(eng::GameObject* parent, const std::string& name, glm::vec2 anchor, glm::vec2 pos,
                      glm::vec2 size, eng::Color color, const std::string& sprite, float radius) {
    eng::GameObject* go = MakeRect(parent, name, anchor, pos, size);
    return go->AddComponentWith<eng::Image>([&](eng::Image& i) {
        i.color = color;
        i.sprite = eng::Sprite{sprite};
        i.cornerRadius = radius;
    });
}

eng::Image* MakeCard(eng::GameObject* parent, const std::string& name, glm::vec2 anchor, glm::vec2 pos,
                     glm::vec2 size, eng::Color color, float radius) {
    eng::Image* img = MakeImage(parent, name, anchor, pos, size, color, "", radius);
    img->shadow = true;
    return img;
}

eng::Text* MakeText(eng::GameObject* parent, const std::string& name, const std::string& text,
                    glm::vec2 anchor, glm::vec2 pos, glm::vec2 size, float fontSize, eng::Color color,
                    eng::Text::Align align) {
    eng::GameObject* go = MakeRect(parent, name, anchor, pos, size);
    return go->AddComponentWith<eng::Text>([&](eng::Text& t) {
        t.text = text;
        t.fontSize = fontSize;
        // Sets the floor for labels that shrink to fit, so long texts stay readable.
        t.minFontSize = kMinText;
        t.color = color;
        t.align = align;
    });
}

eng::Button* MakeButton(eng::GameObject* parent, const std::string& name, const std::string& label,
                        glm::vec2 anchor, glm::vec2 pos, glm::vec2 size, eng::Color color, float fontSize) {
    // A radius of half the height makes the ends half circles: a button 120 high gets a radius of
    // 60.
    eng::Image* img = MakeImage(parent, name, anchor, pos, size, color, "", size.y * 0.5f);
    img->shadow = true;
    eng::GameObject* go = img->gameObject();
    auto* b = go->AddComponent<eng::Button>();
    b->targetGraphic = img;
    // An empty label creates no "Label" child, so code that looks the child up must expect none on
    // such buttons.
    if (!label.empty()) {
        // The label's box is as large as the button but sits 4 units above its centre.
        eng::Text* t = MakeText(go, "Label", label, {0.5f, 0.5f}, {0, 4}, size, fontSize, Palette::White);
        t->outline = true;
        t->outlineColor = eng::Color(0, 0, 0, 0.25f);
    }
    return b;
}

eng::Image* MakeIcon(eng::GameObject* parent, const std::string& name, const std::string& sprite,
                     glm::vec2 anchor, glm::vec2 pos, float size) {
    eng::Image* img = MakeImage(parent, name, anchor, pos, {size, size}, eng::Color(1.0f), sprite);
    img->raycastTarget = false;
    // The box is square, so a picture that is not keeps its proportions instead of being
    // stretched.
    img->preserveAspect = true;
    return img;
}

eng::Panel* MakeModal(eng::GameObject* canvas, const std::string& name, bool startOpen) {
    eng::GameObject* go = MakeFill(canvas, name);
    // Alpha and input blocking are set together, so a closed panel neither shows nor catches taps.
    // The object itself stays active either way.
    auto* p = go->AddComponentWith<eng::Panel>([&](eng::Panel& pn) {
        pn.alpha = startOpen ? 1.0f : 0.0f;
        pn.blocksInput = startOpen;
    });
    // MakeImage pins the image to a point with no size. The anchors are then moved to the corners
    // so that the backdrop covers the panel at any size. It stays a raycast target, unlike the
    // icons, because it has to take the taps.
    eng::Image* dim = MakeImage(go, "Backdrop", {0.5f, 0.5f}, {0, 0}, {0, 0}, Palette::Shade);
    auto* r = dim->gameObject()->GetComponent<eng::RectTransform>();
    r->anchorMin = {0, 0};
    r->anchorMax = {1, 1};
    r->sizeDelta = {0, 0};
    return p;
}

eng::Image* MakeBar(eng::GameObject* parent, const std::string& name, glm::vec2 anchor, glm::vec2 pos,
                    glm::vec2 size, eng::Color fill, eng::Color back) {
    eng::Image* bg = MakeImage(parent, name, anchor, pos, size, back, "", size.y * 0.5f);
    bg->raycastTarget = false;
    eng::GameObject* f = MakeFill(bg->gameObject(), "Fill", 6.0f);
    return f->AddComponentWith<eng::Image>([&](eng::Image& i) {
        i.color = fill;
        // The fill is inset by 6, so its radius is 6 smaller than the bar's and the two curves
        // stay parallel. A bar 60 high has radius 30 and a fill 48 high with radius 24. Heights of
        // 12 or less would leave the fill no room.
        i.cornerRadius = size.y * 0.5f - 6.0f;
        i.fillMethod = eng::Image::Horizontal;
        // The bar starts empty; callers show progress by setting fillAmount on the returned image.
        i.fillAmount = 0.0f;
        i.raycastTarget = false;
    });
}

eng::Slider* MakeSlider(eng::GameObject* parent, const std::string& name, glm::vec2 anchor, glm::vec2 pos,
                        glm::vec2 size) {
    eng::Image* bg = MakeImage(parent, name, anchor, pos, size, eng::Hex(0xE9D7C0), "", size.y * 0.5f);
    bg->raycastTarget = false;
    // Fill and handle share this inset area as their parent, so both are measured along the same
    // span.
    eng::GameObject* fillArea = MakeFill(bg->gameObject(), "FillArea", 6.0f);
    eng::Image* fill =
        MakeImage(fillArea, "Fill", {0, 0.5f}, {0, 0}, {0, 0}, Palette::Butter, "", size.y * 0.4f);
    fill->raycastTarget = false;
    // The fill gets the area's full height and starts with no width at the left edge; the Slider
    // receives its rect below.
    auto* fr = fill->gameObject()->GetComponent<eng::RectTransform>();
    fr->anchorMin = {0, 0};
    fr->anchorMax = {0, 1};
    // The handle is wider than the track is high: a track of 50 gets a handle of 70.
    eng::Image* handle = MakeImage(fillArea, "Handle", {0, 0.5f}, {0, 0}, {size.y * 1.4f, size.y * 1.4f},
                                   eng::Color(1.0f), "ui:circle");
    handle->shadow = true;
    handle->raycastTarget = false;
    return bg->gameObject()->AddComponentWith<eng::Slider>([&](eng::Slider& s) {
        s.fillRect = fr;
        s.handleRect = handle->gameObject()->GetComponent<eng::RectTransform>();
    });
}

SunRays MakeSunRays(eng::GameObject* parent, glm::vec2 pos, float size, eng::Color color) {
    eng::GameObject* sunObj = MakeRect(parent, "Sun", {0.5f, 0.5f}, pos, {size, size});
    eng::GameObject* raysObj = MakeRect(sunObj, "Rays", {0.5f, 0.5f}, {0, 0}, {size, size});
    auto* rays = raysObj->AddComponentWith<eng::ParticleEffect>([&](eng::ParticleEffect& p) {
        p.style = eng::ParticleStyle::SunRays;
        p.color = color;
        p.loop = true;
        p.duration = 6.0f;
        p.size = size;
        p.count = 12;
    });
    // Only the child is switched off. "Sun" stays active, so a component placed on it can run and
    // turn the rays on.
    raysObj->SetActive(false);
    return {sunObj, rays};
}

std::string Emoji(unsigned codepoint) {
    // The prefix, at most eight hex digits and the end mark take 15 characters, so the buffer
    // cannot overflow. 0x1F446 becomes "emoji:1F446".
    char buf[24];
    std::snprintf(buf, sizeof buf, "emoji:%X", codepoint);
    return buf;
}

}  // namespace UiKit
