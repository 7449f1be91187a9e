/*
 * Draws and measures UTF-8 text by splitting it into runs that each use one font face. Text is
 * decoded to code points, broken into lines, then cut into runs by the first face that has each
 * character. Measuring and rendering share that path, so wrapping agrees with what is drawn. Open
 * fonts and the face chosen for each character are cached for the object's lifetime.
 */
#include "render/gles/FontChain.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <filesystem>
#include <tuple>

namespace rnd {

namespace {
constexpr int kProbePx = 24;
// Control characters, zero-width characters and variation selectors: Runs drops them and
// MissingGlyphs doesn't report them, so they never show as boxes.
bool Invisible(char32_t c) {
    return c < 0x20 || c == 0x200B || c == 0x200C || c == 0x200D || c == 0xFE0F || c == 0xFE0E;
}
}  // namespace

FontChain::FontChain(std::vector<std::string> paths) : paths_(std::move(paths)) {}

// Must run before TTF_Quit, since closing a font needs the library. Faces that failed to open are
// cached as null and passed over.
FontChain::~FontChain() {
    for (auto& [k, f] : fonts_)
        if (f) TTF_CloseFont(f);
}

std::vector<std::string> FontChain::DefaultPaths(const std::string& uiFont) {
    const char* const fallbacks[] = {
        "/usr/share/fonts/truetype/noto/NotoSans-Bold.ttf",
        "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
        "/usr/share/fonts/truetype/noto/NotoSansGeorgian-Bold.ttf",
        "/usr/share/fonts/truetype/noto/NotoSansThai-Bold.ttf",
        "/usr/share/fonts/truetype/noto/NotoSansMath-Regular.ttf",
        "/usr/share/fonts/truetype/noto/NotoSansSymbols-Bold.ttf",
        "/usr/share/fonts/truetype/noto/NotoSansSymbols2-Regular.ttf",
        "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    };
    std::vector<std::string> out{uiFont};
    for (const char* p : fallbacks) {
        std::error_code ec;
        // Comparing with a std::string compares the text, so a UI font that is also a fallback
        // isn't listed twice. The error_code overload keeps a failed lookup from throwing.
        if (p != uiFont && std::filesystem::exists(p, ec)) out.emplace_back(p);
    }
    return out;
}

bool FontChain::Ok() {
    return !paths_.empty() && Font(0, kProbePx, 0) != nullptr;
}

TTF_Font* FontChain::Font(size_t face, int px, int outline) {
    if (face >= paths_.size()) return nullptr;
    const auto key = std::make_tuple(face, px, outline);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    TTF_Font* f = TTF_OpenFont(paths_[face].c_str(), px);
    if (f) {
        if (outline > 0) TTF_SetFontOutline(f, outline);
        TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
    }
    // A failure is cached as well, so a missing font file isn't opened again for each piece of
    // text. The handle stays owned by the cache; callers must not close it.
    fonts_[key] = f;
    return f;
}

int FontChain::FaceFor(char32_t cp) {
    if (auto it = faceOf_.find(cp); it != faceOf_.end()) return it->second;
    int found = -1;
    // Probes each face at one fixed size, because which glyphs a face has doesn't depend on size
    // or outline. The -1 for no face is cached too.
    for (size_t i = 0; i < paths_.size() && found < 0; ++i)
        if (TTF_Font* f = Font(i, kProbePx, 0); f && TTF_GlyphIsProvided32(f, Uint32(cp))) found = int(i);
    faceOf_[cp] = found;
    return found;
}

std::vector<char32_t> FontChain::MissingGlyphs(const std::string& utf8) {
    std::vector<char32_t> out;
    for (char32_t c : Decode(utf8))
        if (!Invisible(c) && FaceFor(c) < 0) out.push_back(c);
    return out;
}

std::u32string FontChain::Decode(const std::string& s) {
    std::u32string out;
    for (size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        // The lead byte's top bits give the sequence length; 0 marks a byte that can't start one.
        int n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        // A bad lead byte or a sequence cut off by the end becomes U+FFFD, and decoding resumes
        // one byte later, so the loop always moves forward.
        if (n == 0 || i + size_t(n) > s.size()) {
            out += U'\uFFFD';
            ++i;
            continue;
        }
        char32_t cp = n == 1 ? c : n == 2 ? c & 0x1F : n == 3 ? c & 0x0F : c & 0x07;
        // Each following byte adds six bits: E2 82 AC gives 2, then 0x82, then 0x20AC.
        for (int k = 1; k < n; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + size_t(k)]) & 0x3F);
        out += cp;
        i += size_t(n);
    }
    return out;
}

std::string FontChain::Encode(const std::u32string& s) {
    std::string out;
    for (char32_t c : s) {
        if (c < 0x80) {
            out += char(c);
        } else if (c < 0x800) {
            out += char(0xC0 | (c >> 6));
            out += char(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += char(0xE0 | (c >> 12));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        } else {
            out += char(0xF0 | (c >> 18));
            out += char(0x80 | ((c >> 12) & 0x3F));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        }
    }
    return out;
}

std::vector<FontChain::Run> FontChain::Runs(const std::u32string& line) {
    std::vector<Run> runs;
    for (char32_t c : line) {
        if (Invisible(c)) continue;
        int face = FaceFor(c);
        if (face < 0) face = 0;  // the UI font's own missing-glyph box
        // Spaces and marks stay with the run they sit in.
        if (!runs.empty() && (c == U' ' || face == runs.back().face)) {
            // A space joins the current run whatever its face, so words in one script aren't split
            // into a run per word.
            runs.back().text += Encode(std::u32string(1, c));
            continue;
        }
        runs.push_back({face, Encode(std::u32string(1, c))});
    }
    return runs;
}

int FontChain::Width(const std::u32string& s, int px, int outline) {
    int w = 0;
    for (const Run& r : Runs(s)) {
        int rw = 0, rh = 0;
        // A face that can't be opened at this size adds no width, just as Render draws nothing for
        // it.
        if (TTF_Font* f = Font(size_t(r.face), px, outline)) TTF_SizeUTF8(f, r.text.c_str(), &rw, &rh);
        w += rw;
    }
    return w;
}

std::vector<std::u32string> FontChain::Lines(const std::u32string& text, int px, int outline, int wrapPx) {
    std::vector<std::u32string> out;
    std::u32string para;
    auto flush = [&](const std::u32string& p) {
        if (wrapPx <= 0 || Width(p, px, outline) <= wrapPx) {
            out.push_back(p);
            return;
        }
        std::u32string line, word;
        auto place = [&] {
            std::u32string trial = line.empty() ? word : line + U" " + word;
            // The break is made only when the line already holds something, so a single word wider
            // than wrapPx gets a line to itself and is not split.
            if (!line.empty() && Width(trial, px, outline) > wrapPx) {
                out.push_back(line);
                line = word;
            } else {
                line = trial;
            }
            word.clear();
        };
        for (char32_t c : p) {
            if (c == U' ')
                place();
            else
                word += c;
        }
        // The last word has no space after it, so it is placed here.
        place();
        out.push_back(line);
    };
    for (char32_t c : text) {
        if (c == U'\n') {
            flush(para);
            para.clear();
        } else {
            para += c;
        }
    }
    // Runs even when nothing follows the last line break, so empty text gives one empty line and
    // "a\n" gives two lines.
    flush(para);
    return out;
}

int FontChain::LineWidth(const std::string& utf8, int px, int outline) {
    return Width(Decode(utf8), px, outline);
}

std::string FontChain::WrapLines(const std::string& utf8, int px, int outline, int wrapPx) {
    std::string out;
    for (const std::u32string& l : Lines(Decode(utf8), px, outline, wrapPx)) {
        out += Encode(l);
        out += '\n';
    }
    // Each line added a break; the last one is taken off.
    if (!out.empty()) out.pop_back();
    return out;
}

int FontChain::LineHeight(int px, int outline) {
    TTF_Font* f = Font(0, px, outline);
    return f ? TTF_FontHeight(f) : px;
}

int FontChain::LineSkip(int px, int outline) {
    TTF_Font* f = Font(0, px, outline);
    return f ? std::max(TTF_FontLineSkip(f), 1) : px;
}

SDL_Surface* FontChain::Render(const std::string& utf8, int px, int outline, int wrapPx, int align) {
    TTF_Font* primary = Font(0, px, outline);
    if (!primary || utf8.empty()) return nullptr;
    const std::vector<std::u32string> lines = Lines(Decode(utf8), px, outline, wrapPx);
    // One line box for every face: the tallest ascent and descent of the faces used.
    int ascent = TTF_FontAscent(primary), descent = -TTF_FontDescent(primary);
    std::vector<std::vector<Run>> runs;
    int width = 0;
    for (const std::u32string& l : lines) {
        runs.push_back(Runs(l));
        for (const Run& r : runs.back())
            if (TTF_Font* f = Font(size_t(r.face), px, outline)) {
                ascent = std::max(ascent, TTF_FontAscent(f));
                descent = std::max(descent, -TTF_FontDescent(f));
            }
        width = std::max(width, Width(l, px, outline));
    }
    // Faces differ in height, so one line height that fits them all keeps the lines evenly spaced.
    const int lineH = std::max(ascent + descent, TTF_FontLineSkip(primary));
    // Keeps the surface at least one pixel wide, even when the text has only invisible characters.
    width = std::max(width, wrapPx > 0 ? std::min(wrapPx, std::max(width, 1)) : 1);
    SDL_Surface* out =
        SDL_CreateRGBSurfaceWithFormat(0, width, lineH * int(lines.size()), 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out) return nullptr;
    SDL_FillRect(out, nullptr, SDL_MapRGBA(out->format, 255, 255, 255, 0));
    const SDL_Color white{255, 255, 255, 255};
    for (size_t li = 0; li < runs.size(); ++li) {
        const int lw = Width(lines[li], px, outline);
        // Any value other than 0 and 2 centres the line.
        int x = align == 0 ? 0 : align == 2 ? width - lw : (width - lw) / 2;
        for (const Run& r : runs[li]) {
            TTF_Font* f = Font(size_t(r.face), px, outline);
            if (!f) continue;
            SDL_Surface* s = TTF_RenderUTF8_Blended(f, r.text.c_str(), white);
            if (!s) continue;
            // Copies the glyph's alpha as it is; blending would mix it with the transparent
            // background.
            SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
            // Lowers faces with a smaller ascent so that all runs share a baseline: with a line
            // ascent of 20, a face of 16 starts 4 pixels down.
            SDL_Rect dst{x, int(li) * lineH + ascent - TTF_FontAscent(f), s->w, s->h};
            SDL_BlitSurface(s, nullptr, out, &dst);
            x += s->w;
            SDL_FreeSurface(s);
        }
    }
    return out;
}

}  // namespace rnd
