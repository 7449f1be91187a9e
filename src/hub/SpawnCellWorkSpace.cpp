#include "hub/SpawnCellWorkSpace.h"

#include <climits>
#include <cmath>
#include <cstdio>
#include <string>

#include "core/GameSfx.h"
#include "core/StoredKeys.h"
#include "engine/input/Button.h"
#include "engine/input/Text.h"

namespace {

// 2^n exactly in single precision (inf past the float range).
float Pow2(int n) {
    return std::ldexp(1.0f, n);
}

// A level from a hand-edited file past this still pays a finite (saturated) reward.
constexpr int kMaxRewardLevel = 120;

}  // namespace

// Doubles per level: -1 pays 25, 0 pays 50 and 3 pays 16 * 25 = 400. Lower levels pay as -1 does,
// and at the cap of 120 the product is about 6.6E+37, still within the float range.
float SpawnCellWorkSpace::CoinReward(int level) {
    const int n = level < -1 ? -1 : level > kMaxRewardLevel ? kMaxRewardLevel : level;
    return Pow2(n + 1) * 25.0f;
}

// Starts one doubling later than the coins: level 0 pays 5 and level 3 pays 8 * 5 = 40. Negative
// levels count as 0.
float SpawnCellWorkSpace::DiamondReward(int level) {
    const int n = level < 0 ? 0 : level > kMaxRewardLevel ? kMaxRewardLevel : level;
    return Pow2(n) * 5.0f;
}

int SpawnCellWorkSpace::WalletAmount(float reward) {
    // Written as a negated comparison so that NaN also gives 0.
    if (!(reward > 0.0f)) return 0;
    // This is 2^31, the first float too big for an int. INT_MAX itself has no exact float, and
    // converting an out-of-range value would be undefined.
    if (reward >= 2147483648.0f) return INT_MAX;
    return int(reward);
}

std::string SpawnCellWorkSpace::RewardText(float reward) {
    // Handled apart because printf writes infinity as "INF", which has no 'E' for the split below
    // to find.
    if (std::isinf(reward)) return "Infinity";
    if (reward < 1e7f) return std::to_string(static_cast<long long>(reward));
    // Seven significant digits in exponent form, as 1.677722E+07.
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.6E", double(reward));
    std::string s = buf;
    const size_t e = s.find('E');
    std::string mant = s.substr(0, e), exp = s.substr(e);
    while (!mant.empty() && mant.back() == '0') mant.pop_back();
    // Drops a point left bare by the zero stripping: 13107200 becomes "1.31072E+07", but 10000000
    // goes from "1." to "1E+07".
    if (!mant.empty() && mant.back() == '.') mant.pop_back();
    return mant + exp;
}

void SpawnCellWorkSpace::OnSetup() {
    if (!GridScrolle.empty()) CurrentOpenContainer = GridScrolle[0];
    InfoJson = JsonController::Instance();
    ClickButton(0);
    if (JsonController* jc = InfoJson.Get()) {
        int tab = -1;
        int p = 0;
        for (const auto& record : jc->DataInfo.InfoWorkSpace) {
            // The position is counted before the null check, so an empty record still takes up its
            // place. Record 7 lands in tab 1 whether or not the records before it exist.
            if (p % kRowsPerTab == 0) ++tab;
            ++p;
            if (!record) continue;
            // More record groups than containers is a content fault; the rows past the last tab stay unbuilt.
            if (tab >= int(GridScrolle.size()) || !GridScrolle[size_t(tab)]) continue;
            eng::GameObject* row = Cell.Spawn(GridScrolle[size_t(tab)].Get());
            CellWorkSpace* cell = row ? row->GetComponent<CellWorkSpace>() : nullptr;
            if (!cell) continue;
            // Names scripts and the autoplayer can find.
            row->name = "MasteryRow" + std::to_string(p - 1);
            if (eng::Button* b = cell->NextLevelButton.Get())
                b->gameObject()->name = "Claim" + std::to_string(p - 1);
            cell->SetInfo(record);
            CellAll.emplace_back(cell);
        }
    }
    // Comes after the loop because it counts over CellAll, which is complete only now.
    CheckBubbleButton();
}

void SpawnCellWorkSpace::ClickButton(int _openIndexContaienr) {
    if (_openIndexContaienr < 0 || size_t(_openIndexContaienr) >= GridScrolle.size()) return;
    for (const auto& img : UpButton)
        if (img) img->sprite = SpriteUpButton[0];
    if (size_t(_openIndexContaienr) < UpButton.size())
        if (eng::Image* img = UpButton[size_t(_openIndexContaienr)].Get()) img->sprite = SpriteUpButton[1];
    // Hidden before the new one is shown: if both are the same container, as in the call from
    // OnSetup, it ends up active.
    if (eng::GameObject* old = CurrentOpenContainer.Get()) old->SetActive(false);
    eng::GameObject* next = GridScrolle[size_t(_openIndexContaienr)].Get();
    if (next) next->SetActive(true);
    CurrentOpenContainer = next;
}

void SpawnCellWorkSpace::CheckBubbleButton() {
    IndexBubbleButton.assign(BubbleButtonObject.size(), 0);
    for (const auto& row : CellAll) {
        if (!row || !row->GetActiveButton() || !row->GetInfo()) continue;
        const int kind = static_cast<int>(row->GetInfo()->Types);
        // A kind without a slot in the bubble list is left out of the count.
        if (kind >= 0 && size_t(kind) < IndexBubbleButton.size()) ++IndexBubbleButton[size_t(kind)];
    }
    bool any = false;
    for (size_t i = 0; i < BubbleButtonObject.size(); ++i) {
        eng::GameObject* bubble = BubbleButtonObject[i].Get();
        if (!bubble) continue;
        if (IndexBubbleButton[i] < 1) {
            bubble->SetActive(false);
            continue;
        }
        if (eng::Text* t = bubble->GetComponentInChildren<eng::Text>(true))
            t->text = std::to_string(IndexBubbleButton[i]);
        any = true;
    }
    const int open = Keys::DopButton.Get();
    // Tabs from the stored number on are locked: a value of 2 with four tabs locks tabs 2 and 3. A
    // negative value is read as 0 and locks them all; cast directly, it would become a huge index
    // and lock none. Nothing here unlocks a tab.
    for (size_t k = size_t(open < 0 ? 0 : open); k < UpButton.size(); ++k) {
        eng::Image* tab = UpButton[k].Get();
        if (!tab) continue;
        if (eng::Button* b = tab->gameObject()->GetComponent<eng::Button>()) b->interactable = false;
        if (eng::GameObject* first = tab->gameObject()->Child(0))
            if (eng::Image* lock = first->GetComponent<eng::Image>()) lock->sprite = SpriteCloseButton;
    }
    // The day is one more than the stored level, so this bubble can appear from a stored 11 on,
    // and then just while some kind's bubble has a count.
    if (eng::GameObject* bubble = StartMenuBubble.Get())
        bubble->SetActive(any && Keys::CurrentLevelMax.Get() + 1 >= kStartMenuBubbleDay);
}

CellWorkSpace* SpawnCellWorkSpace::GetCellTutorial() {
    // The tutorial asks for a claim, so it points at a row that can be claimed in a tab that opens:
    // the shown tab's first, else another open tab's, which is shown for it. A row in a tab still
    // locked could never be claimed, and the tutorial would never end.
    const int open = Keys::DopButton.Get();
    int pickTab = -1;
    CellWorkSpace* pick = nullptr;
    for (int k = 0; k < int(GridScrolle.size()) && k < open; ++k) {
        eng::GameObject* tab = GridScrolle[size_t(k)].Get();
        if (!tab) continue;
        for (const auto& row : CellAll) {
            if (!row || !row->GetActiveButton() || row->gameObject()->Parent() != tab) continue;
            if (tab == CurrentOpenContainer.Get()) return row.Get();
            if (!pick) {
                pick = row.Get();
                pickTab = k;
            }
            break;
        }
    }
    if (pick) {
        ClickButton(pickTab);
        return pick;
    }
    return CellAll.empty() ? nullptr : CellAll.front().Get();
}
