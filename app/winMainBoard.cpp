// The board canvas: drawing the board and taking clicks and keys on it.
#include "winMain.h"

#include "Graphics.h"
#include "SudokuGrid.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Where the board lies inside a canvas of the given size: the largest square
// of whole cells that fits, centred (a spare odd pixel goes right or down).
struct BoardGeometry {
    std::int64_t cellSize;
    std::int64_t boardSize;
    std::int64_t offsetX;
    std::int64_t offsetY;
};

BoardGeometry GeometryFor(std::int64_t width, std::int64_t height)
{
    BoardGeometry g{};
    g.cellSize = static_cast<std::int64_t>(static_cast<double>(std::min(width, height)) / 9.0);
    g.boardSize = g.cellSize * 9;
    g.offsetX = static_cast<std::int64_t>(static_cast<double>(width - g.boardSize) / 2.0);
    g.offsetY = static_cast<std::int64_t>(static_cast<double>(height - g.boardSize) / 2.0);
    return g;
}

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
        if (value > (std::numeric_limits<std::int64_t>::max() - digit) / 10)
            return std::numeric_limits<std::int64_t>::max();
        value = value * 10 + digit;
    }
    return value;
}

bool IsModifierAlone(const QKeyEvent& event)
{
    switch (event.key()) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Meta:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_Hyper_L:
    case Qt::Key_Hyper_R:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
    case Qt::Key_ScrollLock:
        return true;
    default:
        return false;
    }
}

} // namespace

BoardCanvas::BoardCanvas(winMain& window, QWidget* parent) : QWidget(parent), mWindow(window)
{
    // The mouse handler gives the focus itself, and only for a click on a
    // cell: a click beside the board or on its far edge line leaves it alone.
    setFocusPolicy(Qt::NoFocus);
}

void BoardCanvas::RequestRepaint()
{
    ++mRepaintRequests;
    update();
}

QString BoardCanvas::KeyText(const QKeyEvent& event)
{
    switch (event.key()) {
    case Qt::Key_Backspace:
        return QString(QChar(8));
    case Qt::Key_Delete:
        return QString(QChar(127));
    case Qt::Key_Escape:
        return QString(QChar(27));
    default:
        return event.text();
    }
}

void BoardCanvas::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    Graphics g(painter, width(), height());
    mWindow.SudokuCanvas_Paint(g);
}

void BoardCanvas::mousePressEvent(QMouseEvent* event)
{
    // Under fractional display scaling a click lands between whole units; it
    // belongs to the unit it falls in, so rounding up into the next cell (or
    // onto the far edge line) would pick the wrong one.
    const QPointF at = event->position();
    if (mWindow.SudokuCanvas_MouseDown(static_cast<std::int64_t>(std::floor(at.x())),
                                       static_cast<std::int64_t>(std::floor(at.y()))))
        event->accept();
    else
        event->ignore();
}

void BoardCanvas::keyPressEvent(QKeyEvent* event)
{
    // Tab and Backtab belong to the window's focus chain, never to the board.
    if (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab) {
        event->ignore();
        return;
    }
    // A modifier pressed on its own is no key press of the board: it comes
    // first in every menu shortcut, and reporting it would overwrite the
    // status line that a cancelled shortcut command leaves as it was.
    if (IsModifierAlone(*event)) {
        event->ignore();
        return;
    }
    if (mWindow.SudokuCanvas_KeyDown(KeyText(*event)))
        event->accept();
    else
        event->ignore();
}

void winMain::SudokuCanvas_Paint(Graphics& g)
{
    if (!mSudokuGrid)
        return;

    const std::int64_t W = mSudokuCanvas->width();
    const std::int64_t H = mSudokuCanvas->height();
    const BoardGeometry geometry = GeometryFor(W, H);
    const std::int64_t cellSize = geometry.cellSize;
    const std::int64_t boardSize = geometry.boardSize;
    const std::int64_t offsetX = geometry.offsetX;
    const std::int64_t offsetY = geometry.offsetY;
    const auto d = [](std::int64_t v) { return static_cast<double>(v); };

    g.SetDrawingColor(QColor(255, 255, 255));
    g.FillRectangle(0, 0, d(W), d(H));

    g.SetDrawingColor(QColor(240, 240, 240));
    g.FillRectangle(d(offsetX), d(offsetY), d(boardSize), d(boardSize));

    const bool showCandidates = ShowCandidatesCheckbox()->isChecked();
    for (std::int64_t r = 0; r <= 8; ++r) {
        for (std::int64_t c = 0; c <= 8; ++c) {
            const std::int64_t x = offsetX + c * cellSize;
            const std::int64_t y = offsetY + r * cellSize;

            if (r == mSelectedRow && c == mSelectedCol) {
                g.SetDrawingColor(QColor(255, 255, 150));
                g.FillRectangle(d(x + 2), d(y + 2), d(cellSize - 4), d(cellSize - 4));
            }

            const std::int64_t v = mSudokuGrid->GetCellValue(r, c);
            if (v >= 1) {
                g.SetFontName(QStringLiteral("Arial"));
                g.SetFontSize(std::max(12.0, d(cellSize) * 0.5));
                g.SetBold(true);
                g.SetDrawingColor(mSudokuGrid->IsCellGiven(r, c) ? QColor(0, 0, 0) : QColor(0, 0, 255));
                const QString s = QString::number(v);
                const auto w = static_cast<std::int64_t>(g.TextWidth(s));
                const auto h = static_cast<std::int64_t>(g.TextHeight());
                g.DrawText(s, d(x) + d(cellSize - w) / 2.0, d(y) + d(cellSize - h) / 2.0 + d(h));
                g.SetBold(false);
            } else if (showCandidates) {
                g.SetFontName(QStringLiteral("Arial"));
                g.SetFontSize(std::max(9.0, d(cellSize) * 0.2));
                g.SetDrawingColor(QColor(100, 100, 100));
                g.SetBold(false);
                for (const std::int64_t digit : mSudokuGrid->GetCellCandidates(r, c)) {
                    if (digit < 1 || digit > 9)
                        continue;
                    const auto m = static_cast<std::int64_t>(d(cellSize - 6) / 3.0);
                    const std::int64_t q = (digit - 1) / 3;
                    const std::int64_t p = (digit - 1) % 3;
                    const auto px = static_cast<std::int64_t>(d(x + 3 + p * m) + d(m) / 4.0);
                    const double t = g.TextHeight();
                    const auto py = static_cast<std::int64_t>(d(y + 3 + q * m) + d(m) / 2.0 + t / 2.0);
                    g.DrawText(QString::number(digit), d(px), d(py));
                }
            }
        }
    }

    // Thin lines keep the pen width the surface starts with (one pixel).
    g.SetDrawingColor(QColor(150, 150, 150));
    for (std::int64_t i = 1; i <= 8; ++i) {
        if (i == 3 || i == 6)
            continue;
        g.DrawLine(d(offsetX + i * cellSize), d(offsetY), d(offsetX + i * cellSize), d(offsetY + boardSize - 1));
        g.DrawLine(d(offsetX), d(offsetY + i * cellSize), d(offsetX + boardSize - 1), d(offsetY + i * cellSize));
    }

    g.SetDrawingColor(QColor(0, 0, 0));
    g.SetPenSize(3);
    g.DrawRectangle(d(offsetX), d(offsetY), d(boardSize), d(boardSize));
    g.SetPenSize(1);

    for (const std::int64_t k : {3, 6}) {
        for (std::int64_t i = 0; i <= 2; ++i) {
            g.DrawLine(d(offsetX + k * cellSize + i), d(offsetY), d(offsetX + k * cellSize + i), d(offsetY + boardSize));
            g.DrawLine(d(offsetX), d(offsetY + k * cellSize + i), d(offsetX + boardSize), d(offsetY + k * cellSize + i));
        }
    }
}

bool winMain::SudokuCanvas_MouseDown(std::int64_t x, std::int64_t y)
{
    if (!mSudokuGrid)
        return true;

    const BoardGeometry g = GeometryFor(mSudokuCanvas->width(), mSudokuCanvas->height());
    if (x < g.offsetX || x > g.offsetX + g.boardSize || y < g.offsetY || y > g.offsetY + g.boardSize)
        return true;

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

bool winMain::SudokuCanvas_KeyDown(const QString& key)
{
    if (!mSudokuGrid || mSelectedRow == -1 || mSelectedCol == -1) {
        SetStatus(QStringLiteral("No cell selected for KeyDown"));
        return false;
    }

    const QString cell = CellText(mSelectedRow + 1, mSelectedCol + 1);
    if (mSudokuGrid->IsCellGiven(mSelectedRow, mSelectedCol)) {
        SetStatus(QStringLiteral("Cannot edit given numbers at ") + cell);
        return true;
    }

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
        if (mSudokuGrid->IsComplete())
            SetStatus(mSudokuGrid->IsConsistent() ? QStringLiteral("Congratulations! Puzzle solved!")
                                                  : QStringLiteral("Puzzle complete but has errors"));
        return true;
    }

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

    if (key == QString(QChar(27))) {
        mSelectedRow = -1;
        mSelectedCol = -1;
        mSudokuCanvas->RequestRepaint();
        SetStatus(QStringLiteral("Cell deselected"));
        return true;
    }

    // An empty text (a key that types nothing) reports code 0.
    const QList<uint> codes = key.toUcs4();
    const uint code = codes.isEmpty() ? 0 : codes.constFirst();
    SetStatus(QStringLiteral("Unhandled key: ") + key + QStringLiteral(" (ASCII: ") + QString::number(code)
              + QLatin1Char(')'));
    return false;
}
