#pragma once

class SudokuGrid;

// Solves a grid in place; keeps nothing between calls.
class SudokuSolver {
public:
    SudokuSolver() = default;
    // true when the grid holds a complete solution afterwards. A missing grid,
    // or one that already breaks the rules, gives false and is left unchanged.
    bool SolvePuzzle(SudokuGrid* grid);
};
