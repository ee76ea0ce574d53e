#include "SolutionSearch.h"

#include <algorithm>
#include <bit>
#include <limits>

// How the search works, and why its answers are exact.
//
// The board is held per digit: for each digit and each band of three rows a
// 27-bit mask of the cells where the digit may still go (bit = row in band
// * 9 + column). A cell is "open" until a digit is fixed there. Every rule
// below removes only placements that lie in no solution of the current board,
// so the set of solutions never changes while the board is narrowed:
//
// - fixing a digit clears it from the cell's row, column and box (peers) and
//   clears every other digit from the cell;
// - band permutations (locked candidates, pointing and claiming, at once):
//   within a band a digit takes one cell in each row and one in each box, so
//   its rows map to its boxes by a permutation. Only the row-box segments
//   that some still possible permutation uses can hold the digit; a table
//   over the 512 occupancy patterns keeps exactly those. The same holds
//   sideways for the columns and boxes of a stack;
// - three columns: a band's three cells of a digit lie in different boxes,
//   hence different columns; when only three columns remain, the band needs
//   all three and the other bands lose them;
// - hidden singles: a row, column or box with one cell left for a digit;
// - naked singles: an open cell with one digit left;
// - hidden pairs in boxes: two digits left with the same two cells fill
//   them, so those cells lose every other digit (a third such digit is a
//   contradiction);
// - all-different matching: the digits still to place in a unit need
//   distinct open cells of it (Hall's condition), checked when a search
//   starts and at every node of long searches.
//
// A cell with no digit left, or a digit with no place left in a row, column
// or box, means no solution. When the rules stop, the search branches: on a
// cell, each digit on a copy of the state, or on one placement, there or
// not. Branching splits the solutions without loss, so counting is exact,
// whatever the choice of branch; restarting a search that ran long with
// another choice changes only the time taken.
//
// The first solution in reading order is the lexicographically smallest one.
// A plain-order search (first open cell in reading order, digits ascending)
// with the rules finds exactly it: every cell before the branching one is
// fixed, and the rules keep all solutions, so the first solution met is the
// smallest. It runs with a small allowance of dead ends first. Otherwise
// counting up to two settles most boards: none, or exactly one, which is then
// the answer. With two or more, a walk fixes the open cells in reading order,
// never backtracking: it keeps a known solution S of the current board and,
// at each cell, tries the digits in ascending order, each one below S's digit
// with a full count (whose first solution becomes S); the first digit that
// has a solution is the smallest possible and is fixed, and when none below
// has, S's digit is. A digit without a solution is dropped from the cell,
// which keeps the board's solutions, S included. When a trial leaves exactly
// one solution, that one is the answer. Between cells the plain order gets
// a short allowance again, since it may now run straight to the end.

namespace {

using Cells = SolutionSearch::Cells;

constexpr std::uint32_t kBandBits = 0x7FFFFFF;
constexpr std::uint32_t kRowBits = 0x1FF;
constexpr std::uint32_t kAllDigitBands = (1u << 27) - 1;
// Dead ends the plain order may meet: before any count, over the whole walk,
// on the walk's first attempt and on each later one.
constexpr long kInOrderFirstTry = 8;
constexpr long kInOrderBudget = 60;
constexpr long kInOrderFirstSlice = 60;
constexpr long kInOrderSlice = 20;

struct Tables {
    // For a 9-bit row of a band: which of its three boxes hold a bit.
    std::uint8_t boxesOfRow[512] = {};
    // For the 9-bit pattern of occupied row-box segments (bit row * 3 +
    // box): the 27 cells of the segments that some row-to-box permutation
    // with every segment occupied uses.
    std::uint32_t permutationCells[512] = {};
    // The same choice as row-box segments only (9 bits).
    std::uint16_t permutationSegments[512] = {};
    // For each cell: its peers in each band.
    std::uint32_t peers[81][3] = {};
};

constexpr Tables MakeTables()
{
    Tables t;
    for (int row = 0; row < 512; ++row) {
        int boxes = 0;
        for (int box = 0; box < 3; ++box)
            if (row & (7 << (box * 3))) boxes |= 1 << box;
        t.boxesOfRow[row] = static_cast<std::uint8_t>(boxes);
    }
    constexpr int kPermutations[6][3] = {{0, 1, 2}, {0, 2, 1}, {1, 0, 2}, {1, 2, 0}, {2, 0, 1}, {2, 1, 0}};
    for (int segments = 0; segments < 512; ++segments) {
        std::uint32_t keep = 0;
        for (const auto& p : kPermutations) {
            std::uint32_t used = 0;
            bool possible = true;
            for (int r = 0; r < 3; ++r) {
                possible = possible && (segments & (1 << (r * 3 + p[r])));
                used |= 7u << (r * 9 + p[r] * 3);
            }
            if (possible) {
                keep |= used;
                t.permutationSegments[segments] |= static_cast<std::uint16_t>(
                    1 << p[0] | 1 << (3 + p[1]) | 1 << (6 + p[2]));
            }
        }
        t.permutationCells[segments] = keep;
    }
    for (int cell = 0; cell < 81; ++cell) {
        const int row = cell / 9, column = cell % 9;
        for (int other = 0; other < 81; ++other) {
            const int r = other / 9, c = other % 9;
            const bool peer = other != cell
                && (r == row || c == column || (r / 3 == row / 3 && c / 3 == column / 3));
            if (peer) t.peers[cell][r / 3] |= 1u << ((r % 3) * 9 + c);
        }
    }
    return t;
}

constexpr Tables kTables = MakeTables();

struct State {
    std::uint32_t places[27]; // digit * 3 + band
    std::uint32_t open[3];
};

// Marks a digit-band as changed when its mask did change.
inline void Narrow(State& s, int index, std::uint32_t keep, std::uint32_t& changed)
{
    const std::uint32_t old = s.places[index];
    const std::uint32_t now = old & keep;
    s.places[index] = now;
    changed |= static_cast<std::uint32_t>(now != old) << index;
}

// Fixes digit d (0-8) on the cell `bit` of band b. false when the digit can
// no longer go there.
inline bool Fix(State& s, int d, int b, std::uint32_t bit, std::uint32_t& changed)
{
    if (!(s.places[d * 3 + b] & bit)) return false;
    if (!(s.open[b] & bit)) return true;
    s.open[b] &= ~bit;
    for (int e = 0; e < 9; ++e)
        Narrow(s, e * 3 + b, ~bit, changed);
    s.places[d * 3 + b] |= bit;
    const auto& peers = kTables.peers[b * 27 + std::countr_zero(bit)];
    Narrow(s, d * 3, ~peers[0], changed);
    Narrow(s, d * 3 + 1, ~peers[1], changed);
    Narrow(s, d * 3 + 2, ~peers[2], changed);
    return true;
}

// The band rules for one digit-band; false on a contradiction.
inline bool SettleBand(State& s, int index, std::uint32_t& changed)
{
    std::uint32_t a = s.places[index];
    const unsigned segments = kTables.boxesOfRow[a & kRowBits]
        | kTables.boxesOfRow[(a >> 9) & kRowBits] << 3 | kTables.boxesOfRow[a >> 18] << 6;
    a &= kTables.permutationCells[segments];
    if (!a) return false;
    s.places[index] = a;
    const int d = index / 3, b = index % 3;
    const std::uint32_t columns = (a | a >> 9 | a >> 18) & kRowBits;
    const std::uint32_t beyondOne = columns & (columns - 1);
    const std::uint32_t beyondTwo = beyondOne & (beyondOne - 1);
    if (!(beyondTwo & (beyondTwo - 1))) {
        const std::uint32_t keep = ~(columns * 0x40201u);
        if (b != 0) Narrow(s, d * 3, keep, changed);
        if (b != 1) Narrow(s, d * 3 + 1, keep, changed);
        if (b != 2) Narrow(s, d * 3 + 2, keep, changed);
    }
    if (a & s.open[b]) {
        for (int r = 0; r < 3; ++r) {
            const std::uint32_t row = a & (kRowBits << (r * 9));
            if (!(row & (row - 1)) && (row & s.open[b]) && !Fix(s, d, b, row, changed)) return false;
        }
    }
    return true;
}

constexpr std::uint32_t kBoxBits = 0x1C0E07;    // box 0 of a band
constexpr std::uint32_t kColumnBits = 0x40201;  // column 0 of a band
constexpr std::uint32_t kEveryThird = 0x1249249; // band 0 of every digit

// Band permutations turned sideways: within a stack a digit takes one
// column of each box and one box of each column, so bands map to the stack's
// columns by a permutation, and a band keeps only the columns some still
// possible permutation gives it.
inline bool SettleStacks(State& s, int d, std::uint32_t& changed)
{
    // Columns of the digit per band, band b in bits 9b..9b+8; gathering the
    // three 3-bit groups at 0, 9 and 18 into 0, 3 and 6 turns it sideways.
    const auto gather = [](std::uint32_t x) { return (x | x >> 6 | x >> 12) & kRowBits; };
    std::uint32_t columns = 0;
    for (int b = 0; b < 3; ++b) {
        const std::uint32_t a = s.places[d * 3 + b];
        columns |= ((a | a >> 9 | a >> 18) & kRowBits) << (b * 9);
    }
    // Per stack k, bits 9k..9k+8: band * 3 + column in the stack.
    std::uint32_t present = 0, allowed = 0;
    for (int k = 0; k < 3; ++k) {
        const std::uint32_t segments = gather((columns >> (k * 3)) & kBoxBits);
        const std::uint32_t kept = kTables.permutationSegments[segments];
        if (!kept) return false;
        present |= segments << (k * 9);
        allowed |= kept << (k * 9);
    }
    if (allowed == present) return true;
    for (int b = 0; b < 3; ++b) {
        const std::uint32_t keep = gather((allowed >> (b * 3)) & kBoxBits);
        if (keep != ((columns >> (b * 9)) & kRowBits)) Narrow(s, d * 3 + b, keep * kColumnBits, changed);
    }
    return true;
}

// Stack permutations, hidden singles in columns and boxes, and columns a
// digit cannot reach, for the digits with a changed digit-band.
inline bool DigitRules(State& s, std::uint32_t digitBands, std::uint32_t& changed)
{
    for (int d = 0; d < 9; ++d) {
        if (!(digitBands & (7u << (d * 3)))) continue;
        if (!SettleStacks(s, d, changed)) return false;
        std::uint32_t atLeastOne = 0, atLeastTwo = 0, fixedColumns = 0;
        for (int b = 0; b < 3; ++b) {
            const std::uint32_t a = s.places[d * 3 + b];
            const std::uint32_t r0 = a & kRowBits, r1 = (a >> 9) & kRowBits, r2 = a >> 18;
            const std::uint32_t inBand = r0 | r1 | r2;
            atLeastTwo |= (atLeastOne & inBand) | (r0 & r1) | (r0 & r2) | (r1 & r2);
            atLeastOne |= inBand;
            const std::uint32_t fixed = a & ~s.open[b];
            fixedColumns |= (fixed | fixed >> 9 | fixed >> 18) & kRowBits;
            if (a & s.open[b]) {
                for (int k = 0; k < 3; ++k) {
                    const std::uint32_t box = a & (kBoxBits << (k * 3));
                    if (!(box & (box - 1)) && (box & s.open[b]) && !Fix(s, d, b, box, changed)) return false;
                }
            }
        }
        if (atLeastOne != kRowBits) return false;
        for (std::uint32_t singles = ~atLeastTwo & ~fixedColumns & kRowBits; singles; singles &= singles - 1) {
            const std::uint32_t column = kColumnBits << std::countr_zero(singles);
            for (int b = 0; b < 3; ++b) {
                const std::uint32_t cell = s.places[d * 3 + b] & column;
                if (cell) {
                    if (!Fix(s, d, b, cell, changed)) return false;
                    break;
                }
            }
        }
    }
    return true;
}

// Hidden pairs in the boxes of a band: two digits left with the same two
// open cells of a box fill those cells, so the cells lose every other digit;
// a third digit confined to the same two cells cannot fit.
inline bool HiddenPairs(State& s, int b, std::uint32_t& changed)
{
    std::uint32_t open[9];
    for (int d = 0; d < 9; ++d) open[d] = s.places[d * 3 + b] & s.open[b];
    for (int k = 0; k < 3; ++k) {
        const std::uint32_t unit = kBoxBits << (k * 3);
        std::uint32_t masks[9];
        int digits[9], n = 0;
        for (int d = 0; d < 9; ++d) {
            const std::uint32_t m = open[d] & unit;
            const std::uint32_t rest = m & (m - 1);
            if (rest && !(rest & (rest - 1))) {
                for (int i = 0; i < n; ++i) {
                    if (masks[i] != m) continue;
                    for (int k = i + 1; k < n; ++k)
                        if (masks[k] == m) return false;
                    for (int e = 0; e < 9; ++e)
                        if (e != d && e != digits[i]) Narrow(s, e * 3 + b, ~m, changed);
                }
                masks[n] = m;
                digits[n++] = d;
            }
        }
    }
    return true;
}

// Applies every rule until none changes anything; false on a contradiction.
bool Propagate(State& s, std::uint32_t changed)
{
    // Digit-bands changed since the naked singles and since the digit rules
    // last looked: the others cannot have new findings.
    std::uint32_t forCells = 0, forDigits = 0;
    for (;;) {
        while (changed) {
            const int index = std::countr_zero(changed);
            changed &= changed - 1;
            forCells |= 1u << index;
            forDigits |= 1u << index;
            if (!SettleBand(s, index, changed)) return false;
        }
        for (int b = 0; b < 3; ++b) {
            const std::uint32_t open = s.open[b];
            if (!open || !(forCells & (kEveryThird << b))) continue;
            std::uint32_t one = 0, two = 0;
            for (int d = 0; d < 9; ++d) {
                const std::uint32_t x = s.places[d * 3 + b];
                two |= one & x;
                one |= x;
            }
            if (open & ~one) return false;
            std::uint32_t singles = open & ~two;
            while (singles) {
                const std::uint32_t bit = singles & (0u - singles);
                singles ^= bit;
                int d = 0;
                while (d < 9 && !(s.places[d * 3 + b] & bit)) ++d;
                if (d == 9 || !Fix(s, d, b, bit, changed)) return false;
            }
        }
        forCells = 0;
        if (changed) continue;
        if (!DigitRules(s, forDigits, changed)) return false;
        const std::uint32_t forPairs = forDigits;
        forDigits = 0;
        if (changed) continue;
        for (int b = 0; b < 3; ++b)
            if ((forPairs & (kEveryThird << b)) && s.open[b] && !HiddenPairs(s, b, changed)) return false;
        if (!changed) return true;
    }
}

void Extract(const State& s, Cells& out)
{
    for (int d = 0; d < 9; ++d)
        for (int b = 0; b < 3; ++b)
            for (std::uint32_t x = s.places[d * 3 + b]; x; x &= x - 1)
                out[b * 27 + std::countr_zero(x)] = static_cast<std::uint8_t>(d + 1);
}

bool UnitsCanBeFilled(const State& s);

bool Start(const Cells& cells, State& s)
{
    for (auto& p : s.places) p = kBandBits;
    for (auto& o : s.open) o = kBandBits;
    std::uint32_t changed = 0;
    for (int cell = 0; cell < 81; ++cell) {
        if (!cells[cell]) continue;
        if (cells[cell] > 9) return false;
        if (!Fix(s, cells[cell] - 1, cell / 27, 1u << (cell % 27), changed)) return false;
    }
    return Propagate(s, kAllDigitBands) && UnitsCanBeFilled(s);
}

// Where to branch when the rules stop. No single choice is good on every
// board: each can be led into refuting the same contradiction again and
// again under branchings that do not matter to it. So searches that run long
// are restarted with the next choice and a doubled allowance; a board must
// then defeat all of them to be slow.
enum class Choice {
    // The best two-digit cell (see PairScore); else a digit with two places
    // left in a row or box, the first found.
    SettledPairs,
    // The best two-digit cell; else the cell with the fewest digits, and
    // among those the one with the most fixed peers.
    SettledCells,
    // Every two-digit cell is tried both ways with the rules (failed-literal
    // probing); one way failing fixes the other, else the cell whose trials
    // left the fewest open cells. Else as SettledCells.
    Probing,
};
constexpr int kChoices = 3;
// The order the choices are tried in.
constexpr Choice kOrder[kChoices] = {Choice::SettledPairs, Choice::Probing, Choice::SettledCells};
constexpr int kProbedCells = 6;
constexpr long kFirstAllowance = 40;
constexpr long kNoCap = std::numeric_limits<long>::max();
// Branchings of one search after which every node checks the matchings.
constexpr long kMatchAfter = 64;

struct Count {
    int limit;
    Choice choice;
    long allowance;
    int found = 0;
    Cells* first = nullptr;
    long guesses = 0;
    bool Done() const { return found >= limit || guesses > allowance; }
};

void Branch(State& s, Count& count);

// Either digit d goes on the cell or it does not.
void BranchOnPlace(State& s, int d, int b, std::uint32_t bit, Count& count)
{
    ++count.guesses;
    {
        State copy = s;
        std::uint32_t changed = 0;
        if (Fix(copy, d, b, bit, changed) && Propagate(copy, changed)) {
            Branch(copy, count);
            if (count.Done()) return;
        }
    }
    s.places[d * 3 + b] &= ~bit;
    if (Propagate(s, 1u << (d * 3 + b))) Branch(s, count);
}

// Each digit of the cell in turn.
void BranchOnCell(State& s, int band, std::uint32_t bit, Count& count)
{
    ++count.guesses;
    int last = 8;
    while (!(s.places[last * 3 + band] & bit)) --last;
    for (int d = 0; d < last; ++d) {
        if (!(s.places[d * 3 + band] & bit)) continue;
        State copy = s;
        std::uint32_t changed = 0;
        if (Fix(copy, d, band, bit, changed) && Propagate(copy, changed)) {
            Branch(copy, count);
            if (count.Done()) return;
        }
    }
    std::uint32_t changed = 0;
    if (Fix(s, last, band, bit, changed) && Propagate(s, changed)) Branch(s, count);
}

// Bits set, inline: without a population-count instruction in the target,
// std::popcount becomes a library call.
inline int Population(std::uint32_t x)
{
    x = x - ((x >> 1) & 0x55555555u);
    x = (x & 0x33333333u) + ((x >> 2) & 0x33333333u);
    x = (x + (x >> 4)) & 0x0F0F0F0Fu;
    return static_cast<int>((x * 0x01010101u) >> 24);
}

// How many of the cell's peers hold a digit.
inline int FixedPeers(const State& s, int b, int pos)
{
    const auto& peers = kTables.peers[b * 27 + pos];
    return Population(peers[0] & ~s.open[0]) + Population(peers[1] & ~s.open[1])
        + Population(peers[2] & ~s.open[2]);
}

// Bits per byte of a 64-bit word.
inline std::uint64_t ByteCounts(std::uint64_t x)
{
    x = x - ((x >> 1) & 0x5555555555555555u);
    x = (x & 0x3333333333333333u) + ((x >> 2) & 0x3333333333333333u);
    return (x + (x >> 4)) & 0x0F0F0F0F0F0F0F0Fu;
}

// For choosing among two-digit cells: first how many two-digit cells it
// sees (a guess there sets off the longest chains), then how many fixed.
// Both counts at once, one per half of a 64-bit word.
inline int PairScore(const State& s, int b, int pos, const std::uint32_t pairs[3])
{
    const auto& peers = kTables.peers[b * 27 + pos];
    std::uint64_t bytes = 0;
    for (int k = 0; k < 3; ++k)
        bytes += ByteCounts(static_cast<std::uint64_t>(peers[k] & pairs[k]) << 32 | (peers[k] & ~s.open[k]));
    const auto paired = static_cast<std::uint32_t>(bytes >> 32) * 0x01010101u >> 24;
    const auto fixed = static_cast<std::uint32_t>(bytes) * 0x01010101u >> 24;
    return static_cast<int>(paired * 16 + fixed);
}

int OpenCells(const State& s)
{
    return Population(s.open[0]) + Population(s.open[1]) + Population(s.open[2]);
}

// Probing; false when there is no two-digit cell.
bool ProbeAndBranch(State& s, Count& count, const std::uint32_t pairs[3])
{
    // Only the best-scored cells are probed: each trial costs a propagation,
    // and those cells gain most from them.
    struct Candidate {
        int score, band;
        std::uint32_t bit;
    };
    Candidate chosen[kProbedCells];
    int count2 = 0;
    for (int b = 0; b < 3; ++b) {
        for (std::uint32_t rest = pairs[b]; rest; rest &= rest - 1) {
            const Candidate c{PairScore(s, b, std::countr_zero(rest), pairs), b, rest & (0u - rest)};
            int at = count2 < kProbedCells ? count2++ : kProbedCells;
            while (at > 0 && chosen[at - 1].score < c.score) {
                if (at < kProbedCells) chosen[at] = chosen[at - 1];
                --at;
            }
            if (at < kProbedCells) chosen[at] = c;
        }
    }
    int bestScore = 1000;
    State best[2];
    for (int i = 0; i < count2; ++i) {
        {
            const int b = chosen[i].band;
            const std::uint32_t bit = chosen[i].bit;
            int digits[2], n = 0;
            for (int d = 0; d < 9 && n < 2; ++d)
                if (s.places[d * 3 + b] & bit) digits[n++] = d;
            State trial[2] = {s, s};
            bool ok[2];
            for (int k = 0; k < 2; ++k) {
                std::uint32_t changed = 0;
                ok[k] = Fix(trial[k], digits[k], b, bit, changed) && Propagate(trial[k], changed);
            }
            if (!ok[0] && !ok[1]) return true;
            if (!ok[0] || !ok[1]) {
                s = trial[ok[0] ? 0 : 1];
                Branch(s, count);
                return true;
            }
            const int score = OpenCells(trial[0]) + OpenCells(trial[1]);
            if (score < bestScore) {
                bestScore = score;
                best[0] = trial[0];
                best[1] = trial[1];
            }
        }
    }
    if (bestScore == 1000) return false;
    ++count.guesses;
    Branch(best[0], count);
    if (!count.Done()) Branch(best[1], count);
    return true;
}

// Counts the solutions of a propagated state; consumes the state.
void Branch(State& s, Count& count)
{
    if (!(s.open[0] | s.open[1] | s.open[2])) {
        if (count.found++ == 0 && count.first) Extract(s, *count.first);
        return;
    }
    if (count.guesses > count.allowance) return;
    if (count.guesses > kMatchAfter && !UnitsCanBeFilled(s)) return;
    std::uint32_t pairs[3];
    bool anyPair = false;
    for (int b = 0; b < 3; ++b) {
        std::uint32_t one = 0, two = 0, three = 0;
        for (int d = 0; d < 9; ++d) {
            const std::uint32_t x = s.places[d * 3 + b];
            three |= two & x;
            two |= one & x;
            one |= x;
        }
        pairs[b] = s.open[b] & two & ~three;
        anyPair = anyPair || pairs[b];
    }
    if (count.choice == Choice::Probing && anyPair && ProbeAndBranch(s, count, pairs)) return;
    int band = -1, best = -1;
    std::uint32_t bit = 0;
    if (anyPair) {
        for (int b = 0; b < 3; ++b) {
            for (std::uint32_t rest = pairs[b]; rest; rest &= rest - 1) {
                const int pos = std::countr_zero(rest);
                const int score = PairScore(s, b, pos, pairs);
                if (score > best) {
                    best = score;
                    band = b;
                    bit = 1u << pos;
                }
            }
        }
        BranchOnCell(s, band, bit, count);
        return;
    }
    if (count.choice == Choice::SettledPairs) {
        for (int d = 0; d < 9; ++d) {
            for (int b = 0; b < 3; ++b) {
                const std::uint32_t a = s.places[d * 3 + b] & s.open[b];
                for (int k = 0; k < 3; ++k) {
                    for (std::uint32_t unit : {a & (kRowBits << (k * 9)), a & (kBoxBits << (k * 3))}) {
                        const std::uint32_t rest = unit & (unit - 1);
                        if (rest && !(rest & (rest - 1))) {
                            BranchOnPlace(s, d, b, unit & (0u - unit), count);
                            return;
                        }
                    }
                }
            }
        }
    }
    int fewest = 10;
    for (int b = 0; b < 3; ++b) {
        for (std::uint32_t x = s.open[b]; x; x &= x - 1) {
            const std::uint32_t cellBit = x & (0u - x);
            int n = 0;
            for (int d = 0; d < 9; ++d) n += (s.places[d * 3 + b] & cellBit) != 0;
            if (n > fewest) continue;
            const int score = FixedPeers(s, b, std::countr_zero(cellBit));
            if (n < fewest || score > best) {
                fewest = n;
                best = score;
                band = b;
                bit = cellBit;
            }
        }
    }
    BranchOnCell(s, band, bit, count);
}

// Kuhn's augmenting path over one unit: cells (bits) for digit d.
bool Augment(int d, const std::uint32_t places[9], std::uint32_t& visited, int match[9])
{
    for (std::uint32_t free = places[d] & ~visited; free; free &= free - 1) {
        const int cell = std::countr_zero(free);
        visited |= 1u << cell;
        if (match[cell] < 0 || Augment(match[cell], places, visited, match)) {
            match[cell] = d;
            return true;
        }
    }
    return false;
}

// All-different matching over every unit: the digits still to place in a
// unit must go to distinct open cells of it, so there must be a matching of
// those digits to those cells (Hall's condition: no k digits confined to
// fewer than k cells). Checked at the root of searches, and in searches that
// run long, since it costs more than the other rules.
bool UnitsCanBeFilled(const State& s)
{
    const auto gather = [](std::uint32_t x) { return (x | x >> 6 | x >> 12) & kRowBits; };
    for (int unit = 0; unit < 27; ++unit) {
        std::uint32_t places[9];
        for (int d = 0; d < 9; ++d) {
            std::uint32_t m = 0;
            if (unit < 9) {
                const int b = unit / 3, r = unit % 3;
                m = (s.places[d * 3 + b] & s.open[b]) >> (r * 9) & kRowBits;
            } else if (unit < 18) {
                const int c = unit - 9;
                for (int b = 0; b < 3; ++b) {
                    const std::uint32_t t = ((s.places[d * 3 + b] & s.open[b]) >> c) & kColumnBits;
                    m |= ((t | t >> 8 | t >> 16) & 7) << (b * 3);
                }
            } else {
                const int b = (unit - 18) / 3, k = (unit - 18) % 3;
                m = gather(((s.places[d * 3 + b] & s.open[b]) >> (k * 3)) & kBoxBits);
            }
            places[d] = m;
        }
        int match[9] = {-1, -1, -1, -1, -1, -1, -1, -1, -1};
        for (int d = 0; d < 9; ++d) {
            if (!places[d]) continue; // fixed in the unit (or caught by the other rules)
            std::uint32_t visited = 0;
            if (!Augment(d, places, visited, match)) return false;
        }
    }
    return true;
}

// -1 once the searches of the call have branched more than `cap` times in
// all without settling the count.
int CountFrom(const State& start, int limit, Cells* first, long& guesses, long cap = kNoCap)
{
    if (!UnitsCanBeFilled(start)) return 0;
    // A search needs about one branching per open cell just to fill them.
    for (long allowance = kFirstAllowance + OpenCells(start);; allowance *= 2) {
        for (int c = 0; c < kChoices; ++c) {
            State s = start;
            Count count{limit, kOrder[c], allowance};
            count.first = first;
            Branch(s, count);
            guesses += count.guesses;
            if (count.guesses <= allowance) return count.found;
            if (guesses > cap) return -1;
        }
    }
}

// Plain order, with the rules: the first open cell in reading order, digits
// ascending. Since the rules keep every solution and every cell before the
// branching one is fixed, the first solution met is the smallest. 1 when
// found (into `out`), 0 when there is none, -1 when `budget` dead ends did
// not settle it.
int FirstInOrder(const State& s, long& budget, Cells& out, long& guesses)
{
    int b = 0;
    while (b < 3 && !s.open[b]) ++b;
    if (b == 3) {
        Extract(s, out);
        return 1;
    }
    const std::uint32_t bit = s.open[b] & (0u - s.open[b]);
    for (int d = 0; d < 9; ++d) {
        if (!(s.places[d * 3 + b] & bit)) continue;
        if (budget < 0) return -1;
        ++guesses;
        State copy = s;
        std::uint32_t changed = 0;
        if (Fix(copy, d, b, bit, changed) && Propagate(copy, changed)) {
            const int outcome = FirstInOrder(copy, budget, out, guesses);
            if (outcome != 0) return outcome;
        }
        --budget;
    }
    return 0;
}

} // namespace

int SolutionSearch::CountSolutions(const Cells& cells, int limit, Cells* first)
{
    return CountSolutions(cells, limit, first, nullptr);
}

int SolutionSearch::CountSolutions(const Cells& cells, int limit, Cells* first, Trace* trace)
{
    Trace local;
    Trace& t = trace ? *trace : local;
    State s;
    if (!Start(cells, s)) {
        t.refutedWithoutGuessing = true;
        return 0;
    }
    return CountFrom(s, limit < 1 ? 1 : limit, first, t.guesses);
}

bool SolutionSearch::FindFirstInReadingOrder(const Cells& cells, Cells& solution)
{
    return FindFirstInReadingOrder(cells, solution, nullptr);
}

bool SolutionSearch::FindFirstInReadingOrder(const Cells& cells, Cells& solution, Trace* trace)
{
    return FindFirstInReadingOrder(cells, solution, trace, kNoCap) > 0;
}

int SolutionSearch::FindFirstInReadingOrder(const Cells& cells, Cells& solution, Trace* trace, long maxGuesses)
{
    Trace local;
    Trace& t = trace ? *trace : local;
    State board;
    if (!Start(cells, board)) {
        t.refutedWithoutGuessing = true;
        return 0;
    }
    // Boards with many solutions usually let the plain order run straight
    // through; that answer needs no count at all.
    {
        long budget = kInOrderFirstTry;
        if (FirstInOrder(board, budget, solution, t.guesses) > 0) {
            t.plainOrder = true;
            return 1;
        }
    }
    Cells known;
    const int found = CountFrom(board, 2, &known, t.guesses, maxGuesses);
    if (found <= 0) return found;
    if (found == 1) {
        solution = known;
        return 1;
    }
    t.walked = true;
    long inOrderBudget = kInOrderBudget;
    long slice = kInOrderFirstSlice;
    for (;;) {
        if (inOrderBudget > 0) {
            // From a board known to have a solution, the plain order often
            // runs straight to the answer.
            long budget = std::min(inOrderBudget, slice);
            const long before = budget;
            const int outcome = FirstInOrder(board, budget, solution, t.guesses);
            if (outcome > 0) return 1;
            if (outcome == 0) return 0; // cannot happen: the known solution is there
            inOrderBudget -= before - std::max(budget, -1L);
            slice = kInOrderSlice;
        }
        int b = 0;
        while (b < 3 && !board.open[b]) ++b;
        if (b == 3) break;
        const std::uint32_t bit = board.open[b] & (0u - board.open[b]);
        const int cell = b * 27 + std::countr_zero(bit);
        for (int d = 0; d < 9; ++d) {
            if (!(board.places[d * 3 + b] & bit)) continue;
            State trial = board;
            std::uint32_t changed = 0;
            bool solvable = Fix(trial, d, b, bit, changed) && Propagate(trial, changed);
            if (solvable && d != known[cell] - 1) {
                // Counting on to two costs little more, and a single
                // solution here is the answer: every smaller digit is gone.
                ++t.walkTrials;
                const int found = CountFrom(trial, 2, &known, t.guesses, maxGuesses);
                if (found < 0) return -1;
                if (found == 1) {
                    solution = known;
                    return 1;
                }
                solvable = found > 0;
            }
            if (solvable) {
                board = trial;
                break;
            }
            // No solution has d here: dropping it keeps every solution, the
            // known one included, so propagation cannot fail.
            board.places[d * 3 + b] &= ~bit;
            if (!Propagate(board, 1u << (d * 3 + b))) return 0;
            if (!(board.open[b] & bit)) break;
        }
    }
    Extract(board, solution);
    return 1;
}
