/*
 * Turns the progress value into a ranked board and remembers where the player's row stood.
 * SpawnContainers rebuilds the rows and sets UpdateInfo; MoveInPlayerPos, called after it, scrolls
 * to the player or plays the climb from the remembered place. SavePos says a place has been
 * remembered, and UpdateInfo that the board was rebuilt since. The billboard works apart from
 * this, comparing the earned stars with a stored next star.
 */
#include "rating/RatingController.h"

#include <algorithm>
#include <cmath>

#include "core/StaticInfo.h"
#include "core/StoredKeys.h"
#include "engine/Engine.h"
#include "engine/input/GridLayout.h"
#include "engine/input/Panel.h"
#include "engine/tween/Tw.h"
#include "engine/util/Random.h"
#include "hub/StartMenuButtonController.h"

void RatingController::OnEnable() {
    HubHooks::Rating.Set(this);
}

void RatingController::OnDisable() {
    HubHooks::Rating.Clear(this);
}

void RatingController::OnDestroy() {
    HubHooks::Rating.Clear(this);
}

// Reads progress from the menu controller and not from CurrentFillAmount, so it works before any
// board is built. A missing controller counts as progress 0, and negative progress gives no stars.
int RatingController::CheckStars() {
    const StartMenuButtonController* c = StartMenuButtonController::Instance();
    const float x = c ? c->GetCurrentFillAmount() : 0.0f;
    if (x < 0.0f) return 0;
    return StartMenuButtonController::StarsFor(x);
}

float RatingController::GetFillAmouseStars() const {
    const eng::Image* b = BarStars.Get();
    return b ? b->fillAmount : 0.0f;
}

// Rebuilds all rows for progress x. Rivals get evenly spaced values, the player takes the first
// row whose value x reaches, and sorting then decides rank and name.
void RatingController::SpawnContainers(float x) {
    UpdateInfo = true;
    // A climb leaves one grid switched off, so all are switched on before new rows arrive.
    for (const eng::Ref<eng::GameObject>& g : ContainerSpawn)
        if (eng::GameObject* go = g.Get())
            if (eng::GridLayout* grid = go->GetComponent<eng::GridLayout>()) grid->SetEnabled(true);
    CurrentFillAmount = x;
    if (eng::Image* b = BarStars.Get()) {
        const int stars = CheckStars();
        b->fillAmount = float(stars) * 0.2f;
        // Stars not yet earned read as empty outlines of themselves.
        if (eng::GameObject* row = b->gameObject()->Parent())
            for (int i = 0; i < 5; ++i)
                if (eng::GameObject* star = row->Find("Star" + std::to_string(i)))
                    if (eng::Image* img = star->GetComponent<eng::Image>())
                        img->color = i < stars ? eng::Color(1.0f) : eng::Color(0.45f, 0.4f, 0.38f, 0.45f);
    }

    for (const eng::Ref<ContainerRating>& r : AllContainer)
        if (ContainerRating* row = r.Get()) {
            // Out of its grid now, before the deferred destroy, so the layout closes up at once.
            row->gameObject()->SetActive(false);
            eng::Destroy(row->gameObject());
        }
    AllContainer.clear();
    PlayerCell.Reset();

    int total = 0;
    for (int n : CountPlayerInRating) total += n;
    size_t i = 0;
    int j = 0;
    float a = 1.2f;
    bool placed = false;
    for (int k = 0; k < total && i < ContainerSpawn.size(); ++k) {
        if (j >= CountPlayerInRating[i]) {
            ++i;
            j = 0;
            // Each block covers a band of 0.2: block 0 runs from 1.2 down to 1.0, block 1 from 1.0
            // down to 0.8, and so on.
            a = 1.2f - 0.2f * float(i);
            if (i >= ContainerSpawn.size()) break;
        }
        a -= 0.2f / float(CountPlayerInRating[i]);
        eng::GameObject* grid = ContainerSpawn[i].Get();
        eng::GameObject* go = Prefabs.Spawn(grid);
        ContainerRating* row = go ? go->GetComponent<ContainerRating>() : nullptr;
        if (!row) continue;
        // In block 1 with 10 rows the values are 0.98, 0.96, 0.94, 0.92, 0.90; progress 0.9 takes
        // the fifth. The 0.01 of slack keeps rounding in the repeated subtraction from costing the
        // player a row. If x reaches no value, PlayerCell stays empty.
        if (!placed && x + 0.01f >= a) {
            PlayerCell = row;
            PlayerInContainer =
                grid && grid->Parent() ? grid->Parent()->GetComponent<eng::RectTransform>() : nullptr;
            row->SetFillAmountBar(x);
            row->SetImagePlayer();
            placed = true;
        } else {
            row->SetFillAmountBar(a);
        }
        AllContainer.push_back(row);
        ++j;
    }
    // Lowest value first, so the last element gets rank 1 below; rows of equal value keep their
    // spawn order.
    std::stable_sort(AllContainer.begin(), AllContainer.end(),
                     [](const eng::Ref<ContainerRating>& l, const eng::Ref<ContainerRating>& r) {
                         return l->GetCountBar() < r->GetCountBar();
                     });
    // Names are drawn once and then reused by sorted position, so rivals do not change names at
    // every rebuild.
    if (NameBot.empty())
        for (size_t k = 0; k < AllContainer.size(); ++k)
            NameBot.emplace_back(StaticInfo::name[size_t(eng::Rng().Range(0, StaticInfo::kNameCount))]);
    const int rows = int(AllContainer.size());
    for (int k = 0; k < rows; ++k) {
        ContainerRating* row = AllContainer[size_t(k)].Get();
        if (size_t(k) < NameBot.size()) row->SetName(NameBot[size_t(k)]);
        row->SetIndex(rows - k);
    }
    // The naming loop has overwritten the player's "YOU", so it is put back here.
    if (ContainerRating* p = PlayerCell.Get()) p->SetImagePlayer();
    // The grids place the fresh rows now, so positions read at once are final.
    for (const eng::Ref<eng::GameObject>& g : ContainerSpawn)
        if (eng::GameObject* go = g.Get())
            if (eng::GridLayout* grid = go->GetComponent<eng::GridLayout>()) grid->Arrange();
}

// Stores the row's height in content terms, the block's y plus the row's y inside it: -600 and
// -120 give -720. Clearing UpdateInfo means the next climb needs a fresh SpawnContainers.
void RatingController::Remember() {
    SavePos = true;
    ContainerRating* p = PlayerCell.Get();
    const eng::RectTransform* block = PlayerInContainer.Get();
    const eng::RectTransform* rt = p ? p->gameObject()->GetComponent<eng::RectTransform>() : nullptr;
    PosPrevious.y = (block ? block->anchoredPosition.y : 0.0f) + (rt ? rt->anchoredPosition.y : 0.0f);
    IndexPrevious = p ? p->GetIndex() : 0;
    UpdateInfo = false;
}

float RatingController::ScrollTo(float y) const {
    // Like a drag, a jump to the player stops at the last row instead of showing empty board below it.
    const eng::RectTransform* content = Content.Get();
    const eng::GameObject* parent = content ? content->gameObject()->Parent() : nullptr;
    const eng::RectTransform* view = parent ? parent->GetComponent<eng::RectTransform>() : nullptr;
    // For y = -1200 this gives 700. With content 2000 high and a window of 900 the limit is 1100,
    // so y = -1800 gives 1100 instead of 1300.
    const float y0 = std::fabs(y + kScrollMargin);
    if (!view) return y0;
    return std::min(y0, std::max(0.0f, content->Size().y - view->Size().y));
}

void RatingController::MoveInPlayerPos() {
    eng::RectTransform* content = Content.Get();
    ContainerRating* player = PlayerCell.Get();
    if (!content || !player || climbing_) return;
    content->anchoredPosition.y = 0.0f;
    eng::RectTransform* prt = player->gameObject()->GetComponent<eng::RectTransform>();
    PosPlayerInContainer = {prt->anchoredPosition.x, prt->anchoredPosition.y, 0.0f};
    // From 0.8 upward the board stays scrolled to the top, with no climb and nothing remembered.
    if (CurrentFillAmount >= 0.8f) return;
    const eng::RectTransform* block = PlayerInContainer.Get();
    const float target = (block ? block->anchoredPosition.y : 0.0f) + PosPlayerInContainer.y;

    if (SavePos && UpdateInfo) {
        // The row shows its old rank during the climb; the rebuild at the end gives it the new
        // one.
        player->SetIndex(IndexPrevious);
        if (block)
            if (eng::GameObject* holder = block->gameObject()->Child(1))
                if (eng::GridLayout* grid = holder->GetComponentInChildren<eng::GridLayout>())
                    grid->SetEnabled(false);
        // Under the content itself the row's y is on the same scale as PosPrevious.y and target,
        // which both include the block's offset.
        prt->SetParentKeepCanvasPosition(content->gameObject());
        player->gameObject()->transform.localScale = glm::vec3(kClimbScale);
        prt->anchoredPosition.y = PosPrevious.y;
        climbing_ = true;
        eng::Ref<ContainerRating> ref = player;
        eng::Ref<eng::RectTransform> cref = content;
        eng::Sequence seq = eng::tw::Seq(gameObject());
        // Zero duration: the view jumps to the old place, pauses, then scrolls together with the
        // row.
        seq.Append(eng::tw::AnchorPosY(content, ScrollTo(PosPrevious.y), 0.0f));
        seq.AppendInterval(kClimbPause);
        seq.Append(eng::tw::AnchorPosY(content, ScrollTo(target), kClimbSeconds));
        seq.Join(eng::tw::AnchorPosY(prt, target, kClimbSeconds));
        // The climb took the row out of its grid, so the board is built anew. Remember then stores
        // the new place and clears UpdateInfo, which SpawnContainers has just set, so the same
        // climb does not play twice.
        seq.OnComplete([this, ref] {
            climbing_ = false;
            if (ContainerRating* p = ref.Get()) p->gameObject()->transform.localScale = glm::vec3(1.0f);
            const StartMenuButtonController* c = StartMenuButtonController::Instance();
            SpawnContainers(c ? c->GetCurrentFillAmount() : CurrentFillAmount);
            SavePos = true;
            UpdateInfo = false;
            IndexPrevious = PlayerCell ? PlayerCell->GetIndex() : 0;
            Remember();
        });
        return;
    }
    content->anchoredPosition.y = ScrollTo(target);
    // Nothing was rebuilt since the last visit, so the remembered place stays as it is.
    if (SavePos) {
        UpdateInfo = false;
        return;
    }
    Remember();
}

void RatingController::ActiveAnimObject() {
    const int stars = CheckStars();
    const int next = Keys::StartRatingAnim.Get();
    eng::GameObject* billboard = RatingObject.Get();
    // Ends the endless pulse first, or it would keep changing the scale against the tween started
    // below.
    BillbordAnim.Kill();
    if (stars < next) {
        if (billboard) eng::tw::Scale(billboard, kBillboardScale, 0.5f);
        if (eng::ParticleEffect* fx = EffectRating.Get()) fx->Stop();
        return;
    }
    if (billboard) {
        BillbordAnim = eng::tw::Seq(billboard);
        BillbordAnim.Append(eng::tw::Scale(billboard, kBillboardScale * 1.08f, 0.15f));
        BillbordAnim.Append(eng::tw::Scale(billboard, kBillboardScale, 0.15f));
        BillbordAnim.AppendInterval(2.0f);
        BillbordAnim.SetLoops(-1, eng::LoopType::Restart);
    }
    if (eng::ParticleEffect* fx = EffectRating.Get()) fx->Play();
    if (StartMenuButtonController* c = StartMenuButtonController::Instance()) c->ActiveEffectStars();
}

// Moves the stored star on by one per call. With 4 stars and a stored 3, the first call stores 4
// and the billboard still pulses; the second stores 5 and it stops.
void RatingController::CloseAnimRatingObject() {
    if (CheckStars() >= Keys::StartRatingAnim.Get())
        Keys::StartRatingAnim.Set(Keys::StartRatingAnim.Get() + 1);
    ActiveAnimObject();
}

void RatingController::CloseContainer() {
    if (eng::Panel* p = gameObject()->GetComponent<eng::Panel>()) {
        // Input is released at once, not after the fade.
        p->blocksInput = false;
        eng::tw::Fade(p, 0.0f, 0.5f);
    }
}
