#pragma once

class SudokuGrid;

// Solves a grid in place; keeps nothing between calls.
class SudokuSolver {
public:
    SudokuSolver() = default;
    // true when the grid holds a complete solution afterwards. A missing grid,
    // or one that already breaks the rules, gives false and is left unchanged.
    bool SolvePuzzle(SudokuGrid* grid);

    // The sweeps of singles that a failed solve leaves on the grid: a
    // naked-singles pass, then a hidden-singles pass over rows, columns and
    // boxes, repeated until a sweep places nothing. true when a digit was
    // placed. Public so that tests can hold it against the plain sweeps on
    // boards of every kind, not only on those without a solution.
    static bool SweepSingles(SudokuGrid& grid);
};
