#pragma once
#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/input/IconDrawing.h"

// Icons the game paints itself, from assets/icons.json, where the emoji font's
// glyph reads as something else at icon size. The catalog keeps its emoji
// codes (saves and other content name items by them); a drawing replaces the
// picture of "emoji:<code>" wherever that sprite shows.
class IconContent {
  public:
    struct Drawn {
        std::string Emoji;  // hex codepoints joined by '-', upper case
        std::string Name;
        eng::IconDrawing Drawing;
    };
    std::vector<Drawn> Icons;

    static constexpr size_t kMaxIcons = 64;
    static constexpr size_t kMaxLayers = 16;
    static constexpr size_t kMaxCircles = 32;

    // The sprite id a drawing stands in for.
    static std::string SpriteId(const Drawn& d) { return "emoji:" + d.Emoji; }

    // False with one line naming the file and the entry.
    static bool Parse(const std::string& text, const std::string& file, IconContent& out, std::string* err);
    static bool LoadFile(const std::filesystem::path& path, IconContent& out, std::string* err);
    // Reads <assetDir>/icons.json once per process (start-up checks it before any
    // scene); without the file there are no drawings, a bad file is an error.
    static bool Load(const std::filesystem::path& assetDir, std::string* err);
    // The loaded icons; read from the asset folder on first use when start-up
    // did not, and bad content is then fatal (logged, exit status 3).
    static const IconContent& Content();
};
