#include "SudokuPrinter.h"

// Placeholder until the printing code lands.
SudokuPrinter::SudokuPrinter()
    : mPrintCandidates(false), mTitleText(QStringLiteral("Brenlow Sudoku Puzzle")), mPrintTitle(true)
{
}
bool SudokuPrinter::ExportToPDF(const SudokuGrid*, const QString&) { return false; }
bool SudokuPrinter::PrintGrid(const SudokuGrid*) { return false; }
void SudokuPrinter::SetPrintCandidates(bool value) { mPrintCandidates = value; }
void SudokuPrinter::SetPrintTitle(bool value) { mPrintTitle = value; }
void SudokuPrinter::SetTitleText(const QString& value) { mTitleText = value; }
bool SudokuPrinter::ShowPrintOptionsDialog() { return false; }
