/*
 * Gives the printing tests a puzzle, a way to run the printer's drawing on a recording page, and
 * two views of a finished PDF. ReadPdf looks at its structure through libqpdf, while RenderPdf has
 * the external pdftoppm program turn it into an image that AnyInk searches for dark pixels.
 * Failures come back as values, either parsed being false or a null image, so callers check those
 * first.
 */
#include "PrintingTestSupport.h"

#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>

void SudokuPrinterPageProbe::DrawPage(SudokuPrinter& printer, RecordingPage& page, bool pdfMode,
                                      const SudokuGrid* grid)
{
    QPainter painter(&page);
    Graphics g(painter, page.width(), page.height());
    printer.DrawPage(g, page.width(), page.height(), grid, pdfMode);
}

void SudokuPrinterPageProbe::DrawGrid(SudokuPrinter& printer, RecordingPage& page,
                                      std::int64_t left, std::int64_t top, std::int64_t side,
                                      const SudokuGrid* grid, bool showCandidates, bool pdfMode)
{
    QPainter painter(&page);
    Graphics g(painter, page.width(), page.height());
    printer.DrawGrid(g, left, top, side, grid, showCandidates, pdfMode);
}

std::unique_ptr<SudokuGrid> MakePuzzle()
{
    auto grid = std::make_unique<SudokuGrid>();
    // 81 characters, row by row, with 0 for an empty cell: the first nine, 530070000, give row 0
    // its 5, 3 and 7.
    grid->LoadFromString("530070000600195000098000060800060003400803001700020006060000280000419005"
                         "000080079");
    // Set after loading, so the 4 is an entered digit and not one of the givens.
    grid->SetCellValue(kEnteredRow, kEnteredColumn, 4);
    return grid;
}

PdfFacts ReadPdf(const QString& path)
{
    PdfFacts facts;
    try {
        QPDF pdf;
        pdf.processFile(path.toLocal8Bit().constData());
        facts.pages = static_cast<int>(pdf.getAllPages().size());
        if (facts.pages > 0) {
            QPDFObjectHandle page = pdf.getAllPages().front();
            QPDFObjectHandle box = page.getKey("/MediaBox");
            // The box lists two opposite corners, so sizes are differences: [0 0 595 842] gives
            // 595 by 842. Without a usable box both sizes stay 0.
            if (box.isArray() && box.getArrayNItems() == 4) {
                facts.mediaWidth = box.getArrayItem(2).getNumericValue()
                                   - box.getArrayItem(0).getNumericValue();
                facts.mediaHeight = box.getArrayItem(3).getNumericValue()
                                    - box.getArrayItem(1).getNumericValue();
            }
        }
        QPDFObjectHandle info = pdf.getTrailer().getKey("/Info");
        if (info.isDictionary()) {
            // A missing key comes back as a null object, so the type is tested before the text is
            // read.
            if (info.getKey("/Title").isString())
                facts.title = info.getKey("/Title").getUTF8Value();
            if (info.getKey("/Author").isString())
                facts.author = info.getKey("/Author").getUTF8Value();
        }
        // Set last, so an exception at an earlier step leaves it false, though facts read before
        // that keep their values.
        facts.parsed = true;
    } catch (const std::exception&) {
        facts.parsed = false;
    }
    return facts;
}

QImage RenderPdf(const QString& path)
{
    QTemporaryDir dir;
    const QString prefix = dir.filePath(QStringLiteral("page"));
    QProcess pdftoppm;
    // With -singlefile the output is named just prefix plus ".png", without a page number, which
    // is the name loaded below.
    pdftoppm.start(QStringLiteral("pdftoppm"),
                   {QStringLiteral("-r"), QStringLiteral("72"), QStringLiteral("-png"),
                    QStringLiteral("-singlefile"), path, prefix});
    // Also false when the program could not be started, so a missing pdftoppm gives a null image.
    if (!pdftoppm.waitForFinished(60000) || pdftoppm.exitCode() != 0)
        return QImage();
    return QImage(prefix + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
}

// Gray values run from 0 for black to 255 for white, so a mid gray of 128 counts as ink and a pale
// 220 does not.
bool IsInked(QRgb pixel) { return qGray(pixel) < 200; }

bool AnyInk(const QImage& image, const QRect& rect)
{
    // QRect's right and bottom are the last pixels inside it, hence <=: x 10 with width 3 covers
    // 10 to 12. The rectangle must lie within the image.
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            if (IsInked(image.pixel(x, y)))
                return true;
    return false;
}
