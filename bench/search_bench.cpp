// Costs of the solution search alone, each over a set of boards: the mean
// time per board, and the slowest board (its fastest run over the
// iterations, so a single interruption does not count as the board's cost).
#include "PuzzleSets.h"
#include "SolutionSearch.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

namespace {

using Cells = SolutionSearch::Cells;
using PuzzleSets::ToCells;
using Clock = std::chrono::steady_clock;


std::vector<Cells> ToCellSets(const std::vector<std::string>& boards)
{
    std::vector<Cells> sets;
    for (const auto& b : boards) sets.push_back(ToCells(b));
    return sets;
}

// Each run is timed by itself and feeds two figures: the mean over all runs, and per board the
// fastest run, whose maximum is the slowest board. With runs of 5 and 9 us on board 0 and 7 and 8
// us on board 1, the mean is 7.25 and the slowest is board 1 at 7. The set must hold at least one
// board, since an entry of fastest is read at the end.
template <typename Solve>
void TimeSet(benchmark::State& state, const std::vector<Cells>& boards, Solve solve)
{
    // The start value lies far above any real run, so a board's first run replaces it.
    std::vector<double> fastest(boards.size(), 1e18);
    double total = 0;
    long runs = 0;
    for (auto _ : state) {
        for (std::size_t i = 0; i < boards.size(); ++i) {
            const auto start = Clock::now();
            // Using the result keeps the compiler from dropping the search as dead code.
            benchmark::DoNotOptimize(solve(boards[i]));
            const double us = std::chrono::duration<double, std::micro>(Clock::now() - start).count();
            fastest[i] = std::min(fastest[i], us);
            total += us;
            ++runs;
        }
    }
    const auto slowest = std::max_element(fastest.begin(), fastest.end()) - fastest.begin();
    state.counters["boards"] = static_cast<double>(boards.size());
    // Divides by boards times iterations, so this is per board, while the time the library prints
    // is per pass over the whole set.
    state.counters["mean_us"] = total / static_cast<double>(runs);
    state.counters["slowest_us"] = fastest[static_cast<std::size_t>(slowest)];
    state.counters["slowest_index"] = static_cast<double>(slowest);
}

bool FindFirst(const Cells& cells)
{
    Cells solution;
    return SolutionSearch::FindFirstInReadingOrder(cells, solution);
}

// Stopping at 2 is enough to tell none, one and several solutions apart; on a puzzle with one
// solution the search must also show that there is no second.
int CountTwo(const Cells& cells) { return SolutionSearch::CountSolutions(cells, 2, nullptr); }

// Built on the first call and then shared. The benchmarks call it as an argument of TimeSet, so
// the building is done before the timed loop starts.
const std::vector<Cells>& Seventeen()
{
    static const auto boards = ToCellSets(PuzzleSets::SeventeenGiven());
    return boards;
}

// Every 17-given puzzle with one more given that breaks no rule but differs
// from the puzzle's only solution, so that no solution is left: all of them.
const std::vector<Cells>& SeventeenPlusWrongGiven()
{
    static const std::vector<Cells> boards = [] {
        std::vector<Cells> all;
        for (const Cells& puzzle : Seventeen()) {
            Cells solution;
            // Only with exactly one solution does a different digit in an empty cell leave the
            // board without any.
            if (SolutionSearch::CountSolutions(puzzle, 2, &solution) != 1) continue;
            for (int cell = 0; cell < 81; ++cell) {
                if (puzzle[cell]) continue;
                for (int digit = 1; digit <= 9; ++digit) {
                    if (digit == solution[cell]) continue;
                    bool fits = true;
                    const int r = cell / 9, c = cell % 9;
                    for (int k = 0; k < 9 && fits; ++k) {
                        // Walks the cell's box as k runs from 0 to 8: for cell 40 (row 4, column
                        // 4), k = 5 gives row 4, column 5, so cell 41.
                        const int box = (r / 3 * 3 + k / 3) * 9 + c / 3 * 3 + k % 3;
                        // The cell itself is among those compared, harmlessly: it is empty, so it
                        // holds 0 and never equals a digit.
                        fits = puzzle[r * 9 + k] != digit && puzzle[k * 9 + c] != digit && puzzle[box] != digit;
                    }
                    if (!fits) continue;
                    Cells board = puzzle;
                    board[cell] = static_cast<std::uint8_t>(digit);
                    all.push_back(board);
                }
            }
        }
        return all;
    }();
    return boards;
}

const std::vector<Cells>& Generated()
{
    static const auto boards = ToCellSets(PuzzleSets::Generated(300, 1));
    return boards;
}

const std::vector<Cells>& Sparse()
{
    static const auto boards = ToCellSets(PuzzleSets::Sparse(3000, 5, 0, 30));
    return boards;
}

const std::vector<Cells>& Hard()
{
    static const std::vector<Cells> boards = [] {
        auto all = ToCellSets(PuzzleSets::Hard());
        all.push_back(Cells{});  // the empty grid
        return all;
    }();
    return boards;
}

const std::vector<Cells>& SlowBoards()
{
    static const auto boards = ToCellSets(PuzzleSets::ReadFile(BRENLOW_SLOW_BOARDS_FILE));
    return boards;
}

void FirstSeventeenGiven(benchmark::State& state) { TimeSet(state, Seventeen(), FindFirst); }
void CountSeventeenGiven(benchmark::State& state) { TimeSet(state, Seventeen(), CountTwo); }
void FirstSeventeenPlusWrongGiven(benchmark::State& state) { TimeSet(state, SeventeenPlusWrongGiven(), FindFirst); }
void FirstGenerated(benchmark::State& state) { TimeSet(state, Generated(), FindFirst); }
void FirstSparse(benchmark::State& state) { TimeSet(state, Sparse(), FindFirst); }
void FirstHard(benchmark::State& state) { TimeSet(state, Hard(), FindFirst); }
void FirstSlowBoards(benchmark::State& state) { TimeSet(state, SlowBoards(), FindFirst); }

// The fixed iteration count is also the number of runs each board's fastest time is taken from.
BENCHMARK(FirstSeventeenGiven)->Unit(benchmark::kMillisecond)->Iterations(200);
BENCHMARK(CountSeventeenGiven)->Unit(benchmark::kMillisecond)->Iterations(200);
BENCHMARK(FirstSeventeenPlusWrongGiven)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(FirstGenerated)->Unit(benchmark::kMillisecond)->Iterations(100);
BENCHMARK(FirstSparse)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(FirstHard)->Unit(benchmark::kMillisecond)->Iterations(50);
BENCHMARK(FirstSlowBoards)->Unit(benchmark::kMillisecond)->Iterations(50);

} // namespace

BENCHMARK_MAIN();
