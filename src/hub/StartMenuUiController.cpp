/*
 * Moves the hub between its start menu and the shop, lab, mastery and rating panels, and on to the
 * kitchen scene. Opening a panel sends the menu out, records the panel in CurrenOpenContainer,
 * brings up the exit button and turns on the panel's input; the exit button leads to
 * OpenStartMenu, which undoes this from the recorded state. The shop and lab also own a scene
 * object, kept in CurrentObjectActive, and swap it while the fade image covers the screen.
 * opening_ spans the time from an opening tap to the return, and the back key handling relies on
 * it.
 */
#include "hub/StartMenuUiController.h"

#include "core/GameEnv.h"
#include "core/GameSfx.h"
#include "core/RefusalFeedback.h"
#include "core/StoredKeys.h"
#include "core/TutorialHooks.h"
#include "engine/Engine.h"
#include "engine/anim/PanelAnimator.h"
#include "engine/input/UiEventSystem.h"
#include "engine/storage/SettingsStore.h"
#include "engine/tween/Tw.h"
#include "hub/CameraAnim.h"
#include "hub/ShopController.h"
#include "hub/SpawnCellWorkSpace.h"
#include "lab/AlchimyController.h"
#include "rating/RatingController.h"

namespace {
constexpr int kKitchenScene = 2;
const eng::Color kLockedText = eng::Rgba(201, 143, 93, 255);

eng::PanelAnimator* AnimOf(eng::Panel* p) {
    return p ? p->gameObject()->GetComponent<eng::PanelAnimator>() : nullptr;
}

// A zero-length alpha tween: the value lands, and `then` runs, at the next frame.
void FadeNow(eng::Panel* p, float alpha, std::function<void()> then = {}) {
    // With no panel, `then` is dropped rather than run, so steps chained on it do not happen
    // either.
    if (!p) return;
    eng::Tween t = eng::tw::Fade(p, alpha, 0.0f);
    if (then) t.OnComplete(std::move(then));
}

// Called from tween completions, so it takes a Ref and looks the panel up again instead of holding
// a raw pointer across frames.
void InputOn(const eng::Ref<eng::Panel>& p) {
    if (eng::Panel* panel = p.Get()) panel->blocksInput = true;
}
}  // namespace

eng::Panel* StartMenuUiController::ExitPanel() const {
    eng::Button* b = ExitButton.Get();
    return b ? b->gameObject()->GetComponent<eng::Panel>() : nullptr;
}

// The index is not range checked: it must be 0 or 1.
void StartMenuUiController::SetFadeSprite(int index) {
    if (eng::Image* f = Fade.Get()) f->sprite = SpriteFade[size_t(index)];
}

// Switches the cover on, so it may be left inactive in the scene; OnSetup then fades it away to
// reveal the hub.
void StartMenuUiController::OnCreate() {
    if (eng::Image* f = Fade.Get()) f->gameObject()->SetActive(true);
}

void StartMenuUiController::OnSetup() {
    if (eng::Image* f = Fade.Get()) {
        eng::tw::Scale(f->gameObject(), 1.2f, 0.5f);
        eng::tw::Fade(f, 0.0f, 0.5f);
    }
    if (eng::Button* b = ShopButton.Get()) b->AddListener([this] { OpenShop(); });
    if (eng::Button* b = WorkSpaceButton.Get()) b->AddListener([this] { OpenWorkSpace(); });
    if (eng::Button* b = ExitButton.Get()) b->AddListener([this] { OpenStartMenu(); });
    if (eng::Button* b = RatingButton.Get()) b->AddListener([this] { OpenRating(); });
    if (eng::Button* b = StartGameButton.Get()) b->AddListener([this] { PlayGame(); });
    if (eng::Button* b = LabButton.Get()) b->AddListener([this] { OpenLab(); });
    // Locks are worked out once, here; nothing in this class takes a lock off again.
    CheckCloseButton();
}

void StartMenuUiController::OnFrame() {
    if (GameEnv::DevKeys() && eng::CurrentEngine().GetInput().KeyDown(eng::Key::A))
        if (eng::PanelAnimator* anim = AnimOf(StartMenuContainer.Get())) anim->PlayIntro();
}

void StartMenuUiController::CheckCloseButton() {
    // The stored value is one below the day shown. A stored 3 is day 4, where the shop is still
    // locked (4 <= 4); a stored 4 is day 5 and leaves it open.
    const int day = Keys::CurrentLevelMax.Get() + 1;
    if (eng::Text* t = CurrentLevelText.Get()) t->text = "DAY " + std::to_string(day);
    if (day <= kWorkSpaceLockedTo) Lock(WorkSpaceButton.Get(), "complete day 10", kWorkSpaceLockedTo + 1);
    if (day <= kLabLockedTo) Lock(LabButton.Get(), "complete day 14", kLabLockedTo + 1);
    if (day <= kShopLockedTo) Lock(ShopButton.Get(), "complete day 4", kShopLockedTo + 1);
    if (day == kHubTutorialDay && Keys::TutorialStartMenuIndex.Get() == 0)
        TutorialHooks::Flow.Get().ActiveTutorialInStartMenu(0);
}

void StartMenuUiController::Lock(eng::Button* button, const std::string& text, int opensOnDay) {
    if (!button) return;
    // A locked button says when it opens instead of ignoring the tap.
    eng::Ref<eng::Button> ref = button;
    // Callers pass the last locked day plus one, so the shop's label reads "complete day 4" while
    // its hint reads "Opens on day 5".
    const std::string hint = "Opens on day " + std::to_string(opensOnDay);
    button->AddRefusedListener([ref, hint] {
        if (eng::Button* b = ref.Get()) RefusalFeedback::Show(b->gameObject(), hint, {0.0f, 170.0f});
    });
    if (eng::Image* img = button->gameObject()->GetComponent<eng::Image>()) img->sprite = SpriteCloseButton;
    if (eng::Text* t = button->gameObject()->GetComponentInChildren<eng::Text>()) {
        t->text = text;
        t->color = kLockedText;
    }
    // The click listener added in OnSetup stays attached; this flag is what turns a tap into a
    // refusal.
    button->interactable = false;
}

void StartMenuUiController::CloseStartMenu() {
    eng::Panel* menu = StartMenuContainer.Get();
    if (!menu) return;
    if (eng::PanelAnimator* anim = AnimOf(menu)) anim->PlayOutro();
    // Input goes off at once, so a second tap cannot start another opening during the outro. The
    // alpha is set to 1, which leaves hiding the menu to the outro.
    menu->blocksInput = false;
    FadeNow(menu, 1.0f);
}

void StartMenuUiController::OpenExitButton() {
    SetFadeSprite(0);
    eng::Panel* exit = ExitPanel();
    if (!exit) return;
    eng::Ref<eng::Panel> ref = exit;
    // The exit takes input only when its 0.3 s fade ends, and CloseWhenOpen waits for that moment.
    eng::tw::Fade(exit, 1.0f, 0.3f).OnComplete([ref] { InputOn(ref); });
}

void StartMenuUiController::OpenShop() {
    opening_ = true;
    GameSfx::Play(GameSfx::Whoosh);
    CloseStartMenu();
    if (CameraAnim* cam = CameraAnim::Instance()) cam->MoveForward();
    SetFadeSprite(0);
    eng::Image* f = Fade.Get();
    if (!f) return;
    eng::tw::Scale(f->gameObject(), 3.0f, 0.3f);
    eng::Ref<eng::Image> fade = f;
    // Runs once the cover is opaque, so the scene object appears unseen. The exit's own 0.3 s fade
    // starts here, which makes the shop leavable about 0.6 s after the tap.
    eng::tw::Fade(f, 1.0f, 0.3f).OnComplete([this, fade] {
        if (eng::Image* img = fade.Get()) {
            eng::tw::Fade(img, 0.0f, 0.3f);
            eng::tw::Scale(img->gameObject(), 1.0f, 0.3f);
        }
        // Recorded before the exit button comes up, so that OpenStartMenu knows which panel to
        // close.
        CurrenOpenContainer = ShopContainer;
        OpenExitButton();
        if (eng::Panel* shopPanel = ShopContainer.Get())
            if (ShopController* shop = shopPanel->gameObject()->GetComponent<ShopController>()) {
                // Kept so that OpenStartMenu can switch the same object off; being set also tells
                // it to use the cover on the way back.
                CurrentObjectActive = shop->GetSceneObject();
                if (eng::GameObject* set = CurrentObjectActive.Get()) set->SetActive(true);
            }
        eng::Ref<eng::Panel> shop = ShopContainer;
        FadeNow(shop.Get(), 1.0f, [shop] { InputOn(shop); });
    });
}

void StartMenuUiController::OpenLab() {
    opening_ = true;
    if (TutorialHooks::Guide.IsSet())
        if (AlchimyController* lab = AlchimyController::Instance())
            TutorialHooks::Guide.Get().NextClick(lab->GetTutorialButton(), 0.0f);
    GameSfx::Play(GameSfx::Whoosh);
    if (CameraAnim* cam = CameraAnim::Instance()) cam->MoveForward();
    SetFadeSprite(0);
    CloseStartMenu();
    eng::Image* f = Fade.Get();
    if (!f) return;
    eng::Ref<eng::Image> fade = f;
    eng::tw::Fade(f, 1.0f, 0.3f).OnComplete([this, fade] {
        if (eng::Image* img = fade.Get()) {
            eng::tw::Fade(img, 0.0f, 0.3f);
            // Zero length, because this opening does not enlarge the cover as OpenShop does and
            // there is no growth to ease back.
            eng::tw::Scale(img->gameObject(), 1.0f, 0.0f);
        }
        CurrenOpenContainer = LabContainer;
        OpenExitButton();
        if (eng::Panel* labPanel = LabContainer.Get())
            if (AlchimyController* lab = labPanel->gameObject()->GetComponent<AlchimyController>()) {
                CurrentObjectActive = lab->SceneObject;
                if (eng::GameObject* set = CurrentObjectActive.Get()) set->SetActive(true);
                lab->ActiveEffectButton();
            }
        eng::Ref<eng::Panel> lab = LabContainer;
        FadeNow(lab.Get(), 1.0f, [lab] { InputOn(lab); });
    });
}

// Opens without the cover: there is no scene object to swap, so CurrentObjectActive stays unset
// and the return skips the cover as well.
void StartMenuUiController::OpenWorkSpace() {
    opening_ = true;
    if (TutorialHooks::Guide.IsSet())
        if (SpawnCellWorkSpace* ws = SpawnCellWorkSpace::Instance())
            if (CellWorkSpace* row = ws->GetCellTutorial())
                TutorialHooks::Guide.Get().NextClick(row->GetTutorialButton(), 0.0f);
    GameSfx::Play(GameSfx::Whoosh);
    if (CameraAnim* cam = CameraAnim::Instance()) cam->MoveForward();
    SetFadeSprite(0);
    if (eng::PanelAnimator* anim = AnimOf(WorkSpaceContainer.Get())) anim->PlayIntro();
    CurrenOpenContainer = WorkSpaceContainer;
    OpenExitButton();
    CloseStartMenu();
    eng::Ref<eng::Panel> ws = WorkSpaceContainer;
    FadeNow(ws.Get(), 1.0f, [ws] { InputOn(ws); });
}

void StartMenuUiController::OpenRating() {
    opening_ = true;
    GameSfx::Play(GameSfx::Whoosh);
    eng::Panel* rating = RatingContainer.Get();
    if (!rating) return;
    if (eng::PanelAnimator* anim = AnimOf(rating)) anim->PlayIntro();
    if (RatingController* rc = rating->gameObject()->GetComponent<RatingController>()) rc->MoveInPlayerPos();
    eng::Ref<eng::Panel> ref = rating;
    // The menu leaves only at the next frame, when the rating panel is already at full alpha. The
    // call below this tween therefore runs before these steps.
    FadeNow(rating, 1.0f, [this, ref] {
        InputOn(ref);
        CurrenOpenContainer = ref;
        OpenExitButton();
        CloseStartMenu();
    });
    if (RatingController* rc = RatingController::Instance()) rc->CloseAnimRatingObject();
}

void StartMenuUiController::OpenStartMenu() {
    // Cleared first: this also ends a CloseWhenOpen wait that is still running.
    opening_ = false;
    if (TutorialHooks::Guide.Get().TutorialIndex() == 1) TutorialHooks::Guide.Get().NextClick(nullptr, 0.0f);
    GameSfx::Play(GameSfx::Tap);
    if (CameraAnim* cam = CameraAnim::Instance()) cam->MoveStartPos();
    SetFadeSprite(0);
    if (eng::PanelAnimator* anim = AnimOf(StartMenuContainer.Get())) anim->PlayIntro();
    if (eng::Panel* exit = ExitPanel()) {
        // Input goes off before the fade, so a second tap on the fading button cannot run the
        // return twice.
        exit->blocksInput = false;
        eng::tw::Fade(exit, 0.0f, 0.3f);
    }
    // True after the shop or lab, whose object must vanish behind the cover; the mastery and
    // rating panels just fade out.
    if (CurrentObjectActive)
        if (eng::Image* f = Fade.Get()) {
            eng::Ref<eng::Image> fade = f;
            eng::tw::Fade(f, 1.0f, 0.3f).OnComplete([this, fade] {
                if (eng::GameObject* set = CurrentObjectActive.Get()) set->SetActive(false);
                // Reset so that a later return from a panel without a scene object does not raise
                // the cover.
                CurrentObjectActive.Reset();
                // Read 0.3 s after the tap, which works because closing a panel leaves
                // CurrenOpenContainer set. Only a panel carrying an AlchimyController gets
                // CloseAnim.
                if (eng::Panel* open = CurrenOpenContainer.Get())
                    if (AlchimyController* lab = open->gameObject()->GetComponent<AlchimyController>())
                        lab->CloseAnim();
                if (eng::Image* img = fade.Get()) eng::tw::Fade(img, 0.0f, 0.3f);
            });
        }
    if (eng::Panel* open = CurrenOpenContainer.Get()) {
        if (eng::PanelAnimator* anim = AnimOf(open)) anim->PlayOutro();
        open->blocksInput = false;
        eng::tw::Fade(open, 0.0f, 0.3f);
    }
    eng::Ref<eng::Panel> menu = StartMenuContainer;
    FadeNow(menu.Get(), 1.0f, [menu] { InputOn(menu); });
}

bool StartMenuUiController::BackWhileOpening() {
    // opening_ stays true after the panel is fully up, so the press is claimed until OpenStartMenu
    // has run.
    if (!opening_) return false;
    // Repeated presses share one waiting routine, so they cannot click the exit several times.
    if (!backPending_) {
        backPending_ = true;
        StartRoutine(CloseWhenOpen());
    }
    return true;
}

eng::Routine StartMenuUiController::CloseWhenOpen() {
    auto exitReady = [this] {
        eng::Button* b = ExitButton.Get();
        return b && eng::UiEventSystem::WouldTap(eng::CurrentEngine(), b);
    };
    // Until the panel can be left, or the menu is back by another way; a press left
    // waiting longer than any opening takes is dropped, not carried out later.
    float waited = 0.0f;
    // `waited` can be captured by reference because it lives in the coroutine's frame, which
    // outlasts the wait. A press 0.1 s into the shop's opening waits about 0.5 s, well inside the
    // 1 s limit.
    co_await eng::Until([this, exitReady, &waited] {
        waited += eng::CurrentEngine().DeltaTime();
        return exitReady() || !opening_ || waited > kBackWaitSeconds;
    });
    backPending_ = false;
    // Tested again, since the wait also ends on a timeout or when the menu is already back. Click
    // takes the same path as a tap, through OpenStartMenu.
    if (exitReady()) ExitButton->Click();
}

void StartMenuUiController::PlayGame() {
    GameSfx::Play(GameSfx::Tap);
    SetFadeSprite(1);
    eng::Image* f = Fade.Get();
    // Without a cover there is no completion to wait for, so the scene loads straight away.
    if (!f) {
        eng::CurrentEngine().LoadScene(kKitchenScene);
        return;
    }
    eng::tw::Scale(f->gameObject(), 1.0f, 0.5f);
    // The load waits for full opacity, which hides the scene change.
    eng::tw::Fade(f, 1.0f, 0.5f).OnComplete([] { eng::CurrentEngine().LoadScene(kKitchenScene); });
}
