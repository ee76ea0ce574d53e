#include "SudokuSolver.h"

#include "SolutionSearch.h"
#include "SudokuGeometry.h"
#include "SudokuGrid.h"

#include <array>
#include <bit>
#include <cstddef>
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
//   solution in reading order: the search meets the completions that break
//   no rule in that order, so the first full grid it reaches is the smallest;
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
// remove candidates lying in no solution - naked and hidden singles, locked
// candidates (pointing and claiming, over a whole band or stack at once),
// hidden pairs, templates (a digit's complete placements over the grid),
// all-different matching over a unit and, in searches that run long, failed
// placements (probing) - branches without losing solutions, and walks the
// cells in reading order only when the board has two solutions or more; why
// each rule is sound is written beside it there. It breaks ties between the
// most constrained places at random and lets two searches that choose their
// branchings differently take turns, so that no board can lead it into
// refuting the same contradiction again and again. When there is a
// solution, its digits go into the empty cells as ordinary entries. When
// there is none, the sweeps run exactly as the plain solver runs them, with
// the same placements in the same order, so the grid ends as the plain
// solver leaves it.
//
// Placing an entry never breaks a rule: a single is a candidate of its cell,
// and a solution's digit is a candidate of an empty cell of the board it
// solves. Every digit placed here is an entry, never a given.

namespace {

using Mask = std::uint16_t;

// One comparison, so that a pass over the cells branches only on the rare
// single and not on whether a cell is empty, which follows no pattern:
// x ^ (x - 1) sets the bits up to the lowest set bit of x, which exceeds
// x - 1 only when x has no higher bit; for 0 both are all ones.
constexpr bool IsSingle(Mask m)
{
    const auto below = static_cast<unsigned>(m - 1);
    return (m ^ below) > below;
}

constexpr int DigitOf(Mask bit) { return std::countr_zero(bit) + 1; }

// The offsets from a unit's first cell to its nine cells, in reading order.
constexpr std::array<int, 9> kRowSteps{0, 1, 2, 3, 4, 5, 6, 7, 8};
constexpr std::array<int, 9> kColumnSteps{0, 9, 18, 27, 36, 45, 54, 63, 72};
constexpr std::array<int, 9> kBoxSteps{0, 1, 2, 9, 10, 11, 18, 19, 20};

// The sweeps work on a copy of the candidates, kept up to date by each
// placement (the cell loses all of them, its peers the digit placed), so a
// pass reads one mask per cell instead of three unit masks. The grid gets
// the placements at the end, in the order they were made.
class Sweeps {
public:
    explicit Sweeps(const SudokuGrid& grid)
    {
        for (int cell = 0; cell < SudokuGeometry::kCells; ++cell)
            mCandidates[cell] = grid.CandidateMask(cell);
    }

    // One naked-singles pass: every cell in reading order, each seeing the
    // digits placed before it in the pass.
    bool NakedSinglesPass()
    {
        bool placed = false;
        for (int cell = 0; cell < SudokuGeometry::kCells; ++cell) {
            if (IsSingle(mCandidates[cell])) {
                Place(cell, mCandidates[cell]);
                placed = true;
            }
        }
        return placed;
    }

    // One hidden-singles pass: rows, then columns, then boxes, each unit's
    // digits in ascending order, each digit seeing the placements before it.
    bool HiddenSinglesPass()
    {
        bool placed = false;
        for (int row = 0; row < 9; ++row)
            placed |= HiddenSinglesIn(row * 9, kRowSteps);
        for (int column = 0; column < 9; ++column)
            placed |= HiddenSinglesIn(column, kColumnSteps);
        for (int box = 0; box < 9; ++box)
            placed |= HiddenSinglesIn(box / 3 * 27 + box % 3 * 3, kBoxSteps);
        return placed;
    }

    void WriteTo(SudokuGrid& grid) const
    {
        for (int i = 0; i < mPlacedCount; ++i)
            grid.Place(mPlaced[i].cell, DigitOf(mPlaced[i].bit));
    }

private:
    // The digits with exactly one place in the unit come out of two running
    // masks. A placement of digit d fills one of the unit's cells and takes
    // d from the units around it, so for the unit's later digits the only
    // change is that this cell is no longer a place: they are counted again
    // without it, only above d, since the plain pass has looked at the rest.
    bool HiddenSinglesIn(int first, const std::array<int, 9>& steps)
    {
        const Mask* cells = &mCandidates[static_cast<std::size_t>(first)];
        Mask below = 0;
        bool placed = false;
        for (;;) {
            Mask once = 0;
            Mask twice = 0;
            for (const int step : steps) {
                twice |= once & cells[step];
                once |= cells[step];
            }
            const auto singles = static_cast<Mask>(once & ~twice & ~below);
            if (singles == 0)
                return placed;
            const auto bit = static_cast<Mask>(singles & -singles);
            unsigned holders = 0;
            for (int i = 0; i < 9; ++i)
                holders |= unsigned{(cells[steps[i]] & bit) != 0} << i;
            Place(first + steps[std::countr_zero(holders)], bit);
            below = static_cast<Mask>(bit | (bit - 1));
            placed = true;
        }
    }

    void Place(int cell, Mask bit)
    {
        mCandidates[cell] = 0;
        for (const int peer : SudokuGeometry::kPeers[cell])
            mCandidates[peer] &= static_cast<Mask>(~bit);
        mPlaced[mPlacedCount++] = {static_cast<std::uint8_t>(cell), bit};
    }

    struct Placement {
        std::uint8_t cell;
        Mask bit;
    };
    std::array<Mask, SudokuGeometry::kCells> mCandidates{};
    std::array<Placement, SudokuGeometry::kCells> mPlaced{};
    int mPlacedCount = 0;
};

} // namespace

bool SudokuSolver::SweepSingles(SudokuGrid& grid)
{
    Sweeps sweeps(grid);
    bool placed = false;
    for (;;) {
        const bool naked = sweeps.NakedSinglesPass();
        const bool hidden = sweeps.HiddenSinglesPass();
        if (!naked && !hidden)
            break;
        placed = true;
    }
    sweeps.WriteTo(grid);
    return placed;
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
