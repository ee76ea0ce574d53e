#include "EngineTestSupport.h"

#include "PuzzleSets.h"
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

// One row per way through the solver: refused, already full, one solution,
// several (the smallest in reading order is kept), none (only the digits of
// the sweeps of singles stay, none or many of them).
TEST(Solver, Outcomes)
{
    // Row 0 holds 1-8 in columns 1-8 and row 1 a 9 in column 0: (0,0) can take nothing.
    const std::string deadCorner = "012345678900000000" + std::string(63, '0');
    enum Solutions { kRefused = -1, kNone = 0, kOne = 1, kSeveral = 2 };
    struct Case {
        const char* name;
        std::string puzzle;
        Solutions solutions;
        std::string after;  // SaveToString afterwards
    };
    const Case cases[] = {
        // A board that already breaks the rules is refused untouched, even
        // where the sweeps or the search could fill it.
        {"full grid with a clash", With(kFirstSolution, 0, '2'), kRefused, With(kFirstSolution, 0, '2')},
        {"clash with the cell that a naked single would fill", With(With(kFirstSolution, 0, '2'), 80, '0'),
         kRefused, With(With(kFirstSolution, 0, '2'), 80, '0')},
        {"clashing givens among empty cells", "55" + std::string(79, '0'), kRefused, "55" + std::string(79, '0')},

        {"full valid grid", kFirstSolution, kOne, kFirstSolution},
        {"singles alone", kEasy, kOne, kEasySolved},
        {"17 givens", k17, kOne, k17Solved},
        {"17 givens, solution late in search order", k17Late, kOne, k17LateSolved},
        {"well-known hard puzzle",
         "000520000090003004000000700010000040080045300600010008702000000008000032040080010", kOne,
         "476529183895173624321864795517398246289645371634712958752431869168957432943286517"},
        {"hard puzzle a fuzzer found slow",
         "100000002090400050006000700050903000000020000000850040700000600030009080002000001", kOne,
         "185697432397412856426385719654973128879124563213856947748231695531769284962548371"},

        {"empty grid: first solution in search order", std::string(81, '0'), kSeveral, kFirstSolution},
        {"sparse: no solution starts with 1, shown only by deep search",
         "000000060600000000200000000900000070000003000000480900000129000006000000050000000", kSeveral,
         "314257869675398124289614357923561478548973612761482935437129586896735241152846793"},
        {"sparse: the search in plain order runs into a dead end",
         "000007000000000080000080000200000000000000000000000200050012900040006000008070000", kSeveral,
         "182347569364259187579681342215463798896725413437198256653812974741936825928574631"},
        {"sparse: seven entries, all in the last rows",
         "000700000000000000000000006000000000000000000000000000000000000000000074000000068", kSeveral,
         "123746589456189237789235416214367895365498721897512643948673152632851974571924368"},

        {"first empty cell dead from the start", deadCorner, kNone, deadCorner},
        // The naked single 9 at (8,8) is placed, then the dead corner fails the search.
        {"sweep digits stay after a failed search", deadCorner.substr(0, 72) + "12345678" + "0", kNone,
         deadCorner.substr(0, 72) + "123456789"},
        {"no solution, the sweeps place nothing",
         "800000000013600000070090200050007000000045700000100030001000068008000010090000400", kNone,
         "800000000013600000070090200050007000000045700000100030001000068008000010090000400"},
        {"sparse without solution, 21 entries",
         "004300200000000400000000010020004000030068000089200060500000000000032800001000000", kNone,
         "004300200000000400000000010020004000030068000089203060500000000000032800001000000"},
        // One wrong given: the sweeps run on far into the board before they
        // stop, so any change of their order changes what stays.
        {"17 givens plus a wrong one, the sweeps leave seven cells",
         "000000010400000000020000000000050407008000300001090000300400200050100000010806000", kNone,
         "690284513485913026123567849932651487568742391741398605309475268854129730217836954"},
        {"17 givens plus a wrong one, the sweeps leave a few cells",
         "100000000000000001000002030000003020001040000005000060030000004070080009620007000", kNone,
         "153768942862034751407192836746803125281645397395271468038529674574386219629417583"},
        {"17 givens plus a wrong one, the sweeps place a few digits",
         "000000000000003085001020000000507000004000100090000000500000073002010000010040009", kNone,
         "000050010000173085051020000100507000004000150095401000500000073002010000010040009"},
        // Each once froze the window for up to most of a second.
        {"no solution, about 20 givens (1)",
         "000040000000500000000001900000030560000080129000020038000000006000690000500013280", kNone,
         "000040000000500000000001900000030560000080129000020038000050096000690000500013280"},
        {"no solution, about 20 givens (2)",
         "000040000000570000000001900000000500000080029000026008000000006000600010500003280", kNone,
         "000040000000570000000061900000030500000085029000026008000050096000690015500013280"},
        {"no solution, about 20 givens (3)",
         "000040000000170000000000900030000520000085069000006038000000006700600310000001280", kNone,
         "000040000000170000000060900030000520000385069000006038000000096700600310000001280"},
        {"no solution, about 20 givens (4)",
         "000040003000570000000000900030000500002085069000006008000000006000600015000001280", kNone,
         "000040003000570000000060900030000500002385069000006038000000096000600015000001280"},
        {"no solution, about 20 givens (5)",
         "000040003000570000000000900003000500000085069000006008000000006000600010000051280", kNone,
         "000040003000570000000060900003000500000385069000006038000000096000600015000051280"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        SudokuGrid grid;
        ASSERT_TRUE(grid.LoadFromString(test.puzzle));
        // The board really takes the way through the solver that its row
        // claims, by a count that shares no code with the engine.
        if (test.solutions != kRefused) {
            EXPECT_EQ(std::min(ReferenceCountSolutions(test.puzzle, 2, nullptr), 2), test.solutions);
        }
        SudokuSolver solver;
        EXPECT_EQ(solver.SolvePuzzle(&grid), test.solutions >= kOne);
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

// Every consistent wrong extra given leaves a 17-given puzzle without a
// solution; only an exhaustive search can tell, wherever the given stands.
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

// The sweeps that a failed solve leaves behind, held against the plain
// passes on boards of every kind: most of their digits depend on the order
// of cells, units and digits, wherever the board has no solution.
TEST(Solver, SweepsPlaceWhatThePlainPassesPlace)
{
    const std::vector<std::string> seventeen = PuzzleSets::SeventeenGiven();
    std::vector<std::string> boards = PuzzleSets::OneWrongGiven(seventeen, 4);
    boards.insert(boards.end(), seventeen.begin(), seventeen.end());
    for (const auto& set : {PuzzleSets::Generated(60, 500), PuzzleSets::Sparse(200, 99, 10, 30), PuzzleSets::Hard()})
        boards.insert(boards.end(), set.begin(), set.end());
    int changedByPlainSweeps = 0;
    for (const std::string& board : boards) {
        SudokuGrid grid;
        ASSERT_TRUE(grid.LoadFromString(board));
        ReferenceGrid reference;
        ASSERT_TRUE(reference.LoadFromString(board));
        const bool placed = ReferenceSweepSingles(&reference);
        changedByPlainSweeps += placed;
        EXPECT_EQ(SudokuSolver::SweepSingles(grid), placed) << board;
        ASSERT_EQ(grid.SaveToString(), reference.SaveToString()) << board;
        ExpectCandidatesFollowRule(grid);
    }
    EXPECT_GE(changedByPlainSweeps, 300);
}

// All public 17-given puzzles, and each with one wrong given at a few
// places, against the plain solver's outcome. Its search finishes on hardly
// any of them, so the expected outcome mostly comes from the independent
// count and the plain sweeps.
TEST(Solver, SeventeenGivenPuzzlesWithAndWithoutAWrongGiven)
{
    const std::vector<std::string> seventeen = PuzzleSets::SeventeenGiven();
    std::vector<std::string> boards = PuzzleSets::OneWrongGiven(seventeen, 3);
    ASSERT_GE(boards.size(), 200u);
    boards.insert(boards.end(), seventeen.begin(), seventeen.end());
    for (const std::string& board : boards) {
        const ReferenceResult expected = ReferenceSolveText(board, 100);
        SudokuGrid grid;
        ASSERT_TRUE(grid.LoadFromString(board));
        SudokuSolver solver;
        EXPECT_EQ(solver.SolvePuzzle(&grid), expected.solved) << board;
        EXPECT_EQ(grid.SaveToString(), expected.after) << board;
    }
}

} // namespace
