/*
 * Turns strings into coverage pictures on one shared two-channel texture and hands back their
 * place on it. Get looks a string up by its text and settings; on a miss it renders fill and
 * outline with SDL_ttf, has the packer find room, uploads the picture and stores the entry. A
 * sheet too short or too full is just noted there in grow_ or full_. EndFrame acts on those flags,
 * so places handed out during a frame hold until it ends. Init needs a current GL context and
 * comes first: before it Get finds no font and returns null.
 */
#include "render/gles/TextCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <vector>

#include "render/gles/TextureReadBack.h"

namespace rnd {

namespace {

// Converting to ABGR8888 makes alpha the fourth byte of a pixel on a little-endian machine,
// whatever format came in. On failure w, h and out stay untouched; the caller still owns s.
bool AlphaOf(SDL_Surface* s, int& w, int& h, std::vector<unsigned char>& out) {
    if (!s) return false;
    SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ABGR8888, 0);
    if (!c) return false;
    w = c->w;
    h = c->h;
    out.resize(size_t(w) * h);
    SDL_LockSurface(c);
    for (int y = 0; y < h; ++y) {
        // Rows are stepped by pitch, which may exceed w * 4 bytes, while out is packed tightly.
        const unsigned char* row = static_cast<const unsigned char*>(c->pixels) + size_t(y) * c->pitch;
        for (int x = 0; x < w; ++x) out[size_t(y) * w + x] = row[x * 4 + 3];
    }
    SDL_UnlockSurface(c);
    SDL_FreeSurface(c);
    return true;
}

// White leaves the colour out of the picture, so alpha alone carries the coverage. Alignment is a
// setting held by the font, hence set before each render. A newline also needs the wrapped call,
// since the plain one draws a single line; width 0 then breaks at newlines only.
SDL_Surface* RenderWhite(TTF_Font* f, const std::string& text, int wrapPx, int align) {
    const SDL_Color white{255, 255, 255, 255};
    TTF_SetFontWrappedAlign(f, align == 0   ? TTF_WRAPPED_ALIGN_LEFT
                               : align == 2 ? TTF_WRAPPED_ALIGN_RIGHT
                                            : TTF_WRAPPED_ALIGN_CENTER);
    const bool multi = wrapPx > 0 || text.find('\n') != std::string::npos;
    return multi ? TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), white, Uint32(std::max(wrapPx, 0)))
                 : TTF_RenderUTF8_Blended(f, text.c_str(), white);
}

}  // namespace

TextCache::~TextCache() {
    if (tex_) glDeleteTextures(1, &tex_);
}

bool TextCache::Init(const std::string& fontPath, std::string* error) {
    chain_ = std::make_unique<FontChain>(FontChain::DefaultPaths(fontPath));
    fit_ = std::make_unique<TextFit>(*chain_);
    glGenTextures(1, &tex_);
    glBindTexture(GL_TEXTURE_2D, tex_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    {
        // The sheet starts a quarter high and grows as strings fill it.
        texH_ = packer_.Height();
        const std::vector<unsigned char> zero(size_t(kSize) * texH_ * 2, 0);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RG8, kSize, texH_, 0, GL_RG, GL_UNSIGNED_BYTE, zero.data());
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    }
    // Opening one size here reports a bad font path at start instead of as text that never
    // appears.
    if (!Font(32, 0)) {
        if (error) *error = "cannot open the UI font " + fontPath + ": " + TTF_GetError();
        return false;
    }
    return true;
}

TTF_Font* TextCache::Font(int px, int outline) {
    return chain_ ? chain_->Font(0, px, outline) : nullptr;
}

// Plain ASCII returns early without decoding. Control characters are passed over, so a line break
// alone does not send a string through the chain.
bool TextCache::NeedsFallback(const std::string& text) {
    bool ascii = true;
    for (char c : text) ascii &= static_cast<unsigned char>(c) < 0x80;
    if (ascii || !chain_) return false;
    for (char32_t c : FontChain::Decode(text))
        if (c >= 0x20 && chain_->FaceFor(c) > 0) return true;
    return false;
}

SDL_Surface* TextCache::Render(const std::string& text, int px, int outline, int wrapPx, int align,
                               bool chain) {
    if (chain) return chain_->Render(text, px, outline, wrapPx, align);
    TTF_Font* f = Font(px, outline);
    return f ? RenderWhite(f, text, wrapPx, align) : nullptr;
}

// Drops a tag when its name is known and its '>' is at most 24 characters on. In <color=#ff0000ff>
// the '>' is 16 on and the name before '=' is color, so it goes; a leading '/' is skipped first.
// Other uses of '<' stay as text.
std::string TextCache::StripTags(const std::string& s) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '<') {
            const size_t close = s.find('>', i);
            if (close != std::string::npos && close - i <= 24) {
                const std::string tag = s.substr(i + 1, close - i - 1);
                const std::string name =
                    tag.substr(tag[0] == '/' ? 1 : 0, tag.find('=') == std::string::npos
                                                          ? std::string::npos
                                                          : tag.find('=') - (tag[0] == '/' ? 1 : 0));
                if (name == "b" || name == "i" || name == "color" || name == "size" || name == "u") {
                    i = close;
                    continue;
                }
            }
        }
        out += s[i];
    }
    return out;
}

const TextCache::Entry* TextCache::Get(const std::string& text, int px, int wrapPx, Align align,
                                       int outline) {
    if (text.empty() || px <= 0) return nullptr;
    // Clamped before the key is built, so sizes 2 and 4 share one entry.
    px = std::clamp(px, 4, 400);
    std::string key = text;
    key += '\x1f';
    key += std::to_string(px) + ',' + std::to_string(wrapPx) + ',' + std::to_string(int(align)) + ',' +
           std::to_string(outline);
    auto it = entries_.find(key);
    if (it != entries_.end()) {
        it->second.lastUsed = frame_;
        return &it->second;
    }
    if (!Font(px, 0)) return nullptr;
    // A screen full of new strings is spread over a few frames instead of
    // stalling one; what waits is drawn a frame later.
    if (budgeted_ && frameSeconds_ >= kFrameBudgetSeconds) {
        // The check comes before the work, so one string may overrun: with 2.9 ms spent another
        // still renders, with 3 ms it waits.
        ++deferred_;
        return nullptr;
    }
    const auto t0 = std::chrono::steady_clock::now();
    struct Timed {
        std::chrono::steady_clock::time_point t0;
        TextCache* self;
        // Runs on every way out below, so a render that ends without an entry still counts against
        // the frame's budget.
        ~Timed() {
            const double spent = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
            ++self->misses_;
            self->missSeconds_ += spent;
            self->frameSeconds_ += spent;
        }
    } timed{t0, this};
    const bool chain = NeedsFallback(text);
    int fw = 0, fh = 0, ow = 0, oh = 0;
    std::vector<unsigned char> fa, oa;
    SDL_Surface* s = Render(text, px, 0, wrapPx, int(align), chain);
    const bool okFill = AlphaOf(s, fw, fh, fa);
    if (s) SDL_FreeSurface(s);
    if (!okFill) return nullptr;
    if (outline > 0)
        if (Font(px, outline)) {
            // An outlined line is wider by the outline on both sides, so the wrap width grows
            // alike to keep the breaks in step with the fill: 200 with outline 3 wraps at 206.
            SDL_Surface* o =
                Render(text, px, outline, wrapPx > 0 ? wrapPx + 2 * outline : 0, int(align), chain);
            if (!AlphaOf(o, ow, oh, oa)) ow = oh = 0;
            if (o) SDL_FreeSurface(o);
        }
    // The fill is moved in by the outline so both pictures line up. A 100x20 fill with a 106x26
    // outline of 3 gives a 106x26 cell with the fill starting at (3, 3). Without an outline
    // picture there is no margin.
    const int pad = ow > 0 ? outline : 0;
    const int w = std::max(fw + 2 * pad, ow), h = std::max(fh + 2 * pad, oh);
    auto at = packer_.Insert(w, h);
    if (!at) {
        full_ = true;  // drawn next frame, after the sheet is cleared
        return nullptr;
    }
    // The packer may hand out rows the texture does not have yet: with 512 rows, a string 30 high
    // placed at 490 would end at 520.
    if (at->y + h > texH_) {
        // Drawn next frame, once the sheet has grown (this frame's strings keep their places).
        grow_ = true;
        ++deferred_;
        return nullptr;
    }
    std::vector<unsigned char> rg(size_t(w) * h * 2, 0);
    for (int y = 0; y < fh; ++y)
        for (int x = 0; x < fw; ++x) rg[(size_t(y + pad) * w + x + pad) * 2 + 0] = fa[size_t(y) * fw + x];
    for (int y = 0; y < oh; ++y)
        for (int x = 0; x < ow; ++x) rg[(size_t(y) * w + x) * 2 + 1] = oa[size_t(y) * ow + x];
    glBindTexture(GL_TEXTURE_2D, tex_);
    // Rows are w * 2 bytes; under the default alignment of 4 a 5-texel row of 10 bytes would be
    // read as 12 and the picture would skew.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, at->x, at->y, w, h, GL_RG, GL_UNSIGNED_BYTE, rg.data());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    Entry e;
    e.w = w;
    e.h = h;
    e.uvMin = {float(at->x) / kSize, float(at->y) / float(texH_)};
    e.uvMax = {float(at->x + w) / kSize, float(at->y + h) / float(texH_)};
    e.lastUsed = frame_;
    // Inserting into an unordered_map does not move its elements, so this pointer survives later
    // misses and lasts until the entries are cleared.
    return &(entries_[key] = e);
}

void TextCache::Grow() {
    const int newH = std::min(packer_.Height(), kSize);
    if (newH <= texH_) return;
    // The rows held so far come back from the GPU into the taller sheet.
    std::vector<unsigned char> rgba(size_t(kSize) * texH_ * 4, 0), rg(size_t(kSize) * newH * 2, 0);
    const bool read = ReadTextureRgba(tex_, 0, 0, kSize, texH_, rgba.data());
    for (size_t i = 0; i < size_t(kSize) * texH_; ++i) {
        rg[i * 2] = rgba[i * 4];
        rg[i * 2 + 1] = rgba[i * 4 + 1];
    }
    glBindTexture(GL_TEXTURE_2D, tex_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Reallocating under the same texture name keeps the handle from Texture() good.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RG8, kSize, newH, 0, GL_RG, GL_UNSIGNED_BYTE, rg.data());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // Rows stay where they are but v is a fraction of the height. Growing from 512 to 1024, row
    // 128 goes from v 0.25 to 0.125; u is unchanged as the width is fixed.
    const float k = float(texH_) / float(newH);
    for (auto& [key, e] : entries_) {
        e.uvMin.y *= k;
        e.uvMax.y *= k;
    }
    if (!read) {
        // Nothing came back: start over rather than show empty strings.
        entries_.clear();
        packer_.Clear();
    }
    texH_ = newH;
}

// Call once after each frame's strings are fetched: without it the time budget stays spent and new
// strings keep being put off. Growing comes before the full check, so with both flags set the
// sheet is enlarged and then emptied.
void TextCache::EndFrame() {
    ++frame_;
    frameSeconds_ = 0.0;
    if (grow_) {
        grow_ = false;
        Grow();
        ++clears_;  // every string's place on the sheet moved: the view is drawn again
    }
    if (!full_) return;
    full_ = false;
    ++clears_;
    entries_.clear();
    packer_.Clear();
}

}  // namespace rnd
