/*
 * Checks the rules of the board itself: which moves are allowed, what candidates a cell has, and
 * when a board counts as complete or consistent. Boards are set up in two ways that behave
 * differently: loading a text makes its digits givens and accepts clashes, while setting a cell
 * makes an entry and refuses them. Tests of refused or neutral calls take a snapshot first and
 * compare it afterwards, so a side effect on values, givens or candidates shows up. Several tests
 * end by recomputing all candidates from the move rule, which ties the two answers together.
 */
#include "EngineTestSupport.h"

#include <limits>

namespace {

// The extreme values also catch a coordinate that is narrowed before its range is checked: the low
// 32 bits of kMin are all zero, so it would turn into the valid row or column 0.
constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();

// Row 0: givens 1-8 in columns 0-7, everything else empty.
const std::string kSparse = Rows({"123456780", "000000000", "000000000", "000000000", "000000000",
                                  "000000000", "000000000", "000000000", "000000000"});

TEST(GridRules, NewGridIsEmptyWithAllCandidates)
{
    SudokuGrid grid;
    for (int r = 0; r < 9; ++r) {
        for (int c = 0; c < 9; ++c) {
            EXPECT_EQ(grid.GetCellValue(r, c), 0);
            EXPECT_FALSE(grid.IsCellGiven(r, c));
            EXPECT_EQ(grid.GetCellCandidates(r, c), (std::vector<std::int64_t>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
        }
    }
    EXPECT_FALSE(grid.IsComplete());
    EXPECT_TRUE(grid.IsConsistent());
}

TEST(GridRules, CellsOutsideTheBoardGetNeutralAnswers)
{
    SudokuGrid grid;
    // On a full board a wrongly computed index shows up as a digit. Row 0, column 9 would be
    // position 0 * 9 + 9 = 9, which is row 1, column 0 and holds a 4.
    ASSERT_TRUE(grid.LoadFromString(kFirstSolution));
    grid.SetCellValue(0, 0, 0);  // refused (given); the board stays full
    const std::vector<std::pair<std::int64_t, std::int64_t>> outside{
        {-1, 0}, {0, 9}, {9, 9}, {0, -1}, {9, 0}, {-1, -1}, {kMin, 0}, {0, kMax}, {kMax, kMax}, {1, kMin}};
    const GridSnapshot before = Snapshot(grid);
    for (const auto& [row, column] : outside) {
        SCOPED_TRACE(testing::Message() << row << "," << column);
        EXPECT_EQ(grid.GetCellValue(row, column), 0);
        EXPECT_FALSE(grid.IsCellGiven(row, column));
        EXPECT_TRUE(grid.GetCellCandidates(row, column).empty());
        for (std::int64_t value : {kMin, std::int64_t{0}, std::int64_t{1}, std::int64_t{9}, kMax})
            EXPECT_FALSE(grid.IsValidMove(row, column, value));
        // Clearing an empty cell on the board is accepted, but a position outside has no cell to
        // clear and is refused.
        EXPECT_FALSE(grid.SetCellValue(row, column, 0));
    }
    EXPECT_EQ(Snapshot(grid), before);
}

TEST(GridRules, ValuesOutsideOneToNineAreNeverValidMoves)
{
    SudokuGrid grid;
    ASSERT_TRUE(grid.LoadFromString(kSparse));
    for (std::int64_t value : {kMin, std::int64_t{-1}, std::int64_t{0}, std::int64_t{10}, kMax}) {
        // The loop meets both kinds of cell: the first eight are givens and the rest are empty.
        for (int cell = 0; cell < 81; ++cell)
            EXPECT_FALSE(grid.IsValidMove(cell / 9, cell % 9, value)) << value;
    }
}

// A digit clashes only with other cells of its units; the cell's own digit
// and given flag play no part.
TEST(GridRules, MoveValidityIgnoresTheCellItself)
{
    struct Case {
        const char* name;
        int otherRow, otherColumn;  // a second 5 loaded from text, or -1
        bool valid;
    };
    // The cell under test is row 4, column 3, whose box spans rows 3 to 5 and columns 3 to 5. The
    // cell 3,4 shares that box but neither row nor column, so it tests the box rule alone.
    const Case cases[] = {
        {"alone", -1, -1, true},
        {"same row", 4, 8, false},
        {"same column", 0, 3, false},
        {"same box only", 3, 4, false},
        {"unrelated cell", 0, 0, true},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        std::string text(81, '0');
        text[4 * 9 + 3] = '5';
        if (test.otherRow >= 0)
            text[test.otherRow * 9 + test.otherColumn] = '5';
        SudokuGrid given;
        // Loading accepts two clashing 5s, so the move rule can be asked about a clash that is
        // already on the board.
        ASSERT_TRUE(given.LoadFromString(text));
        EXPECT_EQ(given.IsValidMove(4, 3, 5), test.valid);

        // The same as an entry instead of a given.
        SudokuGrid entered;
        // The other 5 is entered first, so the call that may be refused is the one for the cell
        // under test.
        if (test.otherRow >= 0) {
            ASSERT_TRUE(entered.SetCellValue(test.otherRow, test.otherColumn, 5));
        }
        const bool stored = entered.SetCellValue(4, 3, 5);
        EXPECT_EQ(stored, test.valid);
        if (stored) {
            // The cell now holds the 5 itself, and the move must still count as valid.
            EXPECT_TRUE(entered.IsValidMove(4, 3, 5));
        }
    }
}

TEST(GridRules, RefusedChangesLeaveTheGridUntouched)
{
    SudokuGrid grid;
    ASSERT_TRUE(grid.LoadFromString(kSparse));  // (0,0) holds a given 1
    ASSERT_TRUE(grid.SetCellValue(5, 5, 7));
    struct Case {
        const char* name;
        std::int64_t row, column, value;
    };
    // The clashes come from two digits. The entry 7 at 5,5 blocks column 5 and the middle box, and
    // the given 6 at 0,5 blocks a 6 anywhere else in column 5, so 5,5 cannot change from 7 to 6.
    // In row 0 the given 2 blocks a second 2 at column 8.
    const Case cases[] = {
        {"given, own digit", 0, 0, 1}, {"given, cleared", 0, 0, 0},     {"given, other digit", 0, 0, 9},
        {"value -1", 5, 5, -1},        {"value 10", 3, 3, 10},          {"row 9", 9, 0, 1},
        {"column 9", 0, 9, 1},         {"clash in row", 0, 8, 2},       {"clash in column", 6, 5, 7},
        {"clash in box", 4, 3, 7},     {"entry replaced by clash", 5, 5, 6},
    };
    // One snapshot serves all cases, because each refusal must leave the grid as it was.
    const GridSnapshot before = Snapshot(grid);
    for (const Case& test : cases) {
        EXPECT_FALSE(grid.SetCellValue(test.row, test.column, test.value)) << test.name;
        EXPECT_EQ(Snapshot(grid), before) << test.name;
    }
}

TEST(GridRules, StoringADigitRemovesItFromTheCandidatesOfItsUnitsOnly)
{
    SudokuGrid grid;
    ASSERT_TRUE(grid.SetCellValue(4, 4, 6));
    EXPECT_TRUE(grid.GetCellCandidates(4, 4).empty());
    for (int r = 0; r < 9; ++r) {
        for (int c = 0; c < 9; ++c) {
            if (r == 4 && c == 4)
                continue;
            // Integer division by 3 gives the box: rows and columns 3 to 5 both give 1, the middle
            // box that holds 4,4.
            const bool peer = r == 4 || c == 4 || (r / 3 == 1 && c / 3 == 1);
            const auto candidates = grid.GetCellCandidates(r, c);
            EXPECT_EQ(std::find(candidates.begin(), candidates.end(), 6) == candidates.end(), peer)
                << r << "," << c;
            // The size shows that 6 is the only digit a peer lost and that the other cells lost
            // none.
            EXPECT_EQ(candidates.size(), peer ? 8u : 9u);
        }
    }
    // Clearing an empty, non-given cell is accepted and changes nothing else.
    const GridSnapshot before = Snapshot(grid);
    EXPECT_TRUE(grid.SetCellValue(0, 0, 0));
    EXPECT_EQ(Snapshot(grid), before);
}

TEST(GridRules, ReplacingADigitReleasesTheOldOneWhereItAloneBlocked)
{
    SudokuGrid grid;
    ASSERT_TRUE(grid.SetCellValue(0, 0, 5));
    // This cell shares no row, column or box with 0,0, so both 5s may stand together.
    ASSERT_TRUE(grid.SetCellValue(8, 1, 5));  // also blocks 5 in column 1
    ASSERT_TRUE(grid.SetCellValue(0, 0, 3));  // the old 5 plays no part in the test
    EXPECT_EQ(grid.GetCellValue(0, 0), 3);
    const auto has5 = [&](int r, int c) {
        const auto list = grid.GetCellCandidates(r, c);
        return std::find(list.begin(), list.end(), 5) != list.end();
    };
    EXPECT_TRUE(has5(0, 5));   // row 0: only the old 5 blocked it
    EXPECT_TRUE(has5(5, 0));   // column 0
    EXPECT_FALSE(has5(1, 1));  // still blocked by the 5 in column 1
    EXPECT_FALSE(has5(0, 1));
    ExpectCandidatesFollowRule(grid);
}

TEST(GridRules, AnEmptyCellSeeingAllNineDigitsHasNoCandidates)
{
    SudokuGrid grid;
    // The corner cell is empty but sees every digit: 1 and 2 in its row, 3, 4 and 5 in its box,
    // and 6, 7, 8 and 9 further down column 0.
    ASSERT_TRUE(grid.LoadFromString(Rows({"012000000", "345000000", "000000000", "600000000", "700000000",
                                          "000000000", "800000000", "900000000", "000000000"})));
    EXPECT_TRUE(grid.GetCellCandidates(0, 0).empty());
    // The 4 stands at 1,1, in the same box, so the move is refused even though the cell is empty.
    EXPECT_FALSE(grid.SetCellValue(0, 0, 4));
    ExpectCandidatesFollowRule(grid);
}

TEST(GridRules, ClearingEntriesKeepsTheGivens)
{
    SudokuGrid grid;
    ASSERT_TRUE(grid.LoadFromString(kSparse));
    const GridSnapshot givensOnly = Snapshot(grid);
    // Without entries the call must change nothing.
    grid.ClearUserEntries();
    EXPECT_EQ(Snapshot(grid), givensOnly);

    ASSERT_TRUE(grid.SetCellValue(0, 8, 9));
    ASSERT_TRUE(grid.SetCellValue(8, 8, 1));
    // The second digit replaces the first, so clearing has to leave neither 1 nor 2 blocked in the
    // units of this cell.
    ASSERT_TRUE(grid.SetCellValue(8, 8, 2));
    grid.ClearUserEntries();
    EXPECT_EQ(Snapshot(grid), givensOnly);
}

TEST(GridRules, CompletenessAndConsistencyAreSeparateQuestions)
{
    // Each row is the previous one shifted by one: rows and columns never
    // repeat a digit, the boxes do.
    std::string shifted;
    // Row 0 reads 123456789 and row 1 reads 234567891, so the first box already holds 2 twice, at
    // 0,1 and 1,0.
    for (int r = 0; r < 9; ++r) {
        for (int c = 0; c < 9; ++c)
            shifted += static_cast<char>('1' + (r + c) % 9);
    }
    std::string rowClash = kFirstSolution;
    // Positions 0 and 9 are 0,0 and 1,0, which share a column and a box, so those keep their
    // digits. Row 0 now starts with a 4 and has another at column 3.
    std::swap(rowClash[0], rowClash[9]);  // rows 0 and 1 repeat, boxes do not
    std::string columnClash = kFirstSolution;
    // The two cells share row 0 and the first box, so only columns 0 and 1 are disturbed: column 0
    // now has a 2 in rows 0 and 3.
    std::swap(columnClash[0], columnClash[1]);
    std::string gap = kFirstSolution;
    // Position 40 is the centre cell, since 4 * 9 + 4 = 40.
    gap[40] = '0';
    struct Case {
        const char* name;
        std::string text;
        bool complete, consistent;
    };
    const Case cases[] = {
        {"full valid", kFirstSolution, true, true},     {"box repeats only", shifted, true, false},
        {"rows repeat", rowClash, true, false},         {"columns repeat", columnClash, true, false},
        {"one gap", gap, false, true},                  {"empty", std::string(81, '0'), false, true},
        {"two 5s in row 0, rest empty", "55" + std::string(79, '0'), false, false},
    };
    for (const Case& test : cases) {
        SudokuGrid grid;
        ASSERT_TRUE(grid.LoadFromString(test.text)) << test.name;
        EXPECT_EQ(grid.IsComplete(), test.complete) << test.name;
        EXPECT_EQ(grid.IsConsistent(), test.consistent) << test.name;
    }
}

TEST(GridRules, ClashingGivensBlockOnlyEachOther)
{
    SudokuGrid grid;
    ASSERT_TRUE(grid.LoadFromString("5" + std::string(79, '0') + "5"));
    ASSERT_TRUE(grid.IsConsistent());  // (0,0) and (8,8) share no unit
    // Loading replaces the board, so the 5 at 8,8 is gone and the only clash is between 0,0 and
    // 0,2.
    ASSERT_TRUE(grid.LoadFromString("505" + std::string(78, '0')));
    EXPECT_FALSE(grid.IsConsistent());
    // The two clashing givens make 5 invalid for each other, not for a third cell
    // outside their units.
    EXPECT_FALSE(grid.IsValidMove(0, 0, 5));
    EXPECT_FALSE(grid.IsValidMove(0, 2, 5));
    EXPECT_TRUE(grid.IsValidMove(4, 4, 5));
    // The rule for candidates also has to hold on a board whose givens clash.
    ExpectCandidatesFollowRule(grid);
}

} // namespace
