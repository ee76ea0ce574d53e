/*
 * Keeps the digits of a board together with the tallies that make rule checks cheap: digit masks
 * and counts for each unit, the number of filled cells and a tally of repeats. Edits, loading and
 * generation change single cells through Place and Remove, and the queries read the tallies
 * instead of scanning the board. Entry points taking a row and column refuse positions off the
 * board before turning them into a cell number. A board comes either from text, whose digits
 * become givens, or from a random fill that is then thinned out, which marks givens last.
 */
#include "SudokuGrid.h"

#include "RandomSource.h"

#include <cstddef>
#include <string_view>

namespace {

constexpr bool IsOnBoard(std::int64_t row, std::int64_t column)
{
    return row >= 0 && row <= 8 && column >= 0 && column <= 8;
}

// Needs a position that has passed IsOnBoard, since the result indexes arrays directly. Row 4,
// column 7 gives 43.
constexpr int CellOf(std::int64_t row, std::int64_t column) { return static_cast<int>(row * 9 + column); }

using SudokuGeometry::kCellUnits;

// The trim at both ends treats the ASCII white space characters as blank.
constexpr bool IsTrimmedSpace(unsigned char ch)
{
    return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\r' || ch == '\v' || ch == '\f';
}

// The platform's own line end is dropped wherever it stands; a line end of
// the other kind stays and its characters count as cells.
#ifdef _WIN32
constexpr std::string_view kLineEnd = "\r\n";
#else
constexpr std::string_view kLineEnd = "\n";
#endif

// A partial match is no match: where the line end is two characters, a lone '\n' returns false and
// is then read as a cell.
bool StartsWithLineEnd(const unsigned char* text, std::size_t available)
{
    if (available < kLineEnd.size())
        return false;
    for (std::size_t i = 0; i < kLineEnd.size(); ++i) {
        if (text[i] != static_cast<unsigned char>(kLineEnd[i]))
            return false;
    }
    return true;
}

constexpr bool IsContinuation(unsigned char ch) { return (ch & 0xC0) == 0x80; }

// Bytes taken by the character that starts at text[0]: the length of a
// well-formed UTF-8 sequence, or 1 for a byte that starts none, which then
// counts as a character of its own.
std::size_t CharacterBytes(const unsigned char* text, std::size_t available)
{
    // The lead byte fixes the length and, for four leads, narrows the range of the second byte. ED
    // A0 80 fails because A0 is above 9F, so its three bytes count as three characters, while E2
    // 82 AC counts as one.
    const unsigned char lead = text[0];
    std::size_t length = 0;
    unsigned char secondLow = 0x80;
    unsigned char secondHigh = 0xBF;
    if (lead < 0x80) {
        return 1;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) secondLow = 0xA0;   // no overlong forms
        if (lead == 0xED) secondHigh = 0x9F;  // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) secondLow = 0x90;
        if (lead == 0xF4) secondHigh = 0x8F;  // nothing above U+10FFFF
    } else {
        // Stray continuation bytes land here, as do C0, C1 and F5 upwards, which start no valid
        // sequence.
        return 1;
    }
    // The length test must come first, as it keeps text[1] and the later bytes inside the buffer.
    if (available < length || text[1] < secondLow || text[1] > secondHigh)
        return 1;
    for (std::size_t i = 2; i < length; ++i) {
        if (!IsContinuation(text[i]))
            return 1;
    }
    return length;
}

} // namespace

SudokuGrid::SudokuGrid() { InitializeGrid(); }

// All of these describe one board and must be reset together; a mask or count left over would
// block digits on the empty grid.
void SudokuGrid::InitializeGrid()
{
    mGrid.fill(0);
    mIsGiven.fill(false);
    for (auto& counts : mDigitCounts)
        counts.fill(0);
    mUnitMasks.fill(0);
    mFilledCells = 0;
    mRepeats = 0;
}

// Tells whether the digit, which must be 1-9, would stand in the cell without a clash, whatever
// the cell holds now. If the cell holds another digit, a set bit in the masks can only come from a
// different cell, so the masks suffice.
bool SudokuGrid::IsValidAt(int cell, int digit) const
{
    const SudokuGeometry::CellUnits& units = kCellUnits[cell];
    if (mGrid[cell] != digit) {
        const std::uint16_t seen = mUnitMasks[units.row] | mUnitMasks[units.column] | mUnitMasks[units.box];
        return (seen & (1u << (digit - 1))) == 0;
    }
    // The cell's own digit is one of the counted occurrences; only others clash.
    return mDigitCounts[units.row][digit] == 1 && mDigitCounts[units.column][digit] == 1
        && mDigitCounts[units.box][digit] == 1;
}

// Goes through Remove rather than zeroing mGrid, so the tallies follow. Givens stay.
void SudokuGrid::ClearUserEntries()
{
    for (int cell = 0; cell < 81; ++cell) {
        if (!mIsGiven[cell] && mGrid[cell] != 0)
            Remove(cell);
    }
}

std::vector<std::int64_t> SudokuGrid::GetCellCandidates(std::int64_t row, std::int64_t column) const
{
    std::vector<std::int64_t> candidates;
    if (!IsOnBoard(row, column))
        return candidates;
    const std::uint16_t mask = CandidateMask(CellOf(row, column));
    for (int digit = 1; digit <= 9; ++digit) {
        if (mask & (1u << (digit - 1)))
            candidates.push_back(digit);
    }
    return candidates;
}

std::int64_t SudokuGrid::GetCellValue(std::int64_t row, std::int64_t column) const
{
    // Off the board reads as 0, the same as an empty cell.
    return IsOnBoard(row, column) ? mGrid[CellOf(row, column)] : 0;
}

bool SudokuGrid::IsCellGiven(std::int64_t row, std::int64_t column) const
{
    return IsOnBoard(row, column) && mIsGiven[CellOf(row, column)];
}

// Counts filled cells only, so a full board with repeated digits is complete too; a solved board
// must also pass IsConsistent.
bool SudokuGrid::IsComplete() const { return mFilledCells == 81; }

bool SudokuGrid::IsConsistent() const { return mRepeats == 0; }

bool SudokuGrid::IsValidMove(std::int64_t row, std::int64_t column, std::int64_t value) const
{
    if (!IsOnBoard(row, column) || value < 1 || value > 9)
        return false;
    return IsValidAt(CellOf(row, column), static_cast<int>(value));
}

// Value 0 clears the cell. Each refusal comes before the first change, so a false result leaves
// the board untouched. Entering the digit already there is accepted if no other cell in its units
// holds it.
bool SudokuGrid::SetCellValue(std::int64_t row, std::int64_t column, std::int64_t value)
{
    if (!IsOnBoard(row, column) || value < 0 || value > 9)
        return false;
    const int cell = CellOf(row, column);
    if (mIsGiven[cell])
        return false;
    if (value != 0 && !IsValidAt(cell, static_cast<int>(value)))
        return false;
    if (mGrid[cell] != 0)
        Remove(cell);
    if (value != 0)
        Place(cell, static_cast<int>(value));
    return true;
}

// The text doesn't tell givens from entries: loading it back makes every nonzero digit a given.
std::string SudokuGrid::SaveToString() const
{
    std::string text(81, '0');
    for (int cell = 0; cell < 81; ++cell)
        text[cell] = static_cast<char>('0' + mGrid[cell]);
    return text;
}

bool SudokuGrid::LoadFromString(const std::string& text)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && IsTrimmedSpace(bytes[begin]))
        ++begin;
    while (end > begin && IsTrimmedSpace(bytes[end - 1]))
        --end;

    // Read the cells before touching the grid, so a refused text leaves it as
    // it was; stop at the 82nd character rather than walking a huge text.
    std::array<std::int8_t, 81> values{};
    std::size_t count = 0;
    for (std::size_t i = begin; i < end;) {
        const unsigned char ch = bytes[i];
        if (ch == ' ') {
            ++i;
            continue;
        }
        if (StartsWithLineEnd(bytes + i, end - i)) {
            i += kLineEnd.size();
            continue;
        }
        if (count == values.size())
            return false;
        // A character other than a digit, such as '.', is an empty cell. So is a tab between
        // cells, as only spaces and line ends are skipped there.
        values[count++] = (ch >= '0' && ch <= '9') ? static_cast<std::int8_t>(ch - '0') : 0;
        i += CharacterBytes(bytes + i, end - i);
    }
    if (count != values.size())
        return false;

    InitializeGrid();
    for (int cell = 0; cell < 81; ++cell) {
        if (values[cell] != 0) {
            // Placed without asking IsValidAt, so text with repeated digits still loads.
            Place(cell, values[cell]);
            mIsGiven[cell] = true;
        }
    }
    return true;
}

// The order matters: the fill doesn't skip occupied cells, so it needs an empty grid, and the
// thinning needs a full one.
void SudokuGrid::GenerateNewPuzzle()
{
    InitializeGrid();
    FillGrid();
    CreatePuzzle();
}

void SudokuGrid::FillGrid() { FillGridRecursive(0, 0); }

// Depth-first search in reading order, trying each cell's candidates in random order. Success
// leaves the digits in place; failure takes back its own placement, so the caller finds the grid
// as it left it. After row 8, column 8 the next position is row 9, which ends the search.
bool SudokuGrid::FillGridRecursive(std::int64_t row, std::int64_t column)
{
    if (row == 9)
        return true;
    const std::int64_t nextRow = column + 1 == 9 ? row + 1 : row;
    const std::int64_t nextColumn = column + 1 == 9 ? 0 : column + 1;

    std::array<std::int64_t, 9> digits{1, 2, 3, 4, 5, 6, 7, 8, 9};
    ShuffleArray(digits);
    const int cell = CellOf(row, column);
    // Read once before the loop; it stays correct because each failed digit is removed before the
    // next is tried.
    const std::uint16_t candidates = CandidateMask(cell);
    for (const std::int64_t digit : digits) {
        if ((candidates & (1u << (digit - 1))) == 0)
            continue;
        Place(cell, static_cast<int>(digit));
        if (FillGridRecursive(nextRow, nextColumn))
            return true;
        Remove(cell);
    }
    return false;
}

void SudokuGrid::ShuffleArray(std::span<std::int64_t> list)
{
    RandomSource& random = RandomSource::Current();
    // Swaps from the back: with nine items i runs from 8 down to 1, and each item is exchanged
    // with one at or before it. Lists of zero or one item skip the loop.
    for (std::size_t i = list.size(); i-- > 1;) {
        const std::int64_t j = random.Draw(0, static_cast<std::int64_t>(i));
        std::swap(list[i], list[static_cast<std::size_t>(j)]);
    }
}

void SudokuGrid::CreatePuzzle()
{
    RandomSource& random = RandomSource::Current();
    const std::int64_t target = 40 + random.Draw(0, 20);
    std::int64_t removed = 0;
    // An attempt that hits an emptied cell is used up without a removal, so 100 attempts may end
    // short of the target. With a draw of 15 the target is 55, which leaves 26 givens when
    // reached.
    for (int attempt = 1; attempt <= 100; ++attempt) {
        if (removed >= target)
            break;
        const std::int64_t row = random.Draw(0, 8);
        const std::int64_t column = random.Draw(0, 8);
        if (!IsOnBoard(row, column))
            continue;
        const int cell = CellOf(row, column);
        if (mGrid[cell] != 0) {
            Remove(cell);
            ++removed;
        }
    }
    // Givens are settled only now, when it is known which digits remain; the emptied cells become
    // open to SetCellValue.
    for (int cell = 0; cell < 81; ++cell)
        mIsGiven[cell] = mGrid[cell] != 0;
}
