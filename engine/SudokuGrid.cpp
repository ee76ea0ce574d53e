#include "SudokuGrid.h"
// Placeholder until the grid lands.
SudokuGrid::SudokuGrid() {}
void SudokuGrid::ClearUserEntries() {}
void SudokuGrid::GenerateNewPuzzle() {}
std::vector<std::int64_t> SudokuGrid::GetCellCandidates(std::int64_t, std::int64_t) const { return {}; }
std::int64_t SudokuGrid::GetCellValue(std::int64_t, std::int64_t) const { return 0; }
bool SudokuGrid::IsCellGiven(std::int64_t, std::int64_t) const { return false; }
bool SudokuGrid::IsComplete() const { return false; }
bool SudokuGrid::IsConsistent() const { return true; }
bool SudokuGrid::IsValidMove(std::int64_t, std::int64_t, std::int64_t) const { return false; }
bool SudokuGrid::LoadFromString(const std::string&) { return false; }
std::string SudokuGrid::SaveToString() const { return std::string(81, '0'); }
bool SudokuGrid::SetCellValue(std::int64_t, std::int64_t, std::int64_t) { return false; }
