/*
 * Drives the kitchen screen from the opening fade to the return to the hub. Setup wires the
 * buttons and starts play, collected coins gather in the purse, and opening the win panel leads
 * through the bar step to the multiplier slider. Claiming multiplies the purse before payment,
 * while declining pays it as it stands, and both meet in one routine that pays, records the day
 * and leaves. The flags for opened, paid and leaving make each of these steps happen once,
 * whichever button or callback arrives first.
 */
#include "kitchen/UiController.h"

#include <cmath>
#include <cstdio>

#include "core/GameController.h"
#include "core/GameEnv.h"
#include "core/GameSfx.h"
#include "core/RefusalFeedback.h"
#include "core/Saturate.h"
#include "core/StoredKeys.h"
#include "core/TutorialHooks.h"
#include "economy/JsonController.h"
#include "economy/MoneyBonusScripts.h"
#include "economy/MoneyController.h"
#include "engine/Engine.h"
#include "engine/anim/PanelAnimator.h"
#include "engine/input/Button.h"
#include "engine/input/Canvas.h"
#include "engine/input/RectTransform.h"
#include "engine/storage/SettingsStore.h"
#include "engine/tween/Tw.h"
#include "engine/util/Log.h"
#include "kitchen/DopButtonController.h"
#include "kitchen/LevelController.h"

namespace {
constexpr int kHubScene = 1;

// Null for a missing panel and for a panel without an animator, so callers test one result for
// both cases.
eng::PanelAnimator* AnimOf(eng::Panel* p) {
    return p ? p->gameObject()->GetComponent<eng::PanelAnimator>() : nullptr;
}

// With no controller the count is 0, and OpenWinContainer then hides the bar background for any
// stored index from 0 up.
int CountDopButton() {
    if (DopButtonController* d = DopButtonController::Instance()) return d->GetCountDopButton();
    return 0;
}
}  // namespace

int UiController::MultiplierAt(float v) {
    if ((v >= 0.0f && v < 0.127f) || (v > 0.871f && v <= 1.0f)) return 2;
    if ((v >= 0.127f && v < 0.374f) || (v > 0.627f && v <= 0.871f)) return 3;
    if (v >= 0.374f && v < 0.627f) return 4;
    return 2;
}

// The cast cuts decimals off instead of rounding, so 0.456 shows as 45.
int UiController::PercentOf(float v) {
    // A hair of slack so that sums like 0.3 + 0.4 do not show as 69.
    return int(v * 100.0f + 1e-3f);
}

std::string UiController::NumberText(float v) {
    char buf[48];
    // Whole numbers need their own format because %g keeps six significant digits and would write
    // 1000000 as 1e+06. A value such as 2.5 takes the other branch and stays "2.5".
    if (v == std::floor(v) && std::fabs(v) < 1e15f)
        std::snprintf(buf, sizeof buf, "%.0f", double(v));
    else
        std::snprintf(buf, sizeof buf, "%g", double(v));
    return buf;
}

// Play begins without waiting for a tap, because the last call here closes the start panel and
// starts the level. The listeners are bound before that.
void UiController::OnSetup() {
    if (eng::Image* icon = FinishIcon.Get()) icon->gameObject()->SetActive(false);
    if (eng::Image* f = Fade.Get()) {
        f->gameObject()->SetActive(true);
        eng::tw::Scale(f->gameObject(), 2.0f, 0.5f);
        eng::tw::Fade(f, 0.0f, 0.5f);
    }
    // The stored number counts from 0, so a stored 0 shows "DAY 1" and also selects the free look
    // of the claim button below.
    const int levelMax = Keys::CurrentLevelMax.Get();
    for (auto& t : DayText)
        if (t) t->text = "DAY " + std::to_string(levelMax + 1);
    if (levelMax == 0)
        if (eng::Button* claim = RewardButtonClaim.Get()) {
            if (eng::Text* label = claim->gameObject()->GetComponentInChildren<eng::Text>(true))
                label->gameObject()->SetActive(false);
            if (eng::GameObject* free = FreeText.Get()) free->SetActive(true);
            if (eng::Image* img = claim->gameObject()->GetComponent<eng::Image>()) img->sprite = FreeSprite;
        }
    if (eng::Button* b = RewardButtonClaim.Get()) b->AddListener([this] { NextLevelClick(); });
    if (eng::Button* b = NoThanksButton.Get()) b->AddListener([this] { ClickNoThanksButton(); });
    if (eng::Button* b = GotItButton.Get()) b->AddListener([this] { GetItClick(); });
    ClickTapToPlay();
}

void UiController::OnFrame() {
    eng::Engine& e = eng::CurrentEngine();
    if (GameEnv::DevKeys() && e.GetInput().KeyDown(eng::Key::K)) OpenWinContainer();
    // The lower panel takes touches only once it has faded in; a press on one of
    // its buttons before then still answers, so the first tap is never lost in silence.
    eng::Panel* down = GridDownContainer.Get();
    if (!lowerFadingIn_ || !down || down->blocksInput || !e.GetInput().PointerDown()) return;
    // The pointer arrives in screen coordinates while the button rectangles are in canvas
    // coordinates, so it is converted before the hit test.
    const glm::vec2 p = eng::Canvas::ScreenToCanvas(e.GetInput().PointerPosition(), e.ScreenSize());
    for (eng::Button* b : down->gameObject()->GetComponentsInChildren<eng::Button>()) {
        auto* rt = b->gameObject()->GetComponent<eng::RectTransform>();
        // Disabled buttons stay silent, and the first match ends the search, so one press gets one
        // answer.
        if (b->Enabled() && rt && rt->CanvasRect().Contains(p)) {
            RefusalFeedback::Show(b->gameObject(), "");
            return;
        }
    }
}

void UiController::ClickTapToPlay() {
    if (eng::Panel* start = StartContainer.Get()) {
        eng::tw::Fade(start, 0.0f, 0.3f);
        start->blocksInput = false;
    }
    if (LevelController* lc = LevelController::Instance()) lc->StartGame();
    if (GameController* gc = GameController::Instance()) gc->State = GameController::GameState::Game;
    if (eng::Panel* down = GridDownContainer.Get()) {
        // The fade may outlast the panel or this controller, so the callback holds references and
        // tests each before use. Input opens in that callback, and clearing lowerFadingIn_ there
        // also ends the press check in OnFrame.
        eng::Ref<eng::Panel> ref = down;
        eng::Ref<UiController> self(this);
        lowerFadingIn_ = true;
        eng::tw::Fade(down, 1.0f, 0.3f).OnComplete([ref, self] {
            if (eng::Panel* p = ref.Get()) p->blocksInput = true;
            if (UiController* u = self.Get()) u->lowerFadingIn_ = false;
        });
    }
}

// The label shows the purse's running total, not the amount just added.
void UiController::SetMoneyFinish(int value) {
    Purse.Collect(value);
    if (eng::Text* t = FinishCountMoneyText.Get()) t->text = std::to_string(Purse.Collected());
}

void UiController::OpenDopSprite(const eng::Sprite& sprite) {
    if (eng::Image* icon = FinishIcon.Get()) icon->sprite = sprite;
    if (eng::Image* icon = InstrumentIcon.Get()) icon->sprite = sprite;
}

void UiController::OpenWinContainer() {
    // One win per day: a second call would advance the dispenser bar again.
    if (winOpened_) return;
    winOpened_ = true;
    // The day is over: the board under the win panel takes no more drags.
    if (GameController* gc = GameController::Instance()) gc->State = GameController::GameState::Win;
    if (eng::Panel* shield = WinShield.Get()) shield->blocksInput = true;
    ClosePause();
    TutorialHooks::Flow.Get().ActiveAllButton();
    const int dop = Keys::DopButton.Get();
    // The background goes once the stored index reaches the last dispenser: with 5 of them, from
    // index 4 on.
    if (dop + 1 >= CountDopButton())
        if (eng::Image* bg = BackGroundBarDopButton.Get()) bg->gameObject()->SetActive(false);
    if (eng::Panel* down = GridDownContainer.Get()) {
        eng::tw::Fade(down, 0.0f, 0.3f);
        down->blocksInput = false;
    }
    const float p = Keys::BarProgress.Get();
    if (eng::Image* bar = BarDopButton.Get()) bar->fillAmount = p;
    if (eng::Text* t = TextBar.Get()) t->text = std::to_string(PercentOf(p));
    GameSfx::Play(GameSfx::Win);

    eng::Panel* win = WinContainer.Get();
    if (!win) return;
    // The zero-length fade makes the panel visible at once. The one-second fade further down has
    // nothing left to change and serves as the pause in which the intro plays before BarStep.
    eng::tw::Fade(win, 1.0f, 0.0f);
    if (eng::PanelAnimator* anim = AnimOf(win)) anim->PlayIntro();
    eng::tw::Fade(win, 1.0f, 1.0f).OnComplete([this, p] { BarStep(p); });
}

// Adds the current dispenser's share to the stored progress p. From 0.25 a share of 0.5 shows 75
// and is stored as 0.75; from 0.5 it reaches 1, presents the new dispenser and stores 0. An index
// past the end of ProssentProgress gives 0, so the bar runs empty.
void UiController::BarStep(float p) {
    const int dop = Keys::DopButton.Get();
    float next = 0.0f;
    if (dop < int(ProssentProgress.size())) next = p + ProssentProgress[size_t(dop)];
    if (eng::Image* bar = BarDopButton.Get()) eng::tw::Fill(bar, next, 0.5f);
    // The percent text, the full-bar test and the stored value use the capped number, so 0.75 plus
    // 0.5 reads 100 and not 125.
    if (next > 1.0f) next = 1.0f;
    eng::Tween text;
    if (eng::Text* t = TextBar.Get()) text = eng::tw::Text(t, std::to_string(PercentOf(next)), 0.5f, true);
    // The lambda is mutable because it keeps its own copy of next and resets it to 0 after a full
    // bar, before saving it.
    auto step7 = [this, next]() mutable {
        // Claim and decline become tappable here, after the bar step, so neither can start the
        // payment while the bar is still filling.
        if (eng::Panel* win = WinContainer.Get()) win->blocksInput = true;
        if (next >= 1.0f) {
            if (eng::Image* icon = FinishIcon.Get()) icon->gameObject()->SetActive(true);
            next = 0.0f;
            if (eng::Panel* get = ContainerGetInstrument.Get()) {
                if (eng::PanelAnimator* anim = AnimOf(get)) {
                    eng::Ref<eng::PanelAnimator> a = anim;
                    anim->PlayIntro([a] {
                        if (a) a->PlayLoop();
                    });
                }
                eng::tw::Fade(get, 1.0f, 0.3f).OnComplete([this] {
                    if (Sun* sun = EffectSun.Get()) sun->Active(true);
                    MoveSliderFinish();
                });
                get->blocksInput = true;
            }
            GameSfx::Play(GameSfx::Pop);
            if (DopButtonController* d = DopButtonController::Instance()) d->NextOpenDopButton();
        } else {
            MoveSliderFinish();
        }
        // Both branches end here, so this is the value the next win panel starts its bar from.
        Keys::BarProgress.Set(next);
    };
    // Without a text to tween the bar step still ends after its 0.5 s.
    if (text.IsActive())
        text.OnComplete(step7);
    else
        eng::tw::Delay(gameObject(), 0.5f, step7);
}

// Sweeps the slider to 1 and back without end, and on each update stores the multiplier under it.
// The label is just a preview: 50 coins at slider value 0.5 show 200 while the purse still holds
// 50. The old sequence is killed first so that two sweeps never pull at one slider.
void UiController::MoveSliderFinish() {
    eng::Slider* slider = SliderFinish.Get();
    if (!slider) return;
    SliderSequens.Kill();
    eng::Tween sweep = eng::tw::Value(slider, 1.0f, 0.5f);
    sweep.SetEase(eng::Ease::Linear);
    SliderSequens = eng::tw::Seq(gameObject());
    SliderSequens.Append(sweep).SetLoops(-1, eng::LoopType::Yoyo).OnUpdate([this] {
        eng::Slider* s = SliderFinish.Get();
        if (!s) return;
        XMnogetel = MultiplierAt(s->value);
        if (eng::Text* t = FinishCountMoneyText.Get())
            t->text = NumberText(float(sat::Mul(XMnogetel, Purse.Collected())));
    });
}

void UiController::GetItClick() {
    if (eng::Panel* get = ContainerGetInstrument.Get()) {
        if (eng::PanelAnimator* anim = AnimOf(get)) anim->PlayOutro();
        get->blocksInput = false;
    }
    if (Sun* sun = EffectSun.Get()) sun->Diactive();
}

void UiController::NextLevelClick() {
    // Stopping the sweep first freezes XMnogetel at the last value shown. If the slider has not
    // moved yet, the initial 2 applies.
    SliderSequens.Kill();
    ShowReward(XMnogetel);
}

// The purse is multiplied before the label is written, so the text and the later payment use the
// same total. With no label a zero delay takes the tween's place, and the payment still follows.
void UiController::ShowReward(int multiplier) {
    if (eng::Panel* win = WinContainer.Get()) win->blocksInput = false;
    eng::Log::Debug("Multiplier " + std::to_string(multiplier));
    Purse.Multiply(multiplier);
    GameSfx::Play(GameSfx::Coin);
    eng::Tween t;
    if (eng::Text* text = FinishCountMoneyText.Get())
        t = eng::tw::Text(text, std::to_string(Purse.Collected()), 0.0f, true);
    auto next = [this] { StartRoutine(TimerNextLevel(2.0f)); };
    if (t.IsActive())
        t.OnComplete(next);
    else
        eng::tw::Delay(gameObject(), 0.0f, next);
}

// Pays the purse as it stands and leaves without the two-second wait that a claim gets.
void UiController::ClickNoThanksButton() {
    StartRoutine(TimerNextLevel(0.0f));
}

eng::Routine UiController::TimerNextLevel(float t) {
    if (eng::Panel* win = WinContainer.Get()) win->blocksInput = false;
    // Claim and decline both end up here, and whichever comes second stops at this test without
    // paying again.
    if (paid_) co_return;
    // Paid and recorded in one step: a day whose coins reached the wallet is won.
    paid_ = true;
    if (MoneyController* money = MoneyController::Instance()) money->SetMoney(Purse.Collected());
    RecordLevel();
    // Money and day are already recorded, so this wait just leaves the multiplied total on screen
    // before the scene goes.
    co_await eng::Wait(t);
    NextLevel();
}

void UiController::RecordLevel() {
    if (LevelController* lc = LevelController::Instance()) lc->NextLevel();
    if (MoneyBonusScripts* tips = MoneyBonusScripts::Instance()) tips->SaveTips();
    // The day's serves reach the file with the day, so a kill in the hub loses none of them.
    if (JsonController* save = JsonController::Instance()) save->SaveField();
}

void UiController::NextLevel() {
    SliderSequens.Kill();
    // The win card bows out under the fade instead of vanishing with the scene.
    if (eng::PanelAnimator* anim = AnimOf(WinContainer.Get())) anim->PlayOutro();
    LeaveForHub();
}

void UiController::ClosePause() {
    if (eng::Button* b = PauseButton.Get()) b->gameObject()->SetActive(false);
    eng::Panel* pause = PausePanel.Get();
    // blocksInput doubles as the sign that the pause panel is open; a closed one gets no outro.
    if (!pause || !pause->blocksInput) return;
    pause->blocksInput = false;
    if (eng::PanelAnimator* anim = AnimOf(pause)) anim->PlayOutro();
}

void UiController::LeaveForHub() {
    if (leaving_) return;
    leaving_ = true;
    eng::Image* f = Fade.Get();
    if (!f) {
        eng::CurrentEngine().LoadScene(kHubScene);
        return;
    }
    eng::tw::Scale(f->gameObject(), 1.0f, 0.5f);
    // The callback captures nothing, so loading the hub does not depend on this controller still
    // being there.
    eng::tw::Fade(f, 1.0f, 0.5f).OnComplete([] { eng::CurrentEngine().LoadScene(kHubScene); });
}

// Leaves for the hub without paying the purse or recording the day. It shares leaving_ with
// LeaveForHub, so only one of the two can start a scene change.
void UiController::RetryLevelClick() {
    // Once paid, the scene is already leaving with the day recorded.
    if (paid_ || leaving_) return;
    leaving_ = true;
    eng::Image* f = Fade.Get();
    if (!f) {
        eng::CurrentEngine().LoadScene(kHubScene);
        return;
    }
    eng::tw::Fade(f, 0.0f, 0.5f).OnComplete([] { eng::CurrentEngine().LoadScene(kHubScene); });
}
