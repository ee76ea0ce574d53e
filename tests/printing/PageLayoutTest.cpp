// The puzzle page as drawn on a recording page at 72 units per inch: where
// the title, the legend and the board go, and what the board is made of.
#include "PrintingTestSupport.h"

#include <QFont>
#include <QFontMetricsF>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

const QString kDefaultTitle = QStringLiteral("Brenlow Sudoku Puzzle");
const QString kLegend = QStringLiteral("Small numbers show possible values");
const QColor kBlack(0, 0, 0);

double LineHeight(RecordingPage& page, double size, bool bold)
{
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(size);
    font.setBold(bold);
    return QFontMetricsF(font, &page).height();
}

double TextWidth(RecordingPage& page, const QString& text, double size, bool bold)
{
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(size);
    font.setBold(bold);
    return QFontMetricsF(font, &page).horizontalAdvance(text);
}

std::vector<RecordingPage::Rect> Outlines(const RecordingPage& page)
{
    std::vector<RecordingPage::Rect> outlines;
    for (const auto& r : page.rects)
        if (!r.filled)
            outlines.push_back(r);
    return outlines;
}

bool HasTextOfSize(const RecordingPage& page, double size)
{
    return std::any_of(page.texts.begin(), page.texts.end(),
                       [&](const RecordingPage::Text& t) { return std::abs(t.fontSize - size) < 1e-3; });
}

struct PageCase {
    const char* name;
    int width, height;
    bool printTitle;
    QString title;
    bool candidates;
    bool pdfMode;
    std::int64_t fixedSide; // the side the page must get, or -1 when it follows the text lines
};

class PageLayout : public ::testing::TestWithParam<PageCase> {};

TEST_P(PageLayout, PutsTitleLegendAndBoardWhereTheLinesLeaveRoom)
{
    const PageCase& c = GetParam();
    const auto grid = MakePuzzle();
    SudokuPrinter printer;
    printer.SetPrintTitle(c.printTitle);
    printer.SetTitleText(c.title);
    printer.SetPrintCandidates(c.candidates);

    RecordingPage page(c.width, c.height);
    SudokuPrinterPageProbe::DrawPage(printer, page, c.pdfMode, grid.get());

    std::int64_t y = 72;
    const RecordingPage::Text* title = page.FindText(c.title);
    if (c.printTitle) {
        ASSERT_NE(title, nullptr);
        const double height = LineHeight(page, 18, true);
        const auto width = static_cast<std::int64_t>(TextWidth(page, c.title, 18, true));
        EXPECT_NEAR(title->baselineStart.x(), (c.width - width) / 2.0, 1e-6);
        EXPECT_NEAR(title->baselineStart.y(), height + 72, 1e-6);
        EXPECT_TRUE(title->bold);
        EXPECT_DOUBLE_EQ(title->fontSize, 18);
        EXPECT_EQ(title->color, kBlack);
        y = static_cast<std::int64_t>(height + y + 20);
    } else {
        EXPECT_EQ(title, nullptr);
    }

    const RecordingPage::Text* legend = page.FindText(kLegend);
    if (c.candidates) {
        ASSERT_NE(legend, nullptr);
        const double height = LineHeight(page, 12, false);
        const auto width = static_cast<std::int64_t>(TextWidth(page, kLegend, 12, false));
        EXPECT_NEAR(legend->baselineStart.x(), (c.width - width) / 2.0, 1e-6);
        EXPECT_NEAR(legend->baselineStart.y(), height + y, 1e-6);
        EXPECT_FALSE(legend->bold);
        EXPECT_DOUBLE_EQ(legend->fontSize, 12);
        EXPECT_EQ(legend->color, QColor(100, 100, 100));
        y = static_cast<std::int64_t>(height + y + 15);
    } else {
        EXPECT_EQ(legend, nullptr);
    }

    const std::int64_t side = std::min<std::int64_t>(c.width - 144, c.height - y - 72);
    if (c.fixedSide > 0) {
        EXPECT_EQ(side, c.fixedSide);
    }
    const auto left = static_cast<std::int64_t>((c.width - side) / 2.0);
    const auto outlines = Outlines(page);
    ASSERT_FALSE(outlines.empty());
    EXPECT_EQ(outlines.front().rect, QRectF(left, y, side, side));
    // Candidates go on the page exactly when the legend does (the cell of 48
    // or so gives them a size well apart from the digits').
    const double candidateSize = std::max(6.0, static_cast<std::int64_t>(side / 9.0) * 0.15);
    EXPECT_EQ(HasTextOfSize(page, candidateSize), c.candidates);
}

const QString kWideTitle = QString(60, QLatin1Char('W'));

INSTANTIATE_TEST_SUITE_P(
    Pages, PageLayout,
    ::testing::Values(
        PageCase{"TitleAndLegendOnThePdfPage", 578, 758, true, kDefaultTitle, true, true, 434},
        PageCase{"TitleOnly", 578, 758, true, QStringLiteral("Sunday's Puzzle"), false, true, 434},
        // No text lines: the board takes the margin's place at (72, 72).
        PageCase{"NeitherLine", 578, 758, false, kDefaultTitle, false, true, 434},
        PageCase{"TitleWiderThanThePage", 578, 758, true, kWideTitle, false, true, 434},
        PageCase{"ShortWidePrinterPage", 842, 595, true, kDefaultTitle, true, false, -1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PageLayout, TitleWiderThanThePageRunsOffBothSidesStillCentred)
{
    const auto grid = MakePuzzle();
    SudokuPrinter printer;
    printer.SetTitleText(kWideTitle);
    RecordingPage page(578, 758);
    SudokuPrinterPageProbe::DrawPage(printer, page, true, grid.get());

    const RecordingPage::Text* title = page.FindText(kWideTitle);
    ASSERT_NE(title, nullptr); // neither wrapped nor shortened
    const double width = TextWidth(page, kWideTitle, 18, true);
    EXPECT_LT(title->baselineStart.x(), 0);
    EXPECT_NEAR(title->baselineStart.x() + width / 2, 578 / 2.0, 1.0);
}

// ---- the board ----

std::vector<RecordingPage::Line> LinesOfColor(const RecordingPage& page, const QColor& color)
{
    std::vector<RecordingPage::Line> found;
    for (const auto& l : page.lines)
        if (l.color == color)
            found.push_back(l);
    return found;
}

struct BoardCase {
    const char* name;
    std::int64_t side;
    bool pdfMode;
    double digitSize, candidateSize;
};

class Board : public ::testing::TestWithParam<BoardCase> {};

TEST_P(Board, DrawsLinesBorderAndFontsForItsCellSize)
{
    const BoardCase& c = GetParam();
    const std::int64_t left = 40, top = 60;
    const std::int64_t cell = c.side / 9;
    const auto grid = MakePuzzle();
    SudokuPrinter printer;
    RecordingPage page(1000, 1000);
    SudokuPrinterPageProbe::DrawGrid(printer, page, left, top, c.side, grid.get(), true, c.pdfMode);

    // Thin lines: grey, over the full side, at every cell edge but the box edges.
    std::vector<QLineF> expectedThin;
    for (std::int64_t i : {1, 2, 4, 5, 7, 8}) {
        expectedThin.emplace_back(left + i * cell, top, left + i * cell, top + c.side);
        expectedThin.emplace_back(left, top + i * cell, left + c.side, top + i * cell);
    }
    std::vector<QLineF> thin;
    for (const auto& l : LinesOfColor(page, QColor(150, 150, 150))) {
        thin.push_back(l.line);
        EXPECT_DOUBLE_EQ(l.penWidth, 1);
    }
    EXPECT_EQ(thin, expectedThin);

    // Box lines: black pairs one unit apart, over the full side, drawn with
    // the pen width of one.
    std::vector<QLineF> expectedBox;
    for (std::int64_t i : {3, 6})
        for (std::int64_t k : {0, 1}) {
            expectedBox.emplace_back(left + i * cell + k, top, left + i * cell + k, top + c.side);
            expectedBox.emplace_back(left, top + i * cell + k, left + c.side, top + i * cell + k);
        }
    std::vector<QLineF> box;
    for (const auto& l : LinesOfColor(page, kBlack)) {
        box.push_back(l.line);
        EXPECT_DOUBLE_EQ(l.penWidth, 1);
    }
    EXPECT_EQ(box, expectedBox);

    // Border: one outline of pen width 2 over a white background on paper;
    // three nested one-unit outlines and no fill in a PDF.
    std::vector<RecordingPage::Rect> fills, outlines;
    for (const auto& r : page.rects)
        (r.filled ? fills : outlines).push_back(r);
    if (c.pdfMode) {
        EXPECT_TRUE(fills.empty());
        ASSERT_EQ(outlines.size(), 3u);
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(outlines[k].rect, QRectF(left + k, top + k, c.side - 2 * k, c.side - 2 * k));
            EXPECT_DOUBLE_EQ(outlines[k].penWidth, 1);
            EXPECT_EQ(outlines[k].color, kBlack);
        }
    } else {
        ASSERT_EQ(fills.size(), 1u);
        EXPECT_EQ(fills[0].rect, QRectF(left, top, c.side, c.side));
        EXPECT_EQ(fills[0].color, QColor(255, 255, 255));
        ASSERT_EQ(outlines.size(), 1u);
        EXPECT_EQ(outlines[0].rect, QRectF(left, top, c.side, c.side));
        EXPECT_DOUBLE_EQ(outlines[0].penWidth, 2);
    }

    // A page strokes its outlines centred on their path, so the border is as
    // heavy on every side (3 units in a PDF, 2 on paper) and its outer edge
    // lies where the lines' square caps end, half a unit outside the area:
    // no line sticks out of the frame.
    double outer = 0, inner = 1e9;
    for (const auto& r : outlines) {
        outer = std::max(outer, r.rect.width() + r.penWidth);
        inner = std::min(inner, r.rect.width() - r.penWidth);
    }
    EXPECT_DOUBLE_EQ((outer - inner) / 2, c.pdfMode ? 3 : 2) << "border thickness on each side";
    const QRectF outerEdge(left + (c.side - outer) / 2, top + (c.side - outer) / 2, outer, outer);
    for (const auto& l : page.lines) {
        const QRectF capped = QRectF(l.line.p1(), l.line.p2()).normalized().adjusted(-0.5, -0.5, 0.5, 0.5);
        EXPECT_TRUE(outerEdge.contains(capped)) << "line " << l.line.x1() << "," << l.line.y1();
    }

    const RecordingPage::Text* given = page.FindText(QStringLiteral("5"));
    ASSERT_NE(given, nullptr);
    EXPECT_NEAR(given->fontSize, c.digitSize, 1e-5);
    EXPECT_TRUE(HasTextOfSize(page, c.candidateSize));
}

INSTANTIATE_TEST_SUITE_P(
    Sides, Board,
    ::testing::Values(
        // The usual PDF board: cells of 48 leave a strip of 2 inside the border.
        BoardCase{"Side434Pdf", 434, true, 19.2, 7.2},
        BoardCase{"Side434Print", 434, false, 19.2, 7.2},
        // A multiple of 9: the cells meet the border exactly.
        BoardCase{"Side450Pdf", 450, true, 20, 7.5},
        // Cells under 40 get candidates of 6, under 20 digits of 8 as well.
        BoardCase{"Side300Print", 300, false, 13.2, 6},
        BoardCase{"Side170Pdf", 170, true, 8, 6}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Board, GivenDigitsAreBlackEnteredOnesBlueBothBoldAndCentredInTheirCell)
{
    const std::int64_t left = 72, top = 112, side = 434, cell = 48;
    const auto grid = MakePuzzle();
    SudokuPrinter printer;
    RecordingPage page(578, 758);
    SudokuPrinterPageProbe::DrawGrid(printer, page, left, top, side, grid.get(), false, true);

    // Row 0 reads 5 3 4 . 7: given, given, entered, empty, given.
    struct Expect {
        QString digit;
        std::int64_t column;
        QColor color;
    };
    for (const Expect& e : {Expect{"5", 0, kBlack}, Expect{"3", 1, kBlack},
                            Expect{"4", kEnteredColumn, QColor(0, 0, 200)}, Expect{"7", 4, kBlack}}) {
        SCOPED_TRACE(e.digit.toStdString());
        const RecordingPage::Text* t = page.FindText(e.digit);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->color, e.color);
        EXPECT_TRUE(t->bold);
        const double width = static_cast<std::int64_t>(TextWidth(page, e.digit, 19.2, true));
        const double height = static_cast<std::int64_t>(LineHeight(page, 19.2, true));
        const double cellX = left + e.column * cell;
        EXPECT_NEAR(t->baselineStart.x(), cellX + (cell - width) / 2, 1e-4);
        EXPECT_NEAR(t->baselineStart.y(), top + (cell - height) / 2 + height, 1e-4);
    }
    // Without candidates the empty cells stay blank: 30 givens and one entry.
    EXPECT_EQ(page.texts.size(), 31u);
}

TEST(Board, CandidatesFillAThreeByThreeMiniGridInsideTheirCell)
{
    const std::int64_t left = 72, top = 112, side = 434;
    const auto grid = MakePuzzle();
    SudokuPrinter printer;
    RecordingPage page(578, 758);
    SudokuPrinterPageProbe::DrawGrid(printer, page, left, top, side, grid.get(), true, true);

    // Row 0, column 6 has the candidates 1, 8 and 9.
    const std::int64_t cellX = left + 6 * 48, cellY = top;
    auto candidateAt = [&](const QString& digit) -> const RecordingPage::Text* {
        for (const auto& t : page.texts)
            if (t.text == digit && std::abs(t.fontSize - 7.2) < 1e-3
                && t.baselineStart.x() >= cellX && t.baselineStart.x() < cellX + 48
                && t.baselineStart.y() >= cellY && t.baselineStart.y() < cellY + 48)
                return &t;
        return nullptr;
    };
    const auto* one = candidateAt(QStringLiteral("1"));
    const auto* eight = candidateAt(QStringLiteral("8"));
    const auto* nine = candidateAt(QStringLiteral("9"));
    ASSERT_TRUE(one && eight && nine);
    for (const auto* t : {one, eight, nine}) {
        EXPECT_EQ(t->color, QColor(100, 100, 100));
        EXPECT_FALSE(t->bold);
    }
    EXPECT_EQ(one->baselineStart.x(), cellX + 5);
    const double height = LineHeight(page, 7.2, false);
    EXPECT_EQ(one->baselineStart.y(), static_cast<std::int64_t>(height / 2 + cellY + 2 + 7));
    // The bottom slot row, 14 units apart, two slot rows below the 1.
    EXPECT_EQ(eight->baselineStart.x(), cellX + 5 + 14);
    EXPECT_EQ(nine->baselineStart.x(), cellX + 5 + 28);
    EXPECT_EQ(eight->baselineStart.y(), one->baselineStart.y() + 28);
    EXPECT_EQ(nine->baselineStart.y(), eight->baselineStart.y());
    EXPECT_EQ(candidateAt(QStringLiteral("2")), nullptr);
}

TEST(Board, AnAbsentGridLeavesThePageUntouched)
{
    SudokuPrinter printer;
    for (bool pdfMode : {false, true}) {
        RecordingPage page(578, 758);
        SudokuPrinterPageProbe::DrawGrid(printer, page, 72, 72, 434, nullptr, true, pdfMode);
        EXPECT_TRUE(page.Empty()) << "pdfMode " << pdfMode;
    }
}

} // namespace
