// The game and option commands from buttons, check boxes and menus, and the
// menu wiring as a whole.
#include "AppTestSupport.h"

#include "KitPushButton.h"
#include "winAbout.h"
#include "winLicense.h"

#include <QAction>
#include <QCheckBox>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

using namespace apptest;

namespace {

// Without a point, QTest clicks the widget's centre, which in a check box wider than its label can
// miss the part that reacts. A point near the top left corner suits buttons and check boxes alike.
void Click(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10)); }

// Two digits the same in row 0, which only a loaded text can bring about.
const std::string Clashing = "550070000600195000098000060800060003400803001700020006060000280000419005000080079";
// Consistent, but the first row leaves its last cell no digit at all.
const std::string Unsolvable = "123456780000000009" + std::string(63, '0');

// The puzzle with its answer 4 entered (not given) at (0, 2).
const std::string Entered = "534070000600195000098000060800060003400803001700020006060000280000419005000080079";

} // namespace

// Each row gets a fresh window, so no command sees the effects of an earlier row. The state is
// noted just before the command and compared just after it, and an empty field in the row means
// "as it was before".
TEST(GameCommands, EachGivesItsStatusWorksInPlaceAndKeepsTheSelection)
{
    // A marker, not a grid: a generated puzzle can't be known beforehand. It is far shorter than
    // 81 characters, so it can't be mistaken for a grid text that a row really expects.
    const std::string AnyNewPuzzle = "new puzzle";
    struct Row {
        const char* name;
        std::optional<std::string> grid; // none: a window that has not opened yet
        std::function<void(winMain&)> command;
        QString status;                  // empty: unchanged
        std::string gridAfter;           // empty: unchanged
        bool repaints;
    };
    // Commands that can be reached from both a button and a menu item have a row for each way in,
    // with the same expectations. The last four rows start from a window without a grid, where
    // only New Game may change anything.
    const std::vector<Row> rows = {
        {"New Game button", Entered, [](winMain& w) { Click(w.NewGameButton()); }, "New puzzle generated - Good luck!", AnyNewPuzzle, true},
        {"File > New Game", Entered, [](winMain& w) { w.FileNew()->trigger(); }, "New puzzle generated - Good luck!", AnyNewPuzzle, true},
        {"Game > Generate New Puzzle", Entered, [](winMain& w) { w.GameGenerate()->trigger(); }, "New puzzle generated - Good luck!", AnyNewPuzzle, true},
        {"Solve button", Entered, [](winMain& w) { Click(w.SolveButton()); }, "Puzzle solved!", Solution, true},
        {"Game > Solve Puzzle", Puzzle, [](winMain& w) { w.GameSolve()->trigger(); }, "Puzzle solved!", Solution, true},
        {"Solve on a solved board", Solution, [](winMain& w) { w.GameSolve()->trigger(); }, "Puzzle solved!", "", true},
        {"Solve without a solution", Unsolvable, [](winMain& w) { Click(w.SolveButton()); }, "Could not solve this puzzle", "", false},
        {"Clear button", Entered, [](winMain& w) { Click(w.ClearButton()); }, "Puzzle cleared", Puzzle, true},
        {"Game > Clear All", Entered, [](winMain& w) { w.GameClear()->trigger(); }, "Puzzle cleared", Puzzle, true},
        {"Game > Restart Puzzle", Entered, [](winMain& w) { w.GameRestart()->trigger(); }, "Puzzle cleared", Puzzle, true},
        {"Check Consistency, consistent", Entered, [](winMain& w) { w.GameCheckConsistency()->trigger(); }, "Puzzle is consistent", "", false},
        {"Check Consistency, clash", Clashing, [](winMain& w) { w.GameCheckConsistency()->trigger(); }, "Puzzle has errors", "", false},
        {"Options > Show Candidates", Puzzle, [](winMain& w) { w.OptionsShowCandidates()->trigger(); }, "", "", true},
        {"Options > Highlight Errors", Puzzle, [](winMain& w) { w.OptionsHighlightErrors()->trigger(); }, "", "", true},
        {"Show Candidates box", Puzzle, [](winMain& w) { Click(w.ShowCandidatesCheckbox()); }, "", "", true},
        {"Highlight Errors box", Puzzle, [](winMain& w) { Click(w.HighlightErrorsCheckbox()); }, "", "", true},
        {"no grid: Solve", std::nullopt, [](winMain& w) { Click(w.SolveButton()); }, "", "", false},
        {"no grid: Clear", std::nullopt, [](winMain& w) { w.GameClear()->trigger(); }, "", "", false},
        {"no grid: Check Consistency", std::nullopt, [](winMain& w) { w.GameCheckConsistency()->trigger(); }, "", "", false},
        {"no grid: New Game makes one", std::nullopt, [](winMain& w) { Click(w.NewGameButton()); }, "New puzzle generated - Good luck!", AnyNewPuzzle, true},
    };

    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::unique_ptr<winMain> window;
        if (row.grid) {
            // Entered is not loaded as text, because a loaded digit becomes a given and Clear
            // would then keep it. The puzzle is loaded instead and the 4 typed in, so that Clear
            // has a solver's digit to remove.
            const bool entered = *row.grid == Entered;
            window = WindowWith(entered ? Puzzle : *row.grid);
            if (entered) {
                // Cells are 50 pixels wide and high, and 25 more reaches the middle of one. Here x
                // = 125 and y = 25, which is column 2 of row 0.
                QTest::mouseClick(window->SudokuCanvas(), Qt::LeftButton, Qt::NoModifier, QPoint(2 * 50 + 25, 25));
                QTest::keyClick(window->SudokuCanvas(), '4');
                ASSERT_EQ(GridText(*window), Entered);
            }
            // This selects row 7, column 4 (x = 225, y = 375), away from the cell just typed into,
            // so that a command which moves the selection is noticed.
            QTest::mouseClick(window->SudokuCanvas(), Qt::LeftButton, Qt::NoModifier, QPoint(4 * 50 + 25, 7 * 50 + 25));
        } else {
            window = std::make_unique<winMain>();
        }
        // These values must be read after the set-up clicks and before the command, since the
        // clicks and the typed digit change the selection and the board themselves.
        const std::int64_t selectedRow = window->SelectedRow(), selectedCol = window->SelectedCol();
        const QString statusBefore = Status(*window);
        const std::string gridBefore = GridText(*window);
        const bool candidatesBefore = window->ShowCandidatesCheckbox()->isChecked();
        const bool highlightBefore = window->HighlightErrorsCheckbox()->isChecked();
        const int repaintsBefore = window->SudokuCanvas()->RepaintRequests();

        row.command(*window);

        EXPECT_EQ(Status(*window), row.status.isEmpty() ? statusBefore : row.status);
        // For a generated puzzle only three things can be checked: there is a grid, it differs
        // from the one before, and it is not 81 empty cells. The null check comes first and ends
        // the test if it fails.
        if (row.gridAfter == AnyNewPuzzle) {
            ASSERT_NE(window->Grid(), nullptr);
            EXPECT_NE(GridText(*window), gridBefore);
            EXPECT_NE(GridText(*window), std::string(81, '0'));
        } else {
            EXPECT_EQ(GridText(*window), row.gridAfter.empty() ? gridBefore : row.gridAfter);
        }
        // The counter is compared as "went up or not", so a command may ask for more than one
        // repaint. Rows with false demand that it asks for none.
        EXPECT_EQ(window->SudokuCanvas()->RepaintRequests() > repaintsBefore, row.repaints);
        EXPECT_EQ(window->SelectedRow(), selectedRow);
        EXPECT_EQ(window->SelectedCol(), selectedCol);
        const std::string name = row.name;
        // The row's name decides here whether a box should have flipped: both "Options > Show
        // Candidates" and "Show Candidates box" contain the text searched for. Renaming a row, or
        // using these words in another one, changes what is expected of it.
        EXPECT_EQ(window->ShowCandidatesCheckbox()->isChecked(),
                  name.find("Show Candidates") != std::string::npos ? !candidatesBefore : candidatesBefore);
        EXPECT_EQ(window->HighlightErrorsCheckbox()->isChecked(),
                  name.find("Highlight Errors") != std::string::npos ? !highlightBefore : highlightBefore);
    }
}

// Solving fills the empty cells without turning them into givens. If it marked them as given,
// Clear would leave them on the board and the first comparison after it would fail.
TEST(GameCommands, ClearRemovesTheSolversDigitsAndKeepsTheGivens)
{
    auto window = WindowWith(Puzzle);
    Click(window->SolveButton());
    ASSERT_EQ(GridText(*window), Solution);
    Click(window->ClearButton());
    EXPECT_EQ(GridText(*window), Puzzle);
    // The cell number runs row by row, so cell 31 is row 3, column 4. Every cell is checked,
    // because equal digits alone would not show that the given marks are still right.
    for (int cell = 0; cell < 81; ++cell)
        EXPECT_EQ(window->Grid()->IsCellGiven(cell / 9, cell % 9), Puzzle[static_cast<std::size_t>(cell)] != '0');
}

namespace {

// Closes whatever modal dialog a command opens, as a user pressing Cancel.
void CancelNextModalDialog()
{
    // A zero timer fires as soon as an event loop runs. When a command opens a modal dialog, that
    // is the dialog's own loop, so this has to be armed before the command is triggered. If no
    // dialog opens, the timer stays pending until events are next processed and then finds nothing
    // to close.
    QTimer::singleShot(0, [] {
        if (QWidget* dialog = QApplication::activeModalWidget())
            dialog->close();
    });
}

// The pointer is tested first, so a shared window that does not exist counts as not shown.
bool IsShown(QWidget* window) { return window && window->isVisible(); }

} // namespace

// Each item is looked up by its object name and triggered in a fresh window, and then a trace that
// belongs to its command is looked for: a status text, a logged file dialog, a visible window or a
// flipped box.
TEST(MenuWiring, EveryRegisteredItemRunsItsOwnCommand)
{
    FakeDialogs dialogs;
    ScopedDialogs scoped(dialogs);
    struct Row {
        const char* item;
        std::function<bool(winMain&)> ran; // did the item's command run?
    };
    // The rows that look at the dialog log capture it by reference, since the calls are made long
    // after the table is built. The two option rows expect an unchecked box because both boxes
    // start out checked.
    const std::vector<Row> rows = {
        {"FileExportPDF", [](winMain& w) { return Status(w) == "Export cancelled"; }},
        {"FileNew", [](winMain& w) { return Status(w) == "New puzzle generated - Good luck!"; }},
        {"FileOpen", [&](winMain&) { return dialogs.calls == QStringList{"open text/plain"}; }},
        {"FilePrint", [](winMain& w) { return Status(w) == "Print cancelled"; }},
        {"FileSave", [&](winMain&) { return dialogs.calls == QStringList{"save text/plain puzzle.txt"}; }},
        {"GameCheckConsistency", [](winMain& w) { return Status(w) == "Puzzle is consistent"; }},
        {"GameClear", [](winMain& w) { return Status(w) == "Puzzle cleared"; }},
        {"GameGenerate", [](winMain& w) { return Status(w) == "New puzzle generated - Good luck!"; }},
        {"GameRestart", [](winMain& w) { return Status(w) == "Puzzle cleared"; }},
        {"GameSolve", [](winMain& w) { return Status(w) == "Puzzle solved!"; }},
        {"HelpAbout", [](winMain&) { return IsShown(winAbout::Shared()); }},
        {"HelpLicenseAgreement", [](winMain&) { return IsShown(winLicense::Shared()); }},
        {"OptionsHighlightErrors", [](winMain& w) { return !w.HighlightErrorsCheckbox()->isChecked(); }},
        {"OptionsShowCandidates", [](winMain& w) { return !w.ShowCandidatesCheckbox()->isChecked(); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.item);
        auto window = WindowWith(Puzzle);
        // A known text is put in first, so the status a row looks for can't be left over from
        // setting up the window.
        window->StatusLabel()->setText(QStringLiteral("before"));
        // One log serves all rows, and the rows compare it as a whole, so a call left from an
        // earlier row would make the comparison fail.
        dialogs.calls.clear();
        CancelNextModalDialog();
        auto* entry = window->findChild<QAction*>(row.item);
        ASSERT_NE(entry, nullptr);
        entry->trigger();
        EXPECT_TRUE(row.ran(*window));
        QApplication::processEvents(); // let the cancelling timer go before the next row
    }
    // The two shared windows outlive the loop's main windows and would otherwise stay on screen
    // for later tests. The casts give both pointers one type, which the braced list needs.
    for (QWidget* window : {static_cast<QWidget*>(winAbout::Shared()), static_cast<QWidget*>(winLicense::Shared())})
        window->hide();
}

TEST(MenuWiring, ItemsWithoutAHandlerRunNothing)
{
    FakeDialogs dialogs;
    ScopedDialogs scoped(dialogs);
    auto window = WindowWith(Puzzle);
    // One window serves the whole list, as no item may change it. The list also holds a menu and a
    // separator, which are found as actions by name just like ordinary items.
    for (const char* item : {"OptionsPreferences", "EditUndo", "EditCut", "EditCopy", "EditPaste", "EditClear",
                             "EditSelectAll", "FileMenu", "FileSeparator1"}) {
        SCOPED_TRACE(item);
        const QString status = Status(*window);
        const int repaints = window->SudokuCanvas()->RepaintRequests();
        auto* entry = window->findChild<QAction*>(item);
        ASSERT_NE(entry, nullptr);
        entry->trigger();
        EXPECT_EQ(Status(*window), status);
        EXPECT_EQ(GridText(*window), Puzzle);
        EXPECT_EQ(window->SudokuCanvas()->RepaintRequests(), repaints);
        EXPECT_TRUE(window->ShowCandidatesCheckbox()->isChecked());
        EXPECT_TRUE(window->HighlightErrorsCheckbox()->isChecked());
        EXPECT_TRUE(dialogs.calls.isEmpty());
        EXPECT_TRUE(QApplication::activeModalWidget() == nullptr);
    }
}

// The keys are sent to the window rather than to an action, so this covers the way from Ctrl and a
// letter to the command, which triggering the item directly would skip.
TEST(MenuWiring, ShortcutsChooseTheirItems)
{
    FakeDialogs dialogs;
    ScopedDialogs scoped(dialogs);
    struct Row {
        Qt::Key key;
        std::function<bool(winMain&)> ran;
    };
    const std::vector<Row> rows = {
        {Qt::Key_N, [](winMain& w) { return Status(w) == "New puzzle generated - Good luck!"; }},
        {Qt::Key_O, [&](winMain&) { return dialogs.calls == QStringList{"open text/plain"}; }},
        {Qt::Key_S, [&](winMain&) { return dialogs.calls == QStringList{"save text/plain puzzle.txt"}; }},
        {Qt::Key_P, [](winMain& w) { return Status(w) == "Print cancelled"; }},
        {Qt::Key_E, [](winMain& w) { return Status(w) == "Export cancelled"; }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(QKeySequence(row.key).toString().toStdString());
        auto window = WindowWith(Puzzle);
        // Qt runs a window's shortcuts only while that window is active, and activation may arrive
        // later through events. Without the wait the key press could go unanswered.
        QApplication::setActiveWindow(window.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        window->StatusLabel()->setText(QStringLiteral("before"));
        dialogs.calls.clear();
        // Ctrl+P and Ctrl+E end in a cancelled status only if their dialog is closed, and the key
        // click does not return while that dialog is open. The timer therefore has to be armed
        // before the key is sent.
        CancelNextModalDialog();
        QTest::keyClick(window.get(), row.key, Qt::ControlModifier);
        EXPECT_TRUE(row.ran(*window));
        // For keys that open no modal dialog the timer is still pending here, and this lets it run
        // out before the next window is set up.
        QApplication::processEvents();
    }
}
