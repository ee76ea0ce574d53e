#include "SolutionSearch.h"

#include <bit>

// Placeholder: a plain backtracking search on the most constrained cell.
namespace {

using Cells = SolutionSearch::Cells;

std::uint16_t Allowed(const Cells& c, int cell)
{
    const int r = cell / 9, col = cell % 9, br = r / 3 * 3, bc = col / 3 * 3;
    std::uint16_t used = 0;
    for (int k = 0; k < 9; ++k) {
        if (c[r * 9 + k]) used |= 1u << (c[r * 9 + k] - 1);
        if (c[k * 9 + col]) used |= 1u << (c[k * 9 + col] - 1);
        const int b = (br + k / 3) * 9 + bc + k % 3;
        if (c[b]) used |= 1u << (c[b] - 1);
    }
    return static_cast<std::uint16_t>(~used & 0x1FF);
}

void Count(Cells& c, int limit, int& found, Cells* first)
{
    int best = -1, bestCount = 10;
    std::uint16_t bestMask = 0;
    for (int cell = 0; cell < 81; ++cell) {
        if (c[cell]) continue;
        const std::uint16_t m = Allowed(c, cell);
        const int n = std::popcount(m);
        if (n < bestCount) { best = cell; bestCount = n; bestMask = m; if (n == 0) return; }
    }
    if (best < 0) {
        if (found++ == 0 && first) *first = c;
        return;
    }
    for (int d = 1; d <= 9 && found < limit; ++d) {
        if (!(bestMask & (1u << (d - 1)))) continue;
        c[best] = static_cast<std::uint8_t>(d);
        Count(c, limit, found, first);
        c[best] = 0;
    }
}

} // namespace

int SolutionSearch::CountSolutions(const Cells& cells, int limit, Cells* first)
{
    Cells c = cells;
    int found = 0;
    Count(c, limit, found, first);
    return found;
}

bool SolutionSearch::FindFirstInReadingOrder(const Cells& cells, Cells& solution)
{
    Cells c = cells;
    if (CountSolutions(c, 1, nullptr) == 0)
        return false;
    for (int cell = 0; cell < 81; ++cell) {
        if (c[cell]) continue;
        const std::uint16_t m = Allowed(c, cell);
        for (int d = 1; d <= 9; ++d) {
            if (!(m & (1u << (d - 1)))) continue;
            c[cell] = static_cast<std::uint8_t>(d);
            if (CountSolutions(c, 1, nullptr) > 0) break;
            c[cell] = 0;
        }
    }
    solution = c;
    return true;
}
