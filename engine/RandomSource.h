#pragma once

#include <cstdint>

// The one process-wide source of random integers. The program only ever draws
// uniformly from closed ranges; it never seeds the source itself.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    // A uniformly distributed integer from [low, high], both ends included.
    virtual std::int64_t Draw(std::int64_t low, std::int64_t high) = 0;

    // The source currently in use: the system-seeded default, or the one a
    // ScopedRandomSource has put in place.
    static RandomSource& Current();
};

// Puts another source in place for its own lifetime (tests use it to make
// generation repeatable); the previous source comes back when it ends.
class ScopedRandomSource {
public:
    explicit ScopedRandomSource(RandomSource& source);
    ~ScopedRandomSource();
    ScopedRandomSource(const ScopedRandomSource&) = delete;
    ScopedRandomSource& operator=(const ScopedRandomSource&) = delete;

private:
    RandomSource* mPrevious;
};
