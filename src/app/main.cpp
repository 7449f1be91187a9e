#include <string>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "app/App.h"

int main(int argc, char** argv) {
#if defined(__GLIBC__)
    // Fixed thresholds: by default glibc raises the mmap one each time a
    // large block is freed, after which big per-frame blocks land in the main
    // heap, fragment it and resident memory climbs for as long as the game
    // runs. The trim threshold is set above what a frame frees and takes
    // again, so the heap's top is not handed back and faulted in every frame.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    mallopt(M_TRIM_THRESHOLD, 8 * 1024 * 1024);
#endif
    std::vector<std::string> args(argv + 1, argv + argc);
    return App::Main(args);
}
