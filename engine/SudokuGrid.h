#pragma once

#include "SudokuGeometry.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

// The 9x9 puzzle: cell values, given flags and the candidates of every empty
// cell. Rows and columns are 0-8, digits 1-9, 0 is an empty cell. Any row,
// column or value may be passed; those outside the board get neutral answers.
class SudokuGrid final {
public:
    SudokuGrid();

    void ClearUserEntries();
    void GenerateNewPuzzle();
    std::vector<std::int64_t> GetCellCandidates(std::int64_t row, std::int64_t column) const;
    std::int64_t GetCellValue(std::int64_t row, std::int64_t column) const;
    bool IsCellGiven(std::int64_t row, std::int64_t column) const;
    bool IsComplete() const;
    bool IsConsistent() const;
    bool IsValidMove(std::int64_t row, std::int64_t column, std::int64_t value) const;
    // text is UTF-8; its length is counted in code points.
    bool LoadFromString(const std::string& text);
    std::string SaveToString() const;
    bool SetCellValue(std::int64_t row, std::int64_t column, std::int64_t value);

    // The engine's own fast path, for the solver and the generator: cells
    // 0-80 in reading order and units as in SudokuGeometry, without the range
    // checks and vectors of the operations above. The caller keeps cells
    // and digits in range.
    int Value(int cell) const { return mGrid[cell]; }
    bool IsEmpty(int cell) const { return mGrid[cell] == 0; }
    // Bit d-1 set when the unit holds digit d.
    std::uint16_t UnitMask(int unit) const { return mUnitMasks[unit]; }
    // Bit d-1 set for each candidate digit d; 0 for a filled cell.
    std::uint16_t CandidateMask(int cell) const
    {
        // Without a branch on emptiness: loops over all cells meet empty
        // and filled cells in no predictable pattern.
        const SudokuGeometry::CellUnits& units = SudokuGeometry::kCellUnits[cell];
        const unsigned free = ~(mUnitMasks[units.row] | mUnitMasks[units.column] | mUnitMasks[units.box]);
        return static_cast<std::uint16_t>(free & SudokuGeometry::kAllDigits & (mGrid[cell] == 0 ? ~0u : 0u));
    }
    // Stores a digit as an entry (not a given) in an empty cell. The grid
    // keeps its bookkeeping right for any digit, but only a candidate keeps
    // it free of clashes, so callers place candidates.
    void Place(int cell, int digit)
    {
        mGrid[cell] = static_cast<std::int8_t>(digit);
        ++mFilledCells;
        const auto bit = static_cast<std::uint16_t>(1u << (digit - 1));
        const SudokuGeometry::CellUnits& units = SudokuGeometry::kCellUnits[cell];
        for (const int unit : {units.row, units.column, units.box}) {
            if (mDigitCounts[unit][digit]++ == 0)
                mUnitMasks[unit] |= bit;
            else
                ++mRepeats;
        }
    }
    // Empties a filled cell.
    void Remove(int cell)
    {
        const int digit = mGrid[cell];
        mGrid[cell] = 0;
        --mFilledCells;
        const auto bit = static_cast<std::uint16_t>(1u << (digit - 1));
        const SudokuGeometry::CellUnits& units = SudokuGeometry::kCellUnits[cell];
        for (const int unit : {units.row, units.column, units.box}) {
            if (--mDigitCounts[unit][digit] == 0)
                mUnitMasks[unit] &= static_cast<std::uint16_t>(~bit);
            else
                --mRepeats;
        }
    }

private:
    static constexpr int kUnits = SudokuGeometry::kUnits;

    void InitializeGrid();
    void FillGrid();
    bool FillGridRecursive(std::int64_t row, std::int64_t column);
    void ShuffleArray(std::span<std::int64_t> list);
    void CreatePuzzle();

    // The move rule for a cell index; the caller has checked the ranges.
    bool IsValidAt(int cell, int digit) const;

    std::array<std::int8_t, 81> mGrid{};
    std::array<bool, 81> mIsGiven{};
    // How many cells of each unit hold each digit (index 1-9). Counts, not
    // just flags, because a text can load the same digit twice into a unit
    // and a cell's own digit must not count against itself.
    std::array<std::array<std::uint8_t, 10>, kUnits> mDigitCounts{};
    // Bit d-1 set when the unit holds d at least once; the candidates of an
    // empty cell are the digits missing from all three of its units' masks.
    std::array<std::uint16_t, kUnits> mUnitMasks{};
    int mFilledCells = 0;
    // Sum over units and digits of the occurrences beyond the first.
    int mRepeats = 0;
};
