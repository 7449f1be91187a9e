#pragma once
#include <cstdint>

// Item kind. Cell1..Cell7 are the ingredient chains, Bonus the lab dishes
// (grade i = lab dish i), Salt the salt grades. Stored as its number.
enum class TypeSell : std::int32_t {
    Cell1 = 0,
    Cell2 = 1,
    Cell3 = 2,
    Cell4 = 3,
    Cell5 = 4,
    Cell6 = 5,
    Cell7 = 6,
    Bonus = 7,
    Salt = 8,
};

inline constexpr int kIngredientKinds = 7;
inline constexpr int kTypeSellCount = 9;

constexpr int ToInt(TypeSell t) {
    return static_cast<int>(t);
}
constexpr bool IsIngredient(TypeSell t) {
    return ToInt(t) >= 0 && ToInt(t) < kIngredientKinds;
}
