#pragma once
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

typedef struct _TTF_Font TTF_Font;
struct SDL_Surface;

namespace rnd {

// Text through a chain of faces: each character is drawn with the first face
// that has it (the UI font, then faces for other scripts and symbols), so a
// name in any script shows its glyphs rather than boxes. Needs TTF_Init.
class FontChain {
  public:
    explicit FontChain(std::vector<std::string> paths);
    ~FontChain();
    FontChain(const FontChain&) = delete;
    FontChain& operator=(const FontChain&) = delete;

    // The UI font first, then every installed fallback face.
    static std::vector<std::string> DefaultPaths(const std::string& uiFont);

    // False when the first face cannot be opened.
    bool Ok();
    // The face's handle at a size and outline; null when it cannot be opened.
    TTF_Font* Font(size_t face, int px, int outline);
    // Index of the first face that has the character, or -1.
    int FaceFor(char32_t cp);
    // Characters of the text no face has (controls and line breaks aside).
    std::vector<char32_t> MissingGlyphs(const std::string& utf8);
    // White text on transparent, wrapped at wrapPx (0: only at '\n'); align 0 left, 1 centre, 2 right.
    // The caller frees the surface; null for empty text.
    SDL_Surface* Render(const std::string& utf8, int px, int outline, int wrapPx, int align);

    // Width in pixels of one line, every face it needs included.
    int LineWidth(const std::string& utf8, int px, int outline);
    // The text with a line break wherever a word would pass wrapPx (and at each '\n').
    std::string WrapLines(const std::string& utf8, int px, int outline, int wrapPx);
    // Height of a line box and the step between lines, pixels.
    int LineHeight(int px, int outline);
    int LineSkip(int px, int outline);

    static std::u32string Decode(const std::string& utf8);
    static std::string Encode(const std::u32string& s);

  private:
    struct Run {
        int face;
        std::string text;
    };
    std::vector<Run> Runs(const std::u32string& line);
    int Width(const std::u32string& s, int px, int outline);
    std::vector<std::u32string> Lines(const std::u32string& text, int px, int outline, int wrapPx);

    std::vector<std::string> paths_;
    std::map<std::tuple<size_t, int, int>, TTF_Font*> fonts_;
    std::unordered_map<char32_t, int> faceOf_;
};

}  // namespace rnd
