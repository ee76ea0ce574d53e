#pragma once

#include <cstdint>
#include <string>
#include <vector>

class SudokuGrid;

// A deliberately plain version of the puzzle rules, used only to check the
// engine against: it scans cells instead of keeping counts, rebuilds all 729
// candidate flags after every change and solves with the unpruned ascending
// search. Slow, but simple enough to read against the rules line by line.
class ReferenceGrid {
public:
    ReferenceGrid();

    void ClearUserEntries();
    void GenerateNewPuzzle();
    std::vector<std::int64_t> GetCellCandidates(std::int64_t row, std::int64_t column) const;
    std::int64_t GetCellValue(std::int64_t row, std::int64_t column) const;
    bool IsCellGiven(std::int64_t row, std::int64_t column) const;
    bool IsComplete() const;
    bool IsConsistent() const;
    bool IsValidMove(std::int64_t row, std::int64_t column, std::int64_t value) const;
    bool LoadFromString(const std::string& text);
    std::string SaveToString() const;
    bool SetCellValue(std::int64_t row, std::int64_t column, std::int64_t value);

    // Takes over values and givens of an engine grid (after a solve that the
    // plain search could not finish in its budget).
    void CopyFrom(const SudokuGrid& grid);

private:
    void InitializeGrid();
    void UpdateCandidates();
    bool FillGridRecursive(std::int64_t row, std::int64_t column);
    void ShuffleArray(std::vector<std::int64_t>& list);
    void CreatePuzzle();

    bool mCandidates[9][9][9];
    std::int64_t mGrid[9][9];
    bool mIsGiven[9][9];
};

enum class ReferenceOutcome { Solved, Failed, OutOfSteps };

// The plain solver: singles sweeps, then the ascending search, which gives up
// after stepBudget placements (the grid is then left half-searched). A grid
// that breaks the rules on entry is refused untouched.
ReferenceOutcome ReferenceSolve(ReferenceGrid* grid, std::int64_t stepBudget);

// The plain solver's sweeps alone: a naked-singles pass, then a
// hidden-singles pass over rows, columns and boxes, repeated until a sweep
// places nothing. true when a sweep placed a digit.
bool ReferenceSweepSingles(ReferenceGrid* grid);

// Independent of the engine and of the plain search, for boards that search
// cannot finish: a depth-first count on the cell with the fewest candidates.
// `cells` is 81 characters, '0' for empty, and must break no rule. Counting
// stops at `limit`; `first` (if given) receives the first solution found.
int ReferenceCountSolutions(const std::string& cells, int limit, std::string* first);

// The solution the plain search reaches first (empty cells in reading order,
// digits ascending), found with the count above; false when there is none.
bool ReferenceFirstSolution(const std::string& cells, std::string& solution);

// What the plain solver ends with on a board (81 characters, '0' for empty).
struct ReferenceResult {
    bool solved = false;
    std::string after;
    // false when the plain search ran out of its budget and the answer was
    // put together from the two functions above instead: the first solution
    // in reading order, or, without one, the board after the plain sweeps.
    bool bySearch = false;
};
ReferenceResult ReferenceSolveText(const std::string& board, std::int64_t stepBudget);
