#pragma once

#include <array>
#include <cstdint>

// A second complete solver over per-cell candidate masks, written apart from
// SolutionSearch (other rules' code, another branching) and fast enough to
// check its answers on thousands of boards, where the straightforward
// implementation would take hours.
class CandidateSearch {
public:
    // Row-major cells: 0 is empty, 1-9 a digit; the board breaks no rule.
    using Cells = std::array<std::uint8_t, 81>;
    enum class Outcome { Found, None, OutOfSteps };

    // The lexicographically smallest solution (empty cells in reading order,
    // digits ascending), None when there is none, OutOfSteps when about
    // `budget` search nodes did not settle it.
    static Outcome FindFirstInReadingOrder(const Cells& cells, Cells& solution, std::int64_t budget);
};
