// The board as pixels.
#include "AppTestSupport.h"

#include <QCheckBox>
#include <QFontMetricsF>
#include <QTest>

#include <gtest/gtest.h>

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

struct Geometry {
    int cellSize, offset;
};

// The board geometry of a square canvas of the given side.
Geometry GeometryOf(int side)
{
    const int cell = side / 9;
    return {cell, (side - cell * 9) / 2};
}

QColor At(const QImage& image, int x, int y) { return image.pixelColor(x, y); }

// Smoothed grey text: neutral and darker than the board.
bool IsGreyInk(const QColor& c) { return c.red() == c.green() && c.green() == c.blue() && c.red() < 235; }

int CountGreyInk(const QImage& image, const QRect& area)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            count += IsGreyInk(image.pixelColor(x, y));
    return count;
}

// Pixels of exactly this colour inside the rectangle.
int Count(const QImage& image, const QRect& area, const QColor& color)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            count += image.pixelColor(x, y) == color;
    return count;
}

// A cell without its border pixels, which the lines may cover.
QRect Interior(const Geometry& g, int row, int col)
{
    return QRect(g.offset + col * g.cellSize + 3, g.offset + row * g.cellSize + 3, g.cellSize - 6, g.cellSize - 6);
}

// Sizes are surface units, so a font of size s is s pixels on the canvas.
QFont ArialOfPixelSize(double size, bool bold, const QPaintDevice& device)
{
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(size * 72.0 / device.logicalDpiY());
    font.setBold(bold);
    return font;
}

void ResizeCanvasTo(winMain& window, int side)
{
    // The canvas side follows the content size: width - 160 when the width
    // limits it.
    window.ArrangeForContentSize(side + 160, side + 200);
    ASSERT_EQ(window.SudokuCanvas()->size(), QSize(side, side));
}

void ClickCell(winMain& window, const Geometry& g, int row, int col)
{
    QTest::mouseClick(window.SudokuCanvas(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(g.offset + col * g.cellSize + g.cellSize / 2, g.offset + row * g.cellSize + g.cellSize / 2));
}

} // namespace

TEST(BoardView, DrawsNothingBeforeTheWindowHasAGrid)
{
    winMain window;
    const QImage image = RenderCanvas(window);
    EXPECT_EQ(Count(image, image.rect(), QColor(255, 0, 255)), image.width() * image.height());
}

TEST(BoardView, LinesLieOnCellBoundariesAndBoxLinesAreThreePixelsWide)
{
    for (const int side : {450, 340, 300}) {
        SCOPED_TRACE(side);
        auto window = WindowWith(std::string(81, '0'));
        window->ShowCandidatesCheckbox()->setChecked(false);
        ResizeCanvasTo(*window, side);
        const Geometry g = GeometryOf(side);
        const QImage image = RenderCanvas(*window);
        const int board = g.cellSize * 9;
        const int across = g.offset + g.cellSize / 2; // a pixel row through the middle of row 0

        for (int i = 1; i <= 8; ++i) {
            const int at = g.offset + i * g.cellSize;
            if (i == 3 || i == 6) {
                for (int d = 0; d <= 2; ++d) {
                    EXPECT_EQ(At(image, at + d, across), Black) << "vertical box line " << i << "+" << d;
                    EXPECT_EQ(At(image, across, at + d), Black) << "horizontal box line " << i << "+" << d;
                }
                EXPECT_EQ(At(image, at - 1, across), BoardBackground);
                EXPECT_EQ(At(image, at + 3, across), BoardBackground);
            } else {
                EXPECT_EQ(At(image, at, across), ThinLine) << "vertical line " << i;
                EXPECT_EQ(At(image, across, at), ThinLine) << "horizontal line " << i;
                EXPECT_EQ(At(image, at - 1, across), BoardBackground);
                EXPECT_EQ(At(image, at + 1, across), BoardBackground);
            }
        }
        // The border is black on all four sides; outside the board the canvas
        // is white.
        EXPECT_EQ(At(image, g.offset, across), Black);
        EXPECT_EQ(At(image, g.offset + board - 1, across), Black);
        EXPECT_EQ(At(image, across, g.offset), Black);
        EXPECT_EQ(At(image, across, g.offset + board - 1), Black);
        if (g.offset >= 2) {
            EXPECT_EQ(At(image, 0, across), White);
            EXPECT_EQ(At(image, side - 1, across), White);
        }
        EXPECT_EQ(At(image, g.offset + g.cellSize / 2, g.offset + g.cellSize + g.cellSize / 2), BoardBackground);
    }
}

TEST(BoardView, SelectionIsAYellowSquareInsetByTwoPixels)
{
    auto window = WindowWith(std::string(81, '0'));
    window->ShowCandidatesCheckbox()->setChecked(false);
    const Geometry g = GeometryOf(450);
    ClickCell(*window, g, 1, 1);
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

TEST(BoardView, GivenDigitsAreBlackAndEnteredDigitsBlueWithTheBaselineWhereTheLayoutPutsIt)
{
    // A given 7 in the top-left cell; the bottom-right cell takes an entered 7.
    std::string puzzle(81, '0');
    puzzle[0] = '7';
    auto window = WindowWith(puzzle);
    const Geometry g = GeometryOf(450);
    ClickCell(*window, g, 8, 8);
    QTest::keyClick(window->SudokuCanvas(), '7');
    ASSERT_EQ(window->Grid()->GetCellValue(8, 8), 7);
    ClickCell(*window, g, 4, 4); // move the highlight away from the digit
    const QImage image = RenderCanvas(*window);

    const QRect given = Interior(g, 0, 0);
    const QRect entered = Interior(g, 8, 8);
    EXPECT_GT(Count(image, given, GivenDigit), 20);
    EXPECT_EQ(Count(image, given, EnteredDigit), 0);
    EXPECT_GT(Count(image, entered, EnteredDigit), 20);
    EXPECT_EQ(Count(image, entered, GivenDigit), 0);

    // Centred on the measured width; the baseline at y + (cell - h) / 2 + h.
    const QFontMetricsF metrics(ArialOfPixelSize(25, true, image), &image);
    const int w = static_cast<int>(metrics.horizontalAdvance(QStringLiteral("7")));
    const int h = static_cast<int>(metrics.height());
    const double left = (50 - w) / 2.0;
    const double baseline = (50 - h) / 2.0 + h;
    const QRectF glyph = metrics.tightBoundingRect(QStringLiteral("7")).translated(left, baseline);
    QRect inked;
    for (int y = given.top(); y <= given.bottom(); ++y)
        for (int x = given.left(); x <= given.right(); ++x)
            if (At(image, x, y) != BoardBackground)
                inked |= QRect(x, y, 1, 1);
    EXPECT_NEAR(inked.left(), glyph.left(), 1.5);
    EXPECT_NEAR(inked.right() + 1, glyph.right(), 1.5);
    EXPECT_NEAR(inked.top(), glyph.top(), 1.5);
    EXPECT_NEAR(inked.bottom() + 1, glyph.bottom(), 1.5);
}

TEST(BoardView, CandidatesTakeTheirFixedPlacesInAThreeByThreeLayout)
{
    // Row 4 holds 2, 3, 4, 6, 7 and 8, so the centre cell's candidates are 1, 5, 9.
    std::string puzzle(81, '0');
    puzzle.replace(36, 9, "234000678");
    for (const int side : {450, 340}) {
        SCOPED_TRACE(side);
        auto window = WindowWith(puzzle);
        ResizeCanvasTo(*window, side);
        const Geometry g = GeometryOf(side);
        const QImage image = RenderCanvas(*window);

        const double size = std::max(9.0, g.cellSize * 0.2);
        const QFontMetricsF metrics(ArialOfPixelSize(size, false, image), &image);
        const int m = (g.cellSize - 6) / 3;
        const int x = g.offset + 4 * g.cellSize, y = g.offset + 4 * g.cellSize;
        const QRect cell(x + 1, y + 1, g.cellSize - 1, g.cellSize - 1);
        // Where each digit's ink goes, from its place in the layout.
        auto placeOf = [&](int d) {
            const int q = (d - 1) / 3, p = (d - 1) % 3;
            const int px = static_cast<int>(x + 3 + p * m + m / 4.0);
            const int py = static_cast<int>(y + 3 + q * m + m / 2.0 + metrics.height() / 2.0);
            return metrics.tightBoundingRect(QString::number(d)).translated(px, py).toAlignedRect().adjusted(-1, -1, 1, 1);
        };

        int inkedInPlaces = 0;
        for (int d : {1, 5, 9}) {
            const int inked = CountGreyInk(image, placeOf(d) & cell);
            EXPECT_GT(inked, 0) << "candidate " << d;
            inkedInPlaces += inked;
        }
        EXPECT_EQ(CountGreyInk(image, cell), inkedInPlaces) << "no ink outside the three places";

        // Unticking the option leaves the empty cells plain; ticking brings them back.
        window->ShowCandidatesCheckbox()->setChecked(false);
        EXPECT_EQ(CountGreyInk(RenderCanvas(*window), cell), 0);
        window->ShowCandidatesCheckbox()->setChecked(true);
        EXPECT_EQ(RenderCanvas(*window), image);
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
