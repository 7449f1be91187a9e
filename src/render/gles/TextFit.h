#pragma once
#include <glm/glm.hpp>
#include <string>
#include <unordered_map>

namespace eng {
class Camera;
class RectTransform;
class Text;
class Text3D;
}  // namespace eng

namespace rnd {

class FontChain;

// Lays a UI label out in its box at the pixel size the screen shows it: word
// wrap at the box width, then a smaller size until it fits, each size measured
// with the real faces so the glyphs are rasterised at the size they are seen
// (a scaled-down raster reads as mush at 11-14 px). The renderer and the
// layout checks share it, so what is checked is what is drawn.
class TextFit {
  public:
    struct Request {
        std::string text;   // markup already stripped
        int px = 0;         // wanted size, view pixels
        int minPx = 0;      // floor of the shrink
        glm::ivec2 box{0};  // the label's rect, view pixels
        int outline = 0;
        bool wrap = false;
        bool ellipsis = false;
    };
    struct Result {
        std::string lines;  // the text with its line breaks (and a cut, when truncated)
        int px = 0;
        glm::ivec2 size{0};      // raster size, outline included
        bool truncated = false;  // cut with an ellipsis
        bool squeezed = false;   // still wider than the box at the floor
        int lineCount = 1;
    };

    explicit TextFit(FontChain& chain) : chain_(chain) {}
    const Result& Fit(const Request& r);

    // The request the UI pass makes for a label on a view of the given size.
    static Request For(const eng::Text& t, const eng::RectTransform& rt, glm::vec2 view);
    static int OutlinePx(int px) { return px > 0 ? std::max(1, int(px * 0.09f + 0.5f)) : 0; }

    // On-screen height in view pixels of a world text's line seen by the camera
    // (the scene pass floors its resting size at kMin3DPx the same way).
    static float Text3DPixels(const eng::Text3D& t, const eng::Camera& cam, glm::vec2 view);
    // False for small print that, grown to stay legible, would run past its fit width (the scene
    // pass leaves it out).
    bool Text3DDrawn(const eng::Text3D& t, const eng::Camera& cam, glm::vec2 view);
    // The smallest line a world text is drawn at, view pixels.
    static constexpr int kMin3DPx = 12;

  private:
    Result Layout(const Request& r, int px);
    glm::ivec2 Measure(const std::string& lines, int px, int outline, int* count);
    std::string Wrap(const std::string& text, int px, int outline, int width);
    FontChain& chain_;
    std::unordered_map<std::string, Result> cache_;
};

}  // namespace rnd
