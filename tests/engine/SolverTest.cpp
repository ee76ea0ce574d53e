#include "EngineTestSupport.h"

#include "ReferenceEngine.h"
#include "SudokuSolver.h"

namespace {

// Solvable by naked and hidden singles alone.
const std::string kEasy = "530070000600195000098000060800060003400803001700020006060000280000419005000080079";
const std::string kEasySolved = "534678912672195348198342567859761423426853791713924856961537284287419635345286179";
// 17 givens each; the second one's solution starts 9 8 7 ..., which sends a
// plain ascending search through tens of millions of placements.
const std::string k17 = "000000010400000000020000000000050407008000300001090000300400200050100000000806000";
const std::string k17Solved = "693784512487512936125963874932651487568247391741398625319475268856129743274836159";
const std::string k17Late = "000000000000003085001020000000507000004000100090000000500000073002010000000040009";
const std::string k17LateSolved = "987654321246173985351928746128537694634892157795461832519286473472319568863745219";

std::string With(std::string text, std::size_t cell, char digit)
{
    text.replace(cell, 1, 1, digit);
    return text;
}

TEST(Solver, MissingGridIsNotSolved)
{
    SudokuSolver solver;
    EXPECT_FALSE(solver.SolvePuzzle(nullptr));
}

TEST(Solver, Outcomes)
{
    // Row 0 holds 1-8 in columns 1-8 and row 1 a 9 in column 0: (0,0) can take nothing.
    const std::string deadCorner = "012345678900000000" + std::string(63, '0');
    struct Case {
        const char* name;
        std::string puzzle;
        bool solved;
        std::string after;  // SaveToString afterwards
    };
    const Case cases[] = {
        {"full valid grid", kFirstSolution, true, kFirstSolution},
        {"empty grid: first solution in search order", std::string(81, '0'), true, kFirstSolution},
        {"singles alone", kEasy, true, kEasySolved},
        {"17 givens", k17, true, k17Solved},
        {"17 givens, solution late in search order", k17Late, true, k17LateSolved},
        {"first empty cell dead from the start", deadCorner, false, deadCorner},
        // The naked single 9 at (8,8) is placed, then the dead corner fails the search.
        {"sweep digits stay after a failed search", deadCorner.substr(0, 72) + "12345678" + "0", false,
         deadCorner.substr(0, 72) + "123456789"},
        // A board that already breaks the rules is refused untouched, even
        // where the sweeps or the search could fill it.
        {"full grid with a clash", With(kFirstSolution, 0, '2'), false, With(kFirstSolution, 0, '2')},
        {"clash with the cell that a naked single would fill", With(With(kFirstSolution, 0, '2'), 80, '0'), false,
         With(With(kFirstSolution, 0, '2'), 80, '0')},
        {"clashing givens among empty cells", "55" + std::string(79, '0'), false, "55" + std::string(79, '0')},
        // Random sparse boards that once took a search of hundreds of
        // thousands of guesses or more.
        {"sparse: no solution starts with 1, shown only by deep search",
         "000000060600000000200000000900000070000003000000480900000129000006000000050000000", true,
         "314257869675398124289614357923561478548973612761482935437129586896735241152846793"},
        {"sparse without solution, 21 entries",
         "004300200000000400000000010020004000030068000089200060500000000000032800001000000", false,
         "004300200000000400000000010020004000030068000089203060500000000000032800001000000"},
        {"sparse without solution, 20 entries",
         "090700000000150080000900400000000020005090070000570009000000003006001000000000000", false,
         "090700000000150980000900400000010020005090070000570009000000003006001000000000000"},
        {"sparse: the search in plain order runs into a dead end",
         "000007000000000080000080000200000000000000000000000200050012900040006000008070000", true,
         "182347569364259187579681342215463798896725413437198256653812974741936825928574631"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        SudokuGrid grid;
        ASSERT_TRUE(grid.LoadFromString(test.puzzle));
        SudokuSolver solver;
        EXPECT_EQ(solver.SolvePuzzle(&grid), test.solved);
        EXPECT_EQ(grid.SaveToString(), test.after);
        // Only the digits read from the text are givens; whatever the solver
        // placed is an entry that clearing takes away again.
        for (int cell = 0; cell < 81; ++cell)
            EXPECT_EQ(grid.IsCellGiven(cell / 9, cell % 9), test.puzzle[cell] != '0') << cell;
        ExpectCandidatesFollowRule(grid);
        grid.ClearUserEntries();
        EXPECT_EQ(grid.SaveToString(), test.puzzle);
    }
}

TEST(Solver, EntriesOfThePlayerAreKeptAndSolvedAround)
{
    SudokuGrid grid;
    ASSERT_TRUE(grid.SetCellValue(0, 0, 9));
    ASSERT_TRUE(grid.SetCellValue(4, 4, 1));
    SudokuSolver solver;
    ASSERT_TRUE(solver.SolvePuzzle(&grid));
    EXPECT_EQ(grid.GetCellValue(0, 0), 9);
    EXPECT_EQ(grid.GetCellValue(4, 4), 1);
    EXPECT_TRUE(grid.IsConsistent());
    for (int cell = 0; cell < 81; ++cell)
        EXPECT_FALSE(grid.IsCellGiven(cell / 9, cell % 9));
}

// A wrong extra given that stays consistent leaves no solution; only an
// exhaustive search can tell.
TEST(Solver, PuzzlesWithoutSolutionFailAndKeepTheirGivens)
{
    for (const auto& [puzzle, solution] : {std::pair{k17, k17Solved}, std::pair{k17Late, k17LateSolved}}) {
        for (int cell = 80; cell >= 0; --cell) {
            if (puzzle[cell] != '0')
                continue;
            SudokuGrid grid;
            ASSERT_TRUE(grid.LoadFromString(puzzle));
            char wrong = '0';
            for (int d = 1; d <= 9 && wrong == '0'; ++d) {
                if ('0' + d != solution[cell] && grid.IsValidMove(cell / 9, cell % 9, d))
                    wrong = static_cast<char>('0' + d);
            }
            if (wrong == '0')
                continue;
            const std::string unsolvable = With(puzzle, cell, wrong);
            ASSERT_TRUE(grid.LoadFromString(unsolvable));
            SudokuSolver solver;
            EXPECT_FALSE(solver.SolvePuzzle(&grid)) << unsolvable;
            EXPECT_TRUE(grid.IsConsistent());
            grid.ClearUserEntries();
            EXPECT_EQ(grid.SaveToString(), unsolvable);
        }
    }
}

// Puzzles with many solutions: the one kept is the first that the plain
// ascending search reaches, and a failure leaves what the plain sweeps left.
TEST(Solver, SparsePuzzlesMatchThePlainSearch)
{
    SeededSource seeds(20261217);
    int compared = 0;
    for (int round = 0; round < 40; ++round) {
        std::string puzzle(81, '0');
        SudokuGrid grid;
        const int givens = static_cast<int>(seeds.Draw(1, 12));
        for (int i = 0; i < givens; ++i) {
            const auto cell = seeds.Draw(0, 80);
            const auto digit = seeds.Draw(1, 9);
            if (grid.SetCellValue(cell / 9, cell % 9, digit))
                puzzle[cell] = static_cast<char>('0' + digit);
        }
        ASSERT_TRUE(grid.LoadFromString(puzzle));
        ReferenceGrid reference;
        ASSERT_TRUE(reference.LoadFromString(puzzle));
        const ReferenceOutcome expected = ReferenceSolve(&reference, 5000);
        if (expected == ReferenceOutcome::OutOfSteps)
            continue;
        ++compared;
        SudokuSolver solver;
        EXPECT_EQ(solver.SolvePuzzle(&grid), expected == ReferenceOutcome::Solved) << puzzle;
        EXPECT_EQ(grid.SaveToString(), reference.SaveToString()) << puzzle;
    }
    EXPECT_GE(compared, 20);
}

} // namespace
