#include "SolutionSearch.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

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
// - hidden singles: a row, column or box with one cell left for a digit;
// - naked singles: an open cell with one digit left;
// - hidden pairs in boxes: two digits left with the same two cells fill
//   them, so those cells lose every other digit (a third such digit is a
//   contradiction);
// - templates (the pattern overlay): a digit's nine cells take every row,
//   column and box once, and a place that no such complete placement of the
//   digit uses is removed; applied when a search without a guide starts
//   and at each step of the plain order after a dead end, for the digits
//   changed since;
// - all-different matching: the digits still to place in a unit need
//   distinct open cells of it (Hall's condition), and a place that no such
//   assignment uses is removed; checked on the givens, applied when a count
//   starts, at each step of the plain order after a dead end and, until
//   it narrows nothing, at every branching of long searches and at the
//   first levels of searches for one solution without a guide;
// - failed placements: once a search without a guide has run out of its
//   allowance, each open placement is tried with the rules above the
//   templates, and one that leads to a contradiction lies in no solution
//   and is removed.
//
// A cell with no digit left, or a digit with no place left in a row, column
// or box, means no solution. When the rules stop, the search branches on an
// open cell with the fewest digits left (per placement on it that has failed
// at once, once any has: see Conflicts), each digit on a copy of the state,
// or, on every other restart, on whichever has the fewest ways left: a
// cell's digits or a digit's places in a row, column or box; at the first
// two levels of a search without a guide, on whichever strong link narrows
// the board most when both its sides are tried (see BranchOnStrongLink), a
// side that fails settling the other. Branching splits the solutions
// without loss, so counting is exact whatever the choice; ties,
// and which way is tried first, are chosen at random. Two searches with
// different choices take turns, each with an allowance of branchings that
// grows; a search whose allowance runs out keeps what it has left to search
// (the states of its open branchings with their untried sides) and goes on
// from there in its next turn, each state narrowed by what the board has
// lost meanwhile: the placements of a first branching whose whole subtree a
// search went through without meeting a solution, and failed placements.
// Turns and narrowing change only the time taken.
//
// The first solution in reading order is the lexicographically smallest one.
// A plain-order search (first open cell in reading order, digits ascending)
// with the rules finds exactly it: every cell before the branching one is
// fixed, and the rules keep all solutions, so the first solution met is the
// smallest, and when it runs out of branches there is no solution. It checks
// the matchings at every step once it has met a dead end. It takes turns
// with counting up to two, each with twice the share of the turn before,
// until one of them settles the board: the plain order by finding the
// answer, the count by finding none, or exactly one, which is then the
// answer; the digits of the first open cell that a plain-order run refuted
// in full are dropped from the board both start from. With two or more, a
// walk fixes the open cells in reading order, never backtracking: it keeps
// a known solution S of the current board and, at each cell, searches for
// any solution with a digit there below S's, all of those digits at once
// (swapping one of them and S's digit along their chain from the cell often
// gives one outright, see SwapAlongChain). A solution found becomes S and
// the search is made again below its digit; once there is none, S's digit
// is the smallest possible and is fixed, and the digits below it are
// dropped from the cell, which keeps the board's solutions, S included.
// Such a search first follows S: it branches only on the cells that can no
// longer take S's digit and stops as soon as there is none, since S's digits
// then complete the board without breaking a rule (each is a candidate of
// its cell and S breaks none); when that runs out, a search without S
// settles it. That search is kept for the cell: once it has found a
// solution, it goes on where it stopped, below the new digit, since what it
// has gone through holds no other solution. The plain order keeps taking
// turns with the walk, since from a board with fewer open cells it may run
// straight to the end.

namespace {

using Cells = SolutionSearch::Cells;

constexpr std::uint32_t kBandBits = 0x7FFFFFF;
constexpr std::uint32_t kRowBits = 0x1FF;
constexpr std::uint32_t kAllDigitBands = (1u << 27) - 1;
// Dead ends the plain order may meet at first: before any count, and once
// the walk has begun.
constexpr long kInOrderFirstTry = 20;
constexpr long kInOrderWalkTry = 5;
// Branchings of the count, and of the walk's searches, for each dead end of
// the plain order when they take turns. Each step of the plain order after
// a dead end costs more than a branching (it runs the costlier rules), and
// the walk's searches mostly settle the answer: on boards climbed for solve
// time, a share of 2 for the walk spent about a third of the time in plain
// orders that did not finish.
constexpr long kCountShare = 2;
constexpr long kWalkShare = 8;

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
    // For a 9-bit row of a band: how many bits each of its boxes holds,
    // box k's count in bits 9k to 9k + 3 (see HiddenPairs).
    std::uint32_t boxCounts[512] = {};
    // For a 9-bit row: bit c moved to bit 3c, so that the three rows of a
    // band, spread and shifted by their row, give each column three bits.
    std::uint32_t spread[512] = {};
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
    for (int row = 0; row < 512; ++row)
        for (int c = 0; c < 9; ++c)
            if (row >> c & 1) {
                t.spread[row] |= 1u << (3 * c);
                t.boxCounts[row] += 1u << (c / 3 * 9);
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


// Bits set, inline: without a population-count instruction in the target,
// std::popcount becomes a library call.
inline int Population(std::uint32_t x)
{
    x = x - ((x >> 1) & 0x55555555u);
    x = (x & 0x33333333u) + ((x >> 2) & 0x33333333u);
    x = (x + (x >> 4)) & 0x0F0F0F0Fu;
    return static_cast<int>((x * 0x01010101u) >> 24);
}

struct State {
    std::uint32_t places[27]; // digit * 3 + band
    std::uint32_t open[3];
    // Digit-bands changed since the templates last looked at their digits.
    std::uint32_t unfiltered;
    // The open places of each digit-band when the matchings last narrowed
    // the board (see FilterUnits).
    std::uint32_t matched[27];
};

// Digits left on the cell `bit` of band b.
inline int DigitsOn(const State& s, int b, std::uint32_t bit)
{
    int n = 0;
    for (int d = 0; d < 9; ++d) n += (s.places[d * 3 + b] & bit) != 0;
    return n;
}

// Marks a digit-band as changed when its mask did change.
inline void Narrow(State& s, int index, std::uint32_t keep, std::uint32_t& changed)
{
    const std::uint32_t old = s.places[index];
    const std::uint32_t now = old & keep;
    s.places[index] = now;
    changed |= static_cast<std::uint32_t>(now != old) << index;
}

// Clears digit d from the peers of the cell `at` (0-26) of band b.
inline void ClearPeers(State& s, int d, int b, int at, std::uint32_t& changed)
{
    const auto& peers = kTables.peers[b * 27 + at];
    Narrow(s, d * 3, ~peers[0], changed);
    Narrow(s, d * 3 + 1, ~peers[1], changed);
    Narrow(s, d * 3 + 2, ~peers[2], changed);
}

// Fixes digit d (0-8) on the cell `bit` of band b. false when the digit can
// no longer go there.
inline bool Fix(State& s, int d, int b, std::uint32_t bit, std::uint32_t& changed)
{
    if (!(s.places[d * 3 + b] & bit)) return false;
    if (!(s.open[b] & bit)) return true;
    s.open[b] &= ~bit;
    // The cell leaves every digit of its band; the digit-bands that had it
    // change.
    const int at = std::countr_zero(bit);
    std::uint32_t had = 0;
    for (int e = 0; e < 9; ++e) {
        const std::uint32_t p = s.places[e * 3 + b];
        had |= (p >> at & 1u) << (e * 3);
        s.places[e * 3 + b] = p & ~bit;
    }
    changed |= had << b;
    s.places[d * 3 + b] |= bit;
    ClearPeers(s, d, b, at, changed);
    return true;
}

// Fixes digit d on an open cell `bit` of band b that no other digit can
// take any more (a naked single): only the digit's peers change.
inline void FixLone(State& s, int d, int b, std::uint32_t bit, std::uint32_t& changed)
{
    s.open[b] &= ~bit;
    changed |= 1u << (d * 3 + b);
    ClearPeers(s, d, b, std::countr_zero(bit), changed);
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
    // Rows with one place left (none is empty here: the permutations need
    // every row), where that place is still open: hidden singles. Gathered
    // into one mask first: a test per row goes either way at random, and
    // mispredicted branches cost the search more than the instructions.
    const std::uint32_t r0 = a & kRowBits, r1 = a & (kRowBits << 9), r2 = a & (kRowBits << 18);
    std::uint32_t singles = (r0 & (r0 - 1) ? 0 : r0) | (r1 & (r1 - 1) ? 0 : r1) | (r2 & (r2 - 1) ? 0 : r2);
    for (singles &= s.open[b]; singles; singles &= singles - 1)
        if (!Fix(s, d, b, singles & (0u - singles), changed)) return false;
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
    for (std::uint32_t x = (digitBands | digitBands >> 1 | digitBands >> 2) & kEveryThird; x; x &= x - 1) {
        const int d = std::countr_zero(x) / 3;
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
            // Boxes with one place left, gathered as the rows are in
            // SettleBand.
            const std::uint32_t x0 = a & kBoxBits, x1 = a & (kBoxBits << 3), x2 = a & (kBoxBits << 6);
            std::uint32_t singles = (x0 & (x0 - 1) ? 0 : x0) | (x1 & (x1 - 1) ? 0 : x1) | (x2 & (x2 - 1) ? 0 : x2);
            for (singles &= s.open[b]; singles; singles &= singles - 1)
                if (!Fix(s, d, b, singles & (0u - singles), changed)) return false;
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
    // Per box k, bits 9k to 9k + 8: the digits with exactly two open cells
    // in it. Each digit's three box counts come at once, in 9-bit fields, and
    // a field equal to 2 is found without a branch: after xor 2 it is zero,
    // and only a zero field loses its top bit when 1 is taken from it with
    // that bit set.
    constexpr std::uint32_t kOnes = 0x40201, kTops = kOnes << 8;
    std::uint32_t open[9], twoPlaces = 0;
    for (int d = 0; d < 9; ++d) {
        const std::uint32_t x = s.places[d * 3 + b] & s.open[b];
        open[d] = x;
        const std::uint32_t counts = kTables.boxCounts[x & kRowBits] + kTables.boxCounts[(x >> 9) & kRowBits]
            + kTables.boxCounts[x >> 18];
        const std::uint32_t v = counts ^ (2 * kOnes);
        twoPlaces |= (~((v | kTops) - kOnes) & kTops) >> (8 - d);
    }
    for (int k = 0; k < 3; ++k) {
        const unsigned inBox = twoPlaces >> (k * 9) & kRowBits;
        if (!(inBox & (inBox - 1))) continue;
        const std::uint32_t unit = kBoxBits << (k * 3);
        std::uint32_t masks[9];
        for (int d = 0; d < 9; ++d) masks[d] = open[d] & unit;
        for (unsigned x = inBox; x; x &= x - 1) {
            const int d = std::countr_zero(x);
            for (unsigned y = x & (x - 1); y; y &= y - 1) {
                const int e = std::countr_zero(y);
                if (masks[e] != masks[d]) continue;
                for (unsigned z = y & (y - 1); z; z &= z - 1)
                    if (masks[std::countr_zero(z)] == masks[d]) return false;
                for (int f = 0; f < 9; ++f)
                    if (f != d && f != e) Narrow(s, f * 3 + b, ~masks[d], changed);
            }
        }
    }
    return true;
}

// Templates (the pattern overlay): a digit takes one cell in each row,
// column and box, nine cells in all, and a place that no such complete
// placement of the digit uses lies in no solution. Within a band the digit
// takes one column of each stack: a triple, numbered c0 * 9 + c1 * 3 + c2 by
// the column (0-2) it takes in stacks 0, 1 and 2. The triples a row-to-box
// permutation allows are the product of the columns each row has left in its
// box. The three bands' triples fit together when every stack's column
// differs across them: band 1's triple is band 0's with each coordinate
// moved on by 1 or 2 (mod 3), and band 2's by twice that - eight ways.
namespace templates {

struct Tables {
    // For coordinate k (stack) and a 3-bit set of columns: the triples
    // whose column in stack k is in the set.
    std::uint32_t with[3][8] = {};
};

constexpr Tables MakeTables()
{
    Tables t;
    for (int k = 0; k < 3; ++k) {
        for (int columns = 0; columns < 8; ++columns) {
            for (int triple = 0; triple < 27; ++triple) {
                const int column = k == 0 ? triple / 9 : k == 1 ? triple / 3 % 3 : triple % 3;
                if (columns >> column & 1) t.with[k][columns] |= 1u << triple;
            }
        }
    }
    return t;
}

constexpr Tables kTables = MakeTables();

// Triples with the column in stack 0, 1 or 2 moved on by 1 (mod 3), or by 2
// when `twice`: that coordinate counts in steps of 9, 3 or 1 triples, and
// moving on by 2 is moving back by 1.
template <int kStep>
inline std::uint32_t MoveOn(std::uint32_t x, bool twice)
{
    constexpr std::uint32_t first = kStep == 9 ? 0x1FF : kStep == 3 ? 0x1C0E07 : 0x1249249; // coordinate 0
    constexpr std::uint32_t last = first << (2 * kStep);
    if (twice) return ((x >> kStep) & ~last) | ((x << (2 * kStep)) & last);
    return ((x << kStep) & ~first & kBandBits) | ((x >> (2 * kStep)) & first);
}

// Every coordinate k moved on by 1 or, where bit k of kTwice is set, by 2.
template <int kTwice>
inline std::uint32_t MoveOn(std::uint32_t x)
{
    return MoveOn<1>(MoveOn<3>(MoveOn<9>(x, kTwice & 1), kTwice & 2), kTwice & 4);
}

// One of the eight ways the bands' triples fit together (see FilterDigit),
// a template so that each way's moves are fixed when compiled.
template <int kWay>
inline void Fit(const std::uint32_t triples[3], std::uint32_t fitting[3])
{
    constexpr int kOther = ~kWay & 7;
    // Band 0's triples whose moved-on triples band 1 and band 2 allow.
    const std::uint32_t m = triples[0] & MoveOn<kOther>(triples[1]) & MoveOn<kWay>(triples[2]);
    if (!m) return;
    fitting[0] |= m;
    fitting[1] |= MoveOn<kWay>(m);
    fitting[2] |= MoveOn<kOther>(m);
}

constexpr int kPermutations[6][3] = {{0, 1, 2}, {0, 2, 1}, {1, 0, 2}, {1, 2, 0}, {2, 0, 1}, {2, 1, 0}};

// Keeps digit d's places that some complete placement uses; false when none
// is left.
inline bool FilterDigit(State& s, int d, std::uint32_t& changed)
{
    std::uint32_t triples[3], allowed[3][6];
    for (int b = 0; b < 3; ++b) {
        const std::uint32_t a = s.places[d * 3 + b];
        // The triples row r allows with its cells in box k.
        std::uint32_t row[3][3];
        for (int r = 0; r < 3; ++r)
            for (int k = 0; k < 3; ++k) row[r][k] = kTables.with[k][(a >> (r * 9 + k * 3)) & 7];
        triples[b] = 0;
        for (int i = 0; i < 6; ++i) {
            const int* stackOf = kPermutations[i]; // row r's box
            const std::uint32_t m = row[0][stackOf[0]] & row[1][stackOf[1]] & row[2][stackOf[2]];
            allowed[b][i] = m;
            triples[b] |= m;
        }
    }
    // Every triple possible in every band: all of them fit.
    if ((triples[0] & triples[1] & triples[2]) == kBandBits) return true;
    std::uint32_t fitting[3] = {0, 0, 0};
    // Bit k of the way: band 1 moves coordinate k on by 2 rather than 1, and
    // band 2 by the other; moving on by the other undoes a move.
    Fit<0>(triples, fitting);
    Fit<1>(triples, fitting);
    Fit<2>(triples, fitting);
    Fit<3>(triples, fitting);
    Fit<4>(triples, fitting);
    Fit<5>(triples, fitting);
    Fit<6>(triples, fitting);
    Fit<7>(triples, fitting);
    if (!fitting[0]) return false;
    for (int b = 0; b < 3; ++b) {
        if (fitting[b] == triples[b]) continue;
        std::uint32_t keep = 0;
        for (int i = 0; i < 6; ++i) {
            const std::uint32_t m = allowed[b][i] & fitting[b];
            // The columns the fitting triples take in each stack, as the
            // cells of the row that permutation i puts in that stack.
            std::uint32_t columns[3] = {0, 0, 0};
            for (int k = 0; k < 3; ++k)
                for (int column = 0; column < 3; ++column)
                    columns[k] |= static_cast<std::uint32_t>((m & kTables.with[k][1 << column]) != 0) << column;
            const int* stackOf = kPermutations[i];
            for (int r = 0; r < 3; ++r) keep |= columns[stackOf[r]] << (r * 9 + stackOf[r] * 3);
        }
        Narrow(s, d * 3 + b, keep, changed);
    }
    return true;
}

} // namespace templates

bool Propagate(State& s, std::uint32_t changed);

// Templates for the digits changed since they last ran, then the rules;
// false on a contradiction.
bool FilterTemplates(State& s)
{
    std::uint32_t changed = 0;
    for (int d = 0; d < 9; ++d)
        if ((s.unfiltered >> (d * 3) & 7) && !templates::FilterDigit(s, d, changed)) return false;
    s.unfiltered = 0;
    return !changed || Propagate(s, changed);
}

// Applies every rule until none changes anything; false on a contradiction.
bool Propagate(State& s, std::uint32_t changed)
{
    // Digit-bands changed since the naked singles, the digit rules and the
    // hidden pairs last looked: the others cannot have new findings. Each
    // rule keeps its own record until it has run, so that none misses a
    // change made while the cheaper rules went round again, and propagation
    // stops only when no rule has anything left to remove.
    std::uint32_t forCells = 0, forDigits = 0, forPairs = 0;
    for (;;) {
        while (changed) {
            const int index = std::countr_zero(changed);
            changed &= changed - 1;
            forCells |= 1u << index;
            forDigits |= 1u << index;
            forPairs |= 1u << index;
            s.unfiltered |= 1u << index;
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
                if (d == 9) return false;
                FixLone(s, d, b, bit, changed);
            }
        }
        forCells = 0;
        if (changed) continue;
        if (!DigitRules(s, forDigits, changed)) return false;
        forDigits = 0;
        if (changed) continue;
        for (int b = 0; b < 3; ++b)
            if ((forPairs & (kEveryThird << b)) && s.open[b] && !HiddenPairs(s, b, changed)) return false;
        forPairs = 0;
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

bool FilterUnits(State& s, bool narrow = true);

// The rules that cost more than the others: templates (unless left out),
// then all-different matching (see FilterUnits), again as long as they
// narrow anything - what one removes often lets the other remove more, and
// a search from a board a few places short of that can take hundreds of
// times longer.
bool FilterCostly(State& s, bool narrow = true, bool templates = true)
{
    for (;;) {
        std::uint32_t before[27];
        std::memcpy(before, s.places, sizeof before);
        if ((templates && !FilterTemplates(s)) || !FilterUnits(s, narrow)) return false;
        if (!narrow || std::memcmp(before, s.places, sizeof before) == 0) return true;
    }
}

bool Start(const Cells& cells, State& s)
{
    for (auto& p : s.places) p = kBandBits;
    for (auto& o : s.open) o = kBandBits;
    s.unfiltered = kAllDigitBands;
    for (auto& m : s.matched) m = 0;
    std::uint32_t changed = 0;
    for (int cell = 0; cell < 81; ++cell) {
        if (!cells[cell]) continue;
        if (cells[cell] > 9) return false;
        if (!Fix(s, cells[cell] - 1, cell / 27, 1u << (cell % 27), changed)) return false;
    }
    // The matchings only check Hall's condition here: most boards are
    // finished by the plain order without a dead end, and narrowing by the
    // matchings waits until a search needs it (the count, or the plain order
    // once it has met a dead end).
    return Propagate(s, kAllDigitBands) && FilterCostly(s, false);
}

// The allowance of a search's first attempt, in branchings beyond those its
// board's open cells call for; a search that runs out goes on where it
// stopped in its next turn, with an allowance that doubles once both ways of
// branching have had it (see Counter).
constexpr long kFirstAllowance = 8;
// Branchings of one search after which the costlier rules run in it too.
constexpr long kMatchAfter = 64;
// Levels at the top of a search for one solution without a guide where the
// matchings narrow at every branching (see Branch).
constexpr int kMatchLevels = 6;

// How often a placement on each cell has met a contradiction at once, over
// all the searches for one answer. A board without a solution is mostly
// refuted by a small knot of cells, and a search that picks among the cells
// with the fewest digits at random spends most of its branchings elsewhere
// and refutes the knot again under each of them; preferring the cells whose
// placements have failed before (fewest digits per failure, as constraint
// solvers weigh their variables) finds the knot and keeps to it. Climbs on
// solve time found boards that take this half the branchings or less.
struct Conflicts {
    std::uint32_t atCell[81] = {};
    bool any = false;
    void Blame(int cell)
    {
        ++atCell[cell];
        any = true;
    }
    // Whether a cell with `n` digits and `w` failures ranks before one with
    // `bestN` and `bestW`: fewer digits per failure (plus one).
    static bool Before(int n, std::uint32_t w, int bestN, std::uint32_t bestW)
    {
        return static_cast<std::uint64_t>(n) * (bestW + 1) < static_cast<std::uint64_t>(bestN) * (w + 1);
    }
};

struct Frame;

// Where every search's sequence of random choices starts (see Count::Next).
constexpr std::uint64_t kRandomStart = 0x9E3779B97F4A7C15u;

struct Count {
    int limit;
    long allowance;
    int found = 0;
    Cells* first = nullptr;
    long guesses = 0;
    // A known solution of the board the search started from, as the cells
    // of each digit per band (digit * 3 + band), or null. With one, the
    // search branches only on open cells that can no longer take its digit,
    // and a state in which every open cell can is solved by those digits.
    const std::uint32_t* guide = nullptr;
    // Whether the search branches on the places of a digit in a unit as well
    // as on cells (see Counter::Run).
    bool withUnits = false;
    // A cell whose digits a guided search tries in ascending order, or -1
    // (see the walk).
    int ascendingCell = -1;
    std::uint64_t random = kRandomStart;
    // xorshift64: a fixed sequence per search, so a board always takes the
    // same path, but one no board can be built to follow.
    std::uint32_t Next()
    {
        random ^= random << 13;
        random ^= random >> 7;
        random ^= random << 17;
        return static_cast<std::uint32_t>(random >> 32);
    }
    bool Done() const { return found >= limit || guesses > allowance; }
    // Branchings open on the way down to the current state.
    int depth = 0;
    // Placements of the search's first branching whose whole subtree was
    // searched without meeting a solution, per digit-band: they lie in no
    // solution, so they may be dropped from the board.
    std::uint32_t refuted[27] = {};
    // Per cell, the placements on it that met a contradiction at once, over
    // every search for the same answer (see Conflicts).
    Conflicts* conflicts = nullptr;
    // Where an attempt that stops, run out or done, keeps what it has left
    // to search (see Frame), or null.
    std::vector<Frame>* frontier = nullptr;
    // Branchings the same search made in attempts before this one.
    long earlier = 0;
    bool RanOut() const { return found < limit && guesses > allowance; }
};

// A way to split a state: a digit on a cell.
struct Option {
    int digit;
    int band;
    std::uint32_t bit;
};

// Part of a search left when its attempt stopped: the state of a branching
// with the options it had not tried yet, or (n < 0) a state not yet looked
// at. Searching every frame left, in any order, searches exactly what the
// attempt would have searched had it gone on.
struct Frame {
    State state;
    int depth;
    int n;
    Option options[9];
};

// Keeps `s` at count.depth, with the `n` options `rest` (n < 0: the state
// itself), in the attempt's frontier, if it has one.
void Leave(Count& count, const State& s, const Option* rest, int n)
{
    if (!count.frontier) return;
    Frame& f = count.frontier->emplace_back();
    f.state = s;
    f.depth = count.depth;
    f.n = n;
    if (n > 0) std::copy(rest, rest + n, f.options);
}

// Counts a branching open for as long as it lives.
struct Deeper {
    explicit Deeper(int& depth) : depth_(depth) { ++depth_; }
    ~Deeper() { --depth_; }
    Deeper(const Deeper&) = delete;
    Deeper& operator=(const Deeper&) = delete;
    int& depth_;
};

bool Branch(State& s, Count& count);

// Digit d on the cell `bit` of band `band` of s, and the search on from
// there. Called with the branching counted in count.depth, so a depth of 1
// is the search's first branching (see Count::refuted).
void Place(State& s, int d, int band, std::uint32_t bit, Count& count)
{
    const int found = count.found;
    std::uint32_t changed = 0;
    if (!(Fix(s, d, band, bit, changed) && Propagate(s, changed) && Branch(s, count)))
        count.conflicts->Blame(band * 27 + std::countr_zero(bit));
    if (count.depth == 1 && count.found == found && count.guesses <= count.allowance)
        count.refuted[d * 3 + band] |= bit;
}

// The options from the first on, at count.depth: each on a copy of the
// state but the last, which takes the state itself. What is left when the
// attempt stops goes to its frontier.
void TryFrom(State& s, const Option* options, int n, Count& count)
{
    for (int i = 0; i + 1 < n; ++i) {
        State copy = s;
        Place(copy, options[i].digit, options[i].band, options[i].bit, count);
        if (count.Done()) {
            Leave(count, s, options + i + 1, n - i - 1);
            return;
        }
    }
    Place(s, options[n - 1].digit, options[n - 1].band, options[n - 1].bit, count);
}

// A branching over the options, in turn.
void TryOptions(State& s, const Option* options, int n, Count& count)
{
    ++count.guesses;
    const Deeper deeper(count.depth);
    TryFrom(s, options, n, count);
}

// The digits `order` on the cell `bit` of band `band` in turn.
void TryDigits(State& s, int band, std::uint32_t bit, const int order[9], int n, Count& count)
{
    Option options[9];
    for (int i = 0; i < n; ++i) options[i] = Option{order[i], band, bit};
    TryOptions(s, options, n, count);
}

// Each digit of the cell in turn, from one chosen at random on, so that
// restarts differ in what they try first too.
void BranchOnCell(State& s, int band, std::uint32_t bit, Count& count)
{
    int order[9], n = 0;
    for (int d = 0; d < 9; ++d)
        if (s.places[d * 3 + band] & bit) order[n++] = d;
    std::rotate(order, order + count.Next() % static_cast<std::uint32_t>(n), order + n);
    TryDigits(s, band, bit, order, n, count);
}

// A cell whose guide digit is gone: its digits in the order of the fewest
// open peers they take the guide's digit from, or ascending on the
// count's ascendingCell.
void BranchOnConflict(State& s, int band, std::uint32_t bit, Count& count)
{
    const int cell = band * 27 + std::countr_zero(bit);
    int order[9], cost[9], n = 0;
    for (int d = 0; d < 9; ++d) {
        if (!(s.places[d * 3 + band] & bit)) continue;
        if (cell == count.ascendingCell) {
            order[n++] = d;
            continue;
        }
        int c = 0;
        for (int k = 0; k < 3; ++k) c += Population(kTables.peers[cell][k] & count.guide[d * 3 + k] & s.open[k]);
        int at = n++;
        while (at > 0 && cost[at - 1] > c) {
            order[at] = order[at - 1];
            cost[at] = cost[at - 1];
            --at;
        }
        order[at] = d;
        cost[at] = c;
    }
    TryDigits(s, band, bit, order, n, count);
}

// Each place of digit d in a unit in turn, (band, bit) each, in the same
// order as BranchOnCell's digits.
void BranchOnUnit(State& s, int d, std::uint32_t bands[9], std::uint32_t bits[9], int n, Count& count)
{
    const std::uint32_t start = count.Next() % static_cast<std::uint32_t>(n);
    Option options[9];
    for (int i = 0; i < n; ++i) {
        const int k = (i + static_cast<int>(start)) % n;
        options[i] = Option{d, static_cast<int>(bands[k]), bits[k]};
    }
    TryOptions(s, options, n, count);
}


// Hardware population counts where the processor has them, chosen when the
// program loads; the choice of a branch below is where the search counts
// most.
#if defined(__GNUC__) && defined(__x86_64__) && defined(__ELF__)
#define BRENLOW_WITH_POPCNT __attribute__((target_clones("popcnt", "default")))
#else
#define BRENLOW_WITH_POPCNT
#endif

// Digits left per open cell, counted bitwise over the nine digit masks:
// bit k of a cell's count in plane[band][k].
inline void CountDigits(const State& s, std::uint32_t plane[3][4])
{
    for (int b = 0; b < 3; ++b) {
        std::uint32_t p0 = 0, p1 = 0, p2 = 0, p3 = 0;
        for (int d = 0; d < 9; ++d) {
            const std::uint32_t x = s.places[d * 3 + b] & s.open[b];
            const std::uint32_t c0 = p0 & x;
            p0 ^= x;
            const std::uint32_t c1 = p1 & c0;
            p1 ^= c0;
            const std::uint32_t c2 = p2 & c1;
            p2 ^= c1;
            p3 |= c2;
        }
        plane[b][0] = p0;
        plane[b][1] = p1;
        plane[b][2] = p2;
        plane[b][3] = p3;
    }
}

// The open cells with the fewest digits left, as bits per band; returns
// that number of digits (the rules leave no open cell with fewer than two).
inline int CellsWithFewestDigits(const State& s, std::uint32_t cells[3])
{
    std::uint32_t plane[3][4];
    CountDigits(s, plane);
    for (int k = 2; k <= 9; ++k) {
        for (int b = 0; b < 3; ++b) {
            std::uint32_t m = s.open[b];
            for (int bit = 0; bit < 4; ++bit) m &= (k >> bit & 1) ? plane[b][bit] : ~plane[b][bit];
            cells[b] = m;
        }
        if (cells[0] | cells[1] | cells[2]) return k;
    }
    return 10; // not reached: an open state has a cell
}

// Where to branch: a cell (digit < 0) or the places of a digit in a unit.
struct Pick {
    int digit;
    int band;
    std::uint32_t bits[3];
};

// The constraint with the fewest ways left - a cell's digits, or a digit's
// places in a row, column or box - chosen at random among the tied ones.
BRENLOW_WITH_POPCNT Pick ChooseConstraint(const State& s, std::uint32_t random)
{
    std::uint32_t cells[3];
    int best = CellsWithFewestDigits(s, cells);
    // Places per digit and unit, one byte each: digit d's units (rows 0-8,
    // columns 9-17, boxes 18-26) in bytes 0-26 of words 4d to 4d + 3, so
    // that a comparison looks at eight units at once.
    std::uint8_t bytes[9][32] = {};
    for (int d = 0; d < 9; ++d) {
        const std::uint32_t a[3] = {s.places[d * 3] & s.open[0], s.places[d * 3 + 1] & s.open[1],
                                    s.places[d * 3 + 2] & s.open[2]};
        std::uint8_t* counts = bytes[d];
        for (int b = 0; b < 3; ++b) {
            for (int k = 0; k < 3; ++k) {
                counts[b * 3 + k] = static_cast<std::uint8_t>(__builtin_popcount(a[b] & (kRowBits << (k * 9))));
                counts[18 + b * 3 + k] = static_cast<std::uint8_t>(__builtin_popcount(a[b] & (kBoxBits << (k * 3))));
            }
        }
        // A column's cells of the three bands, side by side in one word.
        for (int c = 0; c < 9; ++c) {
            const std::uint32_t column = kColumnBits << c;
            counts[9 + c] = static_cast<std::uint8_t>(
                __builtin_popcount((a[0] & column) | (a[1] & column) << 1 | (a[2] & column) << 2));
        }
    }
    std::uint64_t words[36];
    std::memcpy(words, bytes, sizeof words);
    // The top bit of each byte of w that equals the byte of k (exact: no
    // carry crosses a byte).
    constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7Fu;
    const auto equal = [](std::uint64_t w, std::uint64_t k) {
        const std::uint64_t v = w ^ k;
        return ~(((v & kLow7) + kLow7) | v) & ~kLow7;
    };
    // Units with fewer places than the best cell has digits win outright.
    for (int k = 2; k < best; ++k) {
        std::uint64_t any = 0;
        for (const std::uint64_t w : words) any |= equal(w, k * 0x0101010101010101u);
        if (any) {
            best = k;
            cells[0] = cells[1] = cells[2] = 0;
            break;
        }
    }
    std::uint64_t tied[36];
    int unitTies = 0;
    for (int i = 0; i < 36; ++i) {
        tied[i] = equal(words[i], static_cast<std::uint64_t>(best) * 0x0101010101010101u);
        unitTies += __builtin_popcountll(tied[i]);
    }
    const int cellTies = __builtin_popcount(cells[0]) + __builtin_popcount(cells[1]) + __builtin_popcount(cells[2]);
    int pick = static_cast<int>(random % static_cast<std::uint32_t>(cellTies + unitTies));
    if (pick < cellTies) {
        for (int b = 0; b < 3; ++b) {
            for (std::uint32_t x = cells[b]; x; x &= x - 1) {
                if (pick-- == 0) return Pick{-1, b, {x & (0u - x), 0, 0}};
            }
        }
    }
    pick -= cellTies;
    for (int i = 0; i < 36; ++i) {
        const int here = __builtin_popcountll(tied[i]);
        if (pick >= here) {
            pick -= here;
            continue;
        }
        std::uint64_t m = tied[i];
        while (pick-- > 0) m &= m - 1;
        const int d = i / 4, u = i % 4 * 8 + std::countr_zero(m) / 8;
        Pick p{d, 0, {0, 0, 0}};
        for (int b = 0; b < 3; ++b) {
            std::uint32_t unit = 0;
            if (u < 9 && u / 3 == b) unit = kRowBits << (u % 3 * 9);
            else if (u >= 9 && u < 18) unit = kColumnBits << (u - 9);
            else if (u >= 18 && (u - 18) / 3 == b) unit = kBoxBits << ((u - 18) % 3 * 3);
            p.bits[b] = s.places[d * 3 + b] & s.open[b] & unit;
        }
        return p;
    }
    return Pick{-1, -1, {0, 0, 0}}; // not reached: an open state has a cell
}

void BranchOnConstraintAtRandom(State& s, Count& count)
{
    const Pick pick = ChooseConstraint(s, count.Next());
    if (pick.digit < 0) {
        BranchOnCell(s, pick.band, pick.bits[0], count);
        return;
    }
    std::uint32_t bands[9], bits[9];
    int n = 0;
    for (int b = 0; b < 3; ++b) {
        for (std::uint32_t x = pick.bits[b]; x; x &= x - 1) {
            bands[n] = static_cast<std::uint32_t>(b);
            bits[n++] = x & (0u - x);
        }
    }
    BranchOnUnit(s, pick.digit, bands, bits, n, count);
}

// Once placements have failed, the open cell with the fewest digits left
// per failure (see Conflicts), chosen at random among the tied ones.
void BranchOnWeighedCell(State& s, Count& count)
{
    const Conflicts& conflicts = *count.conflicts;
    std::uint32_t plane[3][4];
    CountDigits(s, plane);
    int bestBand = 0, fewest = 10, ties = 0;
    std::uint32_t bestBit = 0, bestFailures = 0;
    for (int b = 0; b < 3; ++b) {
        for (std::uint32_t x = s.open[b]; x; x &= x - 1) {
            const int at = std::countr_zero(x);
            const std::uint32_t bit = 1u << at;
            const int n = static_cast<int>((plane[b][0] >> at & 1) | (plane[b][1] >> at & 1) << 1
                                           | (plane[b][2] >> at & 1) << 2 | (plane[b][3] >> at & 1) << 3);
            const std::uint32_t w = conflicts.atCell[b * 27 + at];
            if (Conflicts::Before(n, w, fewest, bestFailures)) {
                ties = 0;
            } else if (Conflicts::Before(fewest, bestFailures, n, w) || count.Next() % static_cast<std::uint32_t>(ties + 1)) {
                continue; // worse, or a tie that keeps the earlier one
            }
            ++ties;
            fewest = n;
            bestFailures = w;
            bestBand = b;
            bestBit = bit;
        }
    }
    BranchOnCell(s, bestBand, bestBit, count);
}

// The open cell with the fewest digits left, chosen at random among the
// tied ones.
void BranchOnCellAtRandom(State& s, Count& count)
{
    if (count.conflicts->any) {
        BranchOnWeighedCell(s, count);
        return;
    }
    std::uint32_t cells[3];
    CellsWithFewestDigits(s, cells);
    const int ties = Population(cells[0]) + Population(cells[1]) + Population(cells[2]);
    int pick = static_cast<int>(count.Next() % static_cast<std::uint32_t>(ties));
    for (int b = 0; b < 3; ++b) {
        const int here = Population(cells[b]);
        if (pick >= here) {
            pick -= here;
            continue;
        }
        std::uint32_t m = cells[b];
        while (pick-- > 0) m &= m - 1;
        BranchOnCell(s, b, m & (0u - m), count);
        return;
    }
}

// Where the search branches below its first levels: the open cell with the
// fewest digits left or, on every other restart, the constraint with the
// fewest ways left (see Counter::Run).
void BranchOnFewestWays(State& s, Count& count)
{
    if (count.withUnits) BranchOnConstraintAtRandom(s, count);
    else BranchOnCellAtRandom(s, count);
}

// Open places left on the board.
int OpenPlaces(const State& s)
{
    int n = 0;
    for (int i = 0; i < 27; ++i) n += Population(s.places[i] & s.open[i % 3]);
    return n;
}

// Strong links tried on both sides, at the first levels of a search (see
// BranchOnStrongLink).
constexpr int kLinksTried = 4;
constexpr int kLookAheadLevels = 2;

// A branching at the first levels of an unguided search, chosen by trying:
// a choice at the top weighs most, since a poor one leaves every
// contradiction of the board to be refuted again under each of its
// branches. The candidates are the strong links - a cell with two digits
// left, a digit with two places left in a row, column or box - whose two
// placements clear the most open places next to them (kLinksTried of them,
// ties at random). Both sides of each are propagated: a side that fails
// settles the other, and the search then starts again from the narrowed
// state; otherwise it branches on the link whose sides narrow the board
// most, by the product of the places each removes, as lookahead solvers
// weigh their branchings. The refutations that climbs found slowest then
// need far fewer branchings: the boards found slow before take at most a
// third as long. Trying more links, or at more levels, cost more than it
// saved.
// false when both sides of a link fail: the state has no solution.
bool BranchOnStrongLink(State& s, Count& count)
{
    struct Placement {
        int digit;
        int band;
        std::uint32_t bit;
        // Open places the placement clears at once: its digit from the
        // peers, the other digits from its cell.
        int Reach(const State& s) const
        {
            const auto& peers = kTables.peers[band * 27 + std::countr_zero(bit)];
            int n = DigitsOn(s, band, bit);
            for (int k = 0; k < 3; ++k) n += Population(s.places[digit * 3 + k] & s.open[k] & peers[k]);
            return n;
        }
    };
    struct Link {
        Placement side[2];
        bool sameCell;
        std::uint32_t weight;
    };
    Link links[81 + 9 * 27];
    int n = 0;
    for (int b = 0; b < 3; ++b) {
        for (std::uint32_t x = s.open[b]; x; x &= x - 1) {
            const std::uint32_t bit = x & (0u - x);
            int digits[9], k = 0;
            for (int d = 0; d < 9; ++d)
                if (s.places[d * 3 + b] & bit) digits[k++] = d;
            if (k == 2) links[n++] = Link{{{digits[0], b, bit}, {digits[1], b, bit}}, true, 0};
        }
    }
    for (int d = 0; d < 9; ++d) {
        std::uint32_t open[3];
        for (int b = 0; b < 3; ++b) open[b] = s.places[d * 3 + b] & s.open[b];
        const auto add = [&](int b0, std::uint32_t bit0, int b1, std::uint32_t bit1) {
            links[n++] = Link{{{d, b0, bit0}, {d, b1, bit1}}, false, 0};
        };
        for (int b = 0; b < 3; ++b) {
            for (int k = 0; k < 3; ++k) {
                for (const std::uint32_t unit : {kRowBits << (k * 9), kBoxBits << (k * 3)}) {
                    const std::uint32_t m = open[b] & unit;
                    if (Population(m) == 2) add(b, m & (0u - m), b, m & (m - 1));
                }
            }
        }
        for (int c = 0; c < 9; ++c) {
            const std::uint32_t column = kColumnBits << c;
            if (Population(open[0] & column) + Population(open[1] & column) + Population(open[2] & column) != 2)
                continue;
            int bands[2], k = 0;
            std::uint32_t bits[2];
            for (int b = 0; b < 3; ++b) {
                for (std::uint32_t m = open[b] & column; m; m &= m - 1) {
                    bands[k] = b;
                    bits[k++] = m & (0u - m);
                }
            }
            add(bands[0], bits[0], bands[1], bits[1]);
        }
    }
    if (n == 0) {
        BranchOnFewestWays(s, count);
        return true;
    }
    for (int i = 0; i < n; ++i) {
        const auto weight = static_cast<std::uint32_t>(links[i].side[0].Reach(s) * links[i].side[1].Reach(s));
        links[i].weight = weight << 6 | (count.Next() & 63);
    }
    const int tried = std::min(n, kLinksTried);
    std::partial_sort(links, links + tried, links + n, [](const Link& a, const Link& b) { return a.weight > b.weight; });
    const int before = OpenPlaces(s);
    long best = -1;
    int pick = 0;
    for (int i = 0; i < tried; ++i) {
        State sides[2] = {s, s};
        bool holds[2];
        for (int k = 0; k < 2; ++k) {
            const Placement& p = links[i].side[k];
            std::uint32_t changed = 0;
            holds[k] = Fix(sides[k], p.digit, p.band, p.bit, changed) && Propagate(sides[k], changed);
        }
        if (!holds[0] && !holds[1]) return false;
        if (!holds[0] || !holds[1]) {
            s = sides[holds[0] ? 0 : 1];
            return Branch(s, count);
        }
        const long narrowed = static_cast<long>(before - OpenPlaces(sides[0]) + 1) * (before - OpenPlaces(sides[1]) + 1);
        if (narrowed > best) {
            best = narrowed;
            pick = i;
        }
    }
    Link& link = links[pick];
    if (count.Next() & 1) std::swap(link.side[0], link.side[1]);
    if (link.sameCell) {
        const int order[2] = {link.side[0].digit, link.side[1].digit};
        TryDigits(s, link.side[0].band, link.side[0].bit, order, 2, count);
    } else {
        std::uint32_t bands[2] = {static_cast<std::uint32_t>(link.side[0].band), static_cast<std::uint32_t>(link.side[1].band)};
        std::uint32_t bits[2] = {link.side[0].bit, link.side[1].bit};
        BranchOnUnit(s, link.side[0].digit, bands, bits, 2, count);
    }
    return true;
}

int OpenCells(const State& s)
{
    return Population(s.open[0]) + Population(s.open[1]) + Population(s.open[2]);
}

// Counts the solutions of a propagated state; consumes the state. false
// when the rules find it contradictory before any branching.
bool Branch(State& s, Count& count)
{
    if (count.guesses > count.allowance) {
        Leave(count, s, nullptr, -1);
        return true;
    }
    // A search that runs long is mostly refuting, and there the matchings
    // narrow at every branching, as long as they narrow anything: on the
    // slowest refutations climbs found, a search that narrows by them needs a
    // tenth of the branchings or fewer. Earlier in a search they cost more
    // than they save; from here on, on boards climbed for solve time, they
    // took the slowest of a set up to a quarter lower and cost nothing
    // measurable elsewhere. The templates, run when a search starts, find
    // next to nothing at its branchings: over twelve sequences of random
    // choices per board, leaving them out there (and repeating the matchings
    // instead) left the branchings about as they were and took 8-13% off
    // the instructions of every climbed set and 11% off the hard one.
    //
    // A search for one solution without a guide is mostly the walk's
    // refutation, and its first levels decide its size: what the matchings
    // remove there, no branching below has to refute again. There they
    // narrow at the first kMatchLevels levels as well: over twelve sequences
    // of random choices per board, the climbed sets took 8-18% fewer
    // instructions and their slowest runs no more branchings; searches for
    // one solution on random sparse boards are short, and took as many.
    const bool refuting = !count.guide && count.limit == 1 && count.depth < kMatchLevels;
    if ((refuting || count.guesses + count.earlier > kMatchAfter)
        && !FilterCostly(s, /*narrow=*/true, /*templates=*/false))
        return false;
    if (!(s.open[0] | s.open[1] | s.open[2])) {
        if (count.found++ == 0 && count.first) Extract(s, *count.first);
        return true;
    }
    if (count.guide) {
        // Open cells that can no longer take the guide's digit.
        std::uint32_t conflicts[3] = {0, 0, 0};
        for (int i = 0; i < 27; ++i) conflicts[i % 3] |= count.guide[i] & s.open[i % 3] & ~s.places[i];
        if (!(conflicts[0] | conflicts[1] | conflicts[2])) {
            // Every open cell takes the guide's digit: with the fixed cells
            // that is a full grid breaking no rule, since each such digit is
            // still a candidate and the guide itself breaks none.
            if (count.found++ == 0 && count.first) {
                Extract(s, *count.first);
                for (int i = 0; i < 27; ++i)
                    for (std::uint32_t x = count.guide[i] & s.open[i % 3]; x; x &= x - 1)
                        (*count.first)[i % 3 * 27 + std::countr_zero(x)] = static_cast<std::uint8_t>(i / 3 + 1);
            }
            return true;
        }
        // Only those cells stand between the state and a solution: branch on
        // the one with the fewest digits left, per failure (see Conflicts).
        int bestBand = 0, fewest = 10;
        std::uint32_t bestBit = 0, bestFailures = 0;
        for (int b = 0; b < 3; ++b) {
            for (std::uint32_t x = conflicts[b]; x; x &= x - 1) {
                const std::uint32_t bit = x & (0u - x);
                const int n = DigitsOn(s, b, bit);
                const std::uint32_t w = count.conflicts->atCell[b * 27 + std::countr_zero(bit)];
                if (Conflicts::Before(n, w, fewest, bestFailures)) {
                    fewest = n;
                    bestFailures = w;
                    bestBand = b;
                    bestBit = bit;
                }
            }
        }
        BranchOnConflict(s, bestBand, bestBit, count);
        return true;
    }
    if (count.depth < kLookAheadLevels) return BranchOnStrongLink(s, count);
    BranchOnFewestWays(s, count);
    return true;
}

// Kuhn's augmenting path over one unit: cells (bits) for digit d; `used`
// marks the cells matched so far, `owner` their digits.
bool Augment(int d, const std::uint32_t places[9], std::uint32_t& visited, std::uint32_t& used, int owner[9])
{
    const std::uint32_t free = places[d] & ~used;
    if (free) {
        const int cell = std::countr_zero(free);
        owner[cell] = d;
        used |= 1u << cell;
        return true;
    }
    for (std::uint32_t taken = places[d] & ~visited; taken; taken &= taken - 1) {
        const int cell = std::countr_zero(taken);
        visited |= 1u << cell;
        if (Augment(owner[cell], places, visited, used, owner)) {
            owner[cell] = d;
            return true;
        }
    }
    return false;
}

// All-different over one unit: the digits still to place in it (their cells
// as bits, 0 for a digit fixed there) must go to distinct cells. Keeps only
// the places that some complete assignment uses (setting `narrowed` when that
// drops any); false when there is none.
// With one assignment found, another digit d can take the cell of digit e
// exactly when e, giving up its cell, can move on along digits that take
// each other's cells until one takes d's: a cycle of e's reach back to d.
bool FilterUnit(std::uint32_t places[9], bool narrow, bool& narrowed)
{
    int owner[9] = {-1, -1, -1, -1, -1, -1, -1, -1, -1};
    std::uint32_t used = 0;
    for (int d = 0; d < 9; ++d) {
        if (!places[d]) continue; // fixed in the unit (or caught by the other rules)
        const std::uint32_t free = places[d] & ~used;
        if (free) {
            const int cell = std::countr_zero(free);
            owner[cell] = d;
            used |= 1u << cell;
            continue;
        }
        std::uint32_t visited = 0;
        if (!Augment(d, places, visited, used, owner)) return false;
    }
    if (!narrow) return true;
    // reach[d]: the digits whose cells d can take, then closed transitively.
    std::uint32_t digits = 0, reach[9] = {}, own[9] = {}, ownerBit[9] = {};
    for (std::uint32_t x = used; x; x &= x - 1) {
        const int cell = std::countr_zero(x);
        own[owner[cell]] = 1u << cell;
        ownerBit[cell] = 1u << owner[cell];
        digits |= 1u << owner[cell];
    }
    // The owners of any set of cells, three cells at a time: a digit's
    // places give its reach in three look-ups, without a branch per place.
    std::uint32_t owners[3][8];
    for (int g = 0; g < 3; ++g) {
        const std::uint32_t* o = ownerBit + 3 * g;
        owners[g][0] = 0;
        owners[g][1] = o[0];
        owners[g][2] = o[1];
        owners[g][3] = o[0] | o[1];
        owners[g][4] = o[2];
        owners[g][5] = o[0] | o[2];
        owners[g][6] = o[1] | o[2];
        owners[g][7] = o[0] | o[1] | o[2];
    }
    bool all = true;
    for (std::uint32_t y = digits; y; y &= y - 1) {
        const int d = std::countr_zero(y);
        const std::uint32_t x = places[d] & ~own[d];
        reach[d] = owners[0][x & 7] | owners[1][(x >> 3) & 7] | owners[2][x >> 6];
        all = all && (reach[d] | 1u << d) == digits;
    }
    // Every digit can take every other's cell: nothing to drop.
    if (all) return true;
    // Nor when every digit reaches every other (and back) along such moves,
    // which is most often so: one search forwards and one backwards from a
    // digit show it without closing every digit's reach.
    const std::uint32_t from = digits & (0u - digits);
    std::uint32_t forwards = from;
    for (std::uint32_t frontier = from; frontier;) {
        std::uint32_t next = 0;
        for (std::uint32_t y = frontier; y; y &= y - 1) next |= reach[std::countr_zero(y)];
        frontier = next & ~forwards;
        forwards |= next;
    }
    if (forwards == digits) {
        std::uint32_t backwards = from;
        for (bool grew = true; grew;) {
            grew = false;
            for (std::uint32_t y = digits & ~backwards; y; y &= y - 1) {
                if (reach[std::countr_zero(y)] & backwards) {
                    backwards |= y & (0u - y);
                    grew = true;
                }
            }
        }
        if (backwards == digits) return true;
    }
    for (std::uint32_t z = digits; z; z &= z - 1) {
        const int k = std::countr_zero(z);
        for (std::uint32_t y = digits; y; y &= y - 1)
            if (reach[std::countr_zero(y)] >> k & 1) reach[std::countr_zero(y)] |= reach[k];
    }
    for (std::uint32_t y = digits; y; y &= y - 1) {
        const int d = std::countr_zero(y);
        std::uint32_t keep = own[d];
        for (std::uint32_t x = places[d] & ~own[d]; x; x &= x - 1) {
            const int e = owner[std::countr_zero(x)];
            if (e < 0 || (reach[e] >> d & 1)) keep |= x & (0u - x);
        }
        narrowed = narrowed || keep != places[d];
        places[d] = keep;
    }
    return true;
}

// All-different matching over every unit: the digits still to place in a
// unit must go to distinct open cells of it (Hall's condition: no k digits
// confined to fewer than k cells), and, when `narrow`, a place that no such
// assignment uses lies in no solution and is removed, then propagated. Run
// at the root of searches, and in searches that run long, since it costs
// more than the other rules. false on a contradiction.
bool FilterUnits(State& s, bool narrow)
{
    // A unit's places that have not changed since the matchings last
    // narrowed them still have every place in some assignment: only the
    // changed units need looking at. As bits: rows 0-8, columns 9-17, boxes
    // 18-26.
    std::uint32_t open[27], changedUnits = 0, changedColumns = 0;
    for (int b = 0; b < 3; ++b) {
        std::uint32_t diff = 0;
        for (int d = 0; d < 9; ++d) {
            open[d * 3 + b] = s.places[d * 3 + b] & s.open[b];
            diff |= open[d * 3 + b] ^ s.matched[d * 3 + b];
        }
        for (int k = 0; k < 3; ++k) {
            changedUnits |= static_cast<std::uint32_t>((diff & (kRowBits << (k * 9))) != 0) << (b * 3 + k);
            changedUnits |= static_cast<std::uint32_t>((diff & (kBoxBits << (k * 3))) != 0) << (18 + b * 3 + k);
        }
        changedColumns |= (diff | diff >> 9 | diff >> 18) & kRowBits;
    }
    changedUnits |= changedColumns << 9;
    if (narrow) std::memcpy(s.matched, open, sizeof open);
    // Per changed unit the cells of each digit, bit = position in the unit.
    std::uint32_t units[27][9];
    for (int d = 0; d < 9; ++d) {
        // Per band, column c's three cells at bits 3c to 3c + 2.
        std::uint32_t byColumn[3];
        for (int b = 0; b < 3; ++b) {
            const std::uint32_t m = open[d * 3 + b];
            for (int k = 0; k < 3; ++k) {
                units[b * 3 + k][d] = (m >> (k * 9)) & kRowBits;
                const std::uint32_t box = (m >> (k * 3)) & kBoxBits;
                units[18 + b * 3 + k][d] = (box | box >> 6 | box >> 12) & kRowBits;
            }
            byColumn[b] = kTables.spread[m & kRowBits] | kTables.spread[(m >> 9) & kRowBits] << 1
                | kTables.spread[m >> 18] << 2;
        }
        for (std::uint32_t x = changedColumns; x; x &= x - 1) {
            const int at = 3 * std::countr_zero(x);
            units[9 + at / 3][d] = (byColumn[0] >> at & 7) | (byColumn[1] >> at & 7) << 3 | (byColumn[2] >> at & 7) << 6;
        }
    }
    // Open places to drop, per digit-band.
    std::uint32_t drop[27] = {};
    for (std::uint32_t x = changedUnits; x; x &= x - 1) {
        const int unit = std::countr_zero(x);
        std::uint32_t before[9];
        std::memcpy(before, units[unit], sizeof before);
        bool narrowed = false;
        if (!FilterUnit(units[unit], narrow, narrowed)) return false;
        for (int d = 0; narrowed && d < 9; ++d) {
            for (std::uint32_t x = before[d] & ~units[unit][d]; x; x &= x - 1) {
                const int at = std::countr_zero(x);
                if (unit < 9) {
                    drop[d * 3 + unit / 3] |= 1u << (unit % 3 * 9 + at);
                } else if (unit < 18) {
                    drop[d * 3 + at / 3] |= 1u << (at % 3 * 9 + unit - 9);
                } else {
                    const int b = (unit - 18) / 3, k = (unit - 18) % 3;
                    drop[d * 3 + b] |= 1u << (at / 3 * 9 + k * 3 + at % 3);
                }
            }
        }
    }
    std::uint32_t changed = 0;
    for (int i = 0; i < 27; ++i)
        if (drop[i]) Narrow(s, i, ~drop[i], changed);
    return !changed || Propagate(s, changed);
}

// Whether digit d on the cell `bit` of band b is one side of a strong link:
// its cell has two digits left, or the digit two places in the cell's row,
// column or box.
bool OnStrongLink(const State& s, int d, int b, std::uint32_t bit)
{
    const int digits = DigitsOn(s, b, bit);
    const int at = std::countr_zero(bit);
    const std::uint32_t open = s.places[d * 3 + b] & s.open[b];
    int inColumn = 0;
    for (int c = 0; c < 3; ++c) inColumn += Population(s.places[d * 3 + c] & s.open[c] & (kColumnBits << (at % 9)));
    return digits == 2 || inColumn == 2 || Population(open & (kRowBits << (at / 9 * 9))) == 2
        || Population(open & (kBoxBits << (at % 9 / 3 * 3))) == 2;
}

// Failed placements (probing): a placement that leads to a contradiction
// under the rules lies in no solution, so it is removed. A propagation per
// open placement, but it shows at once many a contradiction that a search
// meets only deep down, again and again. The placements on a strong link go
// first: there a failure settles the other side at once, so a board without
// a solution is mostly refuted before the rest are tried. It costs a few
// hundred propagations, so it runs only once a search without a guide has
// run out of its allowance: climbs on solve time found walk trials that it
// cut from about 500 branchings to 250, where probing right after the guide
// led nowhere cost more than it saved on most boards. false when the board
// has no solution.
bool RemoveFailedPlacements(State& s)
{
    // Placements that a tried one led to: the rules met nothing after them
    // that they had not met after the tried one, so they cannot fail.
    std::uint32_t implied[27] = {};
    for (const bool strong : {true, false}) {
        for (int i = 0; i < 27; ++i) {
            const int d = i / 3, b = i % 3;
            for (std::uint32_t x = s.places[i] & s.open[b]; x; x &= x - 1) {
                const std::uint32_t bit = x & (0u - x);
                if (!(s.places[i] & s.open[b] & bit) || (implied[i] & bit)) continue; // settled, or cannot fail
                if (OnStrongLink(s, d, b, bit) != strong) continue;
                State trial = s;
                std::uint32_t changed = 0;
                if (Fix(trial, d, b, bit, changed) && Propagate(trial, changed)) {
                    for (int j = 0; j < 27; ++j) implied[j] |= trial.places[j] & ~trial.open[j % 3] & s.open[j % 3];
                    continue;
                }
                s.places[i] &= ~bit;
                if (!Propagate(s, 1u << i)) return false;
            }
        }
    }
    return true;
}

// Drops placements that lie in no solution (per digit-band), then
// propagates; false when the board is left without one.
bool DropPlacements(State& s, const std::uint32_t placements[27])
{
    std::uint32_t changed = 0;
    for (int i = 0; i < 27; ++i)
        if (placements[i]) Narrow(s, i, ~placements[i], changed);
    return !changed || Propagate(s, changed);
}

// Narrows a propagated state to the places `to` has left, where `to` keeps
// every solution of the state (a board narrowed from one the state was
// narrowed from); false when that leaves the state none.
bool NarrowTo(State& s, const State& to)
{
    std::uint32_t changed = 0;
    for (int i = 0; i < 27; ++i) {
        const std::uint32_t lost = s.places[i] & ~to.places[i];
        if (!lost) continue;
        if (lost & ~s.open[i % 3]) return false; // a fixed cell's digit
        Narrow(s, i, to.places[i], changed);
    }
    return !changed || Propagate(s, changed);
}

// Counts the solutions of a propagated board, stopping at `limit`, in
// attempts: two searches, one for each way of branching, take turns, each
// attempt going on where that search stopped, with an allowance of
// branchings that doubles once both have had it. *first (when not null)
// gets the first solution met. With a guide (a known solution of the
// board's parent), see Count::guide: a guided count makes one attempt only.
// Counting can be paused between attempts (see Run), so that another way of
// finding the answer can take turns with it.
class Counter {
public:
    Counter(const State& board, int limit, Conflicts& conflicts, const Cells* guide = nullptr)
        : start_(board), limit_(limit), guided_(guide && limit == 1), conflicts_(conflicts)
    {
        // Only a search that stops at its first solution may take the
        // guide's shortcut: it finds one solution of a state, not all of them.
        if (guided_) {
            for (int cell = 0; cell < 81; ++cell)
                guideMasks_[((*guide)[cell] - 1) * 3 + cell / 27] |= 1u << (cell % 27);
        }
    }

    // The board as the counting has narrowed it: it has the same solutions.
    const State& Board() const { return start_; }

    // A board that most likely has no solution: the walk's cell with the
    // `ways` digits below the known solution's that a search following it
    // left unsettled. A refutation needs about twice the branchings per open
    // cell that finding a solution does, and refuting several digits of a
    // cell at once about as many as refuting each in turn: with the
    // allowance of a search for one, climbs found refutations on which the
    // first attempts of both ways of branching ran out just short. Half as
    // much again lets most of the slower runs finish in their first attempt:
    // over twelve sequences of random choices per board, on every set of
    // boards climbed for solve time, the slowest runs took 5-20% fewer
    // branchings and the mean did not change.
    void ExpectNone(int ways) { ways_ = ways; }

    // A guided search tries the digits of `cell` in ascending order.
    void Ascending(int cell) { ascendingCell_ = cell; }

    // Narrows the board to `board`, a narrowing of it that keeps every
    // solution wanted now, and starts counting afresh on it, going on where
    // the searches stopped: what they searched held no solution but the
    // ones they found, and `board` must leave those out. false when it has
    // no solution.
    bool Restrict(const State& board)
    {
        for (Paused& run : runs_) run.found = 0;
        return NarrowTo(start_, board);
    }

    // Drops placements known to lie in no solution from the board; false
    // when that leaves it none.
    bool Drop(const std::uint32_t placements[27]) { return DropPlacements(start_, placements); }

    // Runs attempts until the count is known, then returns it, or until the
    // attempts of this call have made `pause` branchings or more: then -1.
    int Run(Cells* first, SolutionSearch::Trace& trace, long pause)
    {
        if (!begun_) {
            begun_ = true;
            // A guided search mostly runs straight to a solution: the costlier
            // rules would cost it more than they save.
            if (!guided_ && !FilterCostly(start_)) return 0;
            // A search needs about one branching per open cell just to fill
            // them, and about twice that to show that there is no second
            // solution (or none, see ExpectNone). A guided search either keeps
            // close to its guide or is on the wrong track: it gets a quarter
            // of that before a search without the guide takes over.
            const int open = OpenCells(start_);
            allowance_ = kFirstAllowance + (ways_ ? 3 * ways_ * open : open * (guided_ ? 1 : limit_ == 1 ? 4 : 8) / 4);
        }
        if (guided_) {
            Count count{limit_, allowance_};
            count.first = first;
            count.guide = guideMasks_;
            count.ascendingCell = ascendingCell_;
            count.conflicts = &guidedConflicts_;
            State s = start_;
            Branch(s, count);
            trace.guesses += count.guesses;
            // Off the guide's track when it runs out: see the walk.
            return count.RanOut() ? -1 : count.found;
        }
        for (long spent = 0; spent < pause;) {
            Count count{limit_, allowance_};
            count.first = first;
            // Any one rule for choosing where to branch can be led by some
            // board into refuting the same contradiction under branchings that
            // do not matter to it, again and again: climbs on solve time found
            // boards that take a branching on cells alone thousands of times
            // longer than one on the places of digits in units as well, and
            // others the other way round. Two searches take turns, one
            // branching on cells, one on units as well, so a board has to
            // defeat both; each goes on where it stopped.
            Paused& run = runs_[turn_];
            count.withUnits = turn_ == 1;
            count.conflicts = &conflicts_;
            if (!run.begun) {
                run.begun = true;
                run.random += static_cast<std::uint64_t>(allowance_) * 0xBF58476D1CE4E5B9u;
                run.frontier.push_back(Frame{start_, 0, -1, {}});
            }
            count.random = run.random;
            count.found = run.found;
            count.earlier = run.guesses;
            std::vector<Frame> left;
            count.frontier = &left;
            while (!run.frontier.empty() && !count.Done()) {
                Frame f = run.frontier.back();
                run.frontier.pop_back();
                Resume(f, count);
            }
            // What is left, the deepest last, to be searched first.
            run.frontier.insert(run.frontier.end(), left.rbegin(), left.rend());
            run.random = count.random;
            run.found = count.found;
            run.guesses += count.guesses;
            trace.guesses += count.guesses;
            spent += count.guesses;
            if (!count.RanOut()) return count.found;
            turn_ ^= 1;
            // What the attempt settled narrows the board, and every part of
            // a search left (see Resume).
            if (!DropPlacements(start_, count.refuted)) return 0;
            if (!probed_) {
                probed_ = trace.probed = true;
                if (!RemoveFailedPlacements(start_)) return 0;
            }
            // Both ways of branching have had this allowance.
            if (turn_ == 0) allowance_ *= 2;
        }
        return -1;
    }

private:
    // A search that has been paused: what it has left, and what it has found.
    struct Paused {
        bool begun = false;
        std::vector<Frame> frontier;
        std::uint64_t random = kRandomStart;
        int found = 0;
        long guesses = 0;
    };
    Paused runs_[2];

    // Searches a frame on, narrowed first by what the board has lost since
    // (placements found to lie in no solution).
    void Resume(Frame& f, Count& count)
    {
        State& s = f.state;
        if (!NarrowTo(s, start_)) return;
        count.depth = f.depth;
        if (f.n < 0) {
            Branch(s, count);
            return;
        }
        Option options[9];
        int n = 0;
        for (int i = 0; i < f.n; ++i)
            if (s.places[f.options[i].digit * 3 + f.options[i].band] & f.options[i].bit) options[n++] = f.options[i];
        if (n) TryFrom(s, options, n, count);
    }

    State start_;
    int limit_;
    bool guided_;
    int ways_ = 0;
    int ascendingCell_ = -1;
    Conflicts& conflicts_;
    // What a guided attempt blames is where the board parts from the guide,
    // not where it has no solution: handed on, it steered the unguided
    // searches after it away from the knot they had to refute. On boards
    // climbed for solve time, a walk's trial refuted after a guided attempt
    // took three to four times the branchings of one refuted without it.
    Conflicts guidedConflicts_;
    std::uint32_t guideMasks_[27] = {};
    bool begun_ = false;
    bool probed_ = false;
    // The search whose turn it is.
    int turn_ = 0;
    long allowance_ = 0;
};

constexpr long kNoPause = std::numeric_limits<long>::max();

// A run of the plain order: dead ends it may still meet, branchings made,
// and dead ends met. A run that goes straight through does not need the
// matchings; one that has met a dead end is on the kind of board where
// checking them at every step cuts most of the next ones short, and one that
// has met many, where narrowing the places by them pays as well.
struct InOrder {
    long budget;
    long& guesses;
    long deadEnds = 0;
    // Digits of the first open cell whose whole subtree the run searched
    // without a solution, per digit-band: they lie in no solution.
    std::uint32_t refuted[27] = {};
    int depth = 0;
};
constexpr long kNarrowAfterDeadEnds = 16;

// Plain order, with the rules: the first open cell in reading order, digits
// ascending. Since the rules keep every solution and every cell before the
// branching one is fixed, the first solution met is the smallest. 1 when
// found (into `out`), 0 when there is none, -1 when the run's dead ends did
// not settle it.
int FirstInOrder(const State& s, InOrder& run, Cells& out)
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
        if (run.budget < 0) return -1;
        ++run.guesses;
        State copy = s;
        std::uint32_t changed = 0;
        if (Fix(copy, d, b, bit, changed) && Propagate(copy, changed)
            && (!run.deadEnds || FilterCostly(copy, run.deadEnds >= kNarrowAfterDeadEnds))) {
            const Deeper deeper(run.depth);
            const int outcome = FirstInOrder(copy, run, out);
            if (outcome != 0) return outcome;
        }
        if (run.depth == 0) run.refuted[d * 3 + b] |= bit;
        --run.budget;
        ++run.deadEnds;
    }
    return 0;
}

// A solution of `s` with `digit` on `cell`, made from `known`, a solution
// of the board before it was narrowed, by swapping `digit` with known's
// digit of the cell along their chain: the cells holding either digit that are
// linked to the cell through peers. Swapping two digits over such a chain
// breaks no rule - a peer of a chain cell holds neither digit or is in the
// chain - so the result is a solution as soon as every fixed cell keeps its
// digit and every digit is a candidate. false when it is not.
bool SwapAlongChain(const State& s, const Cells& known, int cell, int digit, Cells& out)
{
    const int other = known[cell];
    std::uint32_t pair[3] = {0, 0, 0};
    for (int c = 0; c < 81; ++c)
        if (known[c] == digit || known[c] == other) pair[c / 27] |= 1u << (c % 27);
    std::uint32_t chain[3] = {0, 0, 0};
    std::uint32_t frontier[3] = {0, 0, 0};
    chain[cell / 27] = frontier[cell / 27] = 1u << (cell % 27);
    for (int b = 0; b < 3;) {
        if (!frontier[b]) {
            ++b;
            continue;
        }
        const int at = b * 27 + std::countr_zero(frontier[b]);
        frontier[b] &= frontier[b] - 1;
        for (int k = 0; k < 3; ++k) {
            const std::uint32_t reached = kTables.peers[at][k] & pair[k] & ~chain[k];
            chain[k] |= reached;
            frontier[k] |= reached;
            if (reached && k < b) b = k;
        }
    }
    std::uint32_t masks[27] = {};
    for (int c = 0; c < 81; ++c) {
        int d = known[c];
        if (chain[c / 27] >> (c % 27) & 1) d = d == digit ? other : digit;
        out[c] = static_cast<std::uint8_t>(d);
        masks[(d - 1) * 3 + c / 27] |= 1u << (c % 27);
    }
    for (int i = 0; i < 27; ++i)
        if (masks[i] & ~s.places[i]) return false;
    return true;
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
    Conflicts conflicts;
    return Counter(s, limit < 1 ? 1 : limit, conflicts).Run(first, t, kNoPause);
}

bool SolutionSearch::FindFirstInReadingOrder(const Cells& cells, Cells& solution)
{
    return FindFirstInReadingOrder(cells, solution, nullptr);
}

bool SolutionSearch::FindFirstInReadingOrder(const Cells& cells, Cells& solution, Trace* trace)
{
    Trace local;
    Trace& t = trace ? *trace : local;
    State board;
    if (!Start(cells, board)) {
        t.refutedWithoutGuessing = true;
        return false;
    }
    // Boards with many solutions usually let the plain order run straight
    // through; that answer needs no count at all. Where it does not, it
    // takes turns with counting up to two, each with a doubled share, so
    // that a board on which one of them runs long costs at most a few times
    // what the other needs: a board far from the first solution in reading
    // order defeats the plain order, a board whose solutions lie where most
    // branchings lead away defeats the count, and the climbs found both.
    // What failed in one search steers the next ones: they all look at the
    // same board, narrowed.
    Conflicts conflicts;
    Counter counter(board, 2, conflicts);
    Cells known;
    int found = -1;
    for (long deadEnds = kInOrderFirstTry; found < 0; deadEnds *= 2) {
        InOrder run{deadEnds, t.guesses};
        const int outcome = FirstInOrder(counter.Board(), run, solution);
        if (outcome > 0) {
            t.plainOrder = true;
            return true;
        }
        if (outcome == 0) return false; // the plain order ran out: no solution
        if (!counter.Drop(run.refuted)) return false;
        found = counter.Run(&known, t, deadEnds * kCountShare);
        t.countPaused = t.countPaused || found < 0;
    }
    board = counter.Board();
    if (found == 0) return false;
    if (found == 1) {
        solution = known;
        return true;
    }
    t.walked = true;
    // The plain order takes turns with the walk as it did with the count:
    // from a board known to have a solution it often runs straight to the
    // answer. It runs again, with twice the dead ends, each time the walk's
    // searches have made kWalkShare branchings for each of them.
    long deadEnds = kInOrderWalkTry;
    long walkGuesses = deadEnds * kWalkShare;
    for (;;) {
        if (walkGuesses >= deadEnds * kWalkShare) {
            InOrder run{deadEnds, t.guesses};
            const int outcome = FirstInOrder(board, run, solution);
            if (outcome > 0) return true;
            if (outcome == 0) return false; // cannot happen: the known solution is there
            deadEnds *= 2;
            walkGuesses = 0;
        }
        int b = 0;
        while (b < 3 && !board.open[b]) ++b;
        if (b == 3) break;
        const std::uint32_t bit = board.open[b] & (0u - board.open[b]);
        const int cell = b * 27 + std::countr_zero(bit);
        // The search without the guide at this cell, kept so that, once it
        // has found a solution, it can go on below that solution's digit
        // where it stopped rather than search again what it has searched.
        std::optional<Counter> refutation;
        // Until no solution has a digit here below the known one's: one
        // search over all of those digits at once, first following the
        // known solution with the digits in ascending order, so that the
        // solution it mostly finds at once has the smallest digit it can,
        // then, once that runs out, without the guide, which mostly refutes
        // them all. Refuted one by one, what they have in common was refuted
        // again under each of them, and on boards climbed for solve time the
        // walk spent most of its time there.
        for (;;) {
            const int digit = known[cell] - 1;
            std::uint32_t below = 0, others = 0;
            for (int d = 0; d < 9; ++d) {
                const int index = d * 3 + b;
                if (board.places[index] & bit) (d < digit ? below : others) |= 1u << index;
            }
            if (!below) break;
            State trial = board;
            for (std::uint32_t x = others; x; x &= x - 1) trial.places[std::countr_zero(x)] &= ~bit;
            int found = 0;
            if (Propagate(trial, others)) {
                ++t.walkTrials;
                found = -1;
                for (int d = 0; d < digit && found < 0; ++d) {
                    Cells swapped;
                    if ((trial.places[d * 3 + b] & bit) && SwapAlongChain(trial, known, cell, d + 1, swapped)) {
                        ++t.chainSwaps;
                        known = swapped;
                        found = 1;
                    }
                }
                const long before = t.guesses;
                if (found < 0) {
                    // The guide is read when the count is made: it may then
                    // receive the solution found.
                    Counter guided(trial, 1, conflicts, &known);
                    guided.Ascending(cell);
                    found = guided.Run(&known, t, kNoPause);
                }
                if (found < 0) {
                    ++t.unguidedTrials;
                    if (!refutation) {
                        refutation.emplace(trial, 1, conflicts);
                        refutation->ExpectNone(Population(below));
                        found = refutation->Run(&known, t, kNoPause);
                    } else {
                        ++t.continuedTrials;
                        found = refutation->Restrict(trial) ? refutation->Run(&known, t, kNoPause) : 0;
                    }
                }
                walkGuesses += t.guesses - before;
            }
            if (found > 0) continue;
            // Dropping digits that lie in no solution keeps every solution,
            // the known one included, so propagation cannot fail.
            for (std::uint32_t x = below; x; x &= x - 1) board.places[std::countr_zero(x)] &= ~bit;
            if (!Propagate(board, below)) return false;
            break;
        }
        std::uint32_t changed = 0;
        if (!(Fix(board, known[cell] - 1, b, bit, changed) && Propagate(board, changed))) return false;
    }
    Extract(board, solution);
    return true;
}
