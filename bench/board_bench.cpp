// Cost of one full repaint of the board: the canvas rendered offscreen into an
// image, over sets of boards, with the mean and the slowest board reported.
#include "App.h"
#include "SudokuGrid.h"
#include "winMain.h"

#include <QCheckBox>
#include <QImage>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <numeric>
#include <random>
#include <string>
#include <vector>

namespace {

const std::string kSolution = "534678912672195348198342567859761423426853791713924856961537284287419635345286179";

// One board of a set: the puzzle text (givens) and the digits the player has
// entered on top of it.
struct Board {
    std::string givens;
    std::string entered;
};

// Boards from relabelled copies of one solution: `givens` cells kept as
// givens, and with `full` every other cell entered by the player.
std::vector<Board> MakeBoards(int givens, bool full, int count, unsigned seed)
{
    std::mt19937 random(seed);
    std::vector<Board> boards;
    for (int b = 0; b < count; ++b) {
        std::array<char, 9> labels{'1', '2', '3', '4', '5', '6', '7', '8', '9'};
        std::shuffle(labels.begin(), labels.end(), random);
        std::string solution = kSolution;
        for (char& ch : solution)
            ch = labels[static_cast<std::size_t>(ch - '1')];
        std::vector<int> cells(81);
        std::iota(cells.begin(), cells.end(), 0);
        std::shuffle(cells.begin(), cells.end(), random);
        Board board{std::string(81, '0'), std::string(81, '0')};
        for (int i = 0; i < 81; ++i) {
            const auto cell = static_cast<std::size_t>(cells[static_cast<std::size_t>(i)]);
            if (i < givens)
                board.givens[cell] = solution[cell];
            else if (full)
                board.entered[cell] = solution[cell];
        }
        boards.push_back(board);
    }
    return boards;
}

void Load(winMain& window, const Board& board)
{
    window.Grid()->LoadFromString(board.givens);
    for (int i = 0; i < 81; ++i)
        if (board.entered[static_cast<std::size_t>(i)] != '0')
            window.Grid()->SetCellValue(i / 9, i % 9, board.entered[static_cast<std::size_t>(i)] - '0');
}

// Renders every board of the set once per iteration. The iteration time is
// the mean over the boards; the counters give the mean and the slowest board
// in milliseconds.
void RenderBoards(benchmark::State& state, const std::vector<Board>& boards, int side)
{
    winMain window;
    window.show();
    window.ShowCandidatesCheckbox()->setChecked(true);
    // The canvas side is the content width less 160 when the width limits it.
    window.ArrangeForContentSize(side + 160, side + 200);
    QWidget* canvas = window.SudokuCanvas();
    QImage image(canvas->size(), QImage::Format_ARGB32_Premultiplied);

    std::vector<double> total(boards.size(), 0.0);
    std::int64_t rounds = 0;
    for (auto _ : state) {
        double sum = 0;
        for (std::size_t b = 0; b < boards.size(); ++b) {
            state.PauseTiming();
            Load(window, boards[b]);
            state.ResumeTiming();
            const auto start = std::chrono::steady_clock::now();
            canvas->render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
            const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
            total[b] += took.count();
            sum += took.count();
            benchmark::DoNotOptimize(image.constBits());
        }
        state.SetIterationTime(sum / static_cast<double>(boards.size()));
        ++rounds;
    }
    const double mean = std::accumulate(total.begin(), total.end(), 0.0) / static_cast<double>(total.size());
    const double slowest = *std::max_element(total.begin(), total.end());
    state.counters["mean_ms"] = 1000.0 * mean / static_cast<double>(rounds);
    state.counters["slowest_ms"] = 1000.0 * slowest / static_cast<double>(rounds);
    state.counters["boards"] = static_cast<double>(boards.size());
}

void BM_Default17GivensCandidates(benchmark::State& state)
{
    RenderBoards(state, MakeBoards(17, false, 20, 17), 450);
}
BENCHMARK(BM_Default17GivensCandidates)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_Default30GivensCandidates(benchmark::State& state)
{
    RenderBoards(state, MakeBoards(30, false, 20, 30), 450);
}
BENCHMARK(BM_Default30GivensCandidates)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_FullGrid1800(benchmark::State& state)
{
    RenderBoards(state, MakeBoards(30, true, 20, 81), 1800);
}
BENCHMARK(BM_FullGrid1800)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    App app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
