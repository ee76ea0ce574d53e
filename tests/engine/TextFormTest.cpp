/*
 * Checks how a SudokuGrid reads a board from text and writes it back. Small helpers derive
 * variants of one base puzzle by wrapping, spacing or swapping pieces; the tests feed them to
 * LoadFromString and compare SaveToString with the expected cells. A refused text has to leave the
 * grid as it was, while an accepted one turns its digits into givens, even digits that clash.
 */
#include "EngineTestSupport.h"

namespace {

// Cells 0 and 1 hold 5 and 3, so a case that empties one of them gives a result that differs from
// the base puzzle.
const std::string kDigits = Rows({"530070000", "600195000", "098000060", "800060003", "400803001",
                                  "700020006", "060000280", "000419005", "000080079"});

std::string Lines(const std::string& cells, const std::string& lineEnd)
{
    std::string text;
    // The last row gets a line end too, so the text is 81 digits plus nine line ends.
    for (int r = 0; r < 9; ++r)
        text += cells.substr(r * 9, 9) + lineEnd;
    return text;
}

std::string Spaced(const std::string& cells, const std::string& gap)
{
    std::string text;
    // The gap goes in front of each digit, so the text opens with a gap and ends on a digit.
    for (const char ch : cells)
        text += gap + ch;
    return text;
}

// kDigits with the cell at `position` (a digit) swapped for `replacement`.
std::string WithCell(std::size_t position, const std::string& replacement)
{
    return kDigits.substr(0, position) + replacement + kDigits.substr(position + 1);
}

std::string Repeat(const std::string& piece, int times)
{
    std::string text;
    for (int i = 0; i < times; ++i)
        text += piece;
    return text;
}

std::string WithEmptyCell(std::size_t position)
{
    std::string cells = kDigits;
    cells[position] = '0';
    return cells;
}

TEST(TextForm, ReadsLooselyTypedTexts)
{
    struct Case {
        const char* name;
        std::string text;
        std::string cells;  // SaveToString afterwards; empty when refused
    };
    // Length counts in characters, not bytes. With cell 0 swapped for the three bytes E2 82 AC the
    // text has 83 bytes but 81 characters and loads; the cut pair E2 82 counts as two, which makes
    // 82, and is refused. Likewise a tab in place of cell 40 keeps the count at 81, while one
    // inserted there makes it 82.
    const Case cases[] = {
        {"81 digits", kDigits, kDigits},
        {"lines ended by the platform's line end", Lines(kDigits, kNativeLineEnd), kDigits},
        {"lines ended by the other kind keep inner characters", Lines(kDigits, kOtherLineEnd), ""},
        {"81 digits then CR LF", kDigits + "\r\n", kDigits},
        {"81 digits then LF", kDigits + "\n", kDigits},
        {"white space at both ends", " \t\r\n\v\f" + kDigits + "\f\v\n\r\t ", kDigits},
        {"spaces between digits", Spaced(kDigits, "   "), kDigits},
        {"line ends and spaces anywhere", "1 " + kNativeLineEnd + kNativeLineEnd + " 2" + kDigits.substr(2),
         "12" + kDigits.substr(2)},
        {"dots are empty cells", std::string(81, '.'), std::string(81, '0')},
        {"a letter is an empty cell", WithCell(0, "x"), WithEmptyCell(0)},
        {"an inner tab is an empty cell", kDigits.substr(0, 40) + "\t" + kDigits.substr(41), WithEmptyCell(40)},
        {"an inner tab is a character", kDigits.substr(0, 40) + "\t" + kDigits.substr(40), ""},
        {"an inner CR is a character", kDigits.substr(0, 40) + "\r" + kDigits.substr(40), ""},
        {"a NUL byte is an empty cell", WithCell(1, std::string(1, '\0')), WithEmptyCell(1)},
        {"two-byte character", WithCell(0, "\xC3\xA9"), WithEmptyCell(0)},
        {"three-byte character", WithCell(0, "\xE2\x82\xAC"), WithEmptyCell(0)},
        {"four-byte character", WithCell(0, "\xF0\x9D\x9F\x98"), WithEmptyCell(0)},
        {"full-width digit is no digit", WithCell(0, "\xEF\xBC\x95"), WithEmptyCell(0)},
        {"no-break space is kept inside", WithCell(0, "\xC2\xA0"), WithEmptyCell(0)},
        {"a stray byte counts as one character", WithCell(0, "\xFF"), WithEmptyCell(0)},
        {"each byte of a cut sequence counts", WithCell(0, "\xE2\x82"), ""},
        {"each byte of an overlong form counts", WithCell(0, "\xC0\xB0"), ""},
        {"each byte of a surrogate counts", WithCell(0, "\xED\xA0\x80"), ""},
        {"80 characters", kDigits.substr(1), ""},
        {"82 characters", kDigits + "1", ""},
        {"empty", "", ""},
        {"only white space", " \n\t\r\n  ", ""},
        {"81 three-byte characters", Repeat("\xE2\x82\xAC", 81), std::string(81, '0')},
        {"81 bytes of three-byte characters", Repeat("\xE2\x82\xAC", 27), ""},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        SudokuGrid grid;
        // An entry beforehand makes the grid differ from an empty one, so a refused load that
        // wiped the board would fail the snapshot comparison.
        ASSERT_TRUE(grid.SetCellValue(8, 8, 4));
        const GridSnapshot before = Snapshot(grid);
        const bool accepted = grid.LoadFromString(test.text);
        EXPECT_EQ(accepted, !test.cells.empty());
        if (!accepted) {
            EXPECT_EQ(Snapshot(grid), before);
            continue;
        }
        EXPECT_EQ(grid.SaveToString(), test.cells);
        for (int cell = 0; cell < 81; ++cell)
            EXPECT_EQ(grid.IsCellGiven(cell / 9, cell % 9), test.cells[cell] != '0') << cell;
        ExpectCandidatesFollowRule(grid);
    }
}

TEST(TextForm, HugeTextsAreHandledWithoutTrouble)
{
    const std::string padding(4 << 20, ' ');
    SudokuGrid grid;
    EXPECT_TRUE(grid.LoadFromString(padding + Spaced(kDigits, Repeat(kNativeLineEnd, 1000)) + padding));
    EXPECT_EQ(grid.SaveToString(), kDigits);
    EXPECT_FALSE(grid.LoadFromString(std::string(8 << 20, '7')));
    std::string binary(1 << 20, '\0');
    // Keeps bits 13 to 20 of each product, which gives mixed byte values that are the same on
    // every run.
    for (std::size_t i = 0; i < binary.size(); ++i)
        binary[i] = static_cast<char>((i * 2654435761u) >> 13);
    EXPECT_FALSE(grid.LoadFromString(binary));
    // Both refused texts must leave the board from the first load in place.
    EXPECT_EQ(grid.SaveToString(), kDigits);
}

TEST(TextForm, SavedTextComesBackWithEveryDigitGiven)
{
    SudokuGrid grid;
    EXPECT_EQ(grid.SaveToString(), std::string(81, '0'));
    ASSERT_TRUE(grid.LoadFromString(kDigits));
    // Cell (0,2) is empty in the base puzzle, so it accepts an entry.
    ASSERT_TRUE(grid.SetCellValue(0, 2, 1));  // an entry
    const std::string saved = grid.SaveToString();
    EXPECT_EQ(saved, "531" + kDigits.substr(3));

    SudokuGrid reloaded;
    ASSERT_TRUE(reloaded.LoadFromString(saved));
    EXPECT_EQ(reloaded.SaveToString(), saved);
    EXPECT_TRUE(reloaded.IsCellGiven(0, 2));  // the entry is a given now
    // Even clearing is refused on a given.
    EXPECT_FALSE(reloaded.SetCellValue(0, 2, 0));
    ExpectCandidatesFollowRule(reloaded);

    SudokuGrid full;
    ASSERT_TRUE(full.LoadFromString(kFirstSolution));
    EXPECT_EQ(full.SaveToString(), kFirstSolution);
    EXPECT_EQ(full.SaveToString().find('0'), std::string::npos);
}

TEST(TextForm, ClashingDigitsAreStoredAsTheyStand)
{
    SudokuGrid grid;
    // Seven characters and 74 zeros make 81, with a 5 in columns 0 and 4 of row 0. Loading accepts
    // the clash; only IsConsistent reports it.
    ASSERT_TRUE(grid.LoadFromString("5000500" + std::string(74, '0')));
    EXPECT_TRUE(grid.IsCellGiven(0, 0));
    EXPECT_TRUE(grid.IsCellGiven(0, 4));
    EXPECT_FALSE(grid.IsConsistent());
    ExpectCandidatesFollowRule(grid);
}

} // namespace
