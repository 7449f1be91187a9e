/*
 * Decides the pixel size and line breaks of a label in its box, and whether it has to be cut. For
 * turns a UI text into a Request in view pixels; Fit lays that out at falling sizes through
 * Layout, Wrap and Measure until it fits, then caches the outcome under the request's values.
 * World text takes another path: Text3DPixels gives its line height on screen and Text3DDrawn
 * checks its width against the limit. Both paths measure through the same font chain.
 */
#include "render/gles/TextFit.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Canvas.h"
#include "engine/input/RectTransform.h"
#include "engine/input/Text.h"
#include "engine/input/Text3D.h"
#include "engine/object/GameObject.h"
#include "engine/physics/Camera.h"
#include "render/gles/FontChain.h"
#include "render/gles/TextCache.h"

namespace rnd {

namespace {
constexpr const char* kEllipsis = "\xE2\x80\xA6";
// Rounding in the faces' metrics; a label this much over its box still fits.
constexpr int kSlackPx = 2;

// Removes one whole code point, so a cut never leaves part of a multi-byte character behind.
void PopLastChar(std::string& s) {
    while (!s.empty()) {
        const unsigned char c = static_cast<unsigned char>(s.back());
        s.pop_back();
        if ((c & 0xC0) != 0x80) break;  // stop after a UTF-8 lead byte
    }
}
}  // namespace

TextFit::Request TextFit::For(const eng::Text& t, const eng::RectTransform& rt, glm::vec2 view) {
    const float scale = eng::Canvas::ScaleFactor(view);
    const eng::RectTransform::Rect r = rt.CanvasRect();
    // The box before pops and presses scale it: those scale the quad, not the raster.
    const glm::vec2 rscale = glm::max(glm::abs(rt.CanvasScale()), glm::vec2(1e-4f));
    Request q;
    q.text = t.richText ? TextCache::StripTags(t.text) : t.text;
    q.px = std::max(4, int(std::lround(t.fontSize * scale)));
    // Without a minimum the label may shrink to 4 px. The upper bound q.px keeps the minimum from
    // passing the starting size.
    q.minPx = t.minFontSize > 0.0f ? std::clamp(int(std::lround(t.minFontSize * scale)), 4, q.px) : 4;
    // A 150x60 rect at its own scale of 1.5 and a canvas factor of 2 gives 100x40 at rest and a
    // 200x80 box. The floor on rscale avoids dividing by zero while a label is scaled to nothing.
    q.box = glm::ivec2(glm::round(r.Size() / rscale * scale));
    q.outline = t.outline ? OutlinePx(q.px) : 0;
    // Text without a space is not wrapped; a single long word shrinks instead.
    q.wrap = q.text.find(' ') != std::string::npos;
    q.ellipsis = t.ellipsis;
    return q;
}

namespace {
// A world text's line in view pixels as the camera sees it, its object's scale included.
float LinePixels(const eng::Text3D& t, const eng::Camera& cam, glm::vec2 view) {
    const eng::Transform& ct = cam.transform();
    const glm::vec3 c = t.gameObject()->transform.Position();
    // Depth along the view direction, not straight distance; the floor keeps text beside or behind
    // the camera from dividing by zero or turning negative.
    const float dist = cam.orthographic ? 1.0f : std::max(glm::dot(c - ct.Position(), ct.Forward()), 0.1f);
    // Pixels per world unit at depth 1. A 1080 px view with a 90 degree field gives 540, so a line
    // of 0.5 at depth 10 is 27 px.
    const float pxPerUnitAt1 = cam.orthographic
                                   ? view.y / (2.0f * cam.orthographicSize)
                                   : view.y / (2.0f * std::tan(glm::radians(cam.fieldOfView) * 0.5f));
    return t.size * t.gameObject()->transform.LossyScale().y * pxPerUnitAt1 / dist;
}
}  // namespace

float TextFit::Text3DPixels(const eng::Text3D& t, const eng::Camera& cam, glm::vec2 view) {
    // As the scene pass draws it: the resting size floored, the object's own scale on top.
    const float linePx = LinePixels(t, cam, view);
    const float own = std::fabs(t.gameObject()->transform.localScale.y);
    if (own <= 1e-6f) return linePx;
    // The floor applies with the object's own scale taken out. At scale 2 a 10 px line rests at 5
    // px; that is raised to kMin3DPx if smaller, then doubled. So a pop still changes the size.
    return std::max(linePx / own, float(kMin3DPx)) * own;
}

bool TextFit::Text3DDrawn(const eng::Text3D& t, const eng::Camera& cam, glm::vec2 view) {
    if (t.fitWidth <= 0.0f) return true;
    const float linePx = std::max(LinePixels(t, cam, view), 1e-6f);
    const float shownPx = Text3DPixels(t, cam, view);
    // Rounds to even sizes within the limits: 27.4 becomes 28.
    const int px = std::clamp(int(std::lround(shownPx / 2.0f)) * 2, kMin3DPx, 160);
    const int outline = t.outline ? std::max(1, px / 12) : 0;
    // World units covered by one measured pixel; shownPx / linePx brings in any enlargement from
    // the minimum size.
    const float unitsPerPx =
        t.size * t.gameObject()->transform.LossyScale().y * (shownPx / linePx) / float(px);
    const float sc = std::max(std::fabs(t.gameObject()->transform.LossyScale().y), 1e-6f);
    return float(Measure(t.text, px, outline, nullptr).x) * unitsPerPx <= t.fitWidth * sc;
}

// Expects text already broken into lines; an empty string counts as one. The outline is added once
// around the block: two 20 px lines with outline 2 are 44 high.
glm::ivec2 TextFit::Measure(const std::string& lines, int px, int outline, int* count) {
    int w = 0, n = 0;
    size_t start = 0;
    for (;;) {
        const size_t nl = lines.find('\n', start);
        const std::string line =
            lines.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
        w = std::max(w, chain_.LineWidth(line, px, 0));
        ++n;
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    if (count) *count = n;
    const int lineH = std::max(chain_.LineHeight(px, 0), chain_.LineSkip(px, 0));
    return {w + 2 * outline, lineH * n + 2 * outline};
}

std::string TextFit::Wrap(const std::string& text, int px, int outline, int width) {
    return chain_.WrapLines(text, px, outline, std::max(width, 1));
}

TextFit::Result TextFit::Layout(const Request& r, int px) {
    Result out;
    out.px = px;
    // Worked out again for the size being tried. Its room comes off the wrap width and Measure
    // adds it back, so out.size compares with the whole box: 200 with outline 3 wraps at 194.
    const int outline = r.outline > 0 ? OutlinePx(px) : 0;
    out.lines = r.wrap ? Wrap(r.text, px, 0, r.box.x - 2 * outline) : r.text;
    out.size = Measure(out.lines, px, outline, &out.lineCount);
    return out;
}

// The reference points into the cache, which a later call may empty, so copy what must outlive the
// next Fit.
const TextFit::Result& TextFit::Fit(const Request& r) {
    std::string key = r.text;
    key += '\x1f';
    key += std::to_string(r.px) + ',' + std::to_string(r.minPx) + ',' + std::to_string(r.box.x) + ',' +
           std::to_string(r.box.y) + ',' + std::to_string(r.outline) + ',' + (r.wrap ? 'w' : '-') +
           (r.ellipsis ? 'e' : '-');
    if (auto it = cache_.find(key); it != cache_.end()) return it->second;
    if (cache_.size() > 4096) cache_.clear();  // labels that changed long ago

    auto fits = [&](const Result& res) {
        // A box without width sets no limit.
        if (r.box.x <= 0) return true;
        if (res.size.x > r.box.x + kSlackPx) return false;
        // One line may be taller than a tight box; more lines must fit in it.
        return res.lineCount == 1 || res.size.y <= r.box.y + kSlackPx;
    };
    Result best = Layout(r, r.px);
    for (int px = r.px; !fits(best) && px > r.minPx;) {
        // Steps are a sixteenth of the size but at least 1, as in 40, 38, 36, and stop exactly at
        // minPx, so the loop ends.
        px = std::max(r.minPx, px - std::max(1, px / 16));
        best = Layout(r, px);
    }
    if (!fits(best)) {
        if (r.ellipsis) {
            // Keep the lines the box holds and cut the last one to the width.
            const int outline = r.outline > 0 ? OutlinePx(best.px) : 0;
            const int lineH = std::max(chain_.LineHeight(best.px, 0), chain_.LineSkip(best.px, 0));
            // A 70 px box with outline 2 and 20 px lines keeps 66 / 20 = 3 lines. One line is kept
            // however low the box.
            const int keep = std::max(1, (r.box.y - 2 * outline) / std::max(lineH, 1));
            std::string kept;
            size_t start = 0;
            for (int i = 0; i < keep; ++i) {
                const size_t nl = best.lines.find('\n', start);
                if (i) kept += '\n';
                kept += best.lines.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
                if (nl == std::string::npos) break;
                start = nl + 1;
            }
            const bool cutLines = kept.size() < best.lines.size();
            const size_t lastNl = kept.rfind('\n');
            std::string head = lastNl == std::string::npos ? "" : kept.substr(0, lastNl + 1);
            std::string last = lastNl == std::string::npos ? kept : kept.substr(lastNl + 1);
            auto width = [&](const std::string& s) { return chain_.LineWidth(s, best.px, 0) + 2 * outline; };
            // Dropped lines call for the ellipsis even when the last kept line fits. Characters go
            // until line and ellipsis fit together; if none are left, the ellipsis stands alone.
            if (cutLines || width(last) > r.box.x) {
                while (!last.empty() && width(last + kEllipsis) > r.box.x) PopLastChar(last);
                while (!last.empty() && last.back() == ' ') last.pop_back();
                last += kEllipsis;
            }
            best.lines = head + last;
            best.size = Measure(best.lines, best.px, outline, &best.lineCount);
            best.truncated = true;
        } else {
            // Nothing is cut here: the lines stay whole at the smallest size, and just an overrun
            // in width is flagged, not one in height.
            best.squeezed = best.size.x > r.box.x + kSlackPx;
        }
    }
    return cache_[key] = best;
}

}  // namespace rnd
