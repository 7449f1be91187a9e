#pragma once
#include <array>
#include <string_view>

// Names of the stored keys shared by several components, and the rival names
// of the rating board. A static holder; never instantiated.
class StaticInfo {
  public:
    StaticInfo() = delete;

    static constexpr std::string_view Money = "Money";
    static constexpr std::string_view Diamon = "Diamon";
    static constexpr std::string_view Energy = "Energy";
    static constexpr std::string_view AlchimyOpen = "AlchimyOpen";
    static constexpr std::string_view PlateIndex = "Plate";
    static constexpr std::string_view BankIndex = "Bank";
    static constexpr std::string_view BackGroundIndex = "BackGround";

    static constexpr int kNameCount = 240;
    static const std::array<std::string_view, kNameCount> name;
};
