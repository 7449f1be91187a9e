#include <string>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "app/App.h"

int main(int argc, char** argv) {
#if defined(__GLIBC__)
    // A fixed threshold: by default glibc raises it each time a large block
    // is freed, after which the GL driver's per-frame buffers land in the
    // main heap and fragment it, and resident memory climbs for as long as
    // the game runs.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
    std::vector<std::string> args(argv + 1, argv + argc);
    return App::Main(args);
}
