/*
 * Checks puzzle generation by controlling the random numbers it draws. A test wraps a scripted
 * source in a recorder, installs the recorder for the current scope and generates a puzzle; the
 * grid then shows the result and the recorded ranges show how it was reached. The ranges are split
 * into shuffle draws, one target draw and pairs of removal draws, so a change in the order or
 * number of draws fails here even if the puzzles stay valid. The last test uses no script and
 * checks only what must hold for any generated puzzle.
 */
#include "EngineTestSupport.h"

namespace {

// Draws in the order the generator takes them: eight shuffle draws per
// visited cell (upper ends 8 down to 1), the target [0,20], then a row and a
// column [0,8] per removal attempt.
struct DrawPlan {
    std::size_t shuffleDraws;
    std::size_t attempts;
};

void ExpectDrawOrder(const RecordingSource& recorder, const DrawPlan& plan)
{
    const auto& ranges = recorder.Ranges();
    // One target draw and two draws per attempt follow the shuffles: 648 shuffle draws and 40
    // attempts make 648 + 1 + 80 = 729 ranges. The loops below index by these figures, so a
    // mismatch stops the check.
    ASSERT_EQ(ranges.size(), plan.shuffleDraws + 1 + 2 * plan.attempts);
    ASSERT_EQ(plan.shuffleDraws % 8, 0u);
    // Within each group of eight the upper end falls from 8 to 1. Draw 10 is the third of the
    // second group: 10 % 8 = 2, so its range is [0,6].
    for (std::size_t i = 0; i < plan.shuffleDraws; ++i)
        ASSERT_EQ(ranges[i], std::make_pair(std::int64_t{0}, static_cast<std::int64_t>(8 - i % 8))) << i;
    EXPECT_EQ(ranges[plan.shuffleDraws], std::make_pair(std::int64_t{0}, std::int64_t{20}));
    for (std::size_t i = plan.shuffleDraws + 1; i < ranges.size(); ++i)
        ASSERT_EQ(ranges[i], std::make_pair(std::int64_t{0}, std::int64_t{8})) << i;
}

std::size_t CountGivens(const SudokuGrid& grid)
{
    std::size_t givens = 0;
    // Cells are numbered row by row, so cell 40 is row 4, column 4. The flag counts as 0 or 1.
    for (int cell = 0; cell < 81; ++cell)
        givens += grid.IsCellGiven(cell / 9, cell % 9);
    return givens;
}

TEST(Generator, SourcesStuckAtOneEndGiveTheKnownGrids)
{
    struct Case {
        const char* name;
        bool upper;
        std::string puzzle;  // the full grid with the one picked cell emptied
    };
    // Each pick repeats the same end of [0,8], so the lower end empties only row 0, column 0 and
    // the upper end only row 8, column 8.
    const Case cases[] = {
        {"lower end", false,
         Rows({"034567891", "567891234", "891234567", "325476918", "476918325", "918325476", "642753189",
               "753189642", "189642753"})},
        {"upper end", true,
         Rows({"123456789", "456789123", "789123456", "214365897", "365897214", "897214365", "531642978",
               "642978531", "978531640"})},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        EndOfRangeSource end(test.upper);
        // The recorder keeps a reference to the source, so the source is declared first and
        // destroyed last.
        RecordingSource recorder(end);
        ScopedRandomSource scoped(recorder);
        SudokuGrid grid;
        grid.GenerateNewPuzzle();
        EXPECT_EQ(grid.SaveToString(), test.puzzle);
        EXPECT_EQ(CountGivens(grid), 80u);
        ExpectCandidatesFollowRule(grid);
        // One pick after another hits the same cell: the target (40 or 60)
        // is never reached, so all 100 attempts are drawn.
        const std::size_t shuffles = recorder.Ranges().size() - 1 - 200;
        ExpectDrawOrder(recorder, {shuffles, 100});
        // Filling the board visits each of the 81 cells at least once, which takes 648 draws; a
        // cell visited again adds eight more.
        EXPECT_GE(shuffles, 81u * 8u);
    }
}

// Runs the fill at the lower end, then answers the target draw and the
// removal picks from a script (cells by position, cycled).
class ScriptedRemovalSource final : public RandomSource {
public:
    // The target is the raw draw from 0 to 20, not the number of cells to empty. The list must not
    // be empty, since its size is used as a divisor.
    ScriptedRemovalSource(std::int64_t target, std::vector<int> cells) : mTarget(target), mCells(std::move(cells)) {}
    std::int64_t Draw(std::int64_t low, std::int64_t high) override
    {
        if (!mPicking) {
            // Shuffle draws have an upper end of 8 at most, so 20 marks the target draw. That draw
            // is answered with the target, and each later one is taken as part of a pick.
            mPicking = high == 20;
            return mPicking ? mTarget : low;
        }
        // Two draws make one pick, so draws 4 and 5 both use list entry 2. The remainder starts
        // the list again when it runs out.
        const int cell = mCells[mPickDraws / 2 % mCells.size()];
        // Even draws ask for the row and odd ones for the column. The counter advances only after
        // the cell was looked up, so both halves refer to the same cell.
        const bool rowDraw = mPickDraws++ % 2 == 0;
        return rowDraw ? cell / 9 : cell % 9;
    }

private:
    std::int64_t mTarget;
    std::vector<int> mCells;
    bool mPicking = false;
    std::size_t mPickDraws = 0;
};

TEST(Generator, RemovalStopsAtTheTargetOrAfterAHundredAttempts)
{
    std::vector<int> distinct;
    // 7 and 81 have no common factor, so the steps reach all 81 cells once: 0, 7, ... 77, then 84
    // % 81 = 3.
    for (int cell = 0; cell < 81; ++cell)
        distinct.push_back((cell * 7) % 81);
    struct Case {
        const char* name;
        std::int64_t targetDraw;
        std::vector<int> picks;
        std::size_t attempts, emptied;
    };
    const Case cases[] = {
        {"target 40 reached", 0, distinct, 40, 40},
        {"target 60 reached", 20, distinct, 60, 60},
        {"repeated picks waste attempts", 0, {3, 3, 4, 4, 5}, 100, 3},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        ScriptedRemovalSource script(test.targetDraw, test.picks);
        RecordingSource recorder(script);
        ScopedRandomSource scoped(recorder);
        SudokuGrid grid;
        grid.GenerateNewPuzzle();
        const std::size_t shuffles = recorder.Ranges().size() - 1 - 2 * test.attempts;
        ExpectDrawOrder(recorder, {shuffles, test.attempts});
        EXPECT_EQ(CountGivens(grid), 81 - test.emptied);
        // The second bound keeps the index inside short lists. With the repeated picks only 3, 3
        // and 4 are looked up here; the count of givens above covers the third emptied cell.
        for (std::size_t i = 0; i < test.emptied && i < test.picks.size(); ++i)
            EXPECT_EQ(grid.GetCellValue(test.picks[i] / 9, test.picks[i] % 9), 0);
    }
}

TEST(Generator, NewPuzzleReplacesEverythingAndIsAValidStart)
{
    SudokuGrid grid;
    ASSERT_TRUE(grid.LoadFromString("55" + std::string(79, '.')));  // clashing givens
    ASSERT_TRUE(grid.SetCellValue(8, 8, 3));                         // and an entry
    for (int round = 0; round < 20; ++round) {
        // No source is installed in this test, so the puzzles are not known beforehand and only
        // general rules can be checked.
        grid.GenerateNewPuzzle();
        EXPECT_TRUE(grid.IsConsistent());
        EXPECT_FALSE(grid.IsComplete());
        const std::size_t givens = CountGivens(grid);
        // At most 60 cells are emptied, which leaves 21. The first pick always meets a filled
        // cell, so at least one is emptied and 80 is the upper limit.
        EXPECT_GE(givens, 21u);
        EXPECT_LE(givens, 80u);
        // Each filled cell must be a given and each empty one must not, so neither the entry nor
        // the flags of the previous round may survive.
        for (int cell = 0; cell < 81; ++cell)
            EXPECT_EQ(grid.IsCellGiven(cell / 9, cell % 9), grid.GetCellValue(cell / 9, cell % 9) != 0);
        ExpectCandidatesFollowRule(grid);

        // Leave an entry behind for the next generation to discard.
        for (int cell = 0; cell < 81; ++cell) {
            const auto candidates = grid.GetCellCandidates(cell / 9, cell % 9);
            if (!candidates.empty()) {
                ASSERT_TRUE(grid.SetCellValue(cell / 9, cell % 9, candidates.front()));
                break;
            }
        }
    }
}

} // namespace
