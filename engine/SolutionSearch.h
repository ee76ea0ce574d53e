#pragma once

#include <array>
#include <cstdint>

// A complete solver over a plain array of cells, free of the grid's
// bookkeeping: the fast core that SudokuSolver uses to know, before it
// touches the grid, whether a board has a solution and which one comes
// first in plain search order.
class SolutionSearch {
public:
    // Row-major cells: 0 is empty, 1-9 a digit. Every board passed in must
    // break no rule (no digit twice in a unit).
    using Cells = std::array<std::uint8_t, 81>;

    // What one call did, for tests that must see every path taken and for
    // tools that look for slow boards (guesses are steadier than time).
    struct Trace {
        // Propagation of the givens alone showed that there is no solution.
        bool refutedWithoutGuessing = false;
        // A search in plain order (first open cell in reading order, digits
        // ascending, with the rules) found the answer before any walk.
        bool plainOrder = false;
        // The board has two or more solutions and the plain order did not
        // finish quickly, so the reading-order walk ran.
        bool walked = false;
        // The count stopped at least once to let the plain order take its
        // turn before the count's next attempt.
        bool countPaused = false;
        // Searches at a cell of the walk for a solution with a smaller digit
        // there than the known solution's, each settled by a search or a
        // swap along a chain.
        int walkTrials = 0;
        // Trials settled by swapping two digits of the known solution along
        // their chain, without a search.
        int chainSwaps = 0;
        // Trials whose search following the known solution ran out of its
        // allowance, settled by a search without it.
        int unguidedTrials = 0;
        // Of those, trials settled by a search that went on, below the digit
        // of the solution it had found at the same cell, where it stopped.
        int continuedTrials = 0;
        // A search without a guide ran out of its allowance, so failed
        // placements were removed before it started again.
        bool probed = false;
        // Branchings (on the digits of a cell or the places of a digit in a
        // unit), over all searches of the call.
        long guesses = 0;
    };

    // The number of solutions, counting stops at `limit` (>= 1). When there
    // is at least one and `first` is not null, *first receives one of them.
    static int CountSolutions(const Cells& cells, int limit, Cells* first);
    static int CountSolutions(const Cells& cells, int limit, Cells* first, Trace* trace);

    // The lexicographically smallest solution (empty cells visited in
    // reading order, digits ascending): what a plain depth-first search
    // finds first. false when there is none; `solution` is then unspecified.
    static bool FindFirstInReadingOrder(const Cells& cells, Cells& solution);
    static bool FindFirstInReadingOrder(const Cells& cells, Cells& solution, Trace* trace);
};
