// The second search must give exactly the first one's answers, since the
// solver takes whichever of the two settles a board first.
#include "CandidateSearch.h"
#include "PuzzleSets.h"
#include "SolutionSearch.h"
#include "SudokuGrid.h"
#include "SudokuSolver.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace {

using Cells = SolutionSearch::Cells;


constexpr std::int64_t kAmple = std::numeric_limits<std::int64_t>::max() / 4;

TEST(CandidateSearch, AgreesWithTheSolutionSearchOnEveryKindOfBoard)
{
    std::vector<std::string> boards = PuzzleSets::Hard();
    for (const auto& set : {PuzzleSets::SeventeenGiven(), PuzzleSets::OneWrongGiven(PuzzleSets::SeventeenGiven(), 1),
                            PuzzleSets::Generated(40, 7), PuzzleSets::Sparse(300, 11, 0, 30)})
        boards.insert(boards.end(), set.begin(), set.end());
    for (const std::string& board : boards) {
        SCOPED_TRACE(board);
        const Cells cells = PuzzleSets::ToCells(board);
        Cells expected{};
        Cells actual{};
        const bool found = SolutionSearch::FindFirstInReadingOrder(cells, expected);
        const CandidateSearch::Outcome outcome = CandidateSearch::FindFirstInReadingOrder(cells, actual, kAmple);
        ASSERT_EQ(outcome, found ? CandidateSearch::Outcome::Found : CandidateSearch::Outcome::None);
        if (found) {
            EXPECT_EQ(actual, expected);
        }
    }
}

TEST(CandidateSearch, GivesUpWhenItsBudgetRunsOutAndOnlyThen)
{
    // Settling alone does not decide this one, nor a short search in order.
    const Cells cells = PuzzleSets::ToCells("000020003500043006300000000010800000000000300004010090002400000000000030040080000");
    Cells solution{};
    EXPECT_EQ(CandidateSearch::FindFirstInReadingOrder(cells, solution, 1), CandidateSearch::Outcome::OutOfSteps);
    EXPECT_EQ(CandidateSearch::FindFirstInReadingOrder(cells, solution, kAmple), CandidateSearch::Outcome::None);
}

// Boards that lead the solution search into refutations lasting seconds;
// the solver still answers exactly, through the other search's turns.
TEST(Solver, BoardsThatLeadOneSearchAstrayAreSettledByTheOther)
{
    struct Case {
        const char* puzzle;
        bool solved;
        const char* after;
    };
    const Case cases[] = {
        {"000020003500043006300000000010800000000000300004010090002400000000000030040080000", false,
         "400020003500043006300000000010800000000000300004010090002400000000000030040080000"},
        {"000020000000003007000000600010800050000000301004010000005200000008000030040080010", true,
         "431627589286593147579148623312876954897452361654319872165234798728961435943785216"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.puzzle);
        const Cells cells = PuzzleSets::ToCells(test.puzzle);
        Cells solution{};
        // The solution search alone does not settle it within its first turn.
        EXPECT_EQ(SolutionSearch::FindFirstInReadingOrder(cells, solution, nullptr, 8192), -1);
        SudokuGrid grid;
        ASSERT_TRUE(grid.LoadFromString(test.puzzle));
        SudokuSolver solver;
        EXPECT_EQ(solver.SolvePuzzle(&grid), test.solved);
        EXPECT_EQ(grid.SaveToString(), test.after);
    }
}

} // namespace
