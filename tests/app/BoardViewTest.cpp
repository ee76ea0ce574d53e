// The board view: what the drawing hands to the surface (recorded), and the
// pixels where the pixels themselves are the point (frame, focus ring,
// selection inset).
#include "AppTestSupport.h"
#include "BoardCanvas.h"
#include "Graphics.h"
#include "RecordingPage.h"

#include <QApplication>
#include <QCheckBox>
#include <QFocusFrame>
#include <QFontMetricsF>
#include <QPainter>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace apptest;

namespace {

const QColor White(255, 255, 255);
const QColor BoardBackground(240, 240, 240);
const QColor Selection(255, 255, 150);
const QColor GivenDigit(0, 0, 0);
const QColor EnteredDigit(0, 0, 255);
const QColor CandidateGrey(100, 100, 100);
const QColor ThinLine(150, 150, 150);
const QColor Black(0, 0, 0);

// Row 4 holds 2, 3, 4, 6, 7 and 8, so the centre cell's candidates are 1, 5
// and 9; a given 7 sits in the top-left cell and an entered 7 in the
// bottom-right one.
std::unique_ptr<SudokuGrid> SampleGrid()
{
    std::string puzzle(81, '0');
    puzzle.replace(36, 9, "234000678");
    puzzle[0] = '7';
    auto grid = std::make_unique<SudokuGrid>();
    EXPECT_TRUE(grid->LoadFromString(puzzle));
    EXPECT_TRUE(grid->SetCellValue(8, 8, 7));
    return grid;
}

// The board of a width x height canvas drawn on a recording page, one unit a
// pixel, with the canvas's own surface settings.
void Record(RecordingPage& page, const SudokuGrid* grid, std::int64_t row, std::int64_t col, bool candidates,
            int width, int height)
{
    QPainter painter(&page);
    Graphics g(painter, width, height, Graphics::OutlinePlacement::Inside);
    BoardCanvas::Draw(g, grid, row, col, candidates, width, height);
}

QFont Arial(double size, bool bold)
{
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(size); // the recording page has 72 units per inch
    font.setBold(bold);
    return font;
}

std::vector<const RecordingPage::Text*> TextsOfColor(const RecordingPage& page, const QColor& color)
{
    std::vector<const RecordingPage::Text*> found;
    for (const auto& t : page.texts)
        if (t.color == color)
            found.push_back(&t);
    return found;
}

struct SizeCase {
    const char* name;
    int width, height;
    std::int64_t cellSize, offsetX, offsetY;
    double digitSize, candidateSize;
};

class BoardDrawing : public ::testing::TestWithParam<SizeCase> {};

} // namespace

TEST_P(BoardDrawing, HandsTheSurfaceTheLayoutOfItsCanvasSizeInPaintOrder)
{
    const SizeCase& c = GetParam();
    const auto grid = SampleGrid();
    RecordingPage page(c.width, c.height);
    Record(page, grid.get(), 4, 7, true, c.width, c.height);
    const std::int64_t cell = c.cellSize, board = 9 * cell, ox = c.offsetX, oy = c.offsetY;

    // Fills: the canvas, the board, the selected cell inset by 2.
    std::vector<RecordingPage::Rect> fills, outlines;
    for (const auto& r : page.rects)
        (r.filled ? fills : outlines).push_back(r);
    ASSERT_EQ(fills.size(), 3u);
    EXPECT_EQ(fills[0].rect, QRectF(0, 0, c.width, c.height));
    EXPECT_EQ(fills[0].color, White);
    EXPECT_EQ(fills[1].rect, QRectF(ox, oy, board, board));
    EXPECT_EQ(fills[1].color, BoardBackground);
    EXPECT_EQ(fills[2].rect, QRectF(ox + 7 * cell + 2, oy + 4 * cell + 2, cell - 4, cell - 4));
    EXPECT_EQ(fills[2].color, Selection);

    // Digits: a given black 7 and an entered blue 7, bold, centred on the
    // measured width and line height.
    const QFontMetricsF digit(Arial(c.digitSize, true), &page);
    const auto w = static_cast<std::int64_t>(digit.horizontalAdvance(QStringLiteral("7")));
    const auto h = static_cast<std::int64_t>(digit.height());
    struct Expected {
        QColor color;
        std::int64_t row, col;
    };
    EXPECT_EQ(TextsOfColor(page, GivenDigit).size(), 7u) << "the given 7 and the six givens of row 4";
    for (const Expected& e : {Expected{GivenDigit, 0, 0}, Expected{EnteredDigit, 8, 8}}) {
        std::vector<const RecordingPage::Text*> texts;
        const QRectF cellArea(ox + e.col * cell, oy + e.row * cell, cell, cell);
        for (const auto* text : TextsOfColor(page, e.color))
            if (cellArea.contains(text->baselineStart))
                texts.push_back(text);
        ASSERT_EQ(texts.size(), 1u) << e.color.name().toStdString();
        EXPECT_EQ(texts[0]->text, QStringLiteral("7"));
        EXPECT_TRUE(texts[0]->bold);
        EXPECT_NEAR(texts[0]->fontSize, c.digitSize, 1e-6);
        EXPECT_EQ(texts[0]->baselineStart, QPointF(ox + e.col * cell + (cell - w) / 2.0,
                                                   oy + e.row * cell + (cell - h) / 2.0 + h));
    }

    // Candidates 1, 5 and 9 of the centre cell in their fixed places, plain
    // grey; nothing else is written in grey.
    const double t = QFontMetricsF(Arial(c.candidateSize, false), &page).height();
    const std::int64_t m = (cell - 6) / 3;
    const auto candidates = TextsOfColor(page, CandidateGrey);
    std::vector<QString> centre;
    for (const auto* text : candidates) {
        EXPECT_FALSE(text->bold);
        EXPECT_NEAR(text->fontSize, c.candidateSize, 1e-6);
        const std::int64_t x = ox + 4 * cell, y = oy + 4 * cell;
        if (text->baselineStart.x() >= x && text->baselineStart.x() < x + cell && text->baselineStart.y() >= y
            && text->baselineStart.y() < y + cell) {
            const int d = text->text.toInt();
            const std::int64_t q = (d - 1) / 3, p = (d - 1) % 3;
            EXPECT_EQ(text->baselineStart, QPointF(static_cast<std::int64_t>(x + 3 + p * m + m / 4.0),
                                                   static_cast<std::int64_t>(y + 3 + q * m + m / 2.0 + t / 2.0)));
            centre.push_back(text->text);
        }
    }
    EXPECT_EQ(centre, (std::vector<QString>{"1", "5", "9"}));

    // Lines: thin grey ones up to the board's last pixel, then the frame (pen
    // 3, its outer side on the board's edge), then black box lines three
    // pixels wide over the full board, all drawn last.
    std::vector<QLineF> thin, boxes, expectedThin, expectedBoxes;
    for (std::int64_t i : {1, 2, 4, 5, 7, 8}) {
        expectedThin.emplace_back(ox + i * cell, oy, ox + i * cell, oy + board - 1);
        expectedThin.emplace_back(ox, oy + i * cell, ox + board - 1, oy + i * cell);
    }
    for (std::int64_t k : {3, 6})
        for (std::int64_t d : {0, 1, 2}) {
            expectedBoxes.emplace_back(ox + k * cell + d, oy, ox + k * cell + d, oy + board);
            expectedBoxes.emplace_back(ox, oy + k * cell + d, ox + board, oy + k * cell + d);
        }
    ASSERT_EQ(outlines.size(), 1u);
    const RecordingPage::Rect& frame = outlines[0];
    EXPECT_EQ(frame.color, Black);
    EXPECT_DOUBLE_EQ(frame.penWidth, 3);
    EXPECT_EQ(frame.rect.adjusted(-1.5, -1.5, 1.5, 1.5), QRectF(ox, oy, board, board));
    for (const auto& l : page.lines) {
        EXPECT_DOUBLE_EQ(l.penWidth, 1);
        if (l.color == ThinLine) {
            thin.push_back(l.line);
            EXPECT_LT(l.order, frame.order);
        } else {
            EXPECT_EQ(l.color, Black);
            boxes.push_back(l.line);
            EXPECT_GT(l.order, frame.order);
        }
    }
    EXPECT_EQ(thin, expectedThin);
    EXPECT_EQ(boxes, expectedBoxes);

    // Order: the canvas and the board, then the cells row by row, each
    // selection under its cell's text, then every line.
    int lastText = -1;
    for (const auto& text : page.texts) {
        EXPECT_GT(text.order, fills[1].order);
        lastText = std::max(lastText, text.order);
        if (text.color == EnteredDigit) {
            EXPECT_GT(text.order, fills[2].order) << "cell 8,8 comes after the selected 4,7";
        } else if (text.color == CandidateGrey && text.baselineStart.y() < oy + 4 * cell) {
            EXPECT_LT(text.order, fills[2].order) << "rows 0-3 come before the selected 4,7";
        }
    }
    for (const auto& l : page.lines)
        EXPECT_GT(l.order, lastText);
    EXPECT_GT(frame.order, lastText);
}

INSTANTIATE_TEST_SUITE_P(
    CanvasSizes, BoardDrawing,
    ::testing::Values(SizeCase{"Start450", 450, 450, 50, 0, 0, 25, 10},
                      SizeCase{"Smallest340", 340, 340, 37, 3, 3, 18.5, 9},
                      SizeCase{"LowerBound300", 300, 300, 33, 1, 1, 16.5, 9},
                      // Not square: the board is centred in the wider side.
                      SizeCase{"Wide450x300", 450, 300, 33, 76, 1, 16.5, 9}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BoardDrawing, CandidatesOnlyWhenShownAndNothingAtAllWithoutAGrid)
{
    const auto grid = SampleGrid();
    RecordingPage plain(450, 450);
    Record(plain, grid.get(), -1, -1, false, 450, 450);
    EXPECT_TRUE(TextsOfColor(plain, CandidateGrey).empty());
    EXPECT_EQ(plain.texts.size(), 8u) << "the digits only";
    // No selection: the canvas and the board are the only fills.
    EXPECT_EQ(std::count_if(plain.rects.begin(), plain.rects.end(), [](const auto& r) { return r.filled; }), 2);

    RecordingPage none(450, 450);
    Record(none, nullptr, 0, 0, true, 450, 450);
    EXPECT_TRUE(none.Empty());
}

TEST(BoardView, PaintDrawsTheWindowsGridSelectionAndCandidateOption)
{
    // The paint handler hands the drawing the window's own state.
    auto window = WindowWith(std::string(81, '0'));
    QTest::mouseClick(window->SudokuCanvas(), Qt::LeftButton, Qt::NoModifier, QPoint(125, 260));
    auto paint = [&](RecordingPage& page) {
        QPainter painter(&page);
        Graphics g(painter, 450, 450, Graphics::OutlinePlacement::Inside);
        window->SudokuCanvas_Paint(g);
    };
    RecordingPage page(450, 450);
    paint(page);
    ASSERT_GE(page.rects.size(), 3u);
    EXPECT_EQ(page.rects[2].rect, QRectF(102, 252, 46, 46)) << "row 5, column 2";
    EXPECT_EQ(page.texts.size(), 81u * 9u) << "every candidate of an empty board";
    window->ShowCandidatesCheckbox()->setChecked(false);
    RecordingPage plain(450, 450);
    paint(plain);
    EXPECT_TRUE(plain.texts.empty());
}

namespace {

QColor At(const QImage& image, int x, int y) { return image.pixelColor(x, y); }

// Pixels of exactly this colour inside the rectangle.
int Count(const QImage& image, const QRect& area, const QColor& color)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            count += image.pixelColor(x, y) == color;
    return count;
}

void ResizeCanvasTo(winMain& window, int side)
{
    // The canvas side follows the content size: width - 160 when the width
    // limits it.
    window.ArrangeForContentSize(side + 160, side + 200);
    ASSERT_EQ(window.SudokuCanvas()->size(), QSize(side, side));
}

// The canvas rendered at a device pixel ratio, over magenta.
QImage RenderCanvasAt(const winMain& window, double ratio)
{
    QWidget* canvas = window.SudokuCanvas();
    QImage image(canvas->size() * ratio, QImage::Format_ARGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(QColor(255, 0, 255));
    canvas->render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
    return image;
}

// The run of black pixels that starts at (x, y) and goes dx, dy per step.
int BlackRun(const QImage& image, int x, int y, int dx, int dy)
{
    int run = 0;
    while (x >= 0 && y >= 0 && x < image.width() && y < image.height() && At(image, x, y) == Black) {
        ++run;
        x += dx;
        y += dy;
    }
    return run;
}

} // namespace

TEST(BoardView, DrawsNothingBeforeTheWindowHasAGrid)
{
    winMain window;
    const QImage image = RenderCanvas(window);
    EXPECT_EQ(Count(image, image.rect(), QColor(255, 0, 255)), image.width() * image.height());
}

TEST(BoardView, TheFrameIsThreePixelsWideOnEverySideAtEverySizeAndScale)
{
    auto window = WindowWith(std::string(81, '0'));
    window->ShowCandidatesCheckbox()->setChecked(false);
    for (const int side : {450, 340, 521}) {
        ResizeCanvasTo(*window, side);
        const int cell = side / 9, board = cell * 9, offset = (side - board) / 2;
        for (const int ratio : {1, 2}) {
            SCOPED_TRACE(testing::Message() << "canvas " << side << " at ratio " << ratio);
            const QImage image = RenderCanvasAt(*window, ratio);
            const int width = 3 * ratio;
            // Through the middle of the second row and column, clear of box lines.
            const int across = (offset + cell + cell / 2) * ratio;
            const int first = offset * ratio, last = (offset + board) * ratio - 1;
            EXPECT_EQ(BlackRun(image, first, across, 1, 0), width) << "left";
            EXPECT_EQ(BlackRun(image, last, across, -1, 0), width) << "right";
            EXPECT_EQ(BlackRun(image, across, first, 0, 1), width) << "top";
            EXPECT_EQ(BlackRun(image, across, last, 0, -1), width) << "bottom";
            // Nothing of the frame, and no end of a line that reaches the
            // board's edge, outside the board: the pixels around it stay white.
            if (offset > 0) {
                for (int along = first - 1; along <= last + 1; ++along) {
                    SCOPED_TRACE(testing::Message() << "at " << along);
                    EXPECT_EQ(At(image, first - 1, along), White) << "left";
                    EXPECT_EQ(At(image, last + 1, along), White) << "right";
                    EXPECT_EQ(At(image, along, first - 1), White) << "top";
                    EXPECT_EQ(At(image, along, last + 1), White) << "bottom";
                }
            }
        }
    }
}

TEST(BoardView, SelectionIsAYellowSquareInsetByTwoPixels)
{
    auto window = WindowWith(std::string(81, '0'));
    window->ShowCandidatesCheckbox()->setChecked(false);
    QTest::mouseClick(window->SudokuCanvas(), Qt::LeftButton, Qt::NoModifier, QPoint(75, 75));
    const QImage image = RenderCanvas(*window);
    const int x = 50, y = 50, cell = 50;
    EXPECT_EQ(At(image, x + 2, y + 2), Selection);
    EXPECT_EQ(At(image, x + cell - 3, y + cell - 3), Selection);
    EXPECT_EQ(At(image, x + 1, y + 25), BoardBackground);
    EXPECT_EQ(At(image, x + cell - 2, y + 25), BoardBackground);
    EXPECT_EQ(At(image, x + 25, y + 1), BoardBackground);
    EXPECT_EQ(At(image, x + 25, y + cell - 2), BoardBackground);
    EXPECT_EQ(Count(image, image.rect(), Selection), (cell - 4) * (cell - 4)) << "one cell only";

    QTest::keyClick(window->SudokuCanvas(), Qt::Key_Escape);
    EXPECT_EQ(Count(RenderCanvas(*window), image.rect(), Selection), 0);
}

TEST(BoardView, AFocusRingShowsAroundTheFocusedBoardAndFollowsItsSize)
{
    auto window = OpenedWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    BoardCanvas* canvas = window->SudokuCanvas();
    ASSERT_TRUE(canvas->hasFocus());
    QWidget* content = window->centralWidget();

    // Pixels of the 20-pixel margin just outside the canvas on each side; on
    // the right at a height between the buttons and the check boxes, which
    // the smallest window brings up to the canvas.
    auto marginPixels = [&](const QImage& image) {
        const QRect c = canvas->geometry();
        const int y = 140, x = c.center().x();
        return std::vector<QColor>{At(image, c.left() - 1, y), At(image, c.right() + 1, y),
                                   At(image, x, c.top() - 1), At(image, x, c.bottom() + 1)};
    };
    for (const int side : {450, 340}) {
        SCOPED_TRACE(side);
        ResizeCanvasTo(*window, side);
        canvas->setFocus();
        QApplication::processEvents();
        const QImage focused = content->grab().toImage();
        canvas->clearFocus();
        QApplication::processEvents();
        const QImage unfocused = content->grab().toImage();
        const QColor background = At(unfocused, 5, 5);
        for (const QColor& pixel : marginPixels(unfocused))
            EXPECT_EQ(pixel, background) << "no ring without the focus";
        for (const QColor& pixel : marginPixels(focused))
            EXPECT_NE(pixel, background) << "ring on every side";
        // The ring stays in the margin: the canvas's own pixels are the same.
        const QRect c = canvas->geometry();
        EXPECT_EQ(focused.copy(c), unfocused.copy(c));
        EXPECT_FALSE(canvas->FocusRing()->isVisible());
    }
}

TEST(BoardView, HighlightErrorsChangesNoPixel)
{
    // A clash in row 0, so there would be something to highlight.
    std::string puzzle(81, '0');
    puzzle[0] = '5';
    puzzle[1] = '5';
    auto window = WindowWith(puzzle);
    const QImage before = RenderCanvas(*window);
    window->HighlightErrorsCheckbox()->setChecked(false);
    EXPECT_EQ(RenderCanvas(*window), before);
    window->HighlightErrorsCheckbox()->setChecked(true);
    EXPECT_EQ(RenderCanvas(*window), before);
}
