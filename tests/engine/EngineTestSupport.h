#pragma once

#include "RandomSource.h"
#include "SeededSource.h"
#include "SudokuGrid.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// The reader drops the platform's own line end wherever it stands and keeps
// the characters of the other kind.
#ifdef _WIN32
inline const std::string kNativeLineEnd = "\r\n";
inline const std::string kOtherLineEnd = "\n";
#else
inline const std::string kNativeLineEnd = "\n";
inline const std::string kOtherLineEnd = "\r\n";
#endif

// Always answers with one end of the range asked for.
class EndOfRangeSource final : public RandomSource {
public:
    explicit EndOfRangeSource(bool upper) : mUpper(upper) {}
    std::int64_t Draw(std::int64_t low, std::int64_t high) override { return mUpper ? high : low; }

private:
    bool mUpper;
};

// Passes draws on to another source and notes each range asked for.
class RecordingSource final : public RandomSource {
public:
    explicit RecordingSource(RandomSource& inner) : mInner(inner) {}
    std::int64_t Draw(std::int64_t low, std::int64_t high) override
    {
        mRanges.emplace_back(low, high);
        return mInner.Draw(low, high);
    }
    const std::vector<std::pair<std::int64_t, std::int64_t>>& Ranges() const { return mRanges; }

private:
    RandomSource& mInner;
    std::vector<std::pair<std::int64_t, std::int64_t>> mRanges;
};

// Everything the grid answers about its cells, for before/after comparisons.
struct GridSnapshot {
    std::string values;
    std::vector<bool> givens;
    std::vector<std::vector<std::int64_t>> candidates;
    bool operator==(const GridSnapshot&) const = default;
};

template <class Grid>
GridSnapshot Snapshot(const Grid& grid)
{
    GridSnapshot s{grid.SaveToString(), {}, {}};
    for (int r = 0; r < 9; ++r) {
        for (int c = 0; c < 9; ++c) {
            s.givens.push_back(grid.IsCellGiven(r, c));
            s.candidates.push_back(grid.GetCellCandidates(r, c));
        }
    }
    return s;
}

// The candidates of every cell are exactly the digits the move rule allows
// in an empty cell, and none in a filled one.
inline void ExpectCandidatesFollowRule(const SudokuGrid& grid)
{
    for (int r = 0; r < 9; ++r) {
        for (int c = 0; c < 9; ++c) {
            std::vector<std::int64_t> expected;
            for (int d = 1; d <= 9; ++d) {
                if (grid.GetCellValue(r, c) == 0 && grid.IsValidMove(r, c, d))
                    expected.push_back(d);
            }
            EXPECT_EQ(grid.GetCellCandidates(r, c), expected) << "cell " << r << "," << c;
        }
    }
}

// Nine rows of nine digits each, joined into the 81-character form.
inline std::string Rows(std::initializer_list<const char*> rows)
{
    std::string text;
    for (const char* row : rows)
        text += row;
    return text;
}

// The first solution of the empty grid in row-major, ascending order.
inline const std::string kFirstSolution = Rows({"123456789", "456789123", "789123456", "214365897", "365897214",
                                                 "897214365", "531642978", "642978531", "978531642"});
