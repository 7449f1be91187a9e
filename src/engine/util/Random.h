#pragma once

#include <algorithm>
#include <cstdint>
#include <random>
#include <utility>
#include <vector>

namespace eng {

// Seedable generator. The mappings from raw bits to ranges are our own, so a
// seed gives the same sequence with any standard library.
class Random {
  public:
    explicit Random(std::uint64_t seed = kDefaultSeed) : engine_(seed) {}

    void Seed(std::uint64_t seed) { engine_.seed(seed); }

    std::uint64_t NextU64() { return engine_(); }
    // Uniform in [minInclusive, maxExclusive); minInclusive when the range is empty.
    int Range(int minInclusive, int maxExclusive);
    // Uniform in [min, max], both ends included.
    float Range(float min, float max);
    // Uniform in [0, 1], both ends included.
    float Value();

    // Every element gets a fresh random key; the list is sorted by key.
    template <class T>
    void Shuffle(std::vector<T>& items);

    static constexpr std::uint64_t kDefaultSeed = 0x5eed'b157'2024'0001ULL;

  private:
    std::mt19937_64 engine_;
};

template <class T>
void Random::Shuffle(std::vector<T>& items) {
    std::vector<std::pair<std::uint64_t, std::size_t>> keys;
    keys.reserve(items.size());
    for (std::size_t i = 0; i < items.size(); ++i) keys.emplace_back(NextU64(), i);
    // Ties (vanishingly rare) fall back to the old position, keeping the result deterministic.
    std::sort(keys.begin(), keys.end());
    std::vector<T> out;
    out.reserve(items.size());
    for (const auto& k : keys) out.push_back(std::move(items[k.second]));
    items = std::move(out);
}

// The running game's generator (--seed). The game context installs its own;
// without one a process-wide generator, seeded from the OS, serves.
Random& Rng();
void InstallRng(Random* rng);

}  // namespace eng
