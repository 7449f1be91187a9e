// Tweens that drive widgets: colours, alphas, fills, sliders, anchors and text.
#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/input/Image.h"
#include "engine/input/Panel.h"
#include "engine/input/RectTransform.h"
#include "engine/input/Slider.h"
#include "engine/input/Text.h"
#include "engine/input/Text3D.h"
#include "engine/tween/Tw.h"
#include "engine/tween/TwRecord.h"
#include "engine/util/Random.h"

namespace eng {
namespace tw {

namespace {

using namespace detail;

// Colour of any widget with a `color` field.
template <class T>
void CapColor(Record& r) {
    // A missing target leaves from unchanged. The start value has to be in from before RelativeVec
    // gets the record, and the other numeric captures below keep the same order.
    if (auto* w = Target<T>(r)) r.from = w->color;
    RelativeVec(r);
}
// Writes the whole colour, alpha included, so if a fade runs on the same widget, the alpha of
// whichever tween is applied last in the frame is the one that stays.
template <class T>
void ApColor(Record& r, float t) {
    if (auto* w = Target<T>(r)) w->color = Mix(r, t);
}
// Scalar tweens keep their values in the x components: the start alpha goes in from.x here, and
// AlphaOf puts the end alpha in to.x.
template <class T>
void CapAlpha(Record& r) {
    if (auto* w = Target<T>(r)) r.from.x = w->color.a;
    RelativeVec(r);
}
template <class T>
void ApAlpha(Record& r, float t) {
    if (auto* w = Target<T>(r)) w->color.a = MixX(r, t);
}

void CapPanel(Record& r) {
    if (auto* p = Target<Panel>(r)) r.from.x = p->alpha;
    RelativeVec(r);
}
void ApPanel(Record& r, float t) {
    if (auto* p = Target<Panel>(r)) p->alpha = MixX(r, t);
}
void CapFill(Record& r) {
    if (auto* i = Target<Image>(r)) r.from.x = i->fillAmount;
    RelativeVec(r);
}
void ApFill(Record& r, float t) {
    if (auto* i = Target<Image>(r)) i->fillAmount = MixX(r, t);
}
void CapSlider(Record& r) {
    if (auto* s = Target<Slider>(r)) r.from.x = s->value;
    RelativeVec(r);
}
void ApSlider(Record& r, float t) {
    // SetValue keeps the fill and handle in step this frame, not the next.
    if (auto* s = Target<Slider>(r)) s->SetValue(MixX(r, t));
}
void CapAnchor(Record& r) {
    // The 2D position is padded to the record's vec4 here and cut back to two components in
    // ApAnchor.
    if (auto* rt = Target<RectTransform>(r)) r.from = glm::vec4(rt->anchoredPosition, 0.0f, 0.0f);
    RelativeVec(r);
}
void ApAnchor(Record& r, float t) {
    if (auto* rt = Target<RectTransform>(r)) rt->anchoredPosition = glm::vec2(Mix(r, t));
}
void CapAnchorAxis(Record& r) {
    if (auto* rt = Target<RectTransform>(r)) r.from.x = rt->anchoredPosition[r.axis];
    RelativeVec(r);
}
// Only the chosen component is written, so an X and a Y tween can run on the same widget without
// overwriting each other.
void ApAnchorAxis(Record& r, float t) {
    if (auto* rt = Target<RectTransform>(r)) rt->anchoredPosition[r.axis] = MixX(r, t);
}

// Splits text into characters (UTF-8 code points) and, with rich text, whole tags.
void SplitUnits(const std::string& s, bool rich, bool keepTags, std::vector<Record::TextUnit>& out) {
    out.clear();
    const std::uint32_t n = std::uint32_t(s.size());
    for (std::uint32_t i = 0; i < n;) {
        // A '<' with no '>' after it falls through and counts as an ordinary character.
        if (rich && s[i] == '<') {
            const size_t close = s.find('>', i);
            if (close != std::string::npos) {
                const std::uint32_t size = std::uint32_t(close + 1 - i);
                // Without keepTags the tag is stepped over and leaves no unit, so the list then
                // holds visible characters only.
                if (keepTags) out.push_back({i, size, true});
                i += size;
                continue;
            }
        }
        const unsigned char c = static_cast<unsigned char>(s[i]);
        // The lead byte gives the length: 0x41 is 1 byte, 0xC3 (>> 5 is 0x6) is 2, 0xE2 is 3 and
        // 0xF0 is 4. A stray continuation byte counts as 1, so the loop still moves forward.
        std::uint32_t size = c < 0x80           ? 1
                             : (c >> 5) == 0x6  ? 2
                             : (c >> 4) == 0xE  ? 3
                             : (c >> 3) == 0x1E ? 4
                                                : 1;
        // A sequence cut off by the end of the string is shortened, which keeps begin + size
        // inside the text.
        size = std::min(size, n - i);
        out.push_back({i, size, false});
        i += size;
    }
}

template <class T>
void CapText(Record& r) {
    auto* w = Target<T>(r);
    if (!w) return;
    // Widgets without a richText field are treated as rich text.
    bool rich = true;
    if constexpr (requires { w->richText; }) rich = w->richText;
    r.startText = w->text;
    SplitUnits(r.text, rich, true, r.unitsTo);
    SplitUnits(r.startText, rich, false, r.unitsFrom);  // the old tags would not pair up
    int visible = 0;
    // Tags do not count towards progress. The total is kept in extra.x so that ApText need not
    // recount it each frame.
    for (auto& u : r.unitsTo) visible += u.tag ? 0 : 1;
    r.extra.x = float(visible);
}

// Rebuilds the string from both unit lists on each call. Units hold byte offsets into r.text and
// r.startText, so neither string may change after CapText has run.
template <class T>
void ApText(Record& r, float t) {
    auto* w = Target<T>(r);
    if (!w) return;
    // The exact end text replaces the mix, which also drops leftover start characters. An ease
    // that goes past 1 early shows the full text from that moment.
    if (t >= 1.0f) {
        w->text.assign(r.text);
        return;
    }
    const int visible = int(r.extra.x);
    // Rounds down, so a character appears only once its share of progress is complete: with 5
    // visible characters, t = 0.5 shows 2. Progress below zero shows none.
    const int shown = std::clamp(int(std::floor(std::max(0.0f, t) * float(visible))), 0, visible);
    std::string& out = r.scratch;
    out.clear();
    int index = 0;
    auto fromChar = [&](int i) {
        const auto& u = r.unitsFrom[size_t(i)];
        out.append(r.startText, u.begin, u.size);
    };
    // Tags of the end text are copied whole from the first frame and do not advance index. Each
    // other slot takes the new character if revealed, else a random one when scrambling, else the
    // old one at that position. From "old" to "hello" at t = 0.5 this gives "he" plus "d", and the
    // last two slots stay empty.
    for (const auto& u : r.unitsTo) {
        if (u.tag) {
            out.append(r.text, u.begin, u.size);
            continue;
        }
        if (index < shown)
            out.append(r.text, u.begin, u.size);
        else if (r.scramble)
            out.push_back(char('0' + r.rng->Range(0, 10)));
        else if (index < int(r.unitsFrom.size()))
            fromChar(index);
        ++index;
    }
    // A start text longer than the end text keeps its tail until t reaches 1: "longer" to "hi" at
    // t = 0.5 reads "honger". Scrambled text has no such tail.
    if (!r.scramble)
        for (int i = visible; i < int(r.unitsFrom.size()); ++i) fromChar(i);
    w->text.assign(out);
}

// The setup lambda captures the parameters by reference, so it must run before OnComponent
// returns. The capture and apply slots are plain function pointers, so whatever they need per
// tween has to be stored in the record.
template <class T>
Tween ColorOf(T* w, eng::Color to, float d) {
    return OnComponent(w, d, [&](Record& r) {
        r.to = to;
        r.capture = CapColor<T>;
        r.apply = ApColor<T>;
    });
}
template <class T>
Tween AlphaOf(T* w, float alpha, float d) {
    return OnComponent(w, d, [&](Record& r) {
        r.to.x = alpha;
        r.capture = CapAlpha<T>;
        r.apply = ApAlpha<T>;
    });
}
// The string is moved into the record, so the setup lambda can deliver it only once.
template <class T>
Tween TextOf(T* w, std::string to, float d, bool scramble) {
    return OnComponent(w, d, [&](Record& r) {
        r.text = std::move(to);
        r.scramble = scramble;
        r.capture = CapText<T>;
        r.apply = ApText<T>;
    });
}

}  // namespace

Tween Color(Image* image, eng::Color to, float d) {
    return ColorOf(image, to, d);
}
Tween Fade(Image* image, float alpha, float d) {
    return AlphaOf(image, alpha, d);
}
Tween Color(eng::Text* text, eng::Color to, float d) {
    return ColorOf(text, to, d);
}
Tween Fade(eng::Text* text, float alpha, float d) {
    return AlphaOf(text, alpha, d);
}
Tween Color(Text3D* text, eng::Color to, float d) {
    return ColorOf(text, to, d);
}
Tween Fade(Text3D* text, float alpha, float d) {
    return AlphaOf(text, alpha, d);
}

Tween Fade(Panel* panel, float alpha, float d) {
    return OnComponent(panel, d, [&](Record& r) {
        r.to.x = alpha;
        r.capture = CapPanel;
        r.apply = ApPanel;
    });
}
Tween Fill(Image* image, float amount, float d) {
    return OnComponent(image, d, [&](Record& r) {
        r.to.x = amount;
        r.capture = CapFill;
        r.apply = ApFill;
    });
}
Tween Value(Slider* slider, float value, float d) {
    return OnComponent(slider, d, [&](Record& r) {
        r.to.x = value;
        r.capture = CapSlider;
        r.apply = ApSlider;
    });
}
Tween AnchorPos(RectTransform* rt, glm::vec2 to, float d) {
    return OnComponent(rt, d, [&](Record& r) {
        r.to = glm::vec4(to, 0.0f, 0.0f);
        r.capture = CapAnchor;
        r.apply = ApAnchor;
    });
}
namespace {
// The axis indexes a vec2, so it must be 0 or 1; the two wrappers below pass just those.
Tween AnchorPosAxis(RectTransform* rt, int axis, float to, float d) {
    return OnComponent(rt, d, [&](Record& r) {
        r.axis = axis;
        r.to.x = to;
        r.capture = CapAnchorAxis;
        r.apply = ApAnchorAxis;
    });
}
}  // namespace
Tween AnchorPosX(RectTransform* rt, float to, float d) {
    return AnchorPosAxis(rt, 0, to, d);
}
Tween AnchorPosY(RectTransform* rt, float to, float d) {
    return AnchorPosAxis(rt, 1, to, d);
}

Tween Text(eng::Text* text, std::string to, float d, bool scramble) {
    return TextOf(text, std::move(to), d, scramble);
}
Tween Text(Text3D* text, std::string to, float d, bool scramble) {
    return TextOf(text, std::move(to), d, scramble);
}

}  // namespace tw
}  // namespace eng
