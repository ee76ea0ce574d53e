#pragma once

#include "SolutionSearch.h"

#include <cstdint>
#include <string>
#include <vector>

// Sets of boards shared by the engine tests and the benchmarks, each board an
// 81-character text in reading order with '0' for an empty cell.
namespace PuzzleSets {

// One puzzle a line; '.' counts as an empty cell, lines that are not 81
// cells long are skipped. Empty when the file cannot be read.
std::vector<std::string> ReadFile(const std::string& path);

// The public set of 81 puzzles with 17 givens and one solution each. Throws
// std::runtime_error when the file is missing, since a silently empty set
// would make every check on it pass.
std::vector<std::string> SeventeenGiven();

// For each puzzle that has exactly one solution, `perPuzzle` boards with one
// extra given that breaks no rule but is not the solution's digit, so the
// board has no solution. The cells are spread over the puzzle's empty cells
// in reading order; the digit is the smallest that breaks no rule.
std::vector<std::string> OneWrongGiven(const std::vector<std::string>& puzzles, int perPuzzle);

// Puzzles of the program's own generator, seeds firstSeed, firstSeed + 1, ...
std::vector<std::string> Generated(int count, std::uint64_t firstSeed);

// Boards with a few random entries that break no rule: many solutions or
// none, found the way a player might type them.
std::vector<std::string> Sparse(int count, std::uint64_t seed, int fewestEntries, int mostEntries);

// Boards that once took the solver far longer than typical ones, kept so
// that they stay fast: public hard puzzles and sparse boards without a
// solution found by climbing on solve time.
const std::vector<std::string>& Hard();

// A board's text as the searches take it, and back: '1'-'9' are digits,
// anything else an empty cell.
SolutionSearch::Cells ToCells(const std::string& text);
std::string ToText(const SolutionSearch::Cells& cells);

} // namespace PuzzleSets
