/*
 * Creates the do-nothing backend and hands its ownership to the caller.
 */
#include "render/null/NullBackend.h"

namespace rnd {

std::unique_ptr<Backend> CreateNullBackend() {
    return std::make_unique<NullBackend>();
}

}  // namespace rnd
