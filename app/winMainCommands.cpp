// The main window's commands: game, options, puzzle files, print and export,
// help and quit.
#include "winMain.h"

#include "AtomicFile.h"
#include "Dialogs.h"
#include "SafeFileRead.h"
#include "SudokuGrid.h"
#include "SudokuPrinter.h"
#include "SudokuSolver.h"
#include "winAbout.h"
#include "winLicense.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>

namespace {

// Keeps an oversized file apart from a failed read, because _FileOpen_Action answers the two with
// different messages.
enum class FileRead { Read, TooLarge, Failed };

// Reads a chosen puzzle file, but never more than a puzzle file can sensibly
// hold: a huge file is refused after MaxPuzzleFileSize + 1 bytes. Only
// regular files are read: a named pipe would wait for a writer forever, and
// devices are no puzzle files.
FileRead ReadPuzzleFile(const QString& path, QByteArray& content)
{
    if (!ReadRegularFile(path, winMain::MaxPuzzleFileSize + 1, content))
        return FileRead::Failed;
    // The extra byte asked for above makes the size decisive: 1048576 bytes of content is still
    // Read, while 1048577 shows that the file goes past the limit.
    return content.size() > winMain::MaxPuzzleFileSize ? FileRead::TooLarge : FileRead::Read;
}

} // namespace

// Game commands.

void winMain::ShowCandidatesCheckbox_ValueChanged()
{
    mSudokuCanvas->RequestRepaint();
}

void winMain::HighlightErrorsCheckbox_ValueChanged()
{
    ShowCandidatesCheckbox_ValueChanged();
}

void winMain::NewGameButton_Pressed()
{
    GenerateNewPuzzle();
}

void winMain::SolveButton_Pressed()
{
    SolvePuzzle();
}

void winMain::ClearButton_Pressed()
{
    ClearPuzzle();
}

// Serves both the Solve button and the GameSolve entry. The solver works through a plain pointer
// while mSudokuGrid keeps ownership, and the board is repainted only on success.
void winMain::SolvePuzzle()
{
    if (!mSudokuGrid)
        return;
    SetStatus(QStringLiteral("Solving puzzle..."));
    SudokuSolver solver;
    if (solver.SolvePuzzle(mSudokuGrid.get())) {
        mSudokuCanvas->RequestRepaint();
        SetStatus(QStringLiteral("Puzzle solved!"));
    } else {
        SetStatus(QStringLiteral("Could not solve this puzzle"));
    }
}

// Shared by the Clear button, GameClear and GameRestart. The selected cell stays selected.
void winMain::ClearPuzzle()
{
    if (!mSudokuGrid)
        return;
    mSudokuGrid->ClearUserEntries();
    mSudokuCanvas->RequestRepaint();
    SetStatus(QStringLiteral("Puzzle cleared"));
}

bool winMain::_GameCheckConsistency_Action()
{
    if (!mSudokuGrid)
        return true;
    SetStatus(mSudokuGrid->IsConsistent() ? QStringLiteral("Puzzle is consistent")
                                          : QStringLiteral("Puzzle has errors"));
    return true;
}

// The check box itself holds the option that painting and printing read, so the menu entry flips
// the box instead of keeping a flag of its own. setChecked emits toggled, which runs
// ShowCandidatesCheckbox_ValueChanged before the next line.
bool winMain::_OptionsShowCandidates_Action()
{
    mShowCandidatesCheckbox->setChecked(!mShowCandidatesCheckbox->isChecked());
    mSudokuCanvas->RequestRepaint();
    return true;
}

// Takes the same route as the candidates entry: the flip emits toggled, which reaches
// HighlightErrorsCheckbox_ValueChanged.
bool winMain::_OptionsHighlightErrors_Action()
{
    mHighlightErrorsCheckbox->setChecked(!mHighlightErrorsCheckbox->isChecked());
    mSudokuCanvas->RequestRepaint();
    return true;
}

// Needs no test for a missing grid, unlike solving and clearing, because GenerateNewPuzzle creates
// one when there is none.
bool winMain::_FileNew_Action()
{
    GenerateNewPuzzle();
    return true;
}

bool winMain::_GameGenerate_Action()
{
    return _FileNew_Action();
}

bool winMain::_GameClear_Action()
{
    ClearPuzzle();
    return true;
}

// Restarting keeps the current grid and goes through ClearUserEntries; no new puzzle is generated.
bool winMain::_GameRestart_Action()
{
    return _GameClear_Action();
}

bool winMain::_GameSolve_Action()
{
    SolvePuzzle();
    return true;
}

// Puzzle files.

bool winMain::_FileOpen_Action()
{
    // An empty path ends the command quietly, with the grid and status line as they were.
    const QString path = Dialogs::Current().ChooseFileToOpen(QStringLiteral("text/plain"));
    if (path.isEmpty())
        return true;

    QByteArray content;
    // Only a Read result goes on to LoadFromString. For TooLarge the && below stops first, so the
    // cut-off content is never parsed as a puzzle.
    const FileRead read = ReadPuzzleFile(path, content);
    if (read == FileRead::Failed) {
        SetStatus(QStringLiteral("Error reading file"));
        return true;
    }
    if (!mSudokuGrid)
        return true;

    // A file too large to be a puzzle is not one: the same answer as any
    // other text the puzzle form refuses.
    if (read == FileRead::Read && mSudokuGrid->LoadFromString(QString::fromUtf8(content).toStdString())) {
        mSudokuCanvas->RequestRepaint();
        SetStatus(QStringLiteral("Puzzle loaded from file"));
    } else {
        SetStatus(QStringLiteral("Invalid puzzle format"));
    }
    return true;
}

bool winMain::_FileSave_Action()
{
    if (!mSudokuGrid)
        return true;
    const QString path = Dialogs::Current().ChooseFileToSave(QStringLiteral("text/plain"), QStringLiteral("puzzle.txt"));
    if (path.isEmpty())
        return true;

    // The text from SaveToString is what _FileOpen_Action later hands to LoadFromString, so a
    // change to the form on one side needs the matching change on the other.
    if (WriteFileAtomically(path, QByteArray::fromStdString(mSudokuGrid->SaveToString())))
        SetStatus(QStringLiteral("Puzzle saved to file"));
    else
        SetStatus(QStringLiteral("Error saving file"));
    return true;
}

// Print and export.

namespace {

// Gives printing and PDF export the same starting settings. Both callers run it before
// ShowPrintOptionsDialog, and the candidates setting follows the check box at that moment.
void PreparePrinter(SudokuPrinter& printer, bool showCandidates)
{
    printer.SetPrintTitle(true);
    printer.SetTitleText(QStringLiteral("Brenlow Sudoku Puzzle"));
    printer.SetPrintCandidates(showCandidates);
}

} // namespace

bool winMain::_FilePrint_Action()
{
    if (!mSudokuGrid) {
        SetStatus(QStringLiteral("No puzzle to print"));
        return true;
    }
    // One printer object carries the settings through the whole command, from PreparePrinter
    // through the options dialog to PrintGrid, and is gone when the command returns.
    SudokuPrinter printer;
    PreparePrinter(printer, mShowCandidatesCheckbox->isChecked());
    if (!printer.ShowPrintOptionsDialog()) {
        SetStatus(QStringLiteral("Print cancelled"));
        return true;
    }
    if (printer.PrintGrid(mSudokuGrid.get()))
        SetStatus(QStringLiteral("Puzzle printed successfully"));
    else
        SetStatus(QStringLiteral("Printing cancelled or failed"));
    return true;
}

bool winMain::_FileExportPDF_Action()
{
    if (!mSudokuGrid) {
        SetStatus(QStringLiteral("No puzzle to export"));
        return true;
    }
    SudokuPrinter printer;
    PreparePrinter(printer, mShowCandidatesCheckbox->isChecked());
    // Options come before the file name, so backing out here means no file dialog appears.
    if (!printer.ShowPrintOptionsDialog()) {
        SetStatus(QStringLiteral("Export cancelled"));
        return true;
    }
    const QString file = Dialogs::Current().ChooseFileToSave(QStringLiteral("application/pdf"),
                                                             QStringLiteral("Brenlow_Sudoku_Puzzle.pdf"));
    // Leaving the file dialog without a name keeps the status line as it was, whereas backing out
    // of the options reports a cancelled export.
    if (file.isEmpty())
        return true;
    if (printer.ExportToPDF(mSudokuGrid.get(), file))
        SetStatus(QStringLiteral("Puzzle exported to PDF successfully"));
    else
        SetStatus(QStringLiteral("Error exporting to PDF"));
    return true;
}

// Help and quit.

bool winMain::_HelpAbout_Action()
{
    winAbout* about = winAbout::Shared();
    about->show();
    // show changes nothing for a window that is already visible, so raise is what brings it to the
    // front when the entry is chosen again.
    about->raise();
    return true;
}

bool winMain::_HelpLicenseAgreement_Action()
{
    winLicense* license = winLicense::Shared();
    license->show();
    // Needed for the same reason as in _HelpAbout_Action: the shared window may already be open
    // behind this one.
    license->raise();
    return true;
}

bool winMain::_FileQuit_Action()
{
    // Ends the event loop directly, without passing through closeEvent. The call itself returns,
    // so the handler still finishes with true, and app.exec() in main then returns 0.
    QCoreApplication::exit(0);
    return true;
}
