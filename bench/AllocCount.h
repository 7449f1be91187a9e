#pragma once
// Counts heap allocations so a bench can report them per frame. Include it from exactly one
// file of a bench program: it replaces the global allocation operators.
#include <atomic>
#include <cstdlib>
#include <new>

inline std::atomic<long long> g_allocs{0};

// GCC flags the malloc/free pair inside replaced operators, which is the intended pairing.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) {
    ++g_allocs;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) {
    ++g_allocs;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
#pragma GCC diagnostic pop

// Runs `step` once per benchmark iteration; returns the heap allocations it made in all.
template <class State, class Step>
long long CountAllocs(State& state, Step&& step) {
    long long allocs = 0;
    for (auto _ : state) {
        const long long before = g_allocs.load();
        step();
        allocs += g_allocs.load() - before;
    }
    return allocs;
}
