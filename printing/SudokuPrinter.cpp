/*
 * Draws one sudoku page through the same DrawPage and DrawGrid code for both outputs, a PDF file
 * and a printer. ExportToPDF renders into memory, passes the bytes through qpdf and writes the
 * target file last; PrintGrid scales the printer's painter to 72 units per inch first, so the
 * layout counts in the same units in both. The title, its switch and the candidate setting are
 * members read while the page is drawn, so the setters or the options dialog have to run before
 * either output. Both outputs turn exceptions into a false result.
 */
#include "SudokuPrinter.h"

#include "App.h"
#include "AtomicFile.h"
#include "Dialogs.h"
#include "Graphics.h"
#include "PrintOptionsDialog.h"
#include "SudokuGrid.h"

#include <QBuffer>
#include <QByteArray>
#include <QCheckBox>
#include <QColor>
#include <QLineEdit>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFWriter.hh>

#include <algorithm>
#include <exception>
#include <memory>

namespace {

// Stands in for a blank title in the options dialog and is also the title property of each
// exported PDF, whatever heading the page shows.
const QString kDefaultTitle = QStringLiteral("Brenlow Sudoku Puzzle");
const QString kLegend = QStringLiteral("Small numbers show possible values");
const QString kPageFont = QStringLiteral("Arial");
const char* const kPdfAuthor = "Brenlow Software";

constexpr std::int64_t kMargin = 72;
// With the margin taken off both sides, the width leaves 578 - 144 = 434 units for the board.
constexpr std::int64_t kPdfWidth = 578;
constexpr std::int64_t kPdfHeight = 758;

const QColor kBlack(0, 0, 0);
const QColor kWhite(255, 255, 255);
const QColor kEnteredDigit(0, 0, 200);
const QColor kGreyText(100, 100, 100);
const QColor kThinLine(150, 150, 150);

// Truncates toward zero rather than rounding, so 48.9 gives 48. Layout sizes cut this way do not
// exceed the room they were computed from.
std::int64_t Integer(double v) { return static_cast<std::int64_t>(v); }

// Qt's PDF writer has no author entry, so the finished document goes through
// qpdf once more to get one in its information dictionary.
QByteArray WithAuthor(const QByteArray& pdf)
{
    QPDF document;
    document.setSuppressWarnings(true);
    // qpdf reads from this memory without copying it, so pdf has to outlive document; the caller's
    // array does, as the reference is held for the whole call. Input that qpdf cannot parse
    // throws, and ExportToPDF catches it.
    document.processMemoryFile("puzzle page", pdf.constData(), static_cast<size_t>(pdf.size()));
    QPDFObjectHandle trailer = document.getTrailer();
    QPDFObjectHandle info = trailer.getKey("/Info");
    // An existing dictionary is kept and only extended, so the title set by QPdfWriter survives; a
    // new one is made only when the trailer has none.
    if (!info.isDictionary()) {
        info = document.makeIndirectObject(QPDFObjectHandle::newDictionary());
        trailer.replaceKey("/Info", info);
    }
    info.replaceKey("/Author", QPDFObjectHandle::newUnicodeString(kPdfAuthor));

    QPDFWriter writer(document);
    writer.setOutputMemory();
    writer.write();
    const std::shared_ptr<Buffer> out = writer.getBufferSharedPointer();
    // This constructor copies the bytes, which is needed because out releases qpdf's buffer on
    // return.
    return QByteArray(reinterpret_cast<const char*>(out->getBuffer()),
                      static_cast<qsizetype>(out->getSize()));
}

} // namespace

SudokuPrinter::SudokuPrinter()
    : mPrintCandidates(false), mTitleText(kDefaultTitle), mPrintTitle(true)
{
}

bool SudokuPrinter::ExportToPDF(const SudokuGrid* grid, const QString& file)
{
    if (!grid || file.isEmpty())
        return false;
    // The target file is touched only by the final write, so a failure while drawing or inside
    // qpdf leaves a file already at that path as it was.
    try {
        QByteArray document;
        {
            // The inner scope makes sure the painter has ended and the writer and buffer are gone
            // before document is read. A PDF is complete only after the painter has ended, since
            // its closing tables are written then.
            QBuffer buffer(&document);
            if (!buffer.open(QIODevice::WriteOnly))
                return false;
            QPdfWriter writer(&buffer);
            // Exact match: a fuzzy one could snap the page to a nearby
            // standard size.
            const QPageSize size(QSizeF(kPdfWidth, kPdfHeight), QPageSize::Point, QString(),
                                 QPageSize::ExactMatch);
            if (!writer.setPageLayout(QPageLayout(size, QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                                                  QPageLayout::Point)))
                return false;
            // One unit is one point, so the page's numbers apply as they stand.
            writer.setResolution(72);
            writer.setTitle(kDefaultTitle);

            QPainter painter;
            if (!painter.begin(&writer))
                return false;
            Graphics g(painter, kPdfWidth, kPdfHeight);
            DrawPage(g, kPdfWidth, kPdfHeight, grid, true);
            if (!painter.end())
                return false;
        }
        return WriteFileAtomically(file, WithAuthor(document));
    } catch (const std::exception&) {
        return false;
    } catch (...) {
        return false;
    }
}

bool SudokuPrinter::PrintGrid(const SudokuGrid* grid)
{
    if (!grid)
        return false;
    try {
        QPrinter printer(QPrinter::HighResolution);
        if (!Dialogs::Current().ChoosePrinter(printer))
            return false;
        QPainter painter;
        if (!painter.begin(&printer))
            return false;
        // Work in 72 units per inch, as on the PDF page, so the margin and the
        // other sizes come out the same on paper.
        const double scaleX = printer.logicalDpiX() / 72.0;
        const double scaleY = printer.logicalDpiY() / 72.0;
        painter.scale(scaleX, scaleY);
        const double width = printer.width() / scaleX;
        const double height = printer.height() / scaleY;
        Graphics g(painter, width, height);
        DrawPage(g, Integer(width), Integer(height), grid, false);
        // The page goes to the printer here; a failure to send it is a failed
        // print, not a printed page.
        return painter.end();
    } catch (const std::exception&) {
        return false;
    } catch (...) {
        return false;
    }
}

void SudokuPrinter::SetPrintCandidates(bool value) { mPrintCandidates = value; }
void SudokuPrinter::SetPrintTitle(bool value) { mPrintTitle = value; }
void SudokuPrinter::SetTitleText(const QString& value) { mTitleText = value; }

// Loads the dialog with the current settings and takes the answers back from App, where the OK
// handler stores them. After a cancel it returns before reading App, so the members keep their
// values. The switch for printing a title is not part of the dialog.
bool SudokuPrinter::ShowPrintOptionsDialog()
{
    PrintOptionsDialog dialog;
    dialog.TitleField()->setText(mTitleText);
    dialog.ShowCandidatesCheck()->setChecked(mPrintCandidates);
    dialog.exec();
    if (dialog.UserCancelled)
        return false;
    const App* app = App::Instance();
    // The OK handler trims the text, so a title of spaces alone arrives empty and becomes the
    // default.
    mTitleText = app->PrintTitleText.isEmpty() ? kDefaultTitle : app->PrintTitleText;
    mPrintCandidates = app->PrintCandidates;
    return true;
}

void SudokuPrinter::DrawPage(Graphics& g, std::int64_t width, std::int64_t height,
                             const SudokuGrid* grid, bool pdfMode)
{
    // y is the top of the free area. Each heading that is printed moves it down by its text height
    // plus a gap; with both switched off the board starts right at the margin.
    std::int64_t y = kMargin;

    if (mPrintTitle) {
        g.SetFontName(kPageFont);
        g.SetFontSize(18);
        g.SetBold(true);
        g.SetDrawingColor(kBlack);
        const std::int64_t w = Integer(g.TextWidth(mTitleText));
        // Never wrapped or shortened: a title wider than the page is centred
        // all the same and runs off both sides.
        g.DrawText(mTitleText, (width - w) / 2.0, g.TextHeight() + y);
        y = Integer(g.TextHeight() + y + 20);
        g.SetBold(false);
    }

    if (mPrintCandidates) {
        g.SetFontName(kPageFont);
        g.SetFontSize(12);
        g.SetBold(false);
        g.SetDrawingColor(kGreyText);
        const std::int64_t w = Integer(g.TextWidth(kLegend));
        g.DrawText(kLegend, (width - w) / 2.0, g.TextHeight() + y);
        y = Integer(g.TextHeight() + y + 15);
    }

    // The board is the largest square that fits both the width between the margins and the height
    // left under the headings. On the PDF page without headings that is min(434, 614) = 434, and
    // left becomes (578 - 434) / 2 = 72.
    const std::int64_t side = std::min(width - 2 * kMargin, height - y - kMargin);
    const std::int64_t left = Integer((width - side) / 2.0);
    DrawGrid(g, left, y, side, grid, mPrintCandidates, pdfMode);
}

void SudokuPrinter::DrawGrid(Graphics& g, std::int64_t left, std::int64_t top, std::int64_t side,
                             const SudokuGrid* grid, bool showCandidates, bool pdfMode)
{
    if (!grid)
        return;

    // Whole units per cell: a side of 434 gives 48, so nine cells cover 432 and the remaining 2
    // units lie between the last cell and the outer border.
    const std::int64_t cellSize = Integer(side / 9.0);

    if (!pdfMode) {
        g.SetDrawingColor(kWhite);
        g.FillRectangle(left, top, side, side);
    }

    for (std::int64_t row = 0; row <= 8; ++row) {
        for (std::int64_t column = 0; column <= 8; ++column) {
            const std::int64_t cellX = left + column * cellSize;
            const std::int64_t cellY = top + row * cellSize;
            const std::int64_t value = grid->GetCellValue(row, column);
            // Values below 1 count as an empty cell, which shows candidates if they are wanted and
            // otherwise stays blank.
            if (value >= 1) {
                g.SetFontName(kPageFont);
                // The size follows the cell but never drops below 8: a cell of 48 gives 19.2,
                // while a cell of 15 would give 6 and is raised to 8.
                g.SetFontSize(static_cast<float>(std::max(8.0, cellSize * 0.4)));
                g.SetBold(true);
                g.SetDrawingColor(grid->IsCellGiven(row, column) ? kBlack : kEnteredDigit);
                const QString text = QString::number(value);
                const std::int64_t w = Integer(g.TextWidth(text));
                const std::int64_t h = Integer(g.TextHeight());
                // Half the spare height gives the top of the centred text; adding h moves to its
                // lower end, the same way the headings are placed.
                g.DrawText(text, cellX + (cellSize - w) / 2.0, cellY + (cellSize - h) / 2.0 + h);
                g.SetBold(false);
            } else if (showCandidates) {
                g.SetFontName(kPageFont);
                g.SetFontSize(static_cast<float>(std::max(6.0, cellSize * 0.15)));
                g.SetBold(false);
                g.SetDrawingColor(kGreyText);
                for (const std::int64_t d : grid->GetCellCandidates(row, column)) {
                    if (d < 1 || d > 9)
                        continue;
                    // A 3x3 mini-grid two units inside the cell: 1-3 on top,
                    // 4-6 in the middle, 7-9 at the bottom.
                    const std::int64_t sub = Integer((cellSize - 4) / 3.0);
                    const std::int64_t q = (d - 1) / 3;
                    const std::int64_t k = (d - 1) % 3;
                    const std::int64_t x = Integer(cellX + 2 + k * sub + sub / 4.0);
                    const std::int64_t y =
                        Integer(g.TextHeight() / 2.0 + cellY + 2 + q * sub + sub / 2.0);
                    g.DrawText(QString::number(d), x, y);
                }
            }
        }
    }

    // Lines go over the digits. The thin ones keep whatever pen width the
    // surface has.
    for (std::int64_t i = 1; i <= 8; ++i) {
        if (i == 3 || i == 6)
            continue;
        g.SetDrawingColor(kThinLine);
        g.DrawLine(left + i * cellSize, top, left + i * cellSize, top + side);
        g.DrawLine(left, top + i * cellSize, left + side, top + i * cellSize);
    }

    g.SetDrawingColor(kBlack);
    // Paper gets one outline with a pen of 2, set back to 1 so that the box lines below stay thin.
    // The PDF branch leaves the pen alone and builds the thickness from repeated outlines: a side
    // of 434 is followed by 432 and 430, as each step takes one unit off both ends.
    if (!pdfMode) {
        g.SetPenSize(2);
        g.DrawRectangle(left, top, side, side);
        g.SetPenSize(1);
    } else {
        // A heavy border out of three one-unit outlines, each one unit inside
        // the one before.
        for (std::int64_t k = 0; k <= 2; ++k)
            g.DrawRectangle(left + k, top + k, side - 2 * k, side - 2 * k);
    }

    // Each box line is a pair of one-unit lines side by side.
    for (const std::int64_t i : {3, 6}) {
        for (std::int64_t k = 0; k <= 1; ++k) {
            g.SetDrawingColor(kBlack);
            g.DrawLine(left + i * cellSize + k, top, left + i * cellSize + k, top + side);
            g.DrawLine(left, top + i * cellSize + k, left + side, top + i * cellSize + k);
        }
    }
}
