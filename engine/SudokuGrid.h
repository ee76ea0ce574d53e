#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The 9x9 puzzle: cell values, given flags and the candidates of every empty
// cell. Rows and columns are 0-8, digits 1-9, 0 is an empty cell. Any row,
// column or value may be passed; those outside the board get neutral answers.
class SudokuGrid {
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

    // (private members are the engine's own)
};
