// Printing through the printer dialog's seam, with a QPrinter that writes its
// page to a PDF file we can read back.
#include "Dialogs.h"
#include "PrintingTestSupport.h"

#include <QFile>
#include <QPageLayout>
#include <QPrinter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Plays the user at the printer dialog: it either declines or sends the output to a PDF file.
// Tests set accept and outputFile before printing, and read shown and layout afterwards.
class FakePrinterDialog : public Dialogs {
public:
    bool accept = true;
    QString outputFile;
    int shown = 0;
    QPageLayout layout;

    QString ChooseFileToOpen(const QString&) override
    {
        // ADD_FAILURE records the failure without leaving the function, so a value can still be
        // returned.
        ADD_FAILURE() << "no file dialog while printing";
        return QString();
    }
    QString ChooseFileToSave(const QString&, const QString&) override
    {
        ADD_FAILURE() << "no file dialog while printing";
        return QString();
    }
    bool ChoosePrinter(QPrinter& printer) override
    {
        // Counted before the refusal, so a cancelled dialog counts as shown too.
        ++shown;
        if (!accept)
            return false;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(outputFile);
        // Taken after the switch to PDF, so it is the layout of the PDF output. It stays at its
        // default when the dialog is declined.
        layout = printer.pageLayout();
        return true;
    }
};

// One outcome of printing. The printed field stands for both PrintGrid's result and the existence
// of the file, which have to agree.
struct PrintCase {
    const char* name;
    bool accept;
    const char* outputFile; // inside the test's folder
    bool printed;
};

class Printing : public ::testing::TestWithParam<PrintCase> {};

TEST_P(Printing, ReportsWhetherThePageWentOut)
{
    const PrintCase& c = GetParam();
    // A fresh folder for each row, so a page.pdf found at the end can only come from this run.
    QTemporaryDir dir;
    FakePrinterDialog dialogs;
    dialogs.accept = c.accept;
    dialogs.outputFile = dir.filePath(QString::fromLatin1(c.outputFile));
    // Declared after the fake and therefore destroyed before it, while the fake is still alive.
    ScopedDialogs scoped(dialogs);
    const auto grid = MakePuzzle();
    SudokuPrinter printer;

    EXPECT_EQ(printer.PrintGrid(grid.get()), c.printed);
    EXPECT_EQ(dialogs.shown, 1);
    EXPECT_EQ(QFile::exists(dialogs.outputFile), c.printed);
}

// Nothing creates the folder "missing", so in the last row the file cannot be opened and PrintGrid
// must report false although the dialog was accepted.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, Printing,
    ::testing::Values(PrintCase{"Printed", true, "page.pdf", true},
                      PrintCase{"PrinterDialogCancelled", false, "page.pdf", false},
                      PrintCase{"PrinterCannotBeOpened", true, "missing/page.pdf", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Printing, AnAbsentGridShowsNoPrinterDialog)
{
    FakePrinterDialog dialogs;
    ScopedDialogs scoped(dialogs);
    SudokuPrinter printer;
    // The grid has to be checked before a printer is asked for, or the count below would be 1.
    EXPECT_FALSE(printer.PrintGrid(nullptr));
    EXPECT_EQ(dialogs.shown, 0);
}

// The page is laid out in 72 units per inch of paper, so the board keeps the
// margin of 72 points and a side of the paint width less 144 points, as on
// the PDF page, whatever the printer's resolution.
TEST(Printing, LaysThePageOutInPointsOnPaper)
{
    QTemporaryDir dir;
    FakePrinterDialog dialogs;
    dialogs.outputFile = dir.filePath(QStringLiteral("page.pdf"));
    ScopedDialogs scoped(dialogs);
    const auto grid = MakePuzzle();
    SudokuPrinter printer;
    ASSERT_TRUE(printer.PrintGrid(grid.get()));

    const PdfFacts facts = ReadPdf(dialogs.outputFile);
    ASSERT_TRUE(facts.parsed);
    EXPECT_EQ(facts.pages, 1);
    const QImage image = RenderPdf(dialogs.outputFile);
    ASSERT_FALSE(image.isNull());

    const QRectF paint = dialogs.layout.paintRect(QPageLayout::Point);
    // Repeats the drawing on a recording page of the same size in whole points, which tells where
    // the board's edges should be in the PDF.
    RecordingPage page(static_cast<int>(paint.width()), static_cast<int>(paint.height()));
    SudokuPrinterPageProbe::DrawPage(printer, page, false, grid.get());
    QRectF board;
    // Keeps the last outlined rectangle as the board. The width check then confirms the choice: a
    // paint width of 523 asks for a board of 379.
    for (const auto& r : page.rects)
        if (!r.filled)
            board = r.rect;
    ASSERT_EQ(board.width(), static_cast<int>(paint.width()) - 144);

    // Recorded positions count from the corner of the paint area and the image from the corner of
    // the paper, so the offset is added. At one pixel per point, a paint area starting at 36 and a
    // board at 72 put the border at pixel 108.
    const int left = qRound(paint.left() + board.left());
    const int right = qRound(paint.left() + board.right());
    const int top = qRound(paint.top() + board.top());
    const int bottom = qRound(paint.top() + board.bottom());
    const int midY = (top + bottom) / 2, midX = (left + right) / 2;
    // Three pixels across the border allow the line to land one pixel to either side after
    // rounding.
    EXPECT_TRUE(AnyInk(image, QRect(left - 1, midY, 3, 1))) << "left border";
    EXPECT_TRUE(AnyInk(image, QRect(right - 1, midY, 3, 1))) << "right border";
    EXPECT_TRUE(AnyInk(image, QRect(midX, top - 1, 1, 3))) << "top border";
    EXPECT_TRUE(AnyInk(image, QRect(midX, bottom - 1, 1, 3))) << "bottom border";
    // Covers the columns from left - 8 to left - 4, which stay clear of the border and its
    // tolerance.
    EXPECT_FALSE(AnyInk(image, QRect(left - 8, top, 5, bottom - top))) << "nothing left of the board";
    // The given 5 in the first cell.
    const int cell = static_cast<int>(board.width() / 9);
    // Staying 4 pixels inside the cell keeps its border lines out, so the ink found is the
    // digit's.
    EXPECT_TRUE(AnyInk(image, QRect(left + 4, top + 4, cell - 8, cell - 8)));
}

} // namespace
