#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace levelgen {

// PCG32 (XSH RR). Our own generator so that the committed levels do not
// depend on a standard library's distributions.
class Pcg32 {
public:
    Pcg32(uint64_t seed, uint64_t stream)
    {
        inc_ = (stream << 1u) | 1u;
        Next();
        state_ += seed;
        Next();
    }

    uint32_t Next()
    {
        const uint64_t old = state_;
        state_ = old * 6364136223846793005ULL + inc_;
        const auto xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
        const auto rot = static_cast<uint32_t>(old >> 59u);
        return (xorshifted >> rot) | (xorshifted << ((~rot + 1u) & 31u));
    }

    // Uniform in [0, bound); rejection keeps it unbiased.
    uint32_t Below(uint32_t bound)
    {
        if (bound <= 1) {
            return 0;
        }
        const uint32_t threshold = (~bound + 1u) % bound;
        for (;;) {
            const uint32_t r = Next();
            if (r >= threshold) {
                return r % bound;
            }
        }
    }

    // Uniform in [lo, hi); hi <= lo gives lo.
    int Range(int lo, int hi)
    {
        if (hi <= lo) {
            return lo;
        }
        return lo + static_cast<int>(Below(static_cast<uint32_t>(hi - lo)));
    }

    bool Percent(int p) { return static_cast<int>(Below(100)) < p; }

    // [0, 1) with 32 bits of resolution.
    double Unit() { return static_cast<double>(Next()) / 4294967296.0; }

    template <class T>
    const T& Pick(const std::vector<T>& v)
    {
        return v[Below(static_cast<uint32_t>(v.size()))];
    }

    template <class T>
    void Shuffle(std::vector<T>& v)
    {
        for (size_t i = v.size(); i > 1; --i) {
            const size_t j = Below(static_cast<uint32_t>(i));
            std::swap(v[i - 1], v[j]);
        }
    }

private:
    uint64_t state_ = 0;
    uint64_t inc_ = 0;
};

// Mixes a seed with a level's identity so each level has its own stream:
// changing one level's recipe leaves the others untouched.
inline uint64_t MixSeed(uint64_t a, uint64_t b)
{
    uint64_t z = a + 0x9E3779B97F4A7C15ULL * (b + 1);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

} // namespace levelgen
