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
    bool mPrintTitle;
};
