// Costs of the puzzle engine, next to the plain version of the same rules
// (tests/engine/ReferenceEngine) wherever that one finishes in reasonable time.
#include "RandomSource.h"
#include "ReferenceEngine.h"
#include "SudokuGrid.h"
#include "SudokuSolver.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

class SeededSource final : public RandomSource {
public:
    explicit SeededSource(std::uint64_t seed) : mEngine(seed) {}
    std::int64_t Draw(std::int64_t low, std::int64_t high) override
    {
        return low + static_cast<std::int64_t>(mEngine() % (static_cast<std::uint64_t>(high - low) + 1));
    }

private:
    std::mt19937_64 mEngine;
};

struct Puzzle {
    const char* name;
    std::string text;
};

// Puzzles whose plain ascending search is long or endless, and two that it
// handles at once for scale.
const std::vector<Puzzle> kHardPuzzles{
    {"17 givens", "000000010400000000020000000000050407008000300001090000300400200050100000000806000"},
    {"17 givens, solution 987654321...",
     "000000000000003085001020000000507000004000100090000000500000073002010000000040009"},
    {"21 givens, needs deep guessing", "800000000003600000070090200050007000000045700000100030001000068008500010090000400"},
    {"no solution: 17 givens + a wrong one in row 8",
     "000000000000003085001020000000507000004000100090000000500000073002010000010040009"},
    {"no solution: 17 givens + a wrong one in row 8 (first puzzle)",
     "000000010400000000020000000000050407008000300001090000300400200050100000010806000"},
    {"no solution: 17 givens + a wrong one at the last but one cell",
     "000000010400000000020000000000050407008000300001090000300400200050100000000806030"},
    // Random sparse grids on which one of the two branching rules alone
    // wandered for a long time (tens of milliseconds, and a minute).
    {"sparse grid, 13 entries", "002000000000010000000000070000080000000060000008000000016000705300804000000000000"},
    {"sparse grid, 8 entries", "000006000000000000900000000300000000700000000000000000000000000000190073005000000"},
    {"sparse grid, 17 entries", "000036000210000000000000000000000008100000000000040070000501402070000000060000000"},
    // The slowest found among 650,000 random sparse grids. The first has a
    // solution, but showing that none starts with 1 takes some 240,000
    // search nodes; the others have none at all.
    {"sparse grid, 16 entries, first digit 1 refuted only by deep search",
     "000000060600000000200000000900000070000003000000480900000129000006000000050000000"},
    {"sparse grid without solution, 21 entries",
     "004300200000000400000000010020004000030068000089200060500000000000032800001000000"},
    {"sparse grid without solution, 20 entries",
     "090700000000150080000900400000000020005090070000570009000000003006001000000000000"},
    // The slowest left at one point or another while the solver learned to
    // settle every unit to complete assignments and to try the plain order
    // first, each among a million random sparse grids.
    {"sparse grid, 14 entries, search in plain order stalls",
     "000007000000000080000080000200000000000000000000000200050012900040006000008070000"},
    {"sparse grid, 30 entries", "008009000000000016900001000000000207700090000060700000000600108025000000000084003"},
    {"sparse grid, 7 entries, all in the last rows",
     "000700000000000000000000006000000000000000000000000000000000000000000074000000068"},
    {"sparse grid, 25 entries", "000000000000200000000603040340900060005030000000000005000000501002009000050028000"},
};

// Puzzles that the plain solver also finishes, for the ratio.
const std::vector<Puzzle> kSharedPuzzles{
    {"empty grid", std::string(81, '0')},
    {"singles only", "530070000600195000098000060800060003400803001700020006060000280000419005000080079"},
    {"21 givens, needs deep guessing", "800000000003600000070090200050007000000045700000100030001000068008500010090000400"},
};

template <class Grid>
Grid Loaded(const std::string& text)
{
    Grid grid;
    grid.LoadFromString(text);
    return grid;
}

void SolveHard(benchmark::State& state)
{
    const Puzzle& puzzle = kHardPuzzles[static_cast<std::size_t>(state.range(0))];
    const SudokuGrid start = Loaded<SudokuGrid>(puzzle.text);
    bool solved = false;
    for (auto _ : state) {
        SudokuGrid grid = start;
        SudokuSolver solver;
        solved = solver.SolvePuzzle(&grid);
        benchmark::DoNotOptimize(grid);
    }
    state.SetLabel(std::string(puzzle.name) + (solved ? " -> solved" : " -> no solution"));
}
BENCHMARK(SolveHard)->DenseRange(0, static_cast<int>(kHardPuzzles.size()) - 1)->Unit(benchmark::kMicrosecond);

// Every way to make the two 17-given puzzles unsolvable with one consistent
// extra given; reports the slowest single solve.
void SolveAllOneWrongGiven(benchmark::State& state)
{
    std::vector<SudokuGrid> starts;
    for (std::size_t p = 0; p < 2; ++p) {
        const std::string& text = kHardPuzzles[p].text;
        for (std::size_t cell = 0; cell < 81; ++cell) {
            if (text[cell] != '0')
                continue;
            for (char digit = '1'; digit <= '9'; ++digit) {
                std::string changed = text;
                changed[cell] = digit;
                SudokuGrid grid = Loaded<SudokuGrid>(changed);
                if (grid.IsConsistent())
                    starts.push_back(grid);
            }
        }
    }
    double slowest = 0;
    double total = 0;
    for (auto _ : state) {
        for (const SudokuGrid& start : starts) {
            SudokuGrid grid = start;
            SudokuSolver solver;
            const auto begin = std::chrono::steady_clock::now();
            benchmark::DoNotOptimize(solver.SolvePuzzle(&grid));
            const double took =
                std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - begin).count();
            slowest = std::max(slowest, took);
            total += took;
        }
    }
    state.counters["puzzles"] = static_cast<double>(starts.size());
    state.counters["mean_us"] = total / static_cast<double>(state.iterations() * starts.size());
    state.counters["slowest_us"] = slowest;
}
BENCHMARK(SolveAllOneWrongGiven)->Unit(benchmark::kMillisecond);

// Grids with a few random entries: many solutions or none, the hardest
// kind for finding the first solution in search order. Reports the mean and
// the slowest single solve; since one pass over many grids catches the odd
// interruption by other programs, the hundred slowest grids are timed
// again, best of three, for slowest_retimed_us.
void SolveRandomSparseGrids(benchmark::State& state)
{
    SeededSource source(7);
    std::vector<SudokuGrid> starts;
    while (starts.size() < static_cast<std::size_t>(state.range(0))) {
        SudokuGrid grid;
        for (auto n = source.Draw(5, 30); n > 0; --n) {
            const auto cell = source.Draw(0, 80);
            grid.SetCellValue(cell / 9, cell % 9, source.Draw(1, 9));
        }
        starts.push_back(grid);
    }
    const auto timeSolve = [](const SudokuGrid& start) {
        SudokuGrid grid = start;
        SudokuSolver solver;
        const auto begin = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(solver.SolvePuzzle(&grid));
        return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - begin).count();
    };
    std::vector<std::pair<double, std::size_t>> slowest;  // (time, grid) of the last pass
    double total = 0;
    for (auto _ : state) {
        slowest.clear();
        for (std::size_t i = 0; i < starts.size(); ++i) {
            const double took = timeSolve(starts[i]);
            total += took;
            slowest.emplace_back(took, i);
        }
    }
    const auto retimedCount = std::min<std::ptrdiff_t>(100, static_cast<std::ptrdiff_t>(slowest.size()));
    std::partial_sort(slowest.begin(), slowest.begin() + retimedCount, slowest.end(), std::greater<>());
    double retimed = 0;
    for (auto it = slowest.begin(); it != slowest.begin() + retimedCount; ++it) {
        double best = it->first;
        for (int again = 0; again < 3; ++again)
            best = std::min(best, timeSolve(starts[it->second]));
        retimed = std::max(retimed, best);
    }
    state.counters["grids"] = static_cast<double>(starts.size());
    state.counters["mean_us"] = total / static_cast<double>(state.iterations() * starts.size());
    state.counters["slowest_us"] = slowest.empty() ? 0 : slowest.front().first;
    state.counters["slowest_retimed_us"] = retimed;
}
BENCHMARK(SolveRandomSparseGrids)->Arg(2000)->Unit(benchmark::kMillisecond)->Iterations(3);
// A stress run: one pass over many more grids, for the rare slow one.
BENCHMARK(SolveRandomSparseGrids)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);

template <class Grid>
void SolveShared(benchmark::State& state, bool plain)
{
    const Puzzle& puzzle = kSharedPuzzles[static_cast<std::size_t>(state.range(0))];
    const Grid start = Loaded<Grid>(puzzle.text);
    for (auto _ : state) {
        Grid grid = start;
        if constexpr (std::is_same_v<Grid, SudokuGrid>) {
            SudokuSolver solver;
            benchmark::DoNotOptimize(solver.SolvePuzzle(&grid));
        } else {
            benchmark::DoNotOptimize(ReferenceSolve(&grid, INT64_MAX));
        }
        benchmark::DoNotOptimize(grid);
    }
    state.SetLabel(std::string(puzzle.name) + (plain ? " (plain)" : ""));
}
void Solve(benchmark::State& state) { SolveShared<SudokuGrid>(state, false); }
void PlainSolve(benchmark::State& state) { SolveShared<ReferenceGrid>(state, true); }
BENCHMARK(Solve)->DenseRange(0, static_cast<int>(kSharedPuzzles.size()) - 1)->Unit(benchmark::kMicrosecond);
BENCHMARK(PlainSolve)->DenseRange(0, static_cast<int>(kSharedPuzzles.size()) - 1)->Unit(benchmark::kMicrosecond);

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
        const auto begin = std::chrono::steady_clock::now();
        grid.GenerateNewPuzzle();
        const auto end = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(grid);
        times.push_back(std::chrono::duration<double, std::micro>(end - begin).count());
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

// The process-wide source the program really uses.
void GenerateWithSystemSource(benchmark::State& state)
{
    SudokuGrid grid;
    for (auto _ : state) {
        grid.GenerateNewPuzzle();
        benchmark::DoNotOptimize(grid);
    }
}
BENCHMARK(GenerateWithSystemSource)->Unit(benchmark::kMicrosecond);

// Entering a digit and clearing it again in a generated puzzle, cycling over
// every empty cell and each of its candidates.
template <class Grid>
void SetAndClear(benchmark::State& state)
{
    SeededSource source(42);
    SudokuGrid generated;
    {
        ScopedRandomSource scoped(source);
        generated.GenerateNewPuzzle();
    }
    Grid grid = Loaded<Grid>(generated.SaveToString());
    grid.ClearUserEntries();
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
