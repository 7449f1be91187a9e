#pragma once
#include <GLES3/gl3.h>

#include <array>
#include <glm/glm.hpp>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/input/IconDrawing.h"
#include "render/AtlasPacker.h"

typedef struct _TTF_Font TTF_Font;

namespace rnd {

// One texture holding every sprite the game names: colour emoji rendered from
// the emoji font, the built-in "ui:" shapes and letter badges. Pixels are kept
// premultiplied so filtering and mipmaps leave no dark fringes.
class IconAtlas {
  public:
    struct Region {
        glm::vec2 uvMin{0.0f}, uvMax{0.0f};
        float aspect = 1.0f;  // width / height of the picture
        bool valid = false;
    };

    ~IconAtlas();
    // Never fails for a missing font: emoji then fall back to badges.
    bool Init(const std::string& emojiFont, const std::string& textFont, std::string* error);
    void Preload(const std::vector<std::string>& ids);
    // Adds the sprite on first use; invalid for an empty or unknown id.
    Region Get(const std::string& id);
    Region White() { return Get("ui:white"); }
    // Sends pending pixels to the GPU; call once per frame before drawing.
    void Upload();
    GLuint Texture() const { return tex_; }
    bool HasEmojiFont() const { return emoji_ != nullptr; }
    size_t Count() const { return rects_.size(); }
    void SetLabel(const std::string& id, const std::string& label) { labels_[id] = label; }
    // Paints `id` (an "emoji:" sprite, its hex in any case) from a drawing
    // instead of the font's glyph; set before the id is first used.
    void SetDrawing(const std::string& id, const eng::IconDrawing& drawing);

  private:
    struct Bitmap {
        int w = 0, h = 0;
        std::vector<unsigned char> rgba;  // straight alpha
    };
    bool Add(const std::string& id);
    bool Place(const std::string& id, const Bitmap& b);
    Bitmap RenderEmoji(const std::string& hexSeq);
    Bitmap Badge(const std::string& letter, unsigned rgb);
    void EnsureHeight(int h);

    AtlasPacker packer_{2048, 512, 4096, 4};
    // Icons placed since the last upload, premultiplied; the sheet itself lives on the GPU only.
    struct Pending {
        AtlasPacker::Rect rect;
        std::vector<unsigned char> rgba;
    };
    std::vector<Pending> pending_;
    void ReadBack(int x0, int y0, int x1, int y1, std::vector<unsigned char>& out) const;
    int height_ = 0;
    std::unordered_map<std::string, AtlasPacker::Rect> rects_;
    std::unordered_map<std::string, bool> failed_;
    std::unordered_map<std::string, std::string> labels_;
    std::unordered_map<std::string, eng::IconDrawing> drawings_;  // by upper-case id
    TTF_Font* emoji_ = nullptr;
    TTF_Font* letters_ = nullptr;
    GLuint tex_ = 0;
    int texHeight_ = 0;  // rows the texture holds (0: none yet)
    bool dirty_ = false;
    AtlasPacker::Rect dirtyRect_;  // placed since the last upload
    static constexpr int kMipLevels = 6;
    static constexpr int kEmojiPx = 109;  // the colour bitmaps exist at this size only
};

}  // namespace rnd
