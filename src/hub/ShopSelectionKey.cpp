/*
 * Callers get a pointer to the shared entry in Keys, not a copy, and must check it for null.
 */
#include "hub/ShopSelectionKey.h"

#include "engine/util/Log.h"

const IntKey* ShopSelectionKey(TypeShop type) {
    switch (type) {
        case TypeShop::Plate:
            return &Keys::Plate;
        case TypeShop::Bank:
            return &Keys::Bank;
        case TypeShop::BackGround:
            return &Keys::BackGround;
    }
    eng::Log::Error("Null Type");
    return nullptr;
}
