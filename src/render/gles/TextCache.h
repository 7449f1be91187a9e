#pragma once
#include <GLES3/gl3.h>

#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>

#include "render/AtlasPacker.h"
#include "render/gles/FontChain.h"
#include "render/gles/TextFit.h"

typedef struct _TTF_Font TTF_Font;

namespace rnd {

// Rendered strings packed into one texture, cached by text, pixel size, wrap
// width, alignment and outline. The texture holds glyph coverage in red and
// outline coverage in green, so colours and fades are applied when drawing
// without re-rendering, and all text shares one texture with the icons'
// batch. When the sheet fills up it is cleared and refilled by what is on
// screen, which also drops strings no longer shown.
class TextCache {
  public:
    enum Align { Left = 0, Center = 1, Right = 2 };
    struct Entry {
        glm::vec2 uvMin{0.0f}, uvMax{0.0f};
        int w = 0, h = 0;
        unsigned long long lastUsed = 0;
    };

    ~TextCache();
    bool Init(const std::string& fontPath, std::string* error);
    // Null for empty text. wrapPx 0 keeps one line per '\n'.
    const Entry* Get(const std::string& text, int pxSize, int wrapPx, Align align, int outlinePx);
    // Starts over when the sheet ran full during the frame.
    void EndFrame();
    GLuint Texture() const { return tex_; }
    size_t Size() const { return entries_.size(); }
    // Times the sheet started over or grew (a string may then sit where another was).
    unsigned long long Clears() const { return clears_; }
    // Strings rendered so far and the seconds spent on them (for profiling).
    unsigned long long Misses() const { return misses_; }
    double MissSeconds() const { return missSeconds_; }
    // Strings put off to a later frame because this one had spent its budget.
    unsigned long long Deferred() const { return deferred_; }
    static constexpr double kFrameBudgetSeconds = 0.003;
    // Off: every string is rendered in the frame that first shows it (a screenshot's frame).
    void SetBudgeted(bool on) { budgeted_ = on; }

    // Drops simple markup tags (<b>, <color=...>, <size=...>).
    static std::string StripTags(const std::string& s);

    FontChain* Chain() { return chain_.get(); }
    // Lays labels out with the same faces (null before Init).
    TextFit* Fitter() { return fit_.get(); }

  private:
    TTF_Font* Font(int px, int outline);
    // True when a character needs a face other than the UI font.
    bool NeedsFallback(const std::string& text);
    SDL_Surface* Render(const std::string& text, int px, int outline, int wrapPx, int align, bool chain);
    std::unique_ptr<FontChain> chain_;
    std::unique_ptr<TextFit> fit_;
    std::unordered_map<std::string, Entry> entries_;
    unsigned long long frame_ = 0;
    static constexpr int kSize = 2048;
    AtlasPacker packer_{kSize, kSize / 4, kSize, 2};
    void Grow();
    GLuint tex_ = 0;
    int texH_ = 0;  // rows the sheet holds
    bool full_ = false, grow_ = false;
    unsigned long long clears_ = 0;
    unsigned long long misses_ = 0;
    double missSeconds_ = 0.0, frameSeconds_ = 0.0;
    unsigned long long deferred_ = 0;
    bool budgeted_ = true;
};

}  // namespace rnd
