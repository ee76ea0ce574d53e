#include "SeededSource.h"

SeededSource::SeededSource(std::uint64_t seed) : mEngine(seed) {}

std::int64_t SeededSource::Draw(std::int64_t low, std::int64_t high)
{
    // A plain modulo keeps the draws the same whatever the standard library
    // does inside its distributions; the slight bias does not matter here.
    const auto span = static_cast<std::uint64_t>(high - low) + 1;
    return low + static_cast<std::int64_t>(mEngine() % span);
}
