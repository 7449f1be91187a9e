#include "render/gles/IconAtlas.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cctype>
#include <cstring>

#include "engine/input/Sprite.h"
#include "render/IconPainter.h"
#include "render/gles/ShapeRasterizer.h"
#include "render/gles/TextureReadBack.h"

namespace rnd {

namespace {

constexpr int kMaxIconSide = 1024;
// Painted icons are drawn a little larger than the font's colour bitmaps, so
// they stay crisp on the big reward cards.
constexpr int kDrawnIconSide = 192;

// Gives drawing keys one spelling, so hex digits match in either case. The cast matters because
// toupper is undefined for negative char values.
std::string UpperId(std::string id) {
    for (char& c : id) c = char(std::toupper(static_cast<unsigned char>(c)));
    return id;
}

// Encodes one code point in one to four bytes, for example U+2B50 as E2 AD 90. ParseHexSeq has
// already refused values above 0x10FFFF, so four bytes are enough.
void AppendUtf8(std::string& out, unsigned cp) {
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xF0 | (cp >> 18));
        out += char(0x80 | ((cp >> 12) & 0x3F));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

// Splits dash-joined hex into code points: "1F468-200D-1F469" gives three. One bad part empties
// the whole result, so the caller never renders half a sequence.
std::vector<unsigned> ParseHexSeq(const std::string& s) {
    std::vector<unsigned> cps;
    size_t i = 0;
    while (i < s.size()) {
        size_t j = s.find('-', i);
        if (j == std::string::npos) j = s.size();
        const std::string part = s.substr(i, j - i);
        char* end = nullptr;
        const unsigned long v = std::strtoul(part.c_str(), &end, 16);
        // strtoul stops at the first character it can't use, so anything but the terminator at end
        // means stray text, as in "1F6G".
        if (part.empty() || !end || *end != '\0' || v > 0x10FFFF) return {};
        cps.push_back(unsigned(v));
        // Past the cap the sequence is no emoji we draw: the caller shows a badge.
        if (cps.size() > size_t(eng::kMaxEmojiCodepoints)) return {};
        i = j + 1;
    }
    return cps;
}

// Reads an SDL surface as straight-alpha RGBA bytes.
bool SurfaceToRgba(SDL_Surface* s, int& w, int& h, std::vector<unsigned char>& out) {
    // The source surface still belongs to the caller; only the converted copy is freed here. On
    // failure the outputs are left untouched.
    if (!s) return false;
    SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ABGR8888, 0);
    if (!c) return false;
    w = c->w;
    h = c->h;
    out.resize(size_t(w) * h * 4);
    SDL_LockSurface(c);
    // Rows are copied one at a time because the surface's pitch may be larger than w * 4, while
    // the output is tightly packed.
    for (int y = 0; y < h; ++y)
        std::memcpy(&out[size_t(y) * w * 4], static_cast<unsigned char*>(c->pixels) + size_t(y) * c->pitch,
                    size_t(w) * 4);
    SDL_UnlockSurface(c);
    SDL_FreeSurface(c);
    return true;
}

// An FNV-1a style hash picks the tone, so an id keeps its colour from one run to the next. The
// multiplication relies on unsigned wrap-around.
unsigned HashColor(const std::string& s) {
    // Soft pastel tones so stand-in badges still look like part of the game.
    static const unsigned palette[] = {0xF28B82, 0xFBBC6B, 0xF7D774, 0x9AD77E,
                                       0x7FC8E8, 0xA79BE8, 0xF49AC1, 0xE8A97B};
    unsigned h = 2166136261u;
    for (char c : s) h = (h ^ unsigned(char(c))) * 16777619u;
    return palette[h % 8];
}

}  // namespace

// Needs the GL context still current and SDL_ttf still running.
IconAtlas::~IconAtlas() {
    if (emoji_) TTF_CloseFont(emoji_);
    if (letters_) TTF_CloseFont(letters_);
    if (tex_) glDeleteTextures(1, &tex_);
}

bool IconAtlas::Init(const std::string& emojiFont, const std::string& textFont, std::string* error) {
    (void)error;
    emoji_ = TTF_OpenFont(emojiFont.c_str(), kEmojiPx);
    letters_ = TTF_OpenFont(textFont.c_str(), 78);
    EnsureHeight(packer_.Height());
    glGenTextures(1, &tex_);
    glBindTexture(GL_TEXTURE_2D, tex_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    Get("ui:white");
    for (const char* s : {"ui:circle", "ui:star", "ui:round", "ui:ray", "ui:coin", "ui:shadow"}) Get(s);
    return true;
}

void IconAtlas::EnsureHeight(int h) {
    if (h <= height_) return;
    height_ = h;
    dirty_ = true;
}

void IconAtlas::Preload(const std::vector<std::string>& ids) {
    for (const std::string& id : ids) Get(id);
}

// The prefix is upper-cased too, so "emoji:1f600" is stored as "EMOJI:1F600", the form Add looks
// up. An icon already in the sheet keeps its old picture, so drawings must be set before the first
// Get of their id.
void IconAtlas::SetDrawing(const std::string& id, const eng::IconDrawing& drawing) {
    drawings_[UpperId(id)] = drawing;
}

IconAtlas::Region IconAtlas::Get(const std::string& id) {
    Region r;
    if (id.empty()) return r;
    auto it = rects_.find(id);
    if (it == rects_.end()) {
        // A failure is remembered, so an id that can't be painted or placed isn't tried again on
        // each request.
        if (failed_.count(id) || !Add(id)) {
            failed_[id] = true;
            return r;
        }
        it = rects_.find(id);
    }
    const AtlasPacker::Rect& p = it->second;
    // Half a texel in keeps bilinear taps inside the picture.
    const float W = float(packer_.Width()), H = float(height_);
    // A 128 wide picture at x = 10 in a 1024 wide sheet runs from 10.5/1024 to 137.5/1024.
    r.uvMin = {(p.x + 0.5f) / W, (p.y + 0.5f) / H};
    r.uvMax = {(p.x + p.w - 0.5f) / W, (p.y + p.h - 0.5f) / H};
    r.aspect = p.h > 0 ? float(p.w) / float(p.h) : 1.0f;
    r.valid = true;
    return r;
}

bool IconAtlas::Place(const std::string& id, const Bitmap& b) {
    if (b.w <= 0 || b.h <= 0) return false;
    auto rect = packer_.Insert(b.w, b.h);
    if (!rect) return false;
    EnsureHeight(packer_.Height());
    Pending& pend = pending_.emplace_back();
    pend.rect = *rect;
    pend.rgba.resize(size_t(b.w) * b.h * 4);
    for (int y = 0; y < b.h; ++y)
        for (int x = 0; x < b.w; ++x) {
            const unsigned char* s = &b.rgba[(size_t(y) * b.w + x) * 4];
            unsigned char* d = &pend.rgba[(size_t(y) * b.w + x) * 4];
            const unsigned a = s[3];
            d[0] = (unsigned char)((s[0] * a + 127) / 255);
            d[1] = (unsigned char)((s[1] * a + 127) / 255);
            d[2] = (unsigned char)((s[2] * a + 127) / 255);
            d[3] = (unsigned char)a;
        }
    rects_[id] = *rect;
    if (dirtyRect_.w <= 0) {
        dirtyRect_ = *rect;
    } else {
        const int x1 = std::max(dirtyRect_.x + dirtyRect_.w, rect->x + rect->w);
        const int y1 = std::max(dirtyRect_.y + dirtyRect_.h, rect->y + rect->h);
        dirtyRect_.x = std::min(dirtyRect_.x, rect->x);
        dirtyRect_.y = std::min(dirtyRect_.y, rect->y);
        dirtyRect_.w = x1 - dirtyRect_.x;
        dirtyRect_.h = y1 - dirtyRect_.y;
    }
    dirty_ = true;
    return true;
}

IconAtlas::Bitmap IconAtlas::RenderEmoji(const std::string& hex) {
    Bitmap b;
    const std::vector<unsigned> cps = ParseHexSeq(hex);
    if (cps.empty() || !emoji_ || !TTF_GlyphIsProvided32(emoji_, cps[0])) return b;
    std::string utf8;
    for (unsigned c : cps) AppendUtf8(utf8, c);
    SDL_Surface* s = TTF_RenderUTF8_Blended(emoji_, utf8.c_str(), SDL_Color{255, 255, 255, 255});
    // Setting the size again empties the font's glyph cache: each picture is
    // drawn once into the sheet, and kept colour glyphs cost megabytes.
    TTF_SetFontSize(emoji_, kEmojiPx);
    if (!s) return b;
    // One icon is at most a few glyphs wide; a larger picture is refused before it is copied.
    if (s->w > kMaxIconSide || s->h > kMaxIconSide) {
        SDL_FreeSurface(s);
        return b;
    }
    SurfaceToRgba(s, b.w, b.h, b.rgba);
    SDL_FreeSurface(s);
    // Trim the empty margin the font adds, so icons fill their rects.
    int x0 = b.w, y0 = b.h, x1 = -1, y1 = -1;
    for (int y = 0; y < b.h; ++y)
        for (int x = 0; x < b.w; ++x)
            if (b.rgba[(size_t(y) * b.w + x) * 4 + 3] > 8) {
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                x1 = std::max(x1, x);
                y1 = std::max(y1, y);
            }
    if (x1 < 0) return {};
    // Keep it square around the picture's centre so aspect stays stable.
    const int side = std::max(x1 - x0 + 1, y1 - y0 + 1) + 2;
    const int cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
    Bitmap t;
    t.w = t.h = side;
    t.rgba.assign(size_t(side) * side * 4, 0);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const int sx = cx - side / 2 + x, sy = cy - side / 2 + y;
            if (sx < 0 || sy < 0 || sx >= b.w || sy >= b.h) continue;
            std::memcpy(&t.rgba[(size_t(y) * side + x) * 4], &b.rgba[(size_t(sy) * b.w + sx) * 4], 4);
        }
    return t;
}

IconAtlas::Bitmap IconAtlas::Badge(const std::string& letter, unsigned rgb) {
    const int size = 128;
    ShapeRasterizer::Bitmap disc = ShapeRasterizer::Disc(size, rgb);
    Bitmap b{disc.w, disc.h, std::move(disc.rgba)};
    if (letters_ && !letter.empty()) {
        SDL_Surface* s = TTF_RenderUTF8_Blended(letters_, letter.c_str(), SDL_Color{255, 255, 255, 255});
        int w = 0, h = 0;
        std::vector<unsigned char> px;
        if (s && SurfaceToRgba(s, w, h, px)) {
            // Text larger than the disc gives negative offsets, and the bounds test below crops it
            // evenly.
            const int ox = (size - w) / 2, oy = (size - h) / 2;
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    const int dx = ox + x, dy = oy + y;
                    if (dx < 0 || dy < 0 || dx >= size || dy >= size) continue;
                    unsigned char* d = &b.rgba[(size_t(dy) * size + dx) * 4];
                    const float a = px[(size_t(y) * w + x) * 4 + 3] / 255.0f;
                    // Moves the disc's colour towards white by the letter's coverage. Alpha is
                    // left alone, so the disc keeps its smooth rim.
                    for (int k = 0; k < 3; ++k) d[k] = (unsigned char)(d[k] + (255 - d[k]) * a);
                }
        }
        if (s) SDL_FreeSurface(s);
    }
    return b;
}

// For emoji a supplied drawing wins over the font, and the font over a badge, so malformed hex
// still ends up as a badge.
bool IconAtlas::Add(const std::string& id) {
    if (id.rfind("ui:", 0) == 0) {
        const std::string shape = id.substr(3);
        if (!ShapeRasterizer::Known(shape)) return false;
        ShapeRasterizer::Bitmap s = ShapeRasterizer::Draw(shape, shape == "ray" ? 192 : 128);
        return Place(id, Bitmap{s.w, s.h, std::move(s.rgba)});
    }
    if (id.rfind("emoji:", 0) == 0) {
        if (auto d = drawings_.find("EMOJI:" + UpperId(id.substr(6))); d != drawings_.end()) {
            IconPainter::Bitmap p = IconPainter::Paint(d->second, kDrawnIconSide);
            return Place(id, Bitmap{p.w, p.h, std::move(p.rgba)});
        }
        Bitmap b = RenderEmoji(id.substr(6));
        if (b.w > 0) return Place(id, b);
        // No font or no glyph: a pastel badge with the item's initial.
        auto l = labels_.find(id);
        std::string letter =
            l != labels_.end() && !l->second.empty() ? l->second.substr(0, 1) : std::string();
        if (!letter.empty()) letter[0] = char(std::toupper((unsigned char)letter[0]));
        return Place(id, Badge(letter, HashColor(id)));
    }
    if (id.rfind("badge:", 0) == 0) {
        // badge:<letter>:<rrggbb>
        const size_t c = id.find(':', 6);
        // The search starts behind the prefix's own colon. "badge:A:ff8800" gives the letter A on
        // 0xFF8800; without a second colon the rest is all letter and the colour comes from the
        // hash.
        const std::string letter = id.substr(6, c == std::string::npos ? std::string::npos : c - 6);
        unsigned rgb = HashColor(id);
        if (c != std::string::npos) rgb = unsigned(std::strtoul(id.substr(c + 1).c_str(), nullptr, 16));
        return Place(id, Badge(letter, rgb));
    }
    return false;
}

void IconAtlas::ReadBack(int x0, int y0, int x1, int y1, std::vector<unsigned char>& out) const {
    // The sheet is kept on the GPU only; the texels round a change come back
    // from there (an exact copy: the same format both ways).
    ReadTextureRgba(tex_, x0, y0, x1 - x0, y1 - y0, out.data());
}

void IconAtlas::Upload() {
    if (!dirty_ || !tex_) return;
    // A new size takes the whole sheet; otherwise only the block round the
    // icons placed since the last upload goes up, with the mip texels above
    // it, so an icon met mid-play costs its own pixels rather than the whole
    // sheet's. The block is aligned to the coarsest mip level, so each level
    // of it is worked out from the one below without anything outside.
    const int W = packer_.Width(), H = height_;
    const bool whole = texHeight_ != H;
    constexpr int kAlign = 1 << kMipLevels;
    int x0 = 0, y0 = 0, x1 = W, y1 = H;
    if (!whole) {
        x0 = dirtyRect_.x / kAlign * kAlign;
        y0 = dirtyRect_.y / kAlign * kAlign;
        x1 = std::min(W, (dirtyRect_.x + dirtyRect_.w + kAlign - 1) / kAlign * kAlign);
        y1 = std::min(H, (dirtyRect_.y + dirtyRect_.h + kAlign - 1) / kAlign * kAlign);
    }
    glBindTexture(GL_TEXTURE_2D, tex_);
    if (x1 <= x0 || y1 <= y0) {
        pending_.clear();
        dirtyRect_ = {};
        dirty_ = false;
        return;
    }
    std::vector<unsigned char> block(size_t(x1 - x0) * (y1 - y0) * 4, 0);
    if (whole && texHeight_ > 0) {
        // The rows the smaller sheet held come back into the larger one.
        ReadBack(0, 0, W, texHeight_, block);
    } else if (!whole) {
        ReadBack(x0, y0, x1, y1, block);
    }
    const int bw = x1 - x0;
    for (const Pending& p : pending_)
        for (int y = 0; y < p.rect.h; ++y)
            std::copy_n(&p.rgba[size_t(y) * p.rect.w * 4], size_t(p.rect.w) * 4,
                        &block[(size_t(p.rect.y + y - y0) * bw + (p.rect.x - x0)) * 4]);
    pending_.clear();
    pending_.shrink_to_fit();
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    if (whole)
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, W, H, 0, GL_RGBA, GL_UNSIGNED_BYTE, block.data());
    else
        glTexSubImage2D(GL_TEXTURE_2D, 0, x0, y0, bw, y1 - y0, GL_RGBA, GL_UNSIGNED_BYTE, block.data());
    // Mip levels are box-filtered here: the pixels are premultiplied, and a
    // software GL would otherwise compile a blit shader at start-up for this.
    int level = 0, w = W, h = H;
    std::vector<unsigned char> next;
    while ((w > 1 || h > 1) && level < kMipLevels) {
        const int nw = std::max(w / 2, 1), nh = std::max(h / 2, 1);
        const int nx0 = std::min(x0 / 2, nw), ny0 = std::min(y0 / 2, nh);
        const int nx1 = std::min((x1 + 1) / 2, nw), ny1 = std::min((y1 + 1) / 2, nh);
        const int sw = x1 - x0, nbw = nx1 - nx0;
        next.assign(size_t(std::max(nbw, 0)) * std::max(ny1 - ny0, 0) * 4, 0);
        auto at = [&](int x, int y, int k) {
            // Edge texels repeat, as on the whole sheet.
            x = std::min(x, w - 1) - x0;
            y = std::min(y, h - 1) - y0;
            return unsigned(block[(size_t(y) * sw + x) * 4 + k]);
        };
        for (int y = ny0; y < ny1; ++y)
            for (int x = nx0; x < nx1; ++x)
                for (int k = 0; k < 4; ++k) {
                    const unsigned sum = at(2 * x, 2 * y, k) + at(2 * x + 1, 2 * y, k) +
                                         at(2 * x, 2 * y + 1, k) + at(2 * x + 1, 2 * y + 1, k);
                    next[(size_t(y - ny0) * nbw + (x - nx0)) * 4 + k] = (unsigned char)((sum + 2) / 4);
                }
        ++level;
        if (whole)
            glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA8, nw, nh, 0, GL_RGBA, GL_UNSIGNED_BYTE, next.data());
        else if (nbw > 0 && ny1 > ny0)
            glTexSubImage2D(GL_TEXTURE_2D, level, nx0, ny0, nbw, ny1 - ny0, GL_RGBA, GL_UNSIGNED_BYTE,
                            next.data());
        block.swap(next);
        x0 = nx0;
        y0 = ny0;
        x1 = nx1;
        y1 = ny1;
        w = nw;
        h = nh;
    }
    if (whole) glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, level);
    texHeight_ = H;
    dirtyRect_ = {};
    dirty_ = false;
}

}  // namespace rnd
