#include "CandidateSearch.h"

#include "SudokuGeometry.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>

// The same answer as SolutionSearch by other means: candidates kept per cell,
// settled with naked and hidden singles, locked candidates and all-different
// matching over each unit, and a branching that differs from SolutionSearch's.
// Every rule removes only candidates that lie in no solution, as there.

namespace {


using Mask = std::uint16_t;
constexpr Mask kAllDigits = SudokuGeometry::kAllDigits;

// The shared tables, and for each cell the bits of its row, column and box
// (unit numbers). For row (0-8) or column (9-17) `line` and its box `third`:
// the six cells of the line outside that box, and the six of the box off the
// line.
struct Geometry {
    const std::array<std::array<std::uint8_t, 9>, 27>& unitCells = SudokuGeometry::kUnitCells;
    const std::array<std::array<std::uint8_t, 20>, 81>& peers = SudokuGeometry::kPeers;
    std::array<std::uint32_t, 81> unitsOf{};
    std::array<std::array<std::array<std::uint8_t, 6>, 3>, 18> lineOutsideBox{};
    std::array<std::array<std::array<std::uint8_t, 6>, 3>, 18> boxOutsideLine{};
};

constexpr Geometry MakeGeometry()
{
    Geometry g{};
    for (int line = 0; line < 18; ++line) {
        for (int third = 0; third < 3; ++third) {
            int outside = 0;
            for (int k = 0; k < 9; ++k) {
                if (k / 3 != third)
                    g.lineOutsideBox[line][third][outside++] = g.unitCells[line][k];
            }
            const int index = line % 9;
            const bool isRow = line < 9;
            const int box = isRow ? (index / 3) * 3 + third : third * 3 + index / 3;
            int off = 0;
            for (const std::uint8_t cell : g.unitCells[18 + box]) {
                const bool onLine = isRow ? cell / 9 == index : cell % 9 == index;
                if (!onLine)
                    g.boxOutsideLine[line][third][off++] = cell;
            }
        }
    }
    for (int cell = 0; cell < 81; ++cell) {
        const auto& units = SudokuGeometry::kCellUnits[cell];
        g.unitsOf[cell] = (1u << units.row) | (1u << units.column) | (1u << units.box);
    }
    return g;
}

constexpr Geometry kGeometry = MakeGeometry();

constexpr bool IsSingle(Mask m) { return m != 0 && (m & (m - 1)) == 0; }

// Candidate masks of all 81 cells; a cell is settled when one bit is left.
// Searching on copies keeps undoing free.
struct Board {
    std::array<Mask, 81> cells;
};

constexpr std::uint32_t kAllUnits = (1u << 27) - 1;

// Work left while settling: cells whose single digit still has to be removed
// from their peers, and for each unit-wide rule the units with changes it
// has not looked at yet. A settled board only needs the units around a new
// placement rechecked, not all 27 after every change.
struct Pending {
    std::array<std::uint8_t, 81> cells;
    int size = 0;
    std::uint32_t forHiddenSingles = 0;
    std::uint32_t forLocked = 0;
    std::uint32_t forMatching = 0;

    explicit Pending(std::uint32_t changedUnits)
        : forHiddenSingles(changedUnits), forLocked(changedUnits), forMatching(changedUnits)
    {
    }
    void Push(int cell) { cells[size++] = static_cast<std::uint8_t>(cell); }
    void Changed(int cell)
    {
        const std::uint32_t units = kGeometry.unitsOf[cell];
        forHiddenSingles |= units;
        forLocked |= units;
        forMatching |= units;
    }
};

// Removes `digits` from one cell; false when it loses its last candidate. A
// cell that turns single joins `pending`.
inline bool EliminateFrom(Board& board, Pending& pending, Mask digits, int cell)
{
    Mask m = board.cells[cell];
    if ((m & digits) == 0)
        return true;
    m = static_cast<Mask>(m & ~digits);
    board.cells[cell] = m;
    pending.Changed(cell);
    if (m == 0)
        return false;
    if (IsSingle(m))
        pending.Push(cell);
    return true;
}

// The same for each of the given cells.
bool Eliminate(Board& board, Pending& pending, Mask digits, const std::array<std::uint8_t, 6>& cells)
{
    for (const int cell : cells) {
        if (!EliminateFrom(board, pending, digits, cell))
            return false;
    }
    return true;
}

// Locked candidates: a digit that a box keeps to one of its row (or column)
// segments is gone from the rest of that row; a digit that a row keeps to one
// segment is gone from the rest of that box. false on a contradiction; sets
// `changed` when anything was removed.
bool EliminateLocked(Board& board, Pending& pending, bool& changed)
{
    // segment[line][third]: the union of the three cells of row (0-8) or
    // column (9-17) `line` that lie in its `third` box.
    std::array<std::array<Mask, 3>, 18> segment{};
    for (int line = 0; line < 18; ++line) {
        for (int third = 0; third < 3; ++third) {
            Mask m = 0;
            for (int k = 0; k < 3; ++k)
                m |= board.cells[kGeometry.unitCells[line][third * 3 + k]];
            segment[line][third] = m;
        }
    }
    const std::uint32_t units = pending.forLocked;
    pending.forLocked = 0;
    for (int line = 0; line < 18; ++line) {
        const int base = line < 9 ? 0 : 9;
        const int band = (line - base) / 3;  // which third of the lines of its kind
        const int offset = (line - base) % 3;
        for (int third = 0; third < 3; ++third) {
            // The rule reads only the cells of the line and of the box.
            const int box = line < 9 ? band * 3 + third : third * 3 + band;
            if ((units & ((1u << line) | (1u << (18 + box)))) == 0)
                continue;
            const Mask here = segment[line][third];
            const Mask restOfLine = segment[line][(third + 1) % 3] | segment[line][(third + 2) % 3];
            const Mask restOfBox = segment[base + band * 3 + (offset + 1) % 3][third]
                | segment[base + band * 3 + (offset + 2) % 3][third];
            const Mask pointing = static_cast<Mask>(here & ~restOfBox);
            const Mask claiming = static_cast<Mask>(here & ~restOfLine);
            if (pointing & restOfLine) {
                if (!Eliminate(board, pending, pointing, kGeometry.lineOutsideBox[line][third]))
                    return false;
                changed = true;
            }
            if (claiming & restOfBox) {
                if (!Eliminate(board, pending, claiming, kGeometry.boxOutsideLine[line][third]))
                    return false;
                changed = true;
            }
        }
    }
    return true;
}

// Cells of one unit against its digits: the search for a way to give every
// cell its own digit, one augmenting path at a time.
struct UnitMatching {
    std::array<Mask, 9> masks{};
    std::array<std::int8_t, 9> cellOfDigit{};
    std::array<std::int8_t, 9> digitOfCell{};
    Mask visited = 0;

    bool Augment(int cell)
    {
        for (Mask rest = static_cast<Mask>(masks[cell] & ~visited); rest != 0; rest &= rest - 1) {
            const int digit = std::countr_zero(rest);
            visited |= static_cast<Mask>(1u << digit);
            const int holder = cellOfDigit[digit];
            if (holder < 0 || Augment(holder)) {
                cellOfDigit[digit] = static_cast<std::int8_t>(cell);
                digitOfCell[cell] = static_cast<std::int8_t>(digit);
                return true;
            }
        }
        return false;
    }
};

// Every unit needs its nine cells to take nine different digits. Pigeonhole
// traps such as three digits that a box can only put into two cells slip
// past singles and locked candidates and cost the search hundreds of
// thousands of guesses, so each unit keeps only the candidates that belong to
// some complete assignment: with one perfect matching found, a candidate
// outside it survives exactly when its cell and the cell holding that digit
// lie on a common alternating cycle. false when some unit has no matching.
bool EliminateUnmatchable(Board& board, Pending& pending, bool& changed)
{
    const std::uint32_t units = pending.forMatching;
    pending.forMatching = 0;
    for (std::uint32_t todo = units; todo != 0; todo &= todo - 1) {
        const auto& unit = kGeometry.unitCells[static_cast<std::size_t>(std::countr_zero(todo))];
        UnitMatching match;
        bool allSingle = true;
        for (int i = 0; i < 9; ++i) {
            match.masks[i] = board.cells[unit[i]];
            allSingle = allSingle && IsSingle(match.masks[i]);
        }
        if (allSingle)
            continue;
        // Most cells keep their lowest free digit; only the rest need paths.
        match.cellOfDigit.fill(-1);
        Mask taken = 0;
        std::uint16_t unmatched = 0;
        for (int i = 0; i < 9; ++i) {
            const Mask free = static_cast<Mask>(match.masks[i] & ~taken);
            if (free == 0) {
                unmatched |= static_cast<std::uint16_t>(1u << i);
                continue;
            }
            const int digit = std::countr_zero(free);
            taken |= static_cast<Mask>(1u << digit);
            match.cellOfDigit[digit] = static_cast<std::int8_t>(i);
            match.digitOfCell[i] = static_cast<std::int8_t>(digit);
        }
        for (; unmatched != 0; unmatched &= unmatched - 1) {
            match.visited = 0;
            if (!match.Augment(std::countr_zero(unmatched)))
                return false;
        }
        // next[i]: the cells that cell i reaches by giving up its digit for
        // another and displacing that digit's holder; back[] the reverse.
        std::array<std::uint16_t, 9> next{};
        std::array<std::uint16_t, 9> back{};
        std::uint16_t open = 0;
        for (int i = 0; i < 9; ++i) {
            const Mask others = static_cast<Mask>(match.masks[i] & ~(1u << match.digitOfCell[i]));
            if (others == 0)
                continue;
            open |= static_cast<std::uint16_t>(1u << i);
            for (Mask rest = others; rest != 0; rest &= rest - 1) {
                const int holder = match.cellOfDigit[std::countr_zero(rest)];
                next[i] |= static_cast<std::uint16_t>(1u << holder);
                back[holder] |= static_cast<std::uint16_t>(1u << i);
            }
        }
        // Settled cells have no edges either way. When the open cells form
        // one cycle-connected group, which is the usual case, every
        // candidate belongs to some complete assignment.
        const auto spread = [](const std::array<std::uint16_t, 9>& edges, std::uint16_t from) {
            std::uint16_t seen = from;
            std::uint16_t fresh = from;
            while (fresh != 0) {
                std::uint16_t reached = 0;
                for (; fresh != 0; fresh &= fresh - 1)
                    reached |= edges[std::countr_zero(fresh)];
                fresh = reached & static_cast<std::uint16_t>(~seen);
                seen |= reached;
            }
            return seen;
        };
        const std::uint16_t first = static_cast<std::uint16_t>(open & -open);
        if ((spread(next, first) & open) == open && (spread(back, first) & open) == open)
            continue;
        std::array<std::uint16_t, 9> reach = next;
        for (int k = 0; k < 9; ++k) {
            for (int i = 0; i < 9; ++i) {
                if (reach[i] >> k & 1)
                    reach[i] |= reach[k];
            }
        }
        for (int i = 0; i < 9; ++i) {
            Mask keep = static_cast<Mask>(1u << match.digitOfCell[i]);
            const Mask others = static_cast<Mask>(match.masks[i] & ~keep);
            for (Mask rest = others; rest != 0; rest &= rest - 1) {
                const int digit = std::countr_zero(rest);
                if (reach[match.cellOfDigit[digit]] >> i & 1)
                    keep |= static_cast<Mask>(1u << digit);
            }
            if (keep != match.masks[i]) {
                board.cells[unit[i]] = keep;
                pending.Changed(unit[i]);
                changed = true;
                if (IsSingle(keep))
                    pending.Push(unit[i]);
            }
        }
    }
    return true;
}

// Spreads every consequence of the pending placements (naked and hidden
// singles, locked candidates, complete assignments per unit) until nothing
// changes; the cheap rules go first and the matching runs only once they
// are spent. false when some cell loses its last candidate, some digit its
// last place in a unit, or some unit every way to give each cell its own
// digit: no solution extends the board. A cell enters Pending only when it
// turns single, so at most once. With `Rules::Singles` only the first two
// rules run.
enum class Rules { Singles, All };

bool Settle(Board& board, Pending& pending, Rules rules)
{
    for (;;) {
        while (pending.size > 0) {
            const int cell = pending.cells[--pending.size];
            const Mask bit = board.cells[cell];
            for (const int peer : kGeometry.peers[cell]) {
                if (!EliminateFrom(board, pending, bit, peer))
                    return false;
            }
        }
        const std::uint32_t units = pending.forHiddenSingles;
        pending.forHiddenSingles = 0;
        for (std::uint32_t rest = units; rest != 0; rest &= rest - 1) {
            const auto& unit = kGeometry.unitCells[static_cast<std::size_t>(std::countr_zero(rest))];
            Mask once = 0;
            Mask twice = 0;
            for (const int cell : unit) {
                twice |= once & board.cells[cell];
                once |= board.cells[cell];
            }
            if (once != kAllDigits)
                return false;
            for (Mask only = once & static_cast<Mask>(~twice); only != 0; only &= only - 1) {
                const Mask bit = only & static_cast<Mask>(-only);
                for (const int cell : unit) {
                    if (board.cells[cell] & bit) {
                        if (board.cells[cell] != bit) {
                            board.cells[cell] = bit;
                            pending.Changed(cell);
                            pending.Push(cell);
                        }
                        break;
                    }
                }
            }
        }
        if (pending.size > 0)
            continue;
        if (rules == Rules::Singles)
            return true;
        bool changed = false;
        if (!EliminateLocked(board, pending, changed))
            return false;
        if (changed)
            continue;
        if (!EliminateUnmatchable(board, pending, changed))
            return false;
        if (!changed)
            return true;
    }
}

bool SettleWith(Board& board, int cell, Mask bit, Rules rules = Rules::All)
{
    board.cells[cell] = bit;
    Pending pending(kGeometry.unitsOf[cell]);
    pending.Push(cell);
    return Settle(board, pending, rules);
}

using Outcome = CandidateSearch::Outcome;

// Depth-first search for any solution of a settled board, branching on the
// cell with the fewest candidates or, with `byPlaces`, on whichever is
// smaller: that cell or the digit with the fewest places in some unit. Gives
// up once `steps` nodes are spent.
Outcome SearchSolution(const Board& board, Board& solution, bool byPlaces, std::int64_t& steps)
{
    if (--steps < 0)
        return Outcome::OutOfSteps;
    int branchCell = -1;
    int fewest = 10;
    for (int cell = 0; cell < 81; ++cell) {
        const int count = std::popcount(board.cells[cell]);
        if (count > 1 && count < fewest) {
            fewest = count;
            branchCell = cell;
            if (count == 2)
                break;
        }
    }
    if (branchCell < 0) {
        solution = board;
        return Outcome::Found;
    }
    int placesUnit = -1;
    Mask placesDigit = 0;
    for (int unit = 0; byPlaces && unit < 27 && fewest > 2; ++unit) {
        for (Mask bit = 1; bit <= 0x100; bit = static_cast<Mask>(bit << 1)) {
            int places = 0;
            for (const int cell : kGeometry.unitCells[unit])
                places += (board.cells[cell] & bit) != 0;
            if (places > 1 && places < fewest) {
                fewest = places;
                placesUnit = unit;
                placesDigit = bit;
                if (places == 2)
                    break;
            }
        }
    }
    const auto tryBranch = [&](int cell, Mask bit) {
        Board next = board;
        if (!SettleWith(next, cell, bit))
            return Outcome::None;
        return SearchSolution(next, solution, byPlaces, steps);
    };
    if (placesUnit >= 0) {
        // The digit has to go to one of its places.
        for (const int cell : kGeometry.unitCells[placesUnit]) {
            if (board.cells[cell] & placesDigit) {
                const Outcome outcome = tryBranch(cell, placesDigit);
                if (outcome != Outcome::None)
                    return outcome;
            }
        }
        return Outcome::None;
    }
    for (Mask rest = board.cells[branchCell]; rest != 0; rest &= rest - 1) {
        const Outcome outcome = tryBranch(branchCell, rest & static_cast<Mask>(-rest));
        if (outcome != Outcome::None)
            return outcome;
    }
    return Outcome::None;
}

// Any solution of a settled board. Each of the two branching rules has
// boards on which it wanders for seconds while the other needs a fraction of
// a millisecond, so they take turns with a doubling step allowance: never far
// behind the better of the two. OutOfSteps once `budget` nodes are spent.
Outcome FindAnySolution(const Board& board, Board& solution, std::int64_t& budget)
{
    for (std::int64_t allowance = 256;; allowance *= 2) {
        for (const bool byPlaces : {false, true}) {
            std::int64_t steps = std::min(allowance, budget);
            const std::int64_t before = steps;
            const Outcome outcome = SearchSolution(board, solution, byPlaces, steps);
            budget -= before - std::max<std::int64_t>(steps, 0);
            if (outcome != Outcome::OutOfSteps)
                return outcome;
            if (budget <= 0)
                return Outcome::OutOfSteps;
        }
    }
}

// Nodes each search in plain order may spend before giving up.
constexpr std::int64_t kOrderedAllowance = 128;

// The first solution in row-major, ascending order among those extending a
// board whose cells before `from` are all settled, each node settled with
// `rules`.
Outcome SearchFirstInOrder(const Board& board, int from, Board& solution, Rules rules, std::int64_t& steps)
{
    if (--steps < 0)
        return Outcome::OutOfSteps;
    int cell = from;
    while (cell < 81 && IsSingle(board.cells[cell]))
        ++cell;
    if (cell == 81) {
        solution = board;
        return Outcome::Found;
    }
    for (Mask rest = board.cells[cell]; rest != 0; rest &= rest - 1) {
        Board next = board;
        if (!SettleWith(next, cell, rest & static_cast<Mask>(-rest), rules))
            continue;
        const Outcome outcome = SearchFirstInOrder(next, cell + 1, solution, rules, steps);
        if (outcome != Outcome::None)
            return outcome;
    }
    return Outcome::None;
}

int DigitOf(Mask bit) { return std::countr_zero(bit) + 1; }

} // namespace

CandidateSearch::Outcome CandidateSearch::FindFirstInReadingOrder(const Cells& cells, Cells& solution,
                                                                  std::int64_t budget)
{
    // A search in plain order on settled boards usually reaches the smallest
    // solution with about one node per empty cell, since settling cuts off
    // most dead ends; where it does not, walk the empty cells in order and
    // swap in a smaller digit wherever a solution with the cells so far and
    // that digit still exists, a question the branching search answers
    // without following the plain order into its dead ends.
    Board prefix{};
    Pending pending(kAllUnits);
    for (int cell = 0; cell < 81; ++cell) {
        const int value = cells[static_cast<std::size_t>(cell)];
        if (value == 0) {
            prefix.cells[cell] = kAllDigits;
        } else {
            prefix.cells[cell] = static_cast<Mask>(1u << (value - 1));
            pending.Push(cell);
        }
    }
    if (!Settle(prefix, pending, Rules::All))
        return Outcome::None;
    Board best{};
    std::int64_t steps = kOrderedAllowance;
    Outcome outcome = SearchFirstInOrder(prefix, 0, best, Rules::Singles, steps);
    if (outcome == Outcome::OutOfSteps) {
        steps = kOrderedAllowance;
        outcome = SearchFirstInOrder(prefix, 0, best, Rules::All, steps);
    }
    if (outcome == Outcome::OutOfSteps) {
        outcome = FindAnySolution(prefix, best, budget);
        if (outcome != Outcome::Found)
            return outcome;
        for (int cell = 0; cell < 81; ++cell) {
            if (cells[static_cast<std::size_t>(cell)] != 0)
                continue;
            Mask chosen = best.cells[cell];
            for (Mask smaller = prefix.cells[cell] & static_cast<Mask>(chosen - 1); smaller != 0;
                 smaller &= smaller - 1) {
                const Mask bit = smaller & static_cast<Mask>(-smaller);
                Board trial = prefix;
                Board found{};
                if (!SettleWith(trial, cell, bit))
                    continue;
                const Outcome tried = FindAnySolution(trial, found, budget);
                if (tried == Outcome::OutOfSteps)
                    return tried;
                if (tried == Outcome::Found) {
                    best = found;
                    chosen = bit;
                    break;
                }
            }
            if (prefix.cells[cell] != chosen)
                SettleWith(prefix, cell, chosen); // cannot fail: best extends it
        }
    }
    if (outcome == Outcome::None)
        return outcome;
    for (int cell = 0; cell < 81; ++cell)
        solution[static_cast<std::size_t>(cell)] = static_cast<std::uint8_t>(DigitOf(best.cells[cell]));
    return Outcome::Found;
}
