#include "BoardCanvas.h"

#include "Graphics.h"
#include "SudokuGrid.h"
#include "winMain.h"

#include <QFocusFrame>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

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
    // The focus comes from the window when it opens and from the mouse
    // handler, and only for a click on a cell: a click beside the board or on
    // its far edge line leaves it alone, and Tab never stops here.
    setFocusPolicy(Qt::NoFocus);

    // The style draws the ring in the margin around the canvas. The common
    // styles fill it with the window text colour, which beside the board's
    // black frame would read as a heavier frame; the selection colour reads
    // as focus.
    mFocusRing = new QFocusFrame(parent);
    mFocusRing->setObjectName(QStringLiteral("SudokuCanvasFocusRing"));
    QPalette ring = mFocusRing->palette();
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
        ring.setColor(group, QPalette::WindowText, ring.color(group, QPalette::Highlight));
    mFocusRing->setPalette(ring);
    mFocusRing->hide();
}

BoardCanvas::Geometry BoardCanvas::GeometryFor(std::int64_t width, std::int64_t height)
{
    Geometry g{};
    g.cellSize = static_cast<std::int64_t>(static_cast<double>(std::min(width, height)) / 9.0);
    g.boardSize = g.cellSize * 9;
    g.offsetX = static_cast<std::int64_t>(static_cast<double>(width - g.boardSize) / 2.0);
    g.offsetY = static_cast<std::int64_t>(static_cast<double>(height - g.boardSize) / 2.0);
    return g;
}

void BoardCanvas::Draw(Graphics& g, const SudokuGrid* grid, std::int64_t selectedRow, std::int64_t selectedCol,
                       bool showCandidates, std::int64_t W, std::int64_t H)
{
    if (!grid)
        return;

    const Geometry geometry = GeometryFor(W, H);
    const std::int64_t cellSize = geometry.cellSize;
    const std::int64_t boardSize = geometry.boardSize;
    const std::int64_t offsetX = geometry.offsetX;
    const std::int64_t offsetY = geometry.offsetY;
    const auto d = [](std::int64_t v) { return static_cast<double>(v); };

    g.SetDrawingColor(QColor(255, 255, 255));
    g.FillRectangle(0, 0, d(W), d(H));

    g.SetDrawingColor(QColor(240, 240, 240));
    g.FillRectangle(d(offsetX), d(offsetY), d(boardSize), d(boardSize));

    for (std::int64_t r = 0; r <= 8; ++r) {
        for (std::int64_t c = 0; c <= 8; ++c) {
            const std::int64_t x = offsetX + c * cellSize;
            const std::int64_t y = offsetY + r * cellSize;

            if (r == selectedRow && c == selectedCol) {
                g.SetDrawingColor(QColor(255, 255, 150));
                g.FillRectangle(d(x + 2), d(y + 2), d(cellSize - 4), d(cellSize - 4));
            }

            const std::int64_t v = grid->GetCellValue(r, c);
            if (v >= 1) {
                g.SetFontName(QStringLiteral("Arial"));
                g.SetFontSize(std::max(12.0, d(cellSize) * 0.5));
                g.SetBold(true);
                g.SetDrawingColor(grid->IsCellGiven(r, c) ? QColor(0, 0, 0) : QColor(0, 0, 255));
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
                for (const std::int64_t digit : grid->GetCellCandidates(r, c)) {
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
    // The heavy frame lies inside the board, so at the canvas's own edge it
    // is as wide as everywhere else.
    Graphics g(painter, width(), height(), Graphics::OutlinePlacement::Inside);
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

void BoardCanvas::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    // Attaching places the ring around the canvas and shows it; from then on
    // it follows the canvas's moves and resizes by itself.
    mFocusRing->setWidget(this);
}

void BoardCanvas::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    // Detaching hides it.
    mFocusRing->setWidget(nullptr);
}
