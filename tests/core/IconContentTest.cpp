/*
 * Covers the drawn icons from JSON text to pixels. The shipped icons.json is loaded and its first
 * icon painted, while a small inline document serves as the valid base for a table of one-change
 * mistakes. Further cases go just past the layer and circle limits. Refusals are compared by
 * message, because the path inside it, such as drawn[0].layers[1].alpha, is how an editor finds
 * the mistake.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/IconContent.h"
#include "render/IconPainter.h"
#include "support/IconPixels.h"

namespace {

TEST(IconContent, TheShippedFileDrawsTheFriedEgg) {
    IconContent c;
    std::string err;
    ASSERT_TRUE(IconContent::LoadFile(PB_SOURCE_DIR "/assets/icons.json", c, &err)) << err;
    ASSERT_FALSE(c.Icons.empty());
    // The cooking emoji is the catalog's fried egg; its glyph is a pan that reads as a magnifier.
    EXPECT_EQ(IconContent::SpriteId(c.Icons[0]), "emoji:1F373");
    // An egg needs at least a white and a yolk on top of it.
    EXPECT_GE(c.Icons[0].Drawing.layers.size(), 2u);
}

TEST(IconContent, BadDrawingIsOneLineNamingTheEntry) {
    // Must stay valid, and must keep the exact spelling and spacing of the snippets that the cases
    // below search for. The emoji is in lower case on purpose, to show that it is normalised.
    const std::string good = R"({"drawn": [
        {"emoji": "1f373", "name": "Egg", "layers": [
            {"circles": [[0, 0, 0.8]], "colour": "FFFFFF", "edge": "E0D0C0", "blend": 0.3},
            {"circles": [[0.1, 0.1, 0.3]], "colour": "FFB52E", "alpha": 0.9, "shade": 0.2}]}]})";
    IconContent c;
    std::string err;
    ASSERT_TRUE(IconContent::Parse(good, "icons.json", c, &err)) << err;
    ASSERT_EQ(c.Icons.size(), 1u);
    EXPECT_EQ(c.Icons[0].Emoji, "1F373");  // matched to the catalog's code whatever its case
    const auto& layers = c.Icons[0].Drawing.layers;
    ASSERT_EQ(layers.size(), 2u);
    EXPECT_GT(layers[0].edgeWidth, 0.0f);  // an edge colour alone gets a visible width
    EXPECT_FLOAT_EQ(layers[1].fill.a, 0.9f);
    // FF is 255 of 255, so the red channel comes out as 1.0.
    EXPECT_NEAR(layers[1].fill.r, 1.0f, 1e-6f);

    // One mistake: the first occurrence of from in the good text becomes to, and the error must
    // start with message.
    struct Case {
        std::string from, to, message;
    };
    // Some cases rest on more than the changed text. The edgeWidth one works because the second
    // layer has no edge colour. The repeated emoji is written 1F373 against 1f373 in the first
    // entry, so it is caught only if codes are compared after normalising. Where "layers" becomes
    // 3, the unknown field "x" has to be reported ahead of the wrong type.
    const Case cases[] = {
        {"\"FFB52E\"", "\"FFB52\"", "icons.json: drawn[0] (1F373).layers[1].colour: must be six hex digits"},
        {"\"FFB52E\"", "\"GGB52E\"", "icons.json: drawn[0] (1F373).layers[1].colour:"},
        {"[0.1, 0.1, 0.3]", "[0.1, 1.5, 0.3]", "icons.json: drawn[0] (1F373).layers[1].circles[0].y:"},
        {"[0.1, 0.1, 0.3]", "[0.1, 0.1, 0]", "icons.json: drawn[0] (1F373).layers[1].circles[0].radius:"},
        {"[0.1, 0.1, 0.3]", "[0.1, 0.1]",
         "icons.json: drawn[0] (1F373).layers[1].circles[0]: must be [x, y, radius]"},
        {"[[0.1, 0.1, 0.3]]", "[]", "icons.json: drawn[0] (1F373).layers[1].circles: must hold 1 to"},
        {"\"alpha\": 0.9", "\"alpha\": 1.5", "icons.json: drawn[0] (1F373).layers[1].alpha:"},
        {"\"shade\": 0.2", "\"shadow\": 0.2",
         "icons.json: drawn[0] (1F373).layers[1]: unknown field \"shadow\""},
        {"\"alpha\": 0.9", "\"edgeWidth\": 0.1",
         "icons.json: drawn[0] (1F373).layers[1]: \"edgeWidth\" needs"},
        {"\"1f373\"", "\"1F3 73\"", "icons.json: drawn[0]: \"emoji\" must be hex codepoints"},
        {"\"1f373\"", "\"1F373-\"", "icons.json: drawn[0]: \"emoji\" must be hex codepoints"},
        {"\"name\": \"Egg\"", "\"nmae\": \"Egg\"", "icons.json: drawn[0]: unknown field \"nmae\""},
        {"\"layers\": [", "\"layers\": 3, \"x\": [", "icons.json: drawn[0]: unknown field \"x\""},
        {"]}]}",
         "]}, {\"emoji\": \"1F373\", \"layers\": [{\"circles\": [[0,0,1]], \"colour\": \"000000\"}]}]}",
         "icons.json: drawn[1] (1F373): draws an emoji already drawn above"},
        {"{\"drawn\"", "{\"draw\"", "icons.json: icons: unknown field \"draw\""},
        {"]}]}", "]}]", "icons.json: icons: not valid JSON"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.message);
        std::string text = good;
        const size_t at = text.find(k.from);
        // Stops when the snippet is no longer in the good text, since replace would throw on npos.
        ASSERT_NE(at, std::string::npos);
        text.replace(at, k.from.size(), k.to);
        std::string e;
        IconContent out;
        EXPECT_FALSE(IconContent::Parse(text, "icons.json", out, &e));
        EXPECT_EQ(e.rfind(k.message, 0), 0u) << e;
        EXPECT_EQ(e.find('\n'), std::string::npos);
    }
}

TEST(IconContent, OversizedOrMisshapenFilesAreRefused) {
    std::string layers;
    // The <= makes one layer more than the limit; the comma goes before each layer but the first,
    // so the text stays valid JSON and only the count is wrong.
    for (size_t i = 0; i <= IconContent::kMaxLayers; ++i)
        layers += std::string(i ? "," : "") + R"({"circles": [[0, 0, 1]], "colour": "FFFFFF"})";
    IconContent c;
    std::string e;
    EXPECT_FALSE(IconContent::Parse(R"({"drawn": [{"emoji": "1F373", "layers": [)" + layers + "]}]}",
                                    "icons.json", c, &e));
    EXPECT_NE(e.find("\"layers\" must hold 1 to"), std::string::npos) << e;
    std::string circles;
    // Again one past the limit, this time with circles inside a single layer.
    for (size_t i = 0; i <= IconContent::kMaxCircles; ++i) circles += std::string(i ? "," : "") + "[0, 0, 1]";
    EXPECT_FALSE(IconContent::Parse(R"({"drawn": [{"emoji": "1F373", "layers": [{"circles": [)" + circles +
                                        R"(], "colour": "FFFFFF"}]}]})",
                                    "icons.json", c, &e));
    EXPECT_NE(e.find("circles: must hold 1 to"), std::string::npos) << e;
    EXPECT_FALSE(IconContent::Parse("[1]", "icons.json", c, &e));
    // Compared whole, as a root of the wrong type has no entry or field to name.
    EXPECT_EQ(e, "icons.json: icons: expected an object");
}

TEST(IconContent, TheShippedFriedEggPaintsAsAYolkOnWhite) {
    IconContent c;
    std::string err;
    ASSERT_TRUE(IconContent::LoadFile(PB_SOURCE_DIR "/assets/icons.json", c, &err)) << err;
    ASSERT_FALSE(c.Icons.empty());
    // The samples below use the drawing's own coordinates, with 0, 0 at the centre, so they don't
    // depend on the 128 pixel size.
    const rnd::IconPainter::Bitmap b = rnd::IconPainter::Paint(c.Icons[0].Drawing, 128);
    const Px yolk = At(b, 0.0f, 0.0f), white = At(b, -0.55f, 0.1f);
    EXPECT_EQ(yolk.a, 255);
    EXPECT_GT(yolk.r, 200);
    // Together with the next check this asks for a warm yellow. FFB52E, which is 255, 181, 46,
    // would pass: 255 is above 211 and 46 is below 90.
    EXPECT_GT(yolk.r, yolk.g + 30);
    EXPECT_LT(yolk.b, yolk.g / 2);
    EXPECT_EQ(white.a, 255);
    // Testing the lowest channel rules out a tint as well as a dark white.
    EXPECT_GT(std::min({white.r, white.g, white.b}), 225);
    // Nothing of the pan's handle: the corners are empty.
    for (float x : {-0.97f, 0.97f})
        for (float y : {-0.97f, 0.97f}) EXPECT_EQ(At(b, x, y).a, 0) << x << "," << y;
}

}  // namespace
