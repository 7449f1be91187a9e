/*
 * Drives the look, motion and tap state of a mini-game ingredient cell. The set-up calls record
 * which ingredient the cell stands for and fetch its sprite through the data controller; after
 * that, tweens tint, fade, move and shake it. Handles of the move, shake, flash and outline tweens
 * are kept, so a new request can stop the running one first. The plate's raycast flag holds
 * whether the cell is in play: SetCollider writes it and TakesTaps reads it back.
 */
#include "lab/CellMinigame.h"

#include "core/DataController.h"
#include "engine/input/RectTransform.h"
#include "engine/tween/Tw.h"
#include "lab/MiniGameController.h"

namespace {
const eng::Color kWhite{1.0f};
const eng::Color kRed{1.0f, 0.22f, 0.2f, 1.0f};

// Falls back to an empty sprite while the controller or its data does not exist.
eng::Sprite SpriteOf(TypeSell type, int index) {
    DataController* dc = DataController::Instance();
    return dc && dc->GetData() ? dc->GetData()->GetCellSprite(type, index) : eng::Sprite{};
}
}  // namespace

eng::Image* CellMinigame::Plate() const {
    return gameObject()->GetComponent<eng::Image>();
}

void CellMinigame::SetInfo(const LevelAlchimy& _info) {
    if (eng::Image* icon = Icon.Get()) icon->sprite = SpriteOf(_info.TypeCellAlchimy, _info.Index);
    CurrentType = _info.TypeCellAlchimy;
    Index = _info.Index;
    Level = _info.Level;
}

// Level keeps its earlier value here, as this form is given no mastery level.
void CellMinigame::SetInfoDopCell(int _index, TypeSell _type) {
    if (eng::Image* icon = Icon.Get()) icon->sprite = SpriteOf(_type, _index);
    CurrentType = _type;
    Index = _index;
}

void CellMinigame::MoveLastPos(glm::vec2 _lastPos, float scale) {
    MoveTo(_lastPos, 0.5f);
    eng::tw::Scale(gameObject(), glm::vec3(scale), 0.5f);
    // Drops out of sight under the lid rather than hovering over the pot.
    eng::Ref<CellMinigame> self = this;
    // With the delay the fade runs from 0.35 s to 0.55 s, so it ends just after the 0.5 s flight.
    eng::tw::Float(gameObject(), 1.0f, 0.0f, 0.2f, [self](float a) {
        if (CellMinigame* c = self.Get()) c->SetImageAlpha(a);
    }).SetDelay(0.35f);
}

void CellMinigame::OpenOrNoOutline(bool _Open) {
    OutlineSequense.Kill();
    eng::GameObject* o = Oultline.Get();
    if (!o) return;
    o->SetActive(_Open);
    if (!_Open) return;
    eng::Image* img = o->GetComponent<eng::Image>();
    if (!img) return;
    // An outline killed in mid-fade may be left dim; starting from 1 keeps the endless swing
    // between 1 and 0.1.
    img->color.a = 1.0f;
    OutlineSequense = eng::tw::Seq(o);
    OutlineSequense.Append(eng::tw::Fade(img, 0.1f, 0.4f)).SetLoops(-1, eng::LoopType::Yoyo);
}

void CellMinigame::SetImageAlpha(float a) {
    if (eng::Image* p = Plate()) p->color.a = a;
    if (eng::Image* icon = Icon.Get()) icon->color.a = a;
}

// Only the plate's tween is handed back through last; the icon's runs beside it for the same
// duration.
void CellMinigame::TweenColor(eng::Color to, float duration, eng::Tween* last) {
    eng::Tween t = eng::tw::Color(Plate(), to, duration);
    eng::tw::Color(Icon.Get(), to, duration);
    if (last) *last = t;
}

bool CellMinigame::ColliderOn() const {
    eng::Image* p = Plate();
    return p && p->raycastTarget;
}

bool CellMinigame::TakesTaps() const {
    const MiniGameController* m = MiniGameController::Instance();
    return ColliderOn() && m && !m->WinGame;
}

void CellMinigame::SetCollider(bool on) {
    if (eng::Image* p = Plate()) p->raycastTarget = on;
}

glm::vec2 CellMinigame::CanvasPosition() const {
    auto* rt = gameObject()->GetComponent<eng::RectTransform>();
    return rt ? rt->CanvasPosition() : glm::vec2(0.0f);
}

eng::Tween CellMinigame::MoveTo(glm::vec2 canvas, float duration) {
    move_.Kill();
    auto* rt = gameObject()->GetComponent<eng::RectTransform>();
    if (!rt) return {};
    eng::Ref<eng::RectTransform> ref = rt;
    // Starting from the present position lets a replaced move carry on without a jump.
    const glm::vec2 from = rt->CanvasPosition();
    move_ = eng::tw::Vec3(gameObject(), glm::vec3(from, 0.0f), glm::vec3(canvas, 0.0f), duration,
                          [ref](const glm::vec3& p) {
                              if (eng::RectTransform* r = ref.Get()) r->SetCanvasPosition(glm::vec2(p));
                          });
    return move_;
}

void CellMinigame::Refuse() {
    shake_.Kill(true);
    flash_.Kill();
    SetImageAlpha(1.0f);
    // The flash is killed wherever it stands, so the plate's tint has to be put back to white by
    // hand.
    if (eng::Image* p = Plate()) p->color = eng::Color(kWhite.r, kWhite.g, kWhite.b, p->color.a);
    flash_ = eng::tw::Seq(gameObject());
    flash_.Append(eng::tw::Color(Plate(), kRed, 0.25f))
        .Join(eng::tw::Color(Icon.Get(), kRed, 0.25f))
        .Append(eng::tw::Color(Plate(), kWhite, 0.25f))
        .Join(eng::tw::Color(Icon.Get(), kWhite, 0.25f));
    shake_ = eng::tw::ShakeRotation(gameObject(), 0.5f, glm::vec3(0.0f, 0.0f, 15.0f), 15, 90.0f, true);
}

void CellMinigame::OnDisable() {
    OutlineSequense.Kill();
}
