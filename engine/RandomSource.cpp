/*
 * Directs draws to one shared pointer's source, or to a system-seeded generator while that pointer
 * is null. Each scope saves the pointer and restores it, so nested scopes must end in reverse
 * order.
 */
#include "RandomSource.h"

#include <random>

namespace {

// Seeded once from the system's entropy; the program never seeds it again.
class SystemRandomSource final : public RandomSource {
public:
    SystemRandomSource() : mEngine(std::random_device{}()) {}

    std::int64_t Draw(std::int64_t low, std::int64_t high) override
    {
        return std::uniform_int_distribution<std::int64_t>(low, high)(mEngine);
    }

private:
    std::mt19937_64 mEngine;
};

RandomSource* gCurrent = nullptr;

} // namespace

RandomSource& RandomSource::Current()
{
    // Created on the first call, even if a scoped source is in place.
    static SystemRandomSource system;
    return gCurrent ? *gCurrent : system;
}

ScopedRandomSource::ScopedRandomSource(RandomSource& source) : mPrevious(gCurrent) { gCurrent = &source; }
ScopedRandomSource::~ScopedRandomSource() { gCurrent = mPrevious; }
