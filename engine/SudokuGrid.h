#pragma once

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

private:
    // The solver places and reads through the same cheap paths as the grid's
    // own operations instead of paying for vectors and range checks.
    friend class SudokuSolver;

    // Units are numbered 0-8 for rows, 9-17 for columns, 18-26 for boxes.
    static constexpr int kUnits = 27;

    void InitializeGrid();
    void FillGrid();
    bool FillGridRecursive(std::int64_t row, std::int64_t column);
    void ShuffleArray(std::span<std::int64_t> list);
    void CreatePuzzle();

    // Cell-index helpers; the caller has checked the cell and digit ranges.
    void Place(int cell, int digit);
    void Remove(int cell);
    bool IsValidAt(int cell, int digit) const;
    // Bit d-1 set for each candidate digit d; 0 for a filled cell.
    std::uint16_t CandidateMask(int cell) const;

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
