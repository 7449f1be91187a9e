// One content file's loader on any bytes, the other files as shipped: never a
// crash or a sanitizer report, and a refusal is one bounded line naming the file.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>

#include "core/GameContent.h"
#include "core/IconContent.h"
#include "economy/DataShop.h"
#include "tutorial/TutorialContent.h"

namespace {

std::string Shipped(const char* name) {
    std::ifstream in(std::string(PB_ASSET_DIR) + "/" + name, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// A changed catalog or kitchen may leave a shipped level invalid, so the line
// names one of the content files, not always the fuzzed one.
bool OneLineNaming(const std::string& err) {
    bool named = false;
    for (const char* f : {"catalog.json: ", "levels.json: ", "kitchen.json: ", "shop.json: ", "icons.json: ",
                          "tutorials.json: "})
        named |= err.rfind(f, 0) == 0;
    return named && err.find('\n') == std::string::npos && err.size() < 1000;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const char* const kFiles[] = {"catalog.json", "levels.json", "kitchen.json",
                                         "shop.json",    "icons.json",  "tutorials.json"};
    static std::string shipped[3] = {Shipped(kFiles[0]), Shipped(kFiles[1]), Shipped(kFiles[2])};
    const std::string fuzzed(reinterpret_cast<const char*>(data), size);
    const std::string file = kFiles[PB_FUZZ_CONTENT_FILE];
    std::string err;
    bool ok;
    if (PB_FUZZ_CONTENT_FILE == 5) {
        TutorialContent tutorials;
        ok = TutorialContent::Parse(fuzzed, file, tutorials, &err);
    } else if (PB_FUZZ_CONTENT_FILE == 4) {
        IconContent icons;
        ok = IconContent::Parse(fuzzed, file, icons, &err);
    } else if (PB_FUZZ_CONTENT_FILE == 3) {
        std::vector<ScriptebleShop> shop;
        ok = DataShop::Parse(fuzzed, file, shop, &err);
    } else {
        std::string texts[3] = {shipped[0], shipped[1], shipped[2]};
        texts[PB_FUZZ_CONTENT_FILE] = fuzzed;
        GameContent out;
        ok = GameContent::Parse(texts[0], texts[1], texts[2], out, &err);
        for (const std::string& w : out.Warnings)
            if (!OneLineNaming(w)) __builtin_trap();
    }
    if (!ok && !OneLineNaming(err)) __builtin_trap();
    return 0;
}
