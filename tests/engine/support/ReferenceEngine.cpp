/*
 * Plays and solves Sudoku in a plain, slow way, to give answers that a faster engine can be
 * compared with. ReferenceGrid holds digits, given flags and candidates, and recomputes the
 * candidates from the digits after a change. ReferenceSolve fills singles on such a grid until
 * none are left, then backtracks within a step budget. Counter is a separate solver on bit masks
 * that counts solutions up to a limit. ReferenceSolveText ties them together: it tries the plain
 * solver first and turns to Counter when the budget runs out.
 */
#include "ReferenceEngine.h"

#include "RandomSource.h"
#include "SudokuGrid.h"

#include <array>
#include <bit>
#include <set>

namespace {

bool OnBoard(std::int64_t row, std::int64_t column)
{
    return row >= 0 && row <= 8 && column >= 0 && column <= 8;
}

// Code points of a UTF-8 text; each byte that starts no well-formed sequence
// becomes one replacement character.
std::u32string Decode(const std::string& text)
{
    // LoadFromString counts cells in code points, so a three-byte symbol has to become one element
    // here. The bytes E2 82 AC give 0x2, then 0x82, then 0x20AC.
    std::u32string out;
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        int length = 1;
        char32_t value = lead;
        // Smallest value that needs this many bytes. C0 80 decodes to 0, below 0x80, so it is
        // rejected as overlong.
        char32_t minimum = 0;
        if (lead >= 0xC0 && lead < 0xE0) {
            length = 2;
            value = lead & 0x1F;
            minimum = 0x80;
        } else if (lead >= 0xE0 && lead < 0xF0) {
            length = 3;
            value = lead & 0x0F;
            minimum = 0x800;
        } else if (lead >= 0xF0 && lead < 0xF8) {
            length = 4;
            value = lead & 0x07;
            minimum = 0x10000;
        } else if (lead >= 0x80) {
            // A continuation byte without a lead, or a byte from F8 up, which cannot start a
            // sequence.
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // Tested before the loop so that a sequence cut off by the end of the text does not read
        // past it.
        bool valid = i + length <= text.size();
        for (int k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            valid = (next & 0xC0) == 0x80;
            value = (value << 6) | (next & 0x3F);
        }
        // Besides overlong forms this turns down values above the Unicode range and the surrogate
        // halves.
        valid = valid && value >= minimum && value <= 0x10FFFF && !(value >= 0xD800 && value <= 0xDFFF);
        if (valid) {
            out.push_back(value);
            i += length;
        } else {
            // Skips just the lead byte, so what follows is decoded afresh: C3 41 gives a
            // replacement character and then 'A', while C0 80 gives two replacement characters.
            out.push_back(0xFFFD);
            ++i;
        }
    }
    return out;
}

bool IsBlank(char32_t ch)
{
    return ch == U' ' || ch == U'\t' || ch == U'\n' || ch == U'\r' || ch == U'\v' || ch == U'\f';
}

// Searches in reading order, which makes the backtracking reach the lexicographically smallest
// completion first. When the grid is full, row and column keep their old values.
bool FindEmptyCell(const ReferenceGrid& grid, std::int64_t& row, std::int64_t& column)
{
    for (std::int64_t r = 0; r < 9; ++r) {
        for (std::int64_t c = 0; c < 9; ++c) {
            if (grid.GetCellValue(r, c) == 0) {
                row = r;
                column = c;
                return true;
            }
        }
    }
    return false;
}

// One sweep over the board. SetCellValue refreshes the candidates, so later cells in the same
// sweep already see the new digit. The order matters on a board without a solution: if two empty
// cells of a row both have 5 as their last candidate, the first takes it and the second is left
// with none.
bool SolveNakedSingles(ReferenceGrid& grid)
{
    bool placed = false;
    for (std::int64_t r = 0; r < 9; ++r) {
        for (std::int64_t c = 0; c < 9; ++c) {
            if (grid.GetCellValue(r, c) != 0)
                continue;
            const auto candidates = grid.GetCellCandidates(r, c);
            if (candidates.size() == 1 && grid.SetCellValue(r, c, candidates[0]))
                placed = true;
        }
    }
    return placed;
}

// Places a digit that has a single possible cell in a row, then in a column, then in a box. Moves
// are tested against the current digits, so placements made earlier in the sweep count. A digit
// with no place at all is passed over; noticing that contradiction is left to the backtracking.
bool SolveHiddenSingles(ReferenceGrid& grid)
{
    bool placed = false;
    for (std::int64_t r = 0; r < 9; ++r) {
        for (std::int64_t d = 1; d <= 9; ++d) {
            std::vector<std::int64_t> places;
            for (std::int64_t c = 0; c < 9; ++c) {
                if (grid.GetCellValue(r, c) == 0 && grid.IsValidMove(r, c, d))
                    places.push_back(c);
            }
            if (places.size() == 1 && grid.SetCellValue(r, places[0], d))
                placed = true;
        }
    }
    for (std::int64_t c = 0; c < 9; ++c) {
        for (std::int64_t d = 1; d <= 9; ++d) {
            std::vector<std::int64_t> places;
            for (std::int64_t r = 0; r < 9; ++r) {
                if (grid.GetCellValue(r, c) == 0 && grid.IsValidMove(r, c, d))
                    places.push_back(r);
            }
            if (places.size() == 1 && grid.SetCellValue(places[0], c, d))
                placed = true;
        }
    }
    for (std::int64_t br = 0; br < 3; ++br) {
        for (std::int64_t bc = 0; bc < 3; ++bc) {
            for (std::int64_t d = 1; d <= 9; ++d) {
                std::vector<std::int64_t> places;
                for (std::int64_t r = br * 3; r < br * 3 + 3; ++r) {
                    for (std::int64_t c = bc * 3; c < bc * 3 + 3; ++c) {
                        // Row and column are packed into one number and split again below: 40
                        // stands for row 4, column 4.
                        if (grid.GetCellValue(r, c) == 0 && grid.IsValidMove(r, c, d))
                            places.push_back(r * 9 + c);
                    }
                }
                if (places.size() == 1 && grid.SetCellValue(places[0] / 9, places[0] % 9, d))
                    placed = true;
            }
        }
    }
    return placed;
}

// true: full; false: no digit fits; steps < 0: out of budget.
bool SolveWithBacktracking(ReferenceGrid& grid, std::int64_t& steps)
{
    // The budget is shared by the whole recursion and pays for placements, including those later
    // undone. With a budget of 1 the first placement is allowed and the second ends the search.
    std::int64_t row = 0;
    std::int64_t column = 0;
    if (!FindEmptyCell(grid, row, column))
        return true;
    for (std::int64_t d = 1; d <= 9; ++d) {
        if (grid.IsValidMove(row, column, d) && grid.SetCellValue(row, column, d)) {
            // Leaves without undoing, so after running out of budget the grid holds a half-tried
            // filling and must be reloaded before further use.
            if (--steps < 0)
                return false;
            if (SolveWithBacktracking(grid, steps))
                return true;
            if (steps < 0)
                return false;
            // Clearing before the next digit means that an exhausted search hands the grid back as
            // it was on entry.
            grid.SetCellValue(row, column, 0);
        }
    }
    return false;
}

} // namespace

ReferenceGrid::ReferenceGrid() { InitializeGrid(); }

// All candidates are set because every digit fits an empty board, so this agrees with what
// UpdateCandidates would compute.
void ReferenceGrid::InitializeGrid()
{
    for (int r = 0; r < 9; ++r) {
        for (int c = 0; c < 9; ++c) {
            mGrid[r][c] = 0;
            mIsGiven[r][c] = false;
            for (int d = 0; d < 9; ++d)
                mCandidates[r][c][d] = true;
        }
    }
}

// Recomputes everything from the digits instead of adjusting the old flags, so clearing a cell
// needs no special handling. Filled cells get no candidates. Code that writes mGrid directly has
// to call this afterwards.
void ReferenceGrid::UpdateCandidates()
{
    for (int r = 0; r < 9; ++r) {
        for (int c = 0; c < 9; ++c) {
            for (int d = 1; d <= 9; ++d)
                mCandidates[r][c][d - 1] = mGrid[r][c] == 0 && IsValidMove(r, c, d);
        }
    }
}

void ReferenceGrid::ClearUserEntries()
{
    for (int r = 0; r < 9; ++r) {
        for (int c = 0; c < 9; ++c) {
            if (!mIsGiven[r][c])
                mGrid[r][c] = 0;
        }
    }
    UpdateCandidates();
}

// Digits come in ascending order. A filled cell gives an empty list, and so does a position off
// the board.
std::vector<std::int64_t> ReferenceGrid::GetCellCandidates(std::int64_t row, std::int64_t column) const
{
    std::vector<std::int64_t> list;
    if (!OnBoard(row, column))
        return list;
    for (int d = 1; d <= 9; ++d) {
        if (mCandidates[row][column][d - 1])
            list.push_back(d);
    }
    return list;
}

// Off the board the answer is 0, the same as for an empty cell.
std::int64_t ReferenceGrid::GetCellValue(std::int64_t row, std::int64_t column) const
{
    return OnBoard(row, column) ? mGrid[row][column] : 0;
}

bool ReferenceGrid::IsCellGiven(std::int64_t row, std::int64_t column) const
{
    return OnBoard(row, column) && mIsGiven[row][column];
}

bool ReferenceGrid::IsComplete() const
{
    for (int r = 0; r < 9; ++r) {
        for (int c = 0; c < 9; ++c) {
            if (mGrid[r][c] == 0)
                return false;
        }
    }
    return true;
}

// Looks for a digit that occurs twice in a row, column or box; empty cells are ignored.
// LoadFromString and CopyFrom accept boards that break the rules, so solving has to begin with
// this check.
bool ReferenceGrid::IsConsistent() const
{
    for (int r = 0; r < 9; ++r) {
        std::set<std::int64_t> seen;
        for (int c = 0; c < 9; ++c) {
            if (mGrid[r][c] != 0 && !seen.insert(mGrid[r][c]).second)
                return false;
        }
    }
    for (int c = 0; c < 9; ++c) {
        std::set<std::int64_t> seen;
        for (int r = 0; r < 9; ++r) {
            if (mGrid[r][c] != 0 && !seen.insert(mGrid[r][c]).second)
                return false;
        }
    }
    for (int b = 0; b < 9; ++b) {
        std::set<std::int64_t> seen;
        // Box 5 covers rows 3 to 5 and columns 6 to 8.
        for (int r = b / 3 * 3; r < b / 3 * 3 + 3; ++r) {
            for (int c = b % 3 * 3; c < b % 3 * 3 + 3; ++c) {
                if (mGrid[r][c] != 0 && !seen.insert(mGrid[r][c]).second)
                    return false;
            }
        }
    }
    return true;
}

// The cell itself is left out of the comparison, so a digit already standing there can be tested
// too. Reads the digits and not the candidate flags, which lets UpdateCandidates and
// FillGridRecursive rely on it while those flags are out of date.
bool ReferenceGrid::IsValidMove(std::int64_t row, std::int64_t column, std::int64_t value) const
{
    if (!OnBoard(row, column) || value < 1 || value > 9)
        return false;
    for (int c = 0; c < 9; ++c) {
        if (c != column && mGrid[row][c] == value)
            return false;
    }
    for (int r = 0; r < 9; ++r) {
        if (r != row && mGrid[r][column] == value)
            return false;
    }
    // Dividing and multiplying by 3 finds the box corner: row 7, column 4 gives 6 and 3.
    for (std::int64_t r = row / 3 * 3; r < row / 3 * 3 + 3; ++r) {
        for (std::int64_t c = column / 3 * 3; c < column / 3 * 3 + 3; ++c) {
            if ((r != row || c != column) && mGrid[r][c] == value)
                return false;
        }
    }
    return true;
}

bool ReferenceGrid::SetCellValue(std::int64_t row, std::int64_t column, std::int64_t value)
{
    // A given is refused whatever the value, even 0 or the digit it already has. A refused call
    // changes nothing.
    if (!OnBoard(row, column) || value < 0 || value > 9 || mIsGiven[row][column])
        return false;
    // Zero skips the rule check because IsValidMove rejects it, and clearing a cell must stay
    // possible.
    if (value != 0 && !IsValidMove(row, column, value))
        return false;
    mGrid[row][column] = value;
    UpdateCandidates();
    return true;
}

// Given flags are not written, so after loading the text again every filled cell counts as a
// given.
std::string ReferenceGrid::SaveToString() const
{
    std::string text;
    for (int r = 0; r < 9; ++r) {
        for (int c = 0; c < 9; ++c)
            text += std::to_string(mGrid[r][c]);
    }
    return text;
}

// Returns false and leaves the grid as it was unless exactly 81 characters remain after cleaning.
// Characters other than digits still take up a cell and read as empty. The rules are not checked
// here.
bool ReferenceGrid::LoadFromString(const std::string& text)
{
    std::u32string s = Decode(text);
    while (!s.empty() && IsBlank(s.front()))
        s.erase(s.begin());
    while (!s.empty() && IsBlank(s.back()))
        s.pop_back();
#ifdef _WIN32
    // Only the platform's own line end is removed from inside the text. Nine lines of nine cells
    // joined by it shrink from 89 or 97 characters to 81; any other line-break character left in
    // the middle counts as a cell.
    const std::u32string lineEnd = U"\r\n";
#else
    const std::u32string lineEnd = U"\n";
#endif
    std::u32string joined;
    for (std::size_t i = 0; i < s.size();) {
        if (s.compare(i, lineEnd.size(), lineEnd) == 0) {
            i += lineEnd.size();
        } else {
            joined.push_back(s[i]);
            ++i;
        }
    }
    std::u32string cleaned;
    for (const char32_t ch : joined) {
        if (ch != U' ')
            cleaned.push_back(ch == U'.' ? U'0' : ch);
    }
    if (cleaned.size() != 81)
        return false;
    InitializeGrid();
    for (int i = 0; i < 81; ++i) {
        const char32_t ch = cleaned[i];
        const std::int64_t value = (ch >= U'0' && ch <= U'9') ? ch - U'0' : 0;
        mGrid[i / 9][i % 9] = value;
        mIsGiven[i / 9][i % 9] = value != 0;
    }
    UpdateCandidates();
    return true;
}

// The filling needs an empty grid to start from. Both steps write the digits directly, so the
// candidates are brought up to date once at the end.
void ReferenceGrid::GenerateNewPuzzle()
{
    InitializeGrid();
    FillGridRecursive(0, 0);
    CreatePuzzle();
    UpdateCandidates();
}

bool ReferenceGrid::FillGridRecursive(std::int64_t row, std::int64_t column)
{
    // Row 9 is reached after cell (8, 8) has been filled, so the board is complete.
    if (row == 9)
        return true;
    std::int64_t nextRow = row;
    std::int64_t nextColumn = column + 1;
    if (nextColumn == 9) {
        nextRow = row + 1;
        nextColumn = 0;
    }
    std::vector<std::int64_t> digits{1, 2, 3, 4, 5, 6, 7, 8, 9};
    // Shuffled on every entry, also when backtracking returns to a cell, so the number of random
    // draws depends on the path taken. Results for a given random sequence change if the draws are
    // made in another order.
    ShuffleArray(digits);
    for (const std::int64_t d : digits) {
        if (IsValidMove(row, column, d)) {
            mGrid[row][column] = d;
            if (FillGridRecursive(nextRow, nextColumn))
                return true;
            mGrid[row][column] = 0;
        }
    }
    return false;
}

void ReferenceGrid::ShuffleArray(std::vector<std::int64_t>& list)
{
    // Swaps from the end towards the front, eight draws for nine digits. The signed index matters
    // for an empty list: it starts at -1 and the loop does not run.
    for (std::int64_t i = static_cast<std::int64_t>(list.size()) - 1; i >= 1; --i) {
        const std::int64_t j = RandomSource::Current().Draw(0, i);
        std::swap(list[i], list[j]);
    }
}

// Empties random cells until the target is met or 100 attempts are used up. Hitting an already
// empty cell costs an attempt, so fewer cells than the target may go. At most 60 are removed,
// leaving 21 or more givens. Nothing here checks that the puzzle keeps a single solution.
void ReferenceGrid::CreatePuzzle()
{
    const std::int64_t target = 40 + RandomSource::Current().Draw(0, 20);
    std::int64_t removed = 0;
    for (int attempt = 1; attempt <= 100; ++attempt) {
        // Checked before drawing, so no further random numbers are used once the target is
        // reached.
        if (removed == target)
            break;
        const std::int64_t r = RandomSource::Current().Draw(0, 8);
        const std::int64_t c = RandomSource::Current().Draw(0, 8);
        if (mGrid[r][c] != 0) {
            mGrid[r][c] = 0;
            mIsGiven[r][c] = false;
            ++removed;
        }
    }
    // FillGridRecursive sets no flags, so the remaining digits become givens here.
    for (int r = 0; r < 9; ++r) {
        for (int c = 0; c < 9; ++c)
            mIsGiven[r][c] = mGrid[r][c] != 0;
    }
}

// Takes digits and given flags as they are, without a rule check, and works out the candidates
// here instead of copying them.
void ReferenceGrid::CopyFrom(const SudokuGrid& grid)
{
    for (int r = 0; r < 9; ++r) {
        for (int c = 0; c < 9; ++c) {
            mGrid[r][c] = grid.GetCellValue(r, c);
            mIsGiven[r][c] = grid.IsCellGiven(r, c);
        }
    }
    UpdateCandidates();
}

// Works on the caller's grid. After Failed from an exhausted search, the singles found before it
// stay on the board; a null or inconsistent grid is not touched at all.
ReferenceOutcome ReferenceSolve(ReferenceGrid* grid, std::int64_t stepBudget)
{
    if (grid == nullptr || !grid->IsConsistent())
        return ReferenceOutcome::Failed;
    bool progress = true;
    while (progress) {
        progress = false;
        if (SolveNakedSingles(*grid))
            progress = true;
        if (SolveHiddenSingles(*grid))
            progress = true;
        // Placements go through SetCellValue, so a consistent grid stays consistent and a full one
        // is a solution.
        if (grid->IsComplete())
            return ReferenceOutcome::Solved;
    }
    std::int64_t steps = stepBudget;
    const bool solved = SolveWithBacktracking(*grid, steps);
    // Has to come before looking at solved, since the backtracking returns false both for no
    // solution and for a spent budget.
    if (steps < 0)
        return ReferenceOutcome::OutOfSteps;
    return solved ? ReferenceOutcome::Solved : ReferenceOutcome::Failed;
}

// Runs the same sweeps in the same order as ReferenceSolve, so it ends on the board that solver
// has before it starts to backtrack. The grid must not be null.
bool ReferenceSweepSingles(ReferenceGrid* grid)
{
    bool placed = false;
    bool progress = true;
    while (progress) {
        progress = false;
        if (SolveNakedSingles(*grid))
            progress = true;
        if (SolveHiddenSingles(*grid))
            progress = true;
        placed = placed || progress;
    }
    return placed;
}

namespace {

// Candidates as masks (bit d-1 for digit d) and the two rules every solver
// has, kept simple: a cell with one candidate takes it and its peers lose
// it, and a digit with one place in a unit goes there. Then a guess on the
// cell with the fewest candidates, on a copy.
struct Counter {
    using Board = std::array<unsigned, 81>;
    // Rows are units 0 to 8, columns 9 to 17, boxes 18 to 26.
    std::array<std::array<int, 9>, 27> units{};
    std::array<std::array<int, 20>, 81> peers{};
    // The search stops guessing once found reaches limit; first may stay null when the solution
    // itself is not wanted.
    int limit = 1;
    int found = 0;
    std::string* first = nullptr;

    Counter()
    {
        for (int i = 0; i < 9; ++i) {
            for (int j = 0; j < 9; ++j) {
                units[i][j] = i * 9 + j;
                units[9 + i][j] = j * 9 + i;
                // Box 4 at position 5 gives (3 + 1) * 9 + 3 + 2 = 41, which is row 4, column 5.
                units[18 + i][j] = (i / 3 * 3 + j / 3) * 9 + i % 3 * 3 + j % 3;
            }
        }
        for (int cell = 0; cell < 81; ++cell) {
            int n = 0;
            for (int other = 0; other < 81; ++other) {
                const bool sameBox = other / 27 == cell / 27 && other % 9 / 3 == cell % 9 / 3;
                // Eight cells of the row, eight of the column and four more of the box make 20,
                // exactly the size of the array. The single condition keeps a cell that shares
                // both row and box from being listed twice.
                if (other != cell && (other / 9 == cell / 9 || other % 9 == cell % 9 || sameBox))
                    peers[cell][n++] = other;
            }
        }
    }

    // false when some cell or some digit of a unit has no place left.
    bool Propagate(Board& board, std::array<bool, 81>& spread) const
    {
        // Repeats until a full round changes nothing. A cell emptied by the spreading below is
        // noticed at the latest in the next round, which is certain to come because changed is
        // set.
        for (bool changed = true; changed;) {
            changed = false;
            for (int cell = 0; cell < 81; ++cell) {
                if (board[cell] == 0)
                    return false;
                if (spread[cell] || std::popcount(board[cell]) != 1)
                    continue;
                // Marks that the digit has been taken from the peers, so it is done once per cell.
                // On return with true, every cell down to one candidate has been spread.
                spread[cell] = true;
                changed = true;
                for (const int peer : peers[cell])
                    board[peer] &= ~board[cell];
            }
            for (const auto& unit : units) {
                for (unsigned bit = 1; bit < 0x200; bit <<= 1) {
                    int places = 0;
                    int place = -1;
                    for (const int cell : unit) {
                        if (board[cell] & bit) {
                            ++places;
                            place = cell;
                        }
                    }
                    if (places == 0)
                        return false;
                    // Without the second test, a settled cell would report a change in every round
                    // and the loop would not end.
                    if (places == 1 && board[place] != bit) {
                        board[place] = bit;
                        changed = true;
                    }
                }
            }
        }
        return true;
    }

    // Board and marks are passed by value, so a failed guess needs no undoing.
    void Search(Board board, std::array<bool, 81> spread)
    {
        if (!Propagate(board, spread))
            return;
        int best = -1;
        for (int cell = 0; cell < 81; ++cell) {
            const int count = std::popcount(board[cell]);
            // Fewest candidates first keeps the branching small; on a tie the earlier cell wins.
            if (count > 1 && (best < 0 || count < std::popcount(board[best])))
                best = cell;
        }
        // Propagate has ruled out empty masks, so no cell above one candidate means that each has
        // exactly one and the board is solved.
        if (best < 0) {
            if (found++ == 0 && first != nullptr) {
                first->clear();
                // Mask 0x10 has four trailing zeros and becomes '5'.
                for (const unsigned mask : board)
                    first->push_back(static_cast<char>('0' + std::countr_zero(mask) + 1));
            }
            return;
        }
        for (unsigned rest = board[best]; rest != 0 && found < limit; rest &= rest - 1) {
            Board next = board;
            // Picks the lowest bit, and the loop step then drops it: a mask of binary 10110 tries
            // 2, 3 and 5 in turn.
            next[best] = rest & (~rest + 1);
            Search(next, spread);
        }
    }
};

} // namespace

// Returns the number of solutions, capped at limit, so an answer equal to limit means at least
// that many. The text needs 81 characters from '0' to '9'; a '.' is not understood here. A board
// that breaks a rule counts 0, and first is then left alone.
int ReferenceCountSolutions(const std::string& cells, int limit, std::string* first)
{
    Counter counter;
    Counter::Board board{};
    for (int cell = 0; cell < 81; ++cell)
        board[cell] = cells[cell] == '0' ? 0x1FFu : 1u << (cells[cell] - '1');
    counter.limit = limit;
    counter.first = first;
    counter.Search(board, {});
    return counter.found;
}

// The first solution Counter meets need not be the smallest, because it branches on the cell with
// the fewest candidates. When several exist, the smallest is built cell by cell. Without a
// solution, the output text is not changed.
bool ReferenceFirstSolution(const std::string& cells, std::string& solution)
{
    std::string any;
    const int count = ReferenceCountSolutions(cells, 2, &any);
    if (count == 0)
        return false;
    if (count == 1) {
        solution = any;
        return true;
    }
    // Fix the cells one at a time in reading order, each to the smallest
    // digit that some solution of the cells fixed so far still has there.
    std::string prefix = cells;
    for (int cell = 0; cell < 81; ++cell) {
        if (prefix[cell] != '0')
            continue;
        // any is a full solution that agrees with the cells fixed so far, so its own digit is
        // known to work and just the smaller ones need a trial. If it has 6 here, 1 to 5 are
        // tried.
        for (char digit = '1'; digit < any[cell]; ++digit) {
            std::string trial = prefix;
            trial[cell] = digit;
            ReferenceGrid grid;
            grid.LoadFromString(trial);
            std::string other;
            // The cheap rule check comes first and spares a search for digits that clash at once.
            if (grid.IsConsistent() && ReferenceCountSolutions(trial, 1, &other) == 1) {
                any = other;
                break;
            }
        }
        prefix[cell] = any[cell];
    }
    solution = prefix;
    return true;
}

// Gives the answer the plain solver would reach without a budget. Singles are forced, so they
// belong to every solution, and its reading-order backtracking then finds the smallest one, which
// is what ReferenceFirstSolution returns.
ReferenceResult ReferenceSolveText(const std::string& board, std::int64_t stepBudget)
{
    ReferenceGrid grid;
    grid.LoadFromString(board);
    const ReferenceOutcome outcome = ReferenceSolve(&grid, stepBudget);
    if (outcome != ReferenceOutcome::OutOfSteps)
        return {outcome == ReferenceOutcome::Solved, grid.SaveToString(), true};
    ReferenceResult result;
    if (ReferenceFirstSolution(board, result.after)) {
        result.solved = true;
        return result;
    }
    // No solution exists, so the unlimited solver would end with just the singles placed. The
    // half-tried grid is reloaded and swept to get that board.
    grid.LoadFromString(board);
    ReferenceSweepSingles(&grid);
    result.after = grid.SaveToString();
    return result;
}
