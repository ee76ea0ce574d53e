#pragma once

#include "RandomSource.h"

#include <cstdint>
#include <random>

// Repeatable draws for tests and benchmarks; two sources with the same seed
// answer alike, on every platform.
class SeededSource final : public RandomSource {
public:
    explicit SeededSource(std::uint64_t seed);
    std::int64_t Draw(std::int64_t low, std::int64_t high) override;

private:
    std::mt19937_64 mEngine;
};
