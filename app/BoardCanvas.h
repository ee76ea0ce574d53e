#pragma once

#include <QString>
#include <QWidget>

#include <cstdint>

class Graphics;
class QFocusFrame;
class QKeyEvent;
class SudokuGrid;
class winMain;

// The board canvas: hands its paint, mouse-down and key-down events to the
// main window, and holds the board's geometry and drawing, which the window's
// handlers use. It takes the keyboard focus when the window opens and on a
// click on a cell, but is no stop of the Tab key; while it has the focus a
// ring shows around it.
class BoardCanvas : public QWidget {
    Q_OBJECT

public:
    BoardCanvas(winMain& window, QWidget* parent);

    // Where the board lies inside a canvas of the given size: the largest
    // square of whole cells that fits, centred (a spare odd pixel goes right
    // or down).
    struct Geometry {
        std::int64_t cellSize;
        std::int64_t boardSize;
        std::int64_t offsetX;
        std::int64_t offsetY;
    };
    static Geometry GeometryFor(std::int64_t width, std::int64_t height);

    // Draws the whole board of a width x height canvas on g: background,
    // selection highlight (none while the selection is -1, -1), digits,
    // candidates when shown, then the lines over them. Draws nothing without
    // a grid. Leaves g black with a pen of one unit.
    static void Draw(Graphics& g, const SudokuGrid* grid, std::int64_t selectedRow, std::int64_t selectedCol,
                     bool showCandidates, std::int64_t width, std::int64_t height);

    // A repaint that happens when the event loop next runs, never at once.
    void RequestRepaint();
    // How many repaints have been asked for so far (lets tests tell a command
    // that repaints from one that does not).
    int RepaintRequests() const { return mRepaintRequests; }

    // The ring the style draws around the canvas while it has the focus.
    QFocusFrame* FocusRing() const { return mFocusRing; }

    // The key's text as the board's key rules read it: Backspace, Delete and
    // Esc become the characters with codes 8, 127 and 27 on every platform.
    static QString KeyText(const QKeyEvent& event);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    winMain& mWindow;
    QFocusFrame* mFocusRing = nullptr;
    int mRepaintRequests = 0;
};
