#include "SudokuSolver.h"
// Placeholder until the solver lands.
bool SudokuSolver::SolvePuzzle(SudokuGrid*) { return false; }
