#include "SudokuSolver.h"

#include "SolutionSearch.h"
#include "SudokuGeometry.h"
#include "SudokuGrid.h"

#include <bit>
#include <cstdint>

// What SolvePuzzle promises, and why its fast path keeps that promise.
//
// The contract is the plain solver's outcome: sweeps of naked and hidden
// singles repeated until one places nothing, then a depth-first search that
// visits the empty cells in reading order and tries the digits in ascending
// order, every placement checked with the move rule. Its end result is:
//
// - a missing grid: false, nothing changed;
// - a grid that already breaks the rules: false, nothing changed (the plain
//   search could fill it with a clash and call that solved; we refuse it);
// - a grid with a solution: true, and the empty cells hold the smallest
//   solution in reading order (the first one the plain search meets);
// - a grid without a solution: false, and the grid holds exactly the digits
//   the sweeps of singles placed, since the search takes back all of its own.
//
// Why that is so on a grid that breaks no rule: a naked single (a cell with
// one candidate left) and a hidden single (a digit with one place left in a
// unit) are digits that every solution has, so the sweeps never remove a
// solution and never place a digit that is not the same in all of them. The
// search after them therefore meets the same first solution it would have met
// on the board as given; a full consistent grid is its own solution.
//
// So the fast path asks SolutionSearch for the smallest solution of the board
// in reading order. SolutionSearch narrows the board only with rules that
// remove candidates lying in no solution (naked singles, hidden singles,
// locked candidates: pointing and claiming, taken over a band of three boxes
// at once), branches without losing solutions, and walks the cells in
// reading order only when the board has two solutions or more; why each rule
// is sound is written beside it there. When there is a solution, its digits
// go into the empty cells as ordinary entries. When there is none, the
// sweeps run exactly as the plain solver runs them, with the same placements
// in the same order, so the grid ends as the plain solver leaves it.
//
// Placing an entry never breaks a rule: a single is a candidate of its cell,
// and a solution's digit is a candidate of an empty cell of the board it
// solves. Every digit placed here is an entry, never a given.

namespace {

using Mask = std::uint16_t;
using SudokuGeometry::kUnitCells;
using SudokuGeometry::kUnits;

constexpr bool IsSingle(Mask m) { return m != 0 && (m & (m - 1)) == 0; }

constexpr int DigitOf(Mask bit) { return std::countr_zero(bit) + 1; }

// One naked-singles pass: every cell in reading order, each seeing the
// digits placed before it in the pass.
bool NakedSinglesPass(SudokuGrid& grid)
{
    bool placed = false;
    for (int cell = 0; cell < SudokuGeometry::kCells; ++cell) {
        const Mask candidates = grid.CandidateMask(cell);
        if (IsSingle(candidates)) {
            grid.Place(cell, DigitOf(candidates));
            placed = true;
        }
    }
    return placed;
}

// One hidden-singles pass: rows, then columns, then boxes, and within each
// unit the digits in ascending order, each digit seeing the placements
// before it. Within one unit a placement of digit d fills one of the unit's
// cells and takes d from the units around it, so for the later digits of
// the same unit the only change is that this cell is no longer a place:
// each unit's places are read once and only the filled cells dropped.
bool HiddenSinglesPass(SudokuGrid& grid)
{
    bool placed = false;
    for (int unit = 0; unit < kUnits; ++unit) {
        const auto& cells = kUnitCells[unit];
        // places[d]: bit i set when the unit's i-th cell can take digit d+1.
        std::uint16_t places[9] = {};
        for (int i = 0; i < 9; ++i) {
            for (Mask rest = grid.CandidateMask(cells[i]); rest != 0; rest &= rest - 1)
                places[std::countr_zero(rest)] |= static_cast<std::uint16_t>(1u << i);
        }
        std::uint16_t filled = 0;
        for (int d = 0; d < 9; ++d) {
            const auto open = static_cast<std::uint16_t>(places[d] & ~filled);
            if (IsSingle(open)) {
                grid.Place(cells[std::countr_zero(open)], d + 1);
                filled |= open;
                placed = true;
            }
        }
    }
    return placed;
}

} // namespace

bool SudokuSolver::SweepSingles(SudokuGrid& grid)
{
    bool placed = false;
    for (;;) {
        const bool naked = NakedSinglesPass(grid);
        const bool hidden = HiddenSinglesPass(grid);
        if (!naked && !hidden)
            return placed;
        placed = true;
    }
}

bool SudokuSolver::SolvePuzzle(SudokuGrid* grid)
{
    if (grid == nullptr || !grid->IsConsistent())
        return false;
    if (grid->IsComplete())
        return true;
    SolutionSearch::Cells cells{};
    for (int cell = 0; cell < SudokuGeometry::kCells; ++cell)
        cells[cell] = static_cast<std::uint8_t>(grid->Value(cell));
    SolutionSearch::Cells solution{};
    if (SolutionSearch::FindFirstInReadingOrder(cells, solution)) {
        for (int cell = 0; cell < SudokuGeometry::kCells; ++cell) {
            if (cells[cell] == 0)
                grid->Place(cell, solution[cell]);
        }
        return true;
    }
    SweepSingles(*grid);
    return false;
}
