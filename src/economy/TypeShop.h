#pragma once
#include <cstdint>

// Shop category; also the index of the shop assets and of the saved ownership lists.
enum class TypeShop : std::int32_t { Plate = 0, Bank = 1, BackGround = 2 };
