#pragma once
#include <GLES3/gl3.h>

#include <map>
#include <string>
#include <unordered_map>

typedef struct _TTF_Font TTF_Font;

namespace rnd {

// Rendered strings as textures, cached by text, pixel size, wrap width,
// alignment and outline; entries unused for a while are freed. Each texture
// holds glyph coverage in red and outline coverage in green, so colours and
// fades are applied when drawing without re-rendering.
class TextCache {
public:
    enum Align { Left = 0, Center = 1, Right = 2 };
    struct Entry {
        GLuint tex = 0;
        int w = 0, h = 0;
        unsigned long long lastUsed = 0;
    };

    ~TextCache();
    bool Init(const std::string& fontPath, std::string* error);
    // Null for empty text. wrapPx 0 keeps one line per '\n'.
    const Entry* Get(const std::string& text, int pxSize, int wrapPx, Align align, int outlinePx);
    // Frees entries not used in the last few seconds.
    void EndFrame();
    size_t Size() const { return entries_.size(); }

    // Drops simple markup tags (<b>, <color=...>, <size=...>).
    static std::string StripTags(const std::string& s);

private:
    TTF_Font* Font(int px, int outline);
    std::string path_;
    std::map<std::pair<int, int>, TTF_Font*> fonts_;
    std::unordered_map<std::string, Entry> entries_;
    unsigned long long frame_ = 0;
};

}  // namespace rnd
