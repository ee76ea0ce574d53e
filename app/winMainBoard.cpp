// The board canvas's handlers: drawing the board and taking clicks and keys on it.
#include "winMain.h"

#include "BoardCanvas.h"
#include "SudokuGrid.h"

#include <QCheckBox>
#include <QLabel>

#include <limits>

namespace {

// Prints the numbers as given, so callers add 1 to the zero-based selection first: row 0, column 4
// is passed as 1 and 5 and reads "1,5".
QString CellText(std::int64_t row, std::int64_t col)
{
    return QString::number(row) + QLatin1Char(',') + QString::number(col);
}

// The number at the start of a key's text, as far as its digits go; a run of
// digits too long for 64 bits saturates instead of overflowing.
std::int64_t LeadingNumber(const QString& text)
{
    std::int64_t value = 0;
    for (const QChar ch : text) {
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
            break;
        const int digit = ch.unicode() - '0';
        // The test comes before the multiplication because signed overflow is undefined. With
        // value at 922337203685477580, a digit 7 still fits and gives the maximum exactly, while
        // an 8 lowers the bound to 922337203685477579 and saturates.
        if (value > (std::numeric_limits<std::int64_t>::max() - digit) / 10)
            return std::numeric_limits<std::int64_t>::max();
        value = value * 10 + digit;
    }
    return value;
}

} // namespace

void winMain::SudokuCanvas_Paint(Graphics& g)
{
    BoardCanvas::Draw(g, mSudokuGrid.get(), mSelectedRow, mSelectedCol, ShowCandidatesCheckbox()->isChecked(),
                      mSudokuCanvas->width(), mSudokuCanvas->height());
}

// Returns true on every path; a click beside the board, or one made before a grid exists, leaves
// the selection and status line unchanged.
bool winMain::SudokuCanvas_MouseDown(std::int64_t x, std::int64_t y)
{
    if (!mSudokuGrid)
        return true;

    const BoardCanvas::Geometry g = BoardCanvas::GeometryFor(mSudokuCanvas->width(), mSudokuCanvas->height());
    if (x < g.offsetX || x > g.offsetX + g.boardSize || y < g.offsetY || y > g.offsetY + g.boardSize)
        return true;

    // With an offset of 0 and cells of 50, x = 120 gives column 2. The bounds test above must come
    // first: truncation would turn a slightly negative difference into 0 and select the first
    // cell.
    const std::int64_t col = (x - g.offsetX) / g.cellSize;
    const std::int64_t row = (y - g.offsetY) / g.cellSize;
    // The far edge line counts as on the board but is no cell of it.
    if (row >= 0 && row <= 8 && col >= 0 && col <= 8) {
        mSelectedRow = row;
        mSelectedCol = col;
        mSudokuCanvas->setFocus(Qt::MouseFocusReason);
        mSudokuCanvas->RequestRepaint();
        SetStatus(QStringLiteral("Selected cell: ") + CellText(row + 1, col + 1) + QStringLiteral(" - Canvas focused"));
    }
    return true;
}

// Returns false only when there is no grid or selection, or when no branch takes the key; a
// refused move still returns true.
bool winMain::SudokuCanvas_KeyDown(const QString& key)
{
    // InitializeGame and character 27 set both indices to -1 for no selection. The header starts
    // them at 0, so before the grid exists the null test alone stops a key here.
    if (!mSudokuGrid || mSelectedRow == -1 || mSelectedCol == -1) {
        SetStatus(QStringLiteral("No cell selected for KeyDown"));
        return false;
    }

    const QString cell = CellText(mSelectedRow + 1, mSelectedCol + 1);
    // Settled before the key is examined, so neither a digit nor a clearing key reaches
    // SetCellValue for a given cell.
    if (mSudokuGrid->IsCellGiven(mSelectedRow, mSelectedCol)) {
        SetStatus(QStringLiteral("Cannot edit given numbers at ") + cell);
        return true;
    }

    // This compares text, not numbers: "12" sorts between "1" and "9" and goes on as 12, while
    // "95" sorts after "9" and ends as an unhandled key.
    if (key >= QLatin1String("1") && key <= QLatin1String("9")) {
        const std::int64_t n = LeadingNumber(key);
        const QString digit = QString::number(n);
        SetStatus(QStringLiteral("Trying to place ") + digit + QStringLiteral(" at ") + cell);
        if (!mSudokuGrid->IsValidMove(mSelectedRow, mSelectedCol, n)) {
            SetStatus(QStringLiteral("INVALID: ") + digit + QStringLiteral(" conflicts in row/column/box at ") + cell);
            return true;
        }
        SetStatus(QStringLiteral("Valid move, setting value..."));
        if (!mSudokuGrid->SetCellValue(mSelectedRow, mSelectedCol, n)) {
            SetStatus(QStringLiteral("ERROR: SetCellValue returned False for ") + digit);
            return true;
        }
        mSudokuCanvas->RequestRepaint();
        SetStatus(QStringLiteral("SUCCESS: Entered ") + digit + QStringLiteral(" at ") + cell);
        // Checked only after a value has been stored; a full grid replaces the success message
        // with the verdict.
        if (mSudokuGrid->IsComplete())
            SetStatus(mSudokuGrid->IsConsistent() ? QStringLiteral("Congratulations! Puzzle solved!")
                                                  : QStringLiteral("Puzzle complete but has errors"));
        return true;
    }

    // Characters 8 and 127 are ASCII backspace and delete. "0" sorts before "1", so the digit
    // branch has not taken it. All three store 0.
    if (key == QString(QChar(8)) || key == QString(QChar(127)) || key == QLatin1String("0")) {
        SetStatus(QStringLiteral("Clearing cell..."));
        if (mSudokuGrid->SetCellValue(mSelectedRow, mSelectedCol, 0)) {
            mSudokuCanvas->RequestRepaint();
            SetStatus(QStringLiteral("Cleared cell ") + cell);
        } else {
            SetStatus(QStringLiteral("Failed to clear cell"));
        }
        return true;
    }

    // Character 27 is ASCII escape. With both indices back at -1, the next key stops at the test
    // at the top.
    if (key == QString(QChar(27))) {
        mSelectedRow = -1;
        mSelectedCol = -1;
        mSudokuCanvas->RequestRepaint();
        SetStatus(QStringLiteral("Cell deselected"));
        return true;
    }

    // An empty text (a key that types nothing) reports code 0.
    const QList<uint> codes = key.toUcs4();
    // toUcs4 joins surrogate pairs, so a character outside the basic plane reports its full code
    // point.
    const uint code = codes.isEmpty() ? 0 : codes.constFirst();
    SetStatus(QStringLiteral("Unhandled key: ") + key + QStringLiteral(" (ASCII: ") + QString::number(code)
              + QLatin1Char(')'));
    return false;
}
