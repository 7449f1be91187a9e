#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "engine/input/Panel.h"
#include "support/TestGame.h"

namespace {

struct ListedName {
    int scene;
    std::string name;
    std::string line;  // the README line it came from
    int index;         // its place on that line
};

// "Slot00" -> ("Slot", 0, 2); false when the name does not end in digits.
bool SplitNumber(const std::string& s, std::string& stem, int& n, size_t& width) {
    size_t i = s.size();
    while (i > 0 && std::isdigit(static_cast<unsigned char>(s[i - 1]))) --i;
    if (i == s.size()) return false;
    stem = s.substr(0, i);
    width = s.size() - i;
    n = std::stoi(s.substr(i));
    return true;
}

std::string WithNumber(const std::string& stem, int n, size_t width) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%0*d", int(width), n);
    return stem + buf;
}

// The stable names of the README's list, by scene: every backticked name of a
// list line, with "`A00` … `A19`" spread over the whole range.
std::vector<ListedName> ReadmeNames() {
    std::ifstream in(PB_SOURCE_DIR "/README.md");
    std::vector<ListedName> out;
    bool inList = false;
    int scene = -1;
    const std::string sceneMark = "(build index ";
    const std::string ellipsis = "\xE2\x80\xA6";
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("### Stable object names", 0) == 0) {
            inList = true;
            continue;
        }
        if (!inList) continue;
        if (line.rfind("#", 0) == 0 || line.rfind("Example", 0) == 0) break;
        if (const size_t at = line.find(sceneMark); at != std::string::npos && line.back() == ':') {
            scene = std::atoi(line.c_str() + at + sceneMark.size());
            continue;
        }
        if (line.rfind("- ", 0) != 0 || scene < 0) continue;
        std::vector<std::pair<std::string, size_t>> found;  // name, end offset in the line
        for (size_t open = line.find('`'); open != std::string::npos; open = line.find('`', open)) {
            const size_t close = line.find('`', open + 1);
            if (close == std::string::npos) break;
            found.push_back({line.substr(open + 1, close - open - 1), close + 1});
            open = close + 1;
        }
        int index = 0;
        for (size_t i = 0; i < found.size(); ++i) {
            const std::string& a = found[i].first;
            out.push_back({scene, a, line, index++});
            if (i + 1 >= found.size()) continue;
            const std::string between =
                line.substr(found[i].second, line.find('`', found[i].second) - found[i].second);
            if (between.find(ellipsis) == std::string::npos) continue;
            std::string stemA, stemB;
            int from = 0, to = 0;
            size_t wa = 0, wb = 0;
            if (!SplitNumber(a, stemA, from, wa) || !SplitNumber(found[i + 1].first, stemB, to, wb) ||
                stemA != stemB)
                continue;
            for (int n = from + 1; n < to; ++n)
                out.push_back({scene, WithNumber(stemA, n, wa), line, index++});
        }
    }
    return out;
}

// The object of that name (or path) in the loaded scenes, shown or hidden.
eng::GameObject* Lookup(eng::Engine& e, const std::string& name) {
    if (name.find('/') != std::string::npos) return e.FindByPath(name);
    const eng::Scene* scenes[] = {e.ActiveScene(), &e.PersistentScene()};
    for (const eng::Scene* s : scenes) {
        if (!s) continue;
        std::vector<eng::GameObject*> stack = s->Roots();
        while (!stack.empty()) {
            eng::GameObject* g = stack.back();
            stack.pop_back();
            if (g->name == name && !g->IsDestroyRequested()) return g;
            for (eng::GameObject* ch : g->Children()) stack.push_back(ch);
        }
    }
    return nullptr;
}

bool Inside(const eng::GameObject* g, const eng::GameObject* root) {
    for (; g; g = g->Parent())
        if (g == root) return true;
    return false;
}

}  // namespace

TEST(StableNames, EveryNameTheReadmeListsExistsInItsScene) {
    const std::vector<ListedName> names = ReadmeNames();
    ASSERT_FALSE(names.empty()) << "no stable names found in README.md";
    std::vector<int> scenes;
    for (const ListedName& n : names)
        if (std::find(scenes.begin(), scenes.end(), n.scene) == scenes.end()) scenes.push_back(n.scene);
    for (int scene : scenes) {
        SCOPED_TRACE("build index " + std::to_string(scene));
        TestGame g;
        g.LoadScene(scene, 2);
        g.Run(1.0);
        // On one line, the names after a panel's name lie inside that panel.
        const eng::GameObject* panel = nullptr;
        std::string panelName;
        for (const ListedName& n : names) {
            if (n.scene != scene) continue;
            if (n.index == 0) panel = nullptr;
            const eng::GameObject* obj = Lookup(g.E(), n.name);
            EXPECT_TRUE(obj) << "`" << n.name << "` from: " << n.line;
            if (!obj) continue;
            if (panel) {
                EXPECT_TRUE(Inside(obj, panel))
                    << "`" << n.name << "` is not inside `" << panelName << "`, from: " << n.line;
            }
            if (obj->GetComponent<eng::Panel>()) {
                panel = obj;
                panelName = n.name;
            }
        }
    }
}
