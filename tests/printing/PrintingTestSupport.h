#pragma once

#include "Graphics.h"
#include "RecordingPage.h"
#include "SudokuGrid.h"
#include "SudokuPrinter.h"

#include <QImage>
#include <QString>

#include <concepts>
#include <cstdint>
#include <ostream>
#include <memory>
#include <string>

// Reaches the printer's page drawing so that it can be run on a recording
// page; everything else goes through the public operations.
class SudokuPrinterPageProbe {
public:
    static void DrawPage(SudokuPrinter& printer, RecordingPage& page, bool pdfMode,
                         const SudokuGrid* grid);
    static void DrawGrid(SudokuPrinter& printer, RecordingPage& page, std::int64_t left,
                         std::int64_t top, std::int64_t side, const SudokuGrid* grid,
                         bool showCandidates, bool pdfMode);
};

// A well-known puzzle with its givens, plus the entered digit 4 at row 0,
// column 2. Row 0 reads 5 3 4 . 7 . . . .; the empty cell at row 0, column 3
// has the candidates 2 and 6.
std::unique_ptr<SudokuGrid> MakePuzzle();
constexpr std::int64_t kEnteredRow = 0, kEnteredColumn = 2;
constexpr std::int64_t kEmptyRow = 0, kEmptyColumn = 3;

// What libqpdf reads back from a PDF file.
struct PdfFacts {
    bool parsed = false;
    int pages = 0;
    double mediaWidth = 0, mediaHeight = 0;
    std::string title, author;
};
PdfFacts ReadPdf(const QString& path);

// The first page rendered by pdftoppm at 72 dpi, one pixel per point.
QImage RenderPdf(const QString& path);

// Whether a pixel is clearly darker than the white page.
bool IsInked(QRgb pixel);
// Whether some pixel inside the rectangle is inked.
bool AnyInk(const QImage& image, const QRect& rect);

// The tables' rows, each named by its first field, print as that name in test
// listings instead of as raw bytes. The rows live in each test file's unnamed
// namespace, which is this one, so the lookup of the test printer finds it.
namespace {
template <class Row>
    requires requires(const Row& row) {
        { row.name } -> std::convertible_to<const char*>;
    }
void PrintTo(const Row& row, std::ostream* out)
{
    *out << row.name;
}
} // namespace
