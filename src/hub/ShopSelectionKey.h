#pragma once
#include "core/StoredKeys.h"
#include "economy/TypeShop.h"

// The stored key that holds a category's selected item ("Plate", "Bank",
// "BackGround"). Any other category value logs "Null Type" and gives no key.
const IntKey* ShopSelectionKey(TypeShop type);
