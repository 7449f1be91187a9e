#pragma once
#include <string>

#include "core/Singleton.h"
#include "economy/Data.h"
#include "economy/TypeShop.h"
#include "engine/storage/FileIO.h"

class ScriptebleObjectCellInfo;

// Owns the save file "/SaveJson.json" in the data directory: creates it on the
// first run, reads it on every later run, and writes it at every pause and
// quit notification and on request. Survives scene loads.
//
// Test aid: with the environment variable POCKET_BISTRO_SAVE_STRESS=1 it also,
// every frame, adds one to the store key "SaveStressFrames" and to the first
// record's Level (the mastery menu caps serve counts, never levels) and
// writes the file, so a crash test can kill the process mid-write and check
// that nothing completed is lost.
class JsonController : public Singleton<JsonController> {
  public:
    Data DataInfo;
    std::string PathButtonJson;

    void OnSetup() override;
    void OnFrame() override;
    void OnPause(bool paused) override;
    void OnQuit() override;

    void AddCellItemWorkSpace();
    void AddIndexOpenOrCloseSkinInShop();
    void SaveField();
    // Reads the file; a missing, empty or unusable file falls back to the
    // backup, then to fresh first-run content, and the result always holds one
    // record per catalog ingredient grade. Each repair logs a warning.
    Data LoadButtonData();
    void LoadField();
    void SaveButton(const Data& data);
    void SaveBuyNewSkin(TypeShop type, int index);

    // True when the last LoadButtonData had to repair anything.
    bool LastLoadRepaired() const { return repaired_; }
    // Writes since set-up that reached the disk.
    int CompletedWrites() const { return completedWrites_; }
    // True while the latest write failed: the file is behind the data in memory.
    bool LastWriteFailed() const { return lastWriteFailed_; }
    const std::string& LastWriteError() const { return lastWriteError_; }

    static constexpr const char* kFileName = "/SaveJson.json";
    static constexpr const char* kStressEnv = "POCKET_BISTRO_SAVE_STRESS";
    static constexpr const char* kStressKey = "SaveStressFrames";

  private:
    bool Write(const Data& data, eng::Backup backup = eng::Backup::Keep);
    // Keeps every valid record, adds zero records for catalog grades without
    // one, and sizes the shop lists to the shop content.
    void Reconcile(Data& data);

    bool repaired_ = false;
    bool restoredFromBackup_ = false;
    bool stress_ = false;
    int completedWrites_ = 0;
    bool lastWriteFailed_ = false;
    std::string lastWriteError_;
};
