#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "engine/input/Color.h"

// The mastery menu's scene values, read from assets/mastery.json: how many
// row containers (tabs) the panel has, the claim button's look before a claim
// lights it, the tab colours and the icon disc colour of each ingredient kind.
class MasteryContent {
  public:
    int Tabs = 1;
    float ClaimIdleAlpha = 0.3f;
    // Colours as six hex digits, for the tabs' badge pictures.
    std::string TabShown;
    std::string TabHidden;
    // By TypeSell value, one per ingredient kind.
    std::vector<eng::Color> KindColours;

    // Parses a file against the number of save records and ingredient kinds;
    // false with one line naming the file and the entry.
    static bool LoadFile(const std::filesystem::path& path, int records, int kinds, MasteryContent& out,
                         std::string* err);
    // assets/mastery.json, loaded once per process; bad content logs the line and exits with status 3.
    static const MasteryContent& Content();
};
