/*
 * Taps its way through the game's screens at four window sizes, checking that text is readable and
 * that labels and buttons stay on screen and apart. The game runs in-process: Steps open and close
 * a screen, CheckShown proves that the step landed, and CheckScreen measures what is visible with
 * the renderer's own text fitting. Boxes are converted from canvas units to screen pixels first,
 * so the same limits hold at each size. One game is carried through the hub list and then the
 * kitchen list, so a shot starts from the state the one before it left.
 */
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>

#include "core/GameEnv.h"
#include "core/StoredKeys.h"
#include "engine/input/Button.h"
#include "engine/input/Canvas.h"
#include "engine/input/Image.h"
#include "engine/input/Panel.h"
#include "engine/input/RectMask.h"
#include "engine/input/RectTransform.h"
#include "engine/input/Text.h"
#include "engine/input/Text3D.h"
#include "engine/input/UiEventSystem.h"
#include "engine/object/Scene.h"
#include "engine/physics/Camera.h"
#include "engine/storage/DateTime.h"
#include "lab/LabFixture.h"
#include "render/Letterbox.h"
#include "render/gles/FontChain.h"
#include "render/gles/TextFit.h"
#include "support/TestGame.h"

namespace {

// In pixels of the fitted view, not canvas units, so a small window makes it harder to meet.
constexpr float kMinPx = 11.0f;

// A box in screen pixels. Both tests rely on min being no greater than max on either axis, which
// ToScreen sees to.
struct ScreenRect {
    glm::vec2 min, max;
    // The boxes must cut into each other by more than slack on both axes. With slack 1, spans
    // 0..10 and 9.5..20 do not overlap, since 9.5 + 1 is not below 10.
    bool Overlaps(const ScreenRect& o, float slack) const {
        return min.x + slack < o.max.x && o.min.x + slack < max.x && min.y + slack < o.max.y &&
               o.min.y + slack < max.y;
    }
    // Here slack loosens the test the other way: the box may stick out by that many pixels on each
    // side.
    bool Inside(const ScreenRect& o, float slack) const {
        return min.x >= o.min.x - slack && min.y >= o.min.y - slack && max.x <= o.max.x + slack &&
               max.y <= o.max.y + slack;
    }
};

ScreenRect ToScreen(const eng::RectTransform::Rect& r, glm::vec2 screen) {
    const glm::vec2 a = eng::Canvas::CanvasToScreen(r.min, screen),
                    b = eng::Canvas::CanvasToScreen(r.max, screen);
    // The corners are sorted again after the conversion, so the box stays well formed even where
    // the mapping turns an axis round.
    return {glm::min(a, b), glm::max(a, b)};
}

std::string Str(const ScreenRect& r) {
    char b[96];
    std::snprintf(b, sizeof b, "[%.0f,%.0f..%.0f,%.0f]", r.min.x, r.min.y, r.max.x, r.max.y);
    return b;
}

// The real UI faces, so a label is measured as the renderer lays it out.
struct Fonts {
    // SDL_ttf has to be up before the chain opens its fonts, and the fitter is built on the chain,
    // so the order of these steps matters.
    Fonts() {
        TTF_Init();
        std::string ui = "/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf";
        std::error_code ec;
        // Where Quicksand is not installed, DejaVu stands in and the measured widths are those of
        // that face. The error code overload keeps a failed lookup from throwing.
        if (!std::filesystem::exists(ui, ec)) ui = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
        chain = std::make_unique<rnd::FontChain>(rnd::FontChain::DefaultPaths(ui));
        fit = std::make_unique<rnd::TextFit>(*chain);
    }
    // Torn down by hand in reverse order. Left to the members' own destructors, the fonts would be
    // released after the body, and so after TTF_Quit.
    ~Fonts() {
        fit.reset();
        chain.reset();
        TTF_Quit();
    }
    std::unique_ptr<rnd::FontChain> chain;
    std::unique_ptr<rnd::TextFit> fit;
};

// An active object can still be invisible through a faded panel above it, so the effective alpha
// counts too; at 0.05 or less it is treated as hidden.
bool Shown(const eng::GameObject* go) {
    return go->ActiveInHierarchy() && eng::Panel::EffectiveAlpha(go) > 0.05f;
}

// The nearest clipping ancestor's rect, if any.
const eng::RectTransform* MaskOf(const eng::GameObject* go) {
    // The walk starts at the parent, so a mask on the object itself is not considered, and
    // disabled masks are passed over. Only the nearest mask is returned; null means that nothing
    // clips the object.
    for (const eng::GameObject* g = go->Parent(); g; g = g->Parent())
        if (auto* m = g->GetComponent<eng::RectMask>(); m && m->Enabled())
            return g->GetComponent<eng::RectTransform>();
    return nullptr;
}

// An emoji picture, or a ring holding one.
bool ShowsPicture(const eng::GameObject* go) {
    // rfind with position 0 can match only at the start, which makes it a prefix test.
    auto emoji = [](const eng::GameObject* g) {
        const auto* img = g->GetComponent<eng::Image>();
        return img && img->sprite.id.rfind("emoji:", 0) == 0;
    };
    if (emoji(go)) return true;
    // Looks one level down, not through the whole subtree.
    for (const eng::GameObject* c : go->Children())
        if (emoji(c)) return true;
    return false;
}

// Labels and buttons share one list, so the pair check at the end also compares a label with a
// button beside it.
struct Item {
    const eng::GameObject* go;
    ScreenRect box;
};

// What one screen shows: every label at least 11 px, laid out whole (no cut
// unless the label allows one), on screen and inside the pill or card it sits
// on; every button on screen; no two sibling labels or buttons on each other.
void CheckScreen(TestGame& g, Fonts& f, glm::vec2 screen, const std::string& where) {
    std::vector<Item> items;
    std::vector<eng::Text*> texts;
    g.E().PersistentScene().FindObjectsOfType<eng::Text>(texts);
    if (g.E().ActiveScene()) g.E().ActiveScene()->FindObjectsOfType<eng::Text>(texts);
    // Half a pixel of rounding room on each edge is built into the view, which is why the checks
    // against it use no slack.
    const ScreenRect view{{-0.5f, -0.5f}, screen + 0.5f};
    int seen = 0;
    for (eng::Text* t : texts) {
        const eng::GameObject* go = t->gameObject();
        auto* rt = go->GetComponent<eng::RectTransform>();
        // Leaves out what a player cannot see; a hidden label would otherwise fail for a place
        // nobody looks at.
        if (!rt || !t->Enabled() || t->text.empty() || t->color.a < 0.05f || !Shown(go)) continue;
        const rnd::TextFit::Request req = rnd::TextFit::For(*t, *rt, screen);
        const rnd::TextFit::Result& fit = f.fit->Fit(req);
        const auto r = rt->CanvasRect();
        // The scale is taken as absolute because a mirrored object would give the text a negative
        // size. The fitted size is in pixels, so dividing by the canvas factor brings it back to
        // canvas units: 120 px at a factor of 0.5 is 240 units.
        const glm::vec2 rscale = glm::abs(rt->CanvasScale());
        const float scale = eng::Canvas::ScaleFactor(screen);
        glm::vec2 size = glm::vec2(fit.size) / scale * rscale;
        // The size it is laid out at: an intro pop, a press or a card's breathing
        // scales the quad for a moment, not the label.
        float px = float(fit.px);
        // A squeezed label is shrunk evenly to the width of its rect, so the pixel size falls with
        // it: 22 px text 300 units wide in a 150 unit rect counts as 11 px. The test for a
        // positive width keeps an empty rect from shrinking the label to nothing.
        if (fit.squeezed && size.x > r.Size().x && r.Size().x > 0.0f) {
            px *= r.Size().x / size.x;
            size *= r.Size().x / size.x;
        }
        // The box follows the text and not its rect, so a short label in a wide rect is not blamed
        // for covering the empty part. It is centred vertically, and horizontally unless the
        // alignment puts it against an edge.
        const glm::vec2 c = r.Center();
        float x0 = c.x - size.x * 0.5f;
        if (t->align == eng::Text::Left) x0 = r.min.x;
        if (t->align == eng::Text::Right) x0 = r.max.x - size.x;
        const ScreenRect box =
            ToScreen({{x0, c.y - size.y * 0.5f}, {x0 + size.x, c.y + size.y * 0.5f}}, screen);
        // A label that sticks out of its mask by more than half a pixel is skipped altogether,
        // including one that is still partly visible, and takes no part in the overlap check.
        if (const eng::RectTransform* mask = MaskOf(go))
            if (!box.Inside(ToScreen(mask->CanvasRect(), screen), 0.5f))
                continue;  // scrolled out of its view
        ++seen;
        const std::string who = where + ": \"" + t->text + "\" (" + go->name + " " + std::to_string(fit.px) +
                                "px" + (fit.squeezed ? " squeezed" : "") + ")";
        // The small tolerance absorbs float error from the squeeze, which can leave an exact 11
        // just below the limit.
        EXPECT_GE(px, kMinPx - 0.01f) << who;
        EXPECT_FALSE(fit.truncated && !t->ellipsis) << who << " is cut";
        EXPECT_TRUE(box.Inside(view, 0.0f)) << who << " leaves the screen";
        const eng::GameObject* p = go->Parent();
        // Only a parent with an Image counts as a pill or card; a plain container has no visible
        // edge to spill over.
        auto* prt = p && p->GetComponent<eng::Image>() ? p->GetComponent<eng::RectTransform>() : nullptr;
        // A caption set beside its parent (under a bar, over a badge) is not on it.
        if (prt && !prt->CanvasRect().Contains(r.Center())) prt = nullptr;
        if (prt) {
            const ScreenRect pr = ToScreen(prt->CanvasRect(), screen);
            EXPECT_TRUE(box.Inside(pr, 1.0f))
                << who << " spills out of " << p->name << " " << Str(box) << " in " << Str(pr);
        }
        // Nor onto an icon or badge beside it on the same pill (a balance against its coin).
        if (p)
            for (const eng::GameObject* sib : p->Children()) {
                auto* img = sib->GetComponent<eng::Image>();
                auto* srt = sib->GetComponent<eng::RectTransform>();
                // Siblings that carry text are left to the pair check below, where their measured
                // text box is used and not their rect.
                if (sib == go || !img || !srt || !img->Enabled() || img->color.a < 0.05f || !Shown(sib) ||
                    sib->GetComponent<eng::Text>())
                    continue;
                if (!ShowsPicture(sib)) continue;  // a backdrop or glow, not an icon
                const ScreenRect ir = ToScreen(srt->CanvasRect(), screen);
                EXPECT_FALSE(box.Overlaps(ir, 1.0f))
                    << who << " runs onto " << sib->name << " " << Str(box) << " over " << Str(ir);
            }
        items.push_back({go, box});
    }
    // Without this, a screen on which everything was skipped would pass with nothing measured.
    EXPECT_GT(seen, 0) << where;

    for (eng::Button* b : eng::UiEventSystem::AllButtons(g.E())) {
        const eng::GameObject* go = b->gameObject();
        auto* rt = go->GetComponent<eng::RectTransform>();
        // A button whose panels let input through cannot be pressed, so its place does not matter.
        if (!rt || !Shown(go) || !eng::Panel::BlocksInputInHierarchy(go)) continue;
        const ScreenRect box = ToScreen(rt->CanvasRect(), screen);
        if (const eng::RectTransform* mask = MaskOf(go))
            if (!box.Inside(ToScreen(mask->CanvasRect(), screen), 0.5f)) continue;
        EXPECT_TRUE(box.Inside(view, 0.0f)) << where << ": button " << go->name << " leaves the screen";
        items.push_back({go, box});
    }
    for (size_t i = 0; i < items.size(); ++i)
        for (size_t j = i + 1; j < items.size(); ++j) {
            // Only siblings are compared. A panel lies over the screen beneath it by design, and a
            // label sits on the button that is its parent; neither is a collision.
            if (items[i].go->Parent() != items[j].go->Parent()) continue;
            EXPECT_FALSE(items[i].box.Overlaps(items[j].box, 1.0f))
                << where << ": " << items[i].go->name << " and " << items[j].go->name << " overlap";
        }

    // World labels, as the camera projects them.
    std::vector<eng::Text3D*> labels;
    if (g.E().ActiveScene()) g.E().ActiveScene()->FindObjectsOfType<eng::Text3D>(labels);
    const eng::Camera* cam = eng::Camera::Main();
    for (eng::Text3D* t : labels) {
        if (!cam || !t->Enabled() || t->text.empty() || t->color.a < 0.05f ||
            !t->gameObject()->ActiveInHierarchy() || t->gameObject()->transform.LossyScale().y < 1e-3f)
            continue;                                         // scaled to nothing is not shown
        if (!f.fit->Text3DDrawn(*t, *cam, screen)) continue;  // small print left out
        const glm::vec3 s = cam->WorldToScreenPoint(t->gameObject()->transform.Position());
        // A point behind the camera has no meaningful screen position, and a label whose origin is
        // outside the view is not judged.
        if (s.z <= 0.0f || s.x < 0.0f || s.y < 0.0f || s.x > screen.x || s.y > screen.y) continue;
        EXPECT_GE(rnd::TextFit::Text3DPixels(*t, *cam, screen), kMinPx)
            << where << ": 3D \"" << t->text << "\"";
    }
}

using Step = std::function<void(TestGame&)>;
// The name is captured by value because the step runs long after the call that made it. The
// assertion leaves only this lambda, so after a missed tap the caller carries on, and CheckShown
// has to notice the wrong screen.
Step Tap(std::string name) {
    return [name](TestGame& g) {
        ASSERT_TRUE(g.TapObject(name)) << name;
        g.Run(1.0);
    };
}
// The key goes in through the game's input queue, so it takes effect in the frames that Run plays
// afterwards.
Step Key(eng::Key k) {
    return [k](TestGame& g) {
        g.E().GetInput().PushKeyDown(k);
        g.Run(1.0);
    };
}
// Both steps are copied into the closure, since the arguments are usually temporaries that are
// gone when it runs.
Step Then(Step a, Step b) {
    return [a, b](TestGame& g) {
        a(g);
        b(g);
    };
}

// One entry of a tour: open brings the screen up, it is checked, and close clears the way for the
// next entry.
struct Shot {
    const char* name;
    Step open, close;
    const char* shows;  // an object the screen must show, so a missed tap is not a pass
};

void CheckShown(TestGame& g, const std::string& name, const std::string& where) {
    eng::GameObject* go = FindObjectForScript(g.E(), name);
    // The assertion ends this helper before a null object is used; the caller goes on to its next
    // check.
    ASSERT_TRUE(go) << where << ": no " << name;
    EXPECT_TRUE(Shown(go)) << where << ": " << name << " is not shown";
}

}  // namespace

// Every screen a player reaches, at a small phone, a mid phone, full HD and a
// letterboxed landscape window.
TEST(Layout, EveryTextIsLegibleAndEveryTextAndButtonStaysOnScreenAndApart) {
    Fonts fonts;
    const Step none = [](TestGame&) {};
    // Played in order on one game, so each panel has to be closed before the next one's button can
    // be tapped.
    const Shot hub[] = {
        {"hub", none, none, "StartGameButton"},
        {"Table1 bubble", Tap("Arrow_Table1"), Tap("CloseAllBubbles"), "Bubble_Table1"},
        {"Table2 bubble", Tap("Arrow_Table2"), Tap("CloseAllBubbles"), "Bubble_Table2"},
        {"Table3 bubble", Tap("Arrow_Table3"), Tap("CloseAllBubbles"), "Bubble_Table3"},
        {"Table4 bubble", Tap("Arrow_Table4"), Tap("CloseAllBubbles"), "Bubble_Table4"},
        {"Floor bubble", Tap("Arrow_Floor"), Tap("CloseAllBubbles"), "Bubble_Floor"},
        {"Walls bubble", Tap("Arrow_Walls"), Tap("CloseAllBubbles"), "Bubble_Walls"},
        {"Counter bubble", Tap("Arrow_Counter"), Tap("CloseAllBubbles"), "Bubble_Counter"},
        {"Lamps bubble", Tap("Arrow_Lamps"), Tap("CloseAllBubbles"), "Bubble_Lamps"},
        {"Plants bubble", Tap("Arrow_Plants"), Tap("CloseAllBubbles"), "Bubble_Plants"},
        {"Windows bubble", Tap("Arrow_Windows"), Tap("CloseAllBubbles"), "Bubble_Windows"},
        {"Door bubble", Tap("Arrow_Door"), Tap("CloseAllBubbles"), "Bubble_Door"},
        {"Sign bubble", Tap("Arrow_Sign"), Tap("CloseAllBubbles"), "Bubble_Sign"},
        {"shop", Tap("ShopButton"), Tap("ExitButton"), "BuyButton"},
        {"shop rooms", Then(Tap("ShopButton"), Tap("ShopTab2")), Tap("ExitButton"), "ShopItem2_0"},
        {"mastery", Tap("WorkSpaceButton"), Tap("ExitButton"), "MasteryRow0"},
        {"lab", Tap("LabButton"), Tap("ExitButton"), "StartMiniGameButton"},
        {"rating", Tap("RatingButton"), Tap("ExitButton"), "RatingView"},
        {"settings", Tap("SettingsButton"), Tap("SettingsCloseButton"), "SettingsPanel"},
        {"quit", Key(eng::Key::Escape), Tap("StayButton"), "QuitPanel"},
    };
    // Order matters at the end: the win has no close step, and the new ingredient is reached just
    // by waiting two more seconds after it. Both depend on the bar level set before the scene
    // loads, so nothing may be put between or after them lightly.
    const Shot kitchen[] = {
        {"kitchen", none, none, "Dispenser0"},
        {"locked dispenser", Tap("Dispenser7"), none, "RefusalHint"},
        {"pause", Tap("PauseButton"), Tap("ResumeButton"), "ResumeButton"},
        {"pause settings", Then(Tap("PauseButton"), Tap("SettingsButton")),
         Then(Tap("SettingsCloseButton"), Tap("ResumeButton")), "SettingsPanel"},
        {"recipes", Tap("RecipesButton"), Key(eng::Key::Escape), "RecipesPanel"},
        {"full tips jar", Tap("TipsJarButton"), Tap("CollectButton"), "CollectButton"},
        {"energy", Tap("Canvas/TopBar/Energy"), Tap("Canvas/EnergyPanel/BigContainer/CloseButton"),
         "EnergyPanel"},
        {"win", Key(eng::Key::K), none, "WinContainer"},
        {"new ingredient", [](TestGame& g) { g.Run(2.0); }, none, "GotItButton"},
    };
    const glm::ivec2 windows[] = {{320, 480}, {540, 960}, {1080, 1920}, {1280, 720}};
    const eng::DateTime now = *eng::DateTime::FromParts(2026, 6, 1, 12, 0, 0);
    for (glm::ivec2 w : windows) {
        const rnd::Letterbox::ViewRect v = rnd::Letterbox::Fit(w.x, w.y);
        // Layout works on the fitted view and not on the window, so the landscape size is checked
        // inside its letterbox.
        const glm::vec2 screen(float(v.w), float(v.h));
        const std::string tag = std::to_string(w.x) + "x" + std::to_string(w.y) + " ";
        {
            TestGame boot;
            boot.E().SetScreenSize(screen);
            boot.LoadScene(GameScenes::kLoading);
            // Just a few frames, because the loading scene soon hands over to the hub by itself.
            boot.Frames(3);
            CheckScreen(boot, fonts, screen, tag + "loading");
        }
        {
            // A first day: locked buttons, their captions and the toast a tap on one shows.
            TestGame g;
            g.E().SetScreenSize(screen);
            g.LoadScene(GameScenes::kHub);
            g.Run(1.5);
            CheckScreen(g, fonts, screen, tag + "hub day 1");
            ASSERT_TRUE(g.TapObject("ShopButton"));
            g.Run(0.3);
            CheckShown(g, "RefusalHint", tag + "locked toast");
            CheckScreen(g, fonts, screen, tag + "locked toast");
        }

        {
            // The lab through a brew: ready, the mini-game, brewing, the swipe, the dish.
            LabGame lab;
            lab.E().SetScreenSize(screen);
            lab.StartHub(lab.MeetRecipe(0));
            lab.OpenLab();
            CheckShown(lab, "StartMiniGameButton", tag + "lab ready");
            CheckScreen(lab, fonts, screen, tag + "lab ready");
            ASSERT_TRUE(lab.TapObject("StartMiniGameButton"));
            lab.Run(1.7);
            CheckScreen(lab, fonts, screen, tag + "mini-game");
            // Four right cells finish the mini-game. The sought cell is asked for afresh in each
            // round, after the game has had time to move on from the last tap.
            for (int i = 0; i < 4; ++i) {
                eng::GameObject* cell = lab.SoughtCell();
                ASSERT_NE(cell, nullptr);
                lab.TapCell(cell);
                lab.Run(1.1);
            }
            lab.Run(1.8);
            CheckShown(lab, "OpenNowButton", tag + "brewing");
            CheckScreen(lab, fonts, screen, tag + "brewing");
            ASSERT_TRUE(lab.TapObject("OpenNowButton"));
            lab.Run(0.5);
            CheckScreen(lab, fonts, screen, tag + "swipe");
            lab.Swipe({540, 600}, {0, 700});
            lab.Run(2.2);
            CheckShown(lab, "FinishNextButton", tag + "new dish");
            CheckScreen(lab, fonts, screen, tag + "new dish");
        }

        TestGame g;
        // The win in the kitchen list is triggered by the K development key, so the keys have to
        // be on for this game.
        GameEnv::SetDevKeys(true);
        g.E().SetScreenSize(screen);
        // Day 16 back after two hours, well off: the offline panel, then every panel in turn.
        Keys::CurrentLevelMax.Set(15);
        Keys::Money.Set(999'999);  // a long balance against the coin
        // The clock is pinned so that the time away is exactly two hours, from 10:00 to 12:00,
        // whatever the real time. All of this is stored before the hub loads and works out its
        // offer.
        eng::DateTime::SetNowOverride(now);
        Keys::LastSession.Set((now - eng::TimeSpan::FromHours(2)).ToString());
        g.LoadScene(GameScenes::kHub);
        g.Run(1.5);
        CheckShown(g, "OfflinePanel", tag + "offline");
        CheckScreen(g, fonts, screen, tag + "offline");
        ASSERT_TRUE(g.TapObject("NoThanksOffline"));
        g.Run(1.5);
        for (const Shot& s : hub) {
            s.open(g);
            CheckShown(g, s.shows, tag + s.name);
            CheckScreen(g, fonts, screen, tag + s.name);
            s.close(g);
        }
        // The override is static and would outlast this game, so the real clock is restored once
        // the hub tour is done.
        eng::DateTime::SetNowOverride(std::nullopt);

        // The kitchen, with the bar one win from a new dispenser and a full tips jar.
        eng::Settings().SetFloat("BarProgress", 0.9f);
        // Set before the scene loads, so that the kitchen starts with them: the win then tips the
        // bar over, and the jar can be collected.
        eng::Settings().SetFloat("CountProssentMoneyBonus", 1.0f);
        g.LoadScene(GameScenes::kKitchen);
        g.Run(2.5);
        for (const Shot& s : kitchen) {
            s.open(g);
            CheckShown(g, s.shows, tag + s.name);
            CheckScreen(g, fonts, screen, tag + s.name);
            s.close(g);
        }

        // No energy: the tap says so and offers the refill panel.
        Keys::Energy.Set(0);
        // Loading the kitchen again starts it without energy and leaves behind whatever the last
        // shot had open.
        g.LoadScene(GameScenes::kKitchen);
        g.Run(2.5);
        ASSERT_TRUE(g.TapObject("Dispenser0"));
        g.Run(0.3);
        CheckShown(g, "RefusalHint", tag + "refill");
        CheckShown(g, "EnergyPanel", tag + "refill");
        CheckScreen(g, fonts, screen, tag + "refill");
        // Also static: left on, the development keys would carry over into later tests.
        GameEnv::SetDevKeys(false);
    }
}
