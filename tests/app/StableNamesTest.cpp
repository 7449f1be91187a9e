#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "engine/input/Panel.h"
#include "support/TestGame.h"

namespace {

struct ListedName {
    int scene;
    std::string name;
    std::string line;  // the README line it came from
    int index;         // its place among the line's names before the " — "; -1 after it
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

// The backticked words of one README line, "`A00` … `A19`" spread over the
// whole range. `described` marks the words after the line's " — ".
struct Word {
    std::string text;
    bool described;
    bool sentenceEnds;  // the text after it closes a sentence
};
std::vector<Word> WordsOf(const std::string& line) {
    const std::string ellipsis = "\xE2\x80\xA6";
    const size_t dash = line.find(" \xE2\x80\x94 ");
    struct Raw {
        std::string text;
        size_t begin, end;
    };
    std::vector<Raw> raw;
    for (size_t open = line.find('`'); open != std::string::npos; open = line.find('`', open)) {
        const size_t close = line.find('`', open + 1);
        if (close == std::string::npos) break;
        raw.push_back({line.substr(open + 1, close - open - 1), open, close + 1});
        open = close + 1;
    }
    std::vector<Word> out;
    for (size_t i = 0; i < raw.size(); ++i) {
        const size_t next = i + 1 < raw.size() ? raw[i + 1].begin : line.size();
        const std::string between = line.substr(raw[i].end, next - raw[i].end);
        const bool described = dash != std::string::npos && raw[i].begin > dash;
        out.push_back({raw[i].text, described, between.find('.') != std::string::npos});
        std::string stemA, stemB;
        int from = 0, to = 0;
        size_t wa = 0, wb = 0;
        if (i + 1 < raw.size() && between.find(ellipsis) != std::string::npos &&
            SplitNumber(raw[i].text, stemA, from, wa) && SplitNumber(raw[i + 1].text, stemB, to, wb) &&
            stemA == stemB)
            for (int n = from + 1; n < to; ++n) out.push_back({WithNumber(stemA, n, wa), described, false});
    }
    return out;
}

// The stable names of the README's list, by scene. A word "<Piece>" stands
// for the words after it up to the end of its sentence, and a name holding it
// ("Arrow_<Piece>") for one name per such word; file names are not objects.
std::vector<ListedName> ReadmeNames() {
    std::ifstream in(PB_SOURCE_DIR "/README.md");
    std::vector<ListedName> out;
    bool inList = false;
    int scene = -1;
    const std::string sceneMark = "(build index ";
    // A list item may go on over lines indented under it.
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("  ", 0) == 0 && !lines.empty() && lines.back().rfind("- ", 0) == 0)
            lines.back() += " " + line.substr(line.find_first_not_of(' '));
        else
            lines.push_back(line);
    }
    for (const std::string& line : lines) {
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
        const std::vector<Word> words = WordsOf(line);
        std::map<std::string, std::vector<std::string>> values;  // "<Piece>" -> its words
        std::vector<bool> isValue(words.size(), false);
        for (size_t i = 0; i < words.size(); ++i) {
            const std::string& w = words[i].text;
            if (w.size() < 3 || w.front() != '<' || w.back() != '>' || words[i].sentenceEnds) continue;
            for (size_t k = i + 1; k < words.size(); ++k) {
                if (words[k].text.find('.') == std::string::npos) values[w].push_back(words[k].text);
                isValue[k] = true;
                if (words[k].sentenceEnds) break;
            }
            isValue[i] = true;
        }
        int index = 0;
        for (size_t i = 0; i < words.size(); ++i) {
            const Word& w = words[i];
            if (isValue[i] || w.text.find('.') != std::string::npos) continue;
            const size_t open = w.text.find('<'), close = w.text.find('>');
            // The containment rule reads only the names before the description.
            const int at = w.described || open != std::string::npos ? -1 : index++;
            if (open == std::string::npos || close == std::string::npos || close < open) {
                out.push_back({scene, w.text, line, at});
                continue;
            }
            const std::string key = w.text.substr(open, close - open + 1);
            EXPECT_FALSE(values[key].empty()) << "no words for " << key << " in: " << line;
            // One name per word: a family, not a panel and its contents.
            for (const std::string& v : values[key])
                out.push_back({scene, w.text.substr(0, open) + v + w.text.substr(close + 1), line, -1});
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
            if (n.index <= 0) panel = nullptr;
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
