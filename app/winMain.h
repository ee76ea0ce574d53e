#pragma once

#include "BoardCanvas.h"

#include <QHash>
#include <QMainWindow>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>

class Graphics;
class KitPushButton;
class QAction;
class QCheckBox;
class QLabel;
class SudokuGrid;

// The main window: the board, the status line, two option check boxes and
// the New Game, Solve and Clear buttons; every command of the program runs
// here. It owns the puzzle on screen and the selected cell.
class winMain : public QMainWindow {
    Q_OBJECT

public:
    // A new, not yet opened window; it opens (new grid, first puzzle) when it
    // is first shown.
    winMain();
    ~winMain() override;

    // The one main window, made and shown when none is live.
    static winMain* Shared();

    // Controls.
    BoardCanvas* SudokuCanvas() const { return mSudokuCanvas; }
    QLabel* StatusLabel() const { return mStatusLabel; }
    QCheckBox* ShowCandidatesCheckbox() const { return mShowCandidatesCheckbox; }
    QCheckBox* HighlightErrorsCheckbox() const { return mHighlightErrorsCheckbox; }
    KitPushButton* NewGameButton() const { return mNewGameButton; }
    KitPushButton* SolveButton() const { return mSolveButton; }
    KitPushButton* ClearButton() const { return mClearButton; }

    // Board view and board input.
    void SudokuCanvas_Paint(Graphics& g);
    bool SudokuCanvas_MouseDown(std::int64_t x, std::int64_t y);
    bool SudokuCanvas_KeyDown(const QString& key);

    // Check boxes and buttons.
    void ShowCandidatesCheckbox_ValueChanged();
    void HighlightErrorsCheckbox_ValueChanged();
    void NewGameButton_Pressed();
    void SolveButton_Pressed();
    void ClearButton_Pressed();

    // Menu entries, found by name in the window's menu bar (nullptr when the
    // window has no bar or the bar no such entry).
    QAction* HelpMenu() const { return MenuEntry("HelpMenu"); }
    QAction* HelpLicenseAgreement() const { return MenuEntry("HelpLicenseAgreement"); }
    QAction* HelpAbout() const { return MenuEntry("HelpAbout"); }
    QAction* OptionsMenu() const { return MenuEntry("OptionsMenu"); }
    QAction* OptionsPreferences() const { return MenuEntry("OptionsPreferences"); }
    QAction* OptionsSeparator1() const { return MenuEntry("OptionsSeparator1"); }
    QAction* OptionsHighlightErrors() const { return MenuEntry("OptionsHighlightErrors"); }
    QAction* OptionsShowCandidates() const { return MenuEntry("OptionsShowCandidates"); }
    QAction* GameMenu() const { return MenuEntry("GameMenu"); }
    QAction* GameRestart() const { return MenuEntry("GameRestart"); }
    QAction* GameClear() const { return MenuEntry("GameClear"); }
    QAction* GameSeparator2() const { return MenuEntry("GameSeparator2"); }
    QAction* GameCheckConsistency() const { return MenuEntry("GameCheckConsistency"); }
    QAction* GameSolve() const { return MenuEntry("GameSolve"); }
    QAction* GameSeparator1() const { return MenuEntry("GameSeparator1"); }
    QAction* GameGenerate() const { return MenuEntry("GameGenerate"); }
    QAction* EditMenu() const { return MenuEntry("EditMenu"); }
    QAction* EditSelectAll() const { return MenuEntry("EditSelectAll"); }
    QAction* EditSeparator2() const { return MenuEntry("EditSeparator2"); }
    QAction* EditClear() const { return MenuEntry("EditClear"); }
    QAction* EditPaste() const { return MenuEntry("EditPaste"); }
    QAction* EditCopy() const { return MenuEntry("EditCopy"); }
    QAction* EditCut() const { return MenuEntry("EditCut"); }
    QAction* EditSeparator1() const { return MenuEntry("EditSeparator1"); }
    QAction* EditUndo() const { return MenuEntry("EditUndo"); }
    QAction* FileMenu() const { return MenuEntry("FileMenu"); }
    QAction* FileQuit() const { return MenuEntry("FileQuit"); }
    QAction* FileSeparator3() const { return MenuEntry("FileSeparator3"); }
    QAction* FileExportPDF() const { return MenuEntry("FileExportPDF"); }
    QAction* FilePrint() const { return MenuEntry("FilePrint"); }
    QAction* FileSeparator2() const { return MenuEntry("FileSeparator2"); }
    QAction* FileSave() const { return MenuEntry("FileSave"); }
    QAction* FileOpen() const { return MenuEntry("FileOpen"); }
    QAction* FileSeparator1() const { return MenuEntry("FileSeparator1"); }
    QAction* FileNew() const { return MenuEntry("FileNew"); }

    // Registers the menu handlers of this window by item name.
    void AddMenuHandlers();

    void Event_Closing();
    void Event_Opening();
    void Event_Resized();
    // The part of Event_Resized that follows from a content size; the
    // platform never reports a size below the window's minimum, so tests
    // reach such sizes through here.
    void ArrangeForContentSize(std::int64_t width, std::int64_t height);

    // Menu commands; each returns true (the choice was handled).
    bool _FileExportPDF_Action();
    bool _FileNew_Action();
    bool _FileOpen_Action();
    bool _FilePrint_Action();
    bool _FileQuit_Action();
    bool _FileSave_Action();
    bool _GameCheckConsistency_Action();
    bool _GameClear_Action();
    bool _GameGenerate_Action();
    bool _GameRestart_Action();
    bool _GameSolve_Action();
    bool _HelpAbout_Action();
    bool _HelpLicenseAgreement_Action();
    bool _OptionsHighlightErrors_Action();
    bool _OptionsShowCandidates_Action();

    // The window's state as the commands leave it.
    SudokuGrid* Grid() const { return mSudokuGrid.get(); }
    std::int64_t SelectedRow() const { return mSelectedRow; }
    std::int64_t SelectedCol() const { return mSelectedCol; }

    // Puzzle files larger than this are refused unread: no puzzle text comes
    // anywhere near it.
    static constexpr qint64 MaxPuzzleFileSize = 1024 * 1024;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Layout();
    void CreateControls();
    void _CreateControls0();
    void InitializeGame();
    void GenerateNewPuzzle();
    void ClearPuzzle();
    void SolvePuzzle();

    void CentreOnMainScreen();
    void SetStatus(const QString& text);
    QAction* MenuEntry(const char* name) const;
    void RunMenuHandler();

    std::unique_ptr<SudokuGrid> mSudokuGrid;
    std::int64_t mSelectedRow = 0;
    std::int64_t mSelectedCol = 0;
    bool mOpened = false;

    QWidget* mContent = nullptr;
    BoardCanvas* mSudokuCanvas = nullptr;
    QLabel* mStatusLabel = nullptr;
    QCheckBox* mShowCandidatesCheckbox = nullptr;
    QCheckBox* mHighlightErrorsCheckbox = nullptr;
    KitPushButton* mNewGameButton = nullptr;
    KitPushButton* mSolveButton = nullptr;
    KitPushButton* mClearButton = nullptr;

    QHash<QString, std::function<bool()>> mMenuHandlers;
};
