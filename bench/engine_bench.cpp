// Costs of the puzzle engine, next to the plain version of the same rules
// (tests/engine/support/ReferenceEngine) wherever that one finishes in
// reasonable time.
//
// Solving is measured over sets of boards, never over one chosen board: each
// set reports the mean time of a solve over all its boards and passes, and
// the slowest board (its best pass, so that one interruption by another
// program does not count as the board's cost), with that board as the label.
// Sets timed over several passes get one untimed pass first.
#include "PuzzleSets.h"
#include "ReferenceEngine.h"
#include "SeededSource.h"
#include "SudokuGrid.h"
#include "SudokuSolver.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <limits>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double MicrosecondsSince(Clock::time_point begin)
{
    return std::chrono::duration<double, std::micro>(Clock::now() - begin).count();
}

template <class Grid>
Grid Loaded(const std::string& text)
{
    Grid grid;
    grid.LoadFromString(text);
    return grid;
}

// Times `solve` on every board once per benchmark pass.
template <class Grid, class Solve>
void TimeSet(benchmark::State& state, const std::vector<std::string>& boards, Solve solve)
{
    if (boards.empty()) {
        state.SkipWithError("no boards");
        return;
    }
    std::vector<Grid> starts;
    for (const std::string& board : boards)
        starts.push_back(Loaded<Grid>(board));
    // One untimed pass first, so that the first timed pass does not pay for
    // bringing the tables and the boards into the caches; not for one-pass
    // runs, which are there for their slowest board.
    for (std::size_t i = 0; state.max_iterations > 1 && i < starts.size(); ++i) {
        Grid grid = starts[i];
        benchmark::DoNotOptimize(solve(grid));
    }
    std::vector<double> best(starts.size(), std::numeric_limits<double>::infinity());
    double total = 0;
    std::size_t solved = 0;
    for (auto _ : state) {
        solved = 0;
        for (std::size_t i = 0; i < starts.size(); ++i) {
            Grid grid = starts[i];
            const auto begin = Clock::now();
            const bool result = solve(grid);
            const double took = MicrosecondsSince(begin);
            benchmark::DoNotOptimize(grid);
            solved += result;
            total += took;
            best[i] = std::min(best[i], took);
        }
    }
    const auto slowest = std::max_element(best.begin(), best.end());
    state.counters["boards"] = static_cast<double>(starts.size());
    state.counters["solved"] = static_cast<double>(solved);
    state.counters["mean_us"] = total / static_cast<double>(state.iterations() * starts.size());
    state.counters["slowest_us"] = *slowest;
    state.SetLabel("slowest " + boards[static_cast<std::size_t>(slowest - best.begin())]);
}

bool EngineSolve(SudokuGrid& grid)
{
    SudokuSolver solver;
    return solver.SolvePuzzle(&grid);
}

void SolveSet(benchmark::State& state, const std::vector<std::string>& boards)
{
    TimeSet<SudokuGrid>(state, boards, EngineSolve);
}

const std::vector<std::string>& Seventeen()
{
    static const std::vector<std::string> puzzles = PuzzleSets::SeventeenGiven();
    return puzzles;
}

const std::vector<std::string>& Generated()
{
    static const std::vector<std::string> puzzles = PuzzleSets::Generated(500, 1);
    return puzzles;
}

void SolveSeventeenGiven(benchmark::State& state) { SolveSet(state, Seventeen()); }
BENCHMARK(SolveSeventeenGiven)->Unit(benchmark::kMillisecond)->Iterations(20);

// Each 17-given puzzle with one wrong given at eight places spread over its
// empty cells: no solution, and nothing but the search can tell.
void SolveSeventeenPlusWrongGiven(benchmark::State& state)
{
    static const std::vector<std::string> boards = PuzzleSets::OneWrongGiven(Seventeen(), 8);
    SolveSet(state, boards);
}
BENCHMARK(SolveSeventeenPlusWrongGiven)->Unit(benchmark::kMillisecond)->Iterations(20);

void SolveGenerated(benchmark::State& state) { SolveSet(state, Generated()); }
BENCHMARK(SolveGenerated)->Unit(benchmark::kMillisecond)->Iterations(20);

// The plain rules on the same generated puzzles, where their search finishes.
void PlainSolveGenerated(benchmark::State& state)
{
    TimeSet<ReferenceGrid>(state, Generated(), [](ReferenceGrid& grid) {
        return ReferenceSolve(&grid, 100000) == ReferenceOutcome::Solved;
    });
}
BENCHMARK(PlainSolveGenerated)->Unit(benchmark::kMillisecond)->Iterations(1);

void SolveHardBoards(benchmark::State& state) { SolveSet(state, PuzzleSets::Hard()); }
BENCHMARK(SolveHardBoards)->Unit(benchmark::kMillisecond)->Iterations(3);

// The slowest boards a climb on solve time has found against this search.
void SolveFoundSlowBoards(benchmark::State& state)
{
    static const std::vector<std::string> boards = PuzzleSets::ReadFile(BRENLOW_SLOW_BOARDS_FILE);
    SolveSet(state, boards);
}
BENCHMARK(SolveFoundSlowBoards)->Unit(benchmark::kMillisecond)->Iterations(3);

// Boards found slow for earlier versions of the search.
void SolveEarlierSlowBoards(benchmark::State& state)
{
    static const std::vector<std::string> boards = PuzzleSets::ReadFile(BRENLOW_EARLIER_SLOW_BOARDS_FILE);
    SolveSet(state, boards);
}
BENCHMARK(SolveEarlierSlowBoards)->Unit(benchmark::kMillisecond)->Iterations(3);

// Boards with a few random entries: many solutions or none, the hardest kind
// for finding the first solution in search order. The larger run is a
// stress run over many boards, for the rare slow one.
void SolveRandomSparse(benchmark::State& state)
{
    const std::vector<std::string> boards =
        PuzzleSets::Sparse(static_cast<int>(state.range(0)), 7, 5, 30);
    SolveSet(state, boards);
}
BENCHMARK(SolveRandomSparse)->Arg(2000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(SolveRandomSparse)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);

// Boards that the plain search also finishes quickly, for the ratio.
const std::vector<std::string> kSharedPuzzles{
    std::string(81, '0'),
    "530070000600195000098000060800060003400803001700020006060000280000419005000080079",
    "800000000003600000070090200050007000000045700000100030001000068008500010090000400",
};

void SolveShared(benchmark::State& state) { SolveSet(state, kSharedPuzzles); }
void PlainSolveShared(benchmark::State& state)
{
    TimeSet<ReferenceGrid>(state, kSharedPuzzles, [](ReferenceGrid& grid) {
        return ReferenceSolve(&grid, std::numeric_limits<std::int64_t>::max()) == ReferenceOutcome::Solved;
    });
}
BENCHMARK(SolveShared)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(PlainSolveShared)->Unit(benchmark::kMillisecond)->Iterations(3);

// One generation per call with the same seeds for both versions, so both do
// the same visits and draws. Reports the median and the slowest call as well,
// since the fill's backing up gives the times a long tail.
template <class Grid>
void GenerateWith(benchmark::State& state)
{
    std::vector<double> times;
    std::uint64_t seed = 1;
    Grid grid;
    for (auto _ : state) {
        SeededSource source(seed++);
        ScopedRandomSource scoped(source);
        const auto begin = Clock::now();
        grid.GenerateNewPuzzle();
        times.push_back(MicrosecondsSince(begin));
        benchmark::DoNotOptimize(grid);
    }
    std::sort(times.begin(), times.end());
    state.counters["median_us"] = times[times.size() / 2];
    state.counters["p99_us"] = times[times.size() * 99 / 100];
    state.counters["max_us"] = times.back();
}
void Generate(benchmark::State& state) { GenerateWith<SudokuGrid>(state); }
void PlainGenerate(benchmark::State& state) { GenerateWith<ReferenceGrid>(state); }
BENCHMARK(Generate)->Unit(benchmark::kMicrosecond);
BENCHMARK(PlainGenerate)->Unit(benchmark::kMicrosecond);

// Entering a digit and clearing it again in a generated puzzle, cycling over
// every empty cell and each of its candidates.
template <class Grid>
void SetAndClear(benchmark::State& state)
{
    Grid grid = Loaded<Grid>(Generated().front());
    std::vector<std::array<std::int64_t, 3>> moves;
    for (int cell = 0; cell < 81; ++cell) {
        for (const std::int64_t digit : grid.GetCellCandidates(cell / 9, cell % 9))
            moves.push_back({cell / 9, cell % 9, digit});
    }
    std::size_t next = 0;
    for (auto _ : state) {
        const auto& [row, column, digit] = moves[next];
        next = next + 1 == moves.size() ? 0 : next + 1;
        benchmark::DoNotOptimize(grid.SetCellValue(row, column, digit));
        benchmark::DoNotOptimize(grid.SetCellValue(row, column, 0));
    }
}
void SetAndClearDigit(benchmark::State& state) { SetAndClear<SudokuGrid>(state); }
void PlainSetAndClearDigit(benchmark::State& state) { SetAndClear<ReferenceGrid>(state); }
BENCHMARK(SetAndClearDigit);
BENCHMARK(PlainSetAndClearDigit);

} // namespace

BENCHMARK_MAIN();
