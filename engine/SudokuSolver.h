#pragma once

class SudokuGrid;

// Solves a grid in place; keeps nothing between calls.
class SudokuSolver {
public:
    SudokuSolver() = default;
    // true when the grid holds a complete solution afterwards. A missing grid,
    // or one that already breaks the rules, gives false and is left unchanged.
    bool SolvePuzzle(SudokuGrid* grid);

private:
    // One pass each; true when the pass placed at least one digit.
    static bool SolveNakedSingles(SudokuGrid& grid);
    static bool SolveHiddenSingles(SudokuGrid& grid);
    // Fills every empty cell with the first solution in row-major, ascending
    // order and gives true, or gives false and leaves the grid untouched.
    static bool SolveWithBacktracking(SudokuGrid& grid);
};
