#include "economy/JsonController.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <utility>

#include "core/GameEnv.h"
#include "core/StoredKeys.h"
#include "economy/CatalogSource.h"
#include "economy/DataShop.h"
#include "economy/SaveFileFormat.h"
#include "engine/Engine.h"
#include "engine/storage/FileIO.h"
#include "engine/storage/SettingsStore.h"
#include "engine/util/Log.h"

namespace {

// Fresh content: one zero record per ingredient grade and the first item of
// each shop category owned.
Data FirstRunData(JsonController& jc) {
    // The two Add methods write into jc.DataInfo, so the live data is moved aside and put back
    // afterwards. This lets LoadButtonData return fresh content without changing what the game
    // currently holds.
    Data saved = std::move(jc.DataInfo);
    jc.DataInfo = Data{};
    jc.AddCellItemWorkSpace();
    jc.AddIndexOpenOrCloseSkinInShop();
    Data fresh = std::move(jc.DataInfo);
    jc.DataInfo = std::move(saved);
    return fresh;
}

}  // namespace

void JsonController::OnSetup() {
    eng::GameObject* root = gameObject();
    while (root->Parent()) root = root->Parent();
    eng::CurrentEngine().KeepOnLoad(root);

    PathButtonJson = GameEnv::DataDir().string() + kFileName;
    const char* stress = std::getenv(kStressEnv);
    stress_ = stress && std::strcmp(stress, "1") == 0;

    // Temporary files of writes cut off by a crash would otherwise pile up.
    if (int n = eng::RemoveStaleTemps(PathButtonJson))
        eng::Log::Debug("Removed " + std::to_string(n) + " stale temporary files of the save");

    // A first run is one without a save file. A store that lost its values (a
    // zero-length or replaced settings file) must not wipe an existing save.
    std::error_code ec;
    const bool saveExists =
        std::filesystem::symlink_status(PathButtonJson, ec).type() != std::filesystem::file_type::not_found ||
        std::filesystem::exists(eng::BackupPath(PathButtonJson), ec);
    if (Keys::FirstGame.Get() == 0 && saveExists) {
        eng::Log::Warning("The settings were reset; the existing save file is kept");
        Keys::FirstGame.Set(1);
    }
    if (Keys::FirstGame.Get() == 0) {
        AddCellItemWorkSpace();
        AddIndexOpenOrCloseSkinInShop();
        // The file goes first: a crash between the two steps then repeats the
        // first run instead of leaving "FirstGame" without a file.
        SaveField();
        Keys::FirstGame.Set(1);
        return;
    }
    DataInfo = LoadButtonData();
    // Restored from the backup: the damaged file is not worth keeping, so the repair leaves the
    // backup as it is rather than replacing it with the damage.
    if (repaired_) Write(DataInfo, restoredFromBackup_ ? eng::Backup::None : eng::Backup::Keep);
}

void JsonController::OnFrame() {
    if (!stress_) return;
    const int n = Keys::SaveStressFrames.Get() + 1;
    Keys::SaveStressFrames.Set(n);
    // Counted from what was loaded, so a load that lost a write shows.
    if (!DataInfo.InfoWorkSpace.empty()) DataInfo.InfoWorkSpace.front()->AddLevel();
    SaveField();
}

// Both directions save, going into the pause and coming out of it.
void JsonController::OnPause(bool) {
    SaveField();
}

void JsonController::OnQuit() {
    SaveField();
}

// Each entry of the catalog list is the number of grades of one kind: {3, 2} gives the records
// (0,0), (0,1), (0,2), (1,0), (1,1). Records are appended without a check for existing ones, so
// InfoWorkSpace must be empty beforehand or it ends up with duplicates.
void JsonController::AddCellItemWorkSpace() {
    const std::vector<int> grades = CatalogSource::IngredientGrades();
    for (size_t i = 0; i < grades.size(); ++i)
        for (int j = 0; j < grades[i]; ++j) {
            auto r = std::make_shared<CellItemWorkSpace>();
            r->Types = static_cast<TypeSell>(i);
            r->Index = j;
            DataInfo.InfoWorkSpace.push_back(std::move(r));
        }
}

// Builds a new flag set and replaces the old one, so earlier purchases in DataInfo are dropped. A
// category with three items gets 1, 0, 0; one without a flag list in ShopInfo is passed over.
void JsonController::AddIndexOpenOrCloseSkinInShop() {
    auto info = std::make_shared<ShopInfo>();
    const auto& shop = DataShop::Current();
    for (size_t k = 0; k < shop.size(); ++k) {
        std::vector<int>* list = info->List(int(k));
        if (!list) continue;
        for (size_t j = 0; j < shop[k].Info.size(); ++j) list->push_back(j == 0 ? 1 : 0);
    }
    DataInfo.InfoShop = std::move(info);
}

void JsonController::SaveField() {
    Write(DataInfo);
}

// Writes the caller's data and leaves DataInfo as it is, so the next SaveField overwrites the file
// with the data in memory.
void JsonController::SaveButton(const Data& data) {
    Write(data);
}

// Replaces DataInfo as a whole, so record pointers taken earlier no longer refer to the live data.
// Unlike OnSetup it does not write repairs back; they reach the disk with the next save.
void JsonController::LoadField() {
    DataInfo = LoadButtonData();
}

bool JsonController::Write(const Data& data, eng::Backup backup) {
    if (PathButtonJson.empty()) PathButtonJson = GameEnv::DataDir().string() + kFileName;
    std::string err;
    if (!eng::WriteFileAtomic(PathButtonJson, SaveFileFormat::Write(data), &err, backup)) {
        // Saves come every pause, quit and claim (every frame under stress): one line per kind.
        eng::Log::Failure("save file write", "Save file not written: " + err);
        lastWriteFailed_ = true;
        lastWriteError_ = err;
        return false;
    }
    lastWriteFailed_ = false;
    ++completedWrites_;
    return true;
}

Data JsonController::LoadButtonData() {
    if (PathButtonJson.empty()) PathButtonJson = GameEnv::DataDir().string() + kFileName;
    repaired_ = false;
    restoredFromBackup_ = false;

    int readError = 0;
    auto attempt = [&](const std::optional<std::string>& text, const std::string& which,
                       SaveFileFormat::ReadResult& out) {
        if (!text) {
            eng::Log::Warning(which + " " + eng::ReadErrorText(readError));
            return false;
        }
        out = SaveFileFormat::Read(*text);
        if (!out.ok) {
            eng::Log::Warning(which + " is unusable: " + out.error);
            return false;
        }
        return true;
    };
    const std::string primary = "Save file '" + PathButtonJson + "'";
    const std::string backup = "Save file backup '" + eng::BackupPath(PathButtonJson).string() + "'";

    SaveFileFormat::ReadResult res;
    Data data;
    if (attempt(eng::ReadFile(PathButtonJson, &readError), primary, res)) {
        data = std::move(res.data);
    } else {
        repaired_ = true;
        SaveFileFormat::ReadResult bak;
        if (attempt(eng::ReadFile(eng::BackupPath(PathButtonJson), &readError), backup, bak)) {
            eng::Log::Warning("Save file restored from its backup");
            restoredFromBackup_ = true;
            res = std::move(bak);
            data = std::move(res.data);
        } else {
            eng::Log::Warning("Save file rebuilt with first-run content");
            res = {};
            data = FirstRunData(*this);
        }
    }
    for (const auto& line : res.dropped) {
        eng::Log::Warning("Save file record skipped, " + line);
        repaired_ = true;
    }
    for (const auto& line : res.clamped) {
        eng::Log::Warning("Save file " + line);
        repaired_ = true;
    }
    Reconcile(data);
    return data;
}

void JsonController::Reconcile(Data& data) {
    const std::vector<int> grades = CatalogSource::IngredientGrades();
    auto known = [&](int kind, int grade) {
        return kind >= 0 && size_t(kind) < grades.size() && grade >= 0 && grade < grades[size_t(kind)];
    };
    // The file's order stays; records the catalog does not know are carried
    // beside the record they followed, so a rewrite loses none of them.
    std::map<std::pair<int, int>, std::shared_ptr<CellItemWorkSpace>> byKey;
    std::vector<std::shared_ptr<CellItemWorkSpace>> list;
    // Records already set aside by the reader come first, and those found below are appended to
    // them.
    std::vector<Data::Carried> unknown = std::move(data.Unknown);
    for (auto& r : data.InfoWorkSpace) {
        if (!r) continue;
        const int kind = static_cast<int>(r->Types);
        // The catalog check comes before the duplicate check, so repeated unknown records are all
        // kept, while of repeated known ones the first wins. An unknown record with no known one
        // before it gets a null anchor. Keeping unknown records does not count as a repair.
        if (!known(kind, r->Index)) {
            unknown.push_back({list.empty() ? nullptr : list.back(), *r});
        } else if (!byKey.emplace(std::make_pair(kind, r->Index), r).second) {
            eng::Log::Warning("Save file record skipped, kind " + std::to_string(kind) + " grade " +
                              std::to_string(r->Index) + " appears twice");
            repaired_ = true;
        } else {
            list.push_back(r);
        }
    }
    if (!unknown.empty())
        eng::Log::Debug("Save file: " + std::to_string(unknown.size()) +
                        " records the catalog does not know are kept as they are");
    // A grade new to the catalog gets a zero record after its kind's records.
    auto precedes = [](const CellItemWorkSpace& r, int kind, int grade) {
        const int k = static_cast<int>(r.Types);
        return k < kind || (k == kind && r.Index < grade);
    };
    int added = 0;
    for (size_t i = 0; i < grades.size(); ++i)
        for (int j = 0; j < grades[i]; ++j) {
            if (byKey.count({int(i), j})) continue;
            auto r = std::make_shared<CellItemWorkSpace>();
            r->Types = static_cast<TypeSell>(i);
            r->Index = j;
            // The new record goes behind the last one that precedes it. With (0,0), (0,1), (1,0)
            // in the list, a new (0,2) gets position 2, ahead of (1,0). If none precedes it, it
            // goes to the front.
            size_t at = 0;
            for (size_t k = 0; k < list.size(); ++k)
                if (precedes(*list[k], int(i), j)) at = k + 1;
            list.insert(list.begin() + std::ptrdiff_t(at), r);
            byKey.emplace(std::make_pair(int(i), j), std::move(r));
            ++added;
        }
    if (added > 0) {
        eng::Log::Debug("Save file: added " + std::to_string(added) + " records for new catalog grades");
        repaired_ = true;
    }
    data.InfoWorkSpace = std::move(list);
    data.Unknown = std::move(unknown);

    if (!data.InfoShop) {
        eng::Log::Warning("Save file has no shop flags; the first item of each category is owned");
        data.InfoShop = std::make_shared<ShopInfo>();
        repaired_ = true;
    }
    const auto& shop = DataShop::Current();
    for (size_t k = 0; k < shop.size(); ++k) {
        std::vector<int>* flags = data.InfoShop->List(int(k));
        if (!flags) continue;
        // Lists only grow here: 1, 0 in a category of four items becomes 1, 0, 0, 0. A list longer
        // than the shop keeps its extra flags, and an empty one starts with its first item owned.
        while (flags->size() < shop[k].Info.size()) {
            flags->push_back(flags->empty() ? 1 : 0);
            repaired_ = true;
        }
    }
}

void JsonController::SaveBuyNewSkin(TypeShop type, int index) {
    if (!DataInfo.InfoShop) DataInfo.InfoShop = std::make_shared<ShopInfo>();
    std::vector<int>* list = DataInfo.InfoShop->List(static_cast<int>(type));
    // A category without a list, or an index outside it, changes nothing and writes nothing.
    if (!list || index < 0 || size_t(index) >= list->size()) return;
    (*list)[size_t(index)] = 1;
    // A purchase is paid from the store at once; a kill before the next save must not lose the item.
    SaveField();
}
