#pragma once

#include <QString>
#include <cstdint>

class Graphics;
class SudokuGrid;

// Puts the puzzle on one page: printed through the printer dialog or saved as
// a one-page PDF file. One printer object serves one command.
class SudokuPrinter {
public:
    SudokuPrinter();

    bool ExportToPDF(const SudokuGrid* grid, const QString& file);
    bool PrintGrid(const SudokuGrid* grid);
    void SetPrintCandidates(bool value);
    void SetPrintTitle(bool value);
    void SetTitleText(const QString& value);
    bool ShowPrintOptionsDialog();

    bool mPrintCandidates;
    QString mTitleText;

private:
    // The page both outputs share: title, legend and the board below them.
    // width and height are the page's extent in its own units.
    void DrawPage(Graphics& g, std::int64_t width, std::int64_t height, const SudokuGrid* grid,
                  bool pdfMode);
    void DrawGrid(Graphics& g, std::int64_t left, std::int64_t top, std::int64_t side,
                  const SudokuGrid* grid, bool showCandidates, bool pdfMode);

    // Lets the page tests draw on a recording surface of their own.
    friend class SudokuPrinterPageProbe;

    bool mPrintTitle;
};
