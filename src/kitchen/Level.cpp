/*
 * Runs one customer from the walk to the counter until the walk away. SetInfo turns the order into
 * lists that share one index per line, and it must run before ActiveGrid, which MovePoint calls on
 * arrival at place 0 to show the order and open the boards it needs. Spawn puts a served item on
 * the table and strikes its line from the lists; the serve that empties them tells the table to
 * start the customer change. The two finish methods then close the order, walk the customer off
 * and move the queue on.
 */
#include "kitchen/Level.h"

#include "core/DataController.h"
#include "core/RefusalFeedback.h"
#include "core/StoredKeys.h"
#include "core/TutorialHooks.h"
#include "economy/MoneyBonusScripts.h"
#include "engine/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/storage/SettingsStore.h"
#include "engine/tween/Tw.h"
#include "engine/util/Log.h"
#include "engine/util/Random.h"
#include "kitchen/BonusCellController.h"
#include "kitchen/GrillController.h"
#include "kitchen/KitchenHooks.h"
#include "kitchen/Table.h"

namespace {
eng::GameObject* Child(eng::GameObject* go, size_t i) {
    return go ? go->Child(i) : nullptr;
}

void StartTutorial([[maybe_unused]] int index) {
    TutorialHooks::Flow.Get().ActiveTutorial(index);
}

// Kitchen tutorials by day and queue length; every test reads the store again,
// since starting one tutorial moves "TutorialGameIndex" on.
void TutorialCheck(int remaining) {
    if (Keys::CurrentLevelMax.Get() == 0 && remaining == 2 && Keys::TutorialGameIndex.Get() == 0)
        StartTutorial(0);
    if (Keys::CurrentLevelMax.Get() == 0 && remaining == 1 && Keys::TutorialGameIndex.Get() == 1)
        StartTutorial(1);
    // From here on only the day and the queue length decide; the stored tutorial index is not
    // looked at.
    if (Keys::CurrentLevelMax.Get() == 2 && remaining == 1) StartTutorial(2);
    if (Keys::CurrentLevelMax.Get() == 3 && remaining == 3) StartTutorial(3);
    if (Keys::CurrentLevelMax.Get() == 6 && remaining == 3) StartTutorial(5);
}

// The child positions are fixed by the bubble's layout: 0 is the salt mark, 1 the tick for a
// served line, 2 the grill mark.
void ShowChild(const eng::Ref<eng::Image>& bubble, size_t i, bool on) {
    if (!bubble) return;
    if (eng::GameObject* c = Child(bubble->gameObject(), i)) c->SetActive(on);
}
}  // namespace

void Level::OnSetup() {
    // Shows one random skin of the list and hides the others; an empty list changes nothing.
    auto pick = [](std::vector<eng::Ref<eng::GameObject>>& skins) {
        if (skins.empty()) return;
        const int k = eng::Rng().Range(0, int(skins.size()));
        for (size_t i = 0; i < skins.size(); ++i)
            if (skins[i]) skins[i]->SetActive(int(i) == k);
    };
    pick(HairSkin);
    pick(ClothSkin);
    StartRoutine(BlinkRoutine());
}

void Level::OnDestroy() {
    // The blink's callback holds a bare pointer to this component, so the sequence must not
    // outlive it.
    SmileSequence.Kill(false);
}

eng::Routine Level::BlinkRoutine() {
    while (EyeActive) {
        // A fresh random wait before each blink keeps the customers in the queue from blinking in
        // step.
        co_await eng::Wait(eng::Rng().Range(0.5f, 3.0f));
        Smile();
    }
}

void Level::SetBlink(float weight) {
    if (SkinEmoji) SkinEmoji->SetBlendShapeWeight(kBlinkShape, weight);
    for (auto& eye : OtherEyes)
        if (eye) eye->SetBlendShapeWeight(kBlinkShape, weight);
}

void Level::Smile() {
    ++BlinkCount;
    // Starting from the present weight avoids a jump when a blink is cut short: at 50 the new one
    // runs 50 to 100 to 0.
    float value = SkinEmoji ? SkinEmoji->GetBlendShapeWeight(kBlinkShape) : 0.0f;
    // A bare pointer fits the callback's own storage, so a blink allocates
    // nothing; the sequence dies with this component (OnDestroy) or its object.
    auto write = [this](float w) { SetBlink(w); };
    SmileSequence.Kill(false);  // one blink at a time, and only the one OnDestroy knows of
    SmileSequence = eng::tw::Seq(gameObject());
    SmileSequence.Append(eng::tw::Float(gameObject(), value, 100.0f, 0.1f, write));
    SmileSequence.Append(eng::tw::Float(gameObject(), 100.0f, 0.0f, 0.1f, write));
}

void Level::LayoutBubbles(int count) {
    // Shown bubbles are centred over the head, whatever the order's length.
    const float spacing = 0.95f;
    for (int i = 0; i < int(IconBubble.size()); ++i) {
        if (!IconBubble[size_t(i)]) continue;
        eng::Transform& t = IconBubble[size_t(i)]->gameObject()->transform;
        // With three lines the bubbles sit at -0.95, 0 and 0.95; with two, at -0.475 and 0.475.
        // The back is then 3.15 or 2.2 wide.
        t.localPosition.x = (float(i) - float(count - 1) * 0.5f) * spacing;
    }
    if (!GridIcon) return;
    const float width = 0.3f + spacing * float(count);
    if (eng::GameObject* back = GridIcon->Find("Back")) back->transform.localScale.x = width;
    // The bubble's drop area covers the whole bubble.
    if (auto* area = GridIcon->GetComponent<eng::BoxCollider>()) area->size.x = width;
}

void Level::SetInfo(const InfoCharaster& _CharasterInfo) {
    if (DataController* dc = DataController::Instance()) Data = dc->GetData();
    Info = _CharasterInfo;
    const size_t lines = Info._typeCell.size();
    if (lines == 0) return;
    TypeCurrent.clear();
    Index.clear();
    Selt.clear();
    IndexSelt.clear();
    Grill.clear();
    // Kinds and grades are copied whole, while Grill and Selt gain one entry per line, so index i
    // means the same line in each. Info.Index needs an entry for every kind, as the sprite lookup
    // below reads both at i.
    for (size_t i = 0; i < lines; ++i) {
        TypeCurrent = Info._typeCell;
        Index = Info.Index;
        // A Bonus kind in front marks the whole order as a bonus one, and its salt and grill lists
        // then stay empty.
        if (!TypeCurrent.empty() && TypeCurrent.front() == TypeSell::Bonus) BonusCharaster = true;
        const eng::Ref<eng::Image> bubble = i < IconBubble.size() ? IconBubble[i] : eng::Ref<eng::Image>();
        if (!Info.Grill.empty() && !BonusCharaster) {
            // A Grill list shorter than the order counts as not grilled for the lines it lacks,
            // which keeps the lengths equal.
            const bool g = i < Info.Grill.size() && Info.Grill[i];
            Grill.push_back(g);
            eng::Log::Debug("add grill");
            if (g) ShowChild(bubble, 2, true);
        }
        if (!Info.Salt.empty() && !BonusCharaster) {
            const SailInfo s = i < Info.Salt.size() ? Info.Salt[i] : SailInfo{};
            Selt.push_back(s.SailActive);
            if (s.SailActive) {
                ShowChild(bubble, 0, true);
                if (bubble)
                    if (eng::GameObject* mark = Child(bubble->gameObject(), 0))
                        if (auto* img = mark->GetComponentInChildren<eng::Image>(true); img && Data)
                            img->sprite = Data->GetCellSprite(TypeSell::Salt, s.IndexSelt);
            }
            IndexSelt.push_back(s.IndexSelt);
        }
        if (bubble) {
            bubble->gameObject()->SetActive(true);
            if (Data) bubble->sprite = Data->GetCellSprite(Info._typeCell[i], Info.Index[i]);
        }
    }
    // Keeps the order's full length for the table, while TypeCurrent shrinks with each serve.
    MaxCountType = int(TypeCurrent.size());
    LayoutBubbles(MaxCountType);
}

void Level::ActiveGrid() {
    if (eng::GameObject* grid = GridIcon.Get()) {
        // Set to zero before the grid is switched on, so it grows from nothing instead of showing
        // at its old size first.
        grid->transform.localScale = glm::vec3(0.0f);
        eng::Ref<eng::GameObject> ref(grid);
        eng::tw::Scale(grid, 1.1f, 0.3f).OnComplete([ref] {
            if (ref) eng::tw::Scale(ref.Get(), 1.0f, 0.3f);
        });
        grid->SetActive(true);
    }
    // From now on IsCurrentCustomer can be true; before this the order is not yet on show.
    OrderShown = true;
    if (BonusCharaster) {
        if (BonusCellController* board = BonusCellController::Instance()) {
            board->OpenContainer();
            board->SetInfoCell(Info.Index.empty() ? 0 : Info.Index.front());
        }
    }
    for (size_t i = 0; i < Selt.size(); ++i) {
        if (!Selt[i]) continue;
        if (BonusCellController* board = BonusCellController::Instance()) {
            board->OpenContainer();
            board->SetInfoSeltCell(TypeCurrent[i], Index[i], IndexSelt[i]);
        }
        // The board is set up for the first salted line only.
        break;
    }
    for (bool g : Grill) {
        if (!g) continue;
        if (GrillController* grill = GrillController::Instance()) grill->OpenContainer();
        if (Keys::TutorialGameIndex.Get() == 6) StartTutorial(6);
        break;
    }
    TutorialCheck(KitchenHooks::Queue.Get().CustomerCount());
}

// True only for a line that wants the item plain. The search goes on past a salted or grilled
// match, because a later line may ask for the same item without either.
bool Level::GetInfoForType(TypeSell _type, int _index) const {
    for (size_t i = 0; i < TypeCurrent.size() && i < Index.size(); ++i) {
        if (TypeCurrent[i] != _type || Index[i] != _index) continue;
        const bool salted = !Selt.empty() && i < Selt.size() && Selt[i];
        const bool grilled = !Grill.empty() && i < Grill.size() && Grill[i];
        if (!salted && !grilled) return true;
    }
    return false;
}

bool Level::GetInfoForIndex(int _index) const {
    for (int i : Index)
        if (i == _index) return true;
    return false;
}

bool Level::IsCurrentCustomer() const {
    const IKitchenQueue& queue = KitchenHooks::Queue.Get();
    // When no queue is registered, the hook's null form counts 0 customers, so the answer is
    // false.
    return OrderShown && !Leaving && queue.CustomerCount() > 0 && queue.CurrentCustomer() == gameObject();
}

void Level::Spawn(TypeSell _type, int _index, bool salt, bool GrillActive) {
    if (Table* table = Table::Instance()) {
        eng::Template model = Data ? Data->GetCellModel(_type, _index) : eng::Template{};
        // The item goes on the table whether or not a line of the order matches it.
        table->SpawnObject(model, MaxCountType, _type, _index, salt, GrillActive);
    }
    size_t found = TypeCurrent.size();
    for (size_t i = 0; i < TypeCurrent.size() && i < Index.size(); ++i) {
        if (Index[i] != _index || TypeCurrent[i] != _type) continue;
        // An empty list means no line of the order has that property, so the test is skipped.
        // Otherwise the flag must be equal, which tells a grilled line from a plain one of the
        // same kind and grade.
        if (!Selt.empty() && (i >= Selt.size() || Selt[i] != salt)) continue;
        if (!Grill.empty() && (i >= Grill.size() || Grill[i] != GrillActive)) continue;
        found = i;
        break;
    }
    const bool matched = found < TypeCurrent.size();
    if (matched) {
        const auto at = std::ptrdiff_t(found);
        // The same position leaves every list, or later serves would tick the wrong bubble.
        // Serving the middle of three lines moves the third line and its bubble to index 1
        // together.
        Index.erase(Index.begin() + at);
        if (!Selt.empty()) {
            Selt.erase(Selt.begin() + at);
            if (found < IndexSelt.size()) IndexSelt.erase(IndexSelt.begin() + at);
        }
        if (found < IconBubble.size()) {
            ShowChild(IconBubble[found], 1, true);
            if (IconBubble[found])
                if (eng::GameObject* check = Child(IconBubble[found]->gameObject(), 1)) {
                    check->transform.localScale = glm::vec3(0.0f);
                    eng::tw::Scale(check, 1.0f, 0.2f).SetEase(eng::Ease::OutBack);
                }
            // Only the reference is dropped; the bubble itself stays on screen with its tick.
            IconBubble.erase(IconBubble.begin() + at);
        }
        TypeCurrent.erase(TypeCurrent.begin() + at);
        if (!Grill.empty()) Grill.erase(Grill.begin() + at);
    }
    // Only the serve that empties the order starts the customer change; a stray
    // serve on an already empty order must not start a second one.
    if (Table* table = Table::Instance()) table->ActiveChanAnim(matched && TypeCurrent.empty());
}

void Level::MovePoint(eng::GameObject* _point, int _posIndex) {
    if (!_point) return;
    if (Anim) Anim->SetInteger("Stay", 1);
    eng::Ref<Level> self(this);
    eng::Ref<eng::GameObject> point(_point);
    // Walks for 1 s, then turns to the point's rotation for 0.3 s. The customer or the point may
    // be destroyed on the way, so both are held by reference and checked. "Stay" is 1 during the
    // walk and 0 after it.
    eng::tw::Move(gameObject(), _point->transform.Position(), 1.0f).OnComplete([self, point, _posIndex] {
        if (!self || !point) return;
        eng::tw::LocalRotate(self->gameObject(), point->transform.LocalEulerAngles(), 0.3f)
            .OnComplete([self, _posIndex] {
                if (!self) return;
                if (_posIndex == 0) self->ActiveGrid();
                if (self->Anim) self->Anim->SetInteger("Stay", 0);
            });
    });
}

void Level::ActiveFinishAnim() {
    if (GridIcon) GridIcon->SetActive(false);
    OrderShown = false;
    // Together with OrderShown this makes IsCurrentCustomer false, even while the queue still
    // names this customer.
    Leaving = true;
    gameObject()->name = kLeftName;
    if (Anim) Anim->SetInteger("Random", eng::Rng().Range(1, 3));
    if (MoneyBonusScripts* tips = MoneyBonusScripts::Instance()) tips->CheckBonusMoney(0.15f);
}

void Level::MoveFinishAnim() {
    SmileSequence.Kill(false);
    // Ends the loop in BlinkRoutine, which tests this before each new wait.
    EyeActive = false;
    eng::GameObject* go = gameObject();
    const float x = go->transform.Position().x;
    eng::Sequence seq = eng::tw::Seq(go);
    seq.AppendInterval(0.3f);
    seq.Append(eng::tw::MoveZ(go, 1.0f, 0.4f));
    seq.Append(eng::tw::LocalRotate(go, glm::vec3(0.0f, 90.0f, 0.0f), 0.3f));
    // Joined to the turn, so the customer walks off while still turning. The whole exit takes 0.3
    // + 0.4 + 1.0 = 1.7 s, and only then is the queue told to move up.
    seq.Join(eng::tw::MoveX(go, x - 10.0f, 1.0f));
    seq.OnComplete([] { KitchenHooks::Queue.Get().TimerNextPlayer(); });
}

namespace {
// Searches depth first and returns the first exact match, so a deep child in an early branch wins
// over a direct child further on. The starting object's own name is not tested.
eng::GameObject* FindChildNamed(eng::GameObject* go, std::string_view name) {
    if (!go) return nullptr;
    for (eng::GameObject* ch : go->Children()) {
        if (ch->name == name) return ch;
        if (eng::GameObject* found = FindChildNamed(ch, name)) return found;
    }
    return nullptr;
}
}  // namespace

void Level::RefuseItem() {
    // The head swings about its upright axis, like a shaken "no", while the order bubble rocks in
    // the plane of the screen.
    RefusalFeedback::Shake(FindChildNamed(gameObject(), "Head"), {0.0f, 28.0f, 0.0f});
    RefusalFeedback::Shake(GridIcon.Get(), {0.0f, 0.0f, 12.0f});
}
