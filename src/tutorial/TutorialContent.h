#pragma once
#include <filesystem>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "tutorial/TutorialGenerator.h"

// The tutorials of both scenes from assets/tutorials.json: per tutorial its
// number, its steps (finger kind and the button to press, by object name),
// the targets it starts with, the finish point and the extra hint object.
// Names starting with '@' are found when the tutorial starts (see
// TutorialGenerator); "@target" as a step's button is the button its report names.
class TutorialContent {
  public:
    struct Step {
        TutorialGenerator::StayTutorial Kind = TutorialGenerator::StayTutorial::Click;
        std::string Button;
    };
    struct Tutorial {
        std::string Name;
        int Index = 0;
        std::vector<Step> Steps;
        std::vector<std::string> Targets;
        std::string Finish;
        std::string Dop;
    };

    // Canvas units of the finger picture, and the point of it that touches the
    // target, as fractions of its size from the bottom-left.
    float FingerSize = 190.0f;
    glm::vec2 FingerTip{0.4f, 0.95f};
    std::vector<Tutorial> Kitchen;
    std::vector<Tutorial> Hub;

    // How many tutorials each scene starts (by index 0..n-1).
    static constexpr int kKitchenCount = 7;
    static constexpr int kHubCount = 2;

    static bool Parse(const std::string& text, const std::string& file, TutorialContent& out,
                      std::string* err);
    static bool LoadFile(const std::filesystem::path& path, TutorialContent& out, std::string* err);
    // Reads <assetDir>/tutorials.json once per process (start-up checks it before any scene).
    static bool Load(const std::filesystem::path& assetDir, std::string* err);
    // The loaded content; bad content read late is fatal (logged, exit status 3).
    static const TutorialContent& Content();
};
