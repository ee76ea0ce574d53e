// Start-up, the menu bar, the window's layout and resizing, and quitting.
#include "AppTestSupport.h"

#include "App.h"
#include "KitPushButton.h"
#include "MainMenuBar.h"

#include <QAction>
#include <QCheckBox>
#include <QFontInfo>
#include <QFontMetrics>
#include <QMenu>
#include <QScreen>
#include <QTimer>

#include <gtest/gtest.h>

using namespace apptest;

namespace {

// The central widget's size leaves out the menu bar and the window frame, so the layout figures in
// these tests are measured on it and not on the window itself.
QWidget* Content(const winMain& window) { return window.centralWidget(); }

// QMainWindow::resize sets the height of menu bar and content together, so a test that wants a
// given content height adds this value to it.
int MenuBarHeight(const winMain& window) { return window.menuWidget()->height(); }

} // namespace

TEST(StartUp, DefaultWindowOpensCentredWithAGeneratedPuzzleAndNoSelection)
{
    winMain* window = winMain::Shared();
    // The pointer from Shared() is owned here, so the window is destroyed when the test ends, also
    // when an ASSERT returns early.
    std::unique_ptr<winMain> owner(window);
    EXPECT_EQ(winMain::Shared(), window) << "a second request finds the live window";

    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), "Brenlow Sudoku");
    EXPECT_EQ(Content(*window)->size(), QSize(630, 530));
    EXPECT_EQ(Content(*window)->minimumSize(), QSize(500, 500));
    // frameGeometry() counts the title bar and borders, so it is the whole frame that has to be
    // centred, and within the part of the screen that task bars and docks leave free.
    EXPECT_EQ(window->frameGeometry().center(), window->screen()->availableGeometry().center());

    EXPECT_EQ(Status(*window), "New puzzle generated - Good luck!");
    EXPECT_EQ(window->SelectedRow(), -1);
    EXPECT_EQ(window->SelectedCol(), -1);
    EXPECT_TRUE(window->ShowCandidatesCheckbox()->isChecked());
    EXPECT_TRUE(window->HighlightErrorsCheckbox()->isChecked());
    ASSERT_NE(window->Grid(), nullptr);
    // The text has one character per cell, so 81 zeros would be an empty board.
    EXPECT_NE(GridText(*window), std::string(81, '0')) << "a puzzle was generated";
    EXPECT_EQ(window->menuWidget(), App::Instance()->MenuBar());
}

TEST(StartUp, ControlsSitWhereTheLayoutPutsThem)
{
    auto window = OpenedWindow();
    // QFont::pixelSize() gives -1 for a font set in points, so the size in use is asked from
    // QFontInfo. It serves as the upper limit for the one caption below that has no fixed size of
    // 12.
    const int defaultSize = QFontInfo(QApplication::font()).pixelSize();
    struct Row {
        QWidget* control;
        QRect geometry;
        QString text;
        QString tooltip;
        // A value of -1 skips the font checks further down; the board has no caption and uses it.
        int pixelSize;
    };
    const Row rows[] = {
        {window->SudokuCanvas(), {20, 20, 450, 450}, "", "", -1},
        {window->StatusLabel(), {20, 490, 590, 20}, "", "", 12},
        {window->ShowCandidatesCheckbox(), {490, 150, 120, 20}, "Show Candidates", "Show possible numbers for each cell", 12},
        {window->HighlightErrorsCheckbox(), {490, 180, 120, 20}, "Highlight Errors", "Highlight conflicting numbers", defaultSize},
        {window->NewGameButton(), {490, 20, 90, 30}, "New Game", "Generate a new Sudoku puzzle", 12},
        {window->SolveButton(), {490, 60, 90, 30}, "Solve", "Solve the current puzzle", 12},
        {window->ClearButton(), {490, 100, 90, 30}, "Clear", "Clear the current puzzle", 12},
    };
    for (const Row& row : rows) {
        // The loop body is shared by all rows, so a failure needs the control's name to tell which
        // row it came from.
        SCOPED_TRACE(row.control->objectName().toStdString());
        EXPECT_EQ(row.control->geometry(), row.geometry);
        EXPECT_EQ(row.control->toolTip(), row.tooltip);
        // StrongFocus and WheelFocus include the TabFocus bit, so testing the bit rejects those
        // policies too, where a comparison with Qt::TabFocus alone would let them pass.
        EXPECT_FALSE(row.control->focusPolicy() & Qt::TabFocus) << "no control is a stop of the Tab key";
        // QCheckBox derives from QAbstractButton, so this covers push buttons and check boxes
        // alike. For the board and the status label the cast gives null and the text column is not
        // compared.
        if (auto* button = qobject_cast<QAbstractButton*>(row.control)) {
            EXPECT_EQ(button->text(), row.text);
        }
        if (auto* box = qobject_cast<QCheckBox*>(row.control)) {
            // The check box is 120 pixels wide, so a caption narrower than 100 leaves more than 20
            // pixels for the tick box and the gap beside it.
            EXPECT_LT(QFontMetrics(box->font()).horizontalAdvance(box->text()), 100) << "the caption fits";
        }
        if (row.pixelSize > 0) {
            // The size asked for, or smaller where the desktop's font is too
            // broad for the caption to fit.
            EXPECT_LE(row.control->font().pixelSize(), row.pixelSize);
            // The lower limit keeps a caption that was shrunk to fit from becoming unreadable.
            EXPECT_GE(row.control->font().pixelSize(), 8);
            EXPECT_TRUE(row.control->font().bold());
        }
    }
    // The board takes the focus from its own click handler (see the board
    // input tests), never from the platform's click-to-focus.
    EXPECT_EQ(window->SudokuCanvas()->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(window->NewGameButton()->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(window->StatusLabel()->palette().color(QPalette::WindowText), QColor(0, 0, 0));
}

// The window is constructed directly and never opened, which separates the constructor's state
// from what opening adds: the grid, the ticked boxes and the status text that the first test
// expects.
TEST(StartUp, ANewWindowHasNoGridUntilItOpens)
{
    winMain window;
    EXPECT_EQ(window.Grid(), nullptr);
    EXPECT_EQ(Status(window), "Ready");
    EXPECT_FALSE(window.ShowCandidatesCheckbox()->isChecked());
    EXPECT_FALSE(window.HighlightErrorsCheckbox()->isChecked());
}

TEST(Resizing, BoardStaysSquareAndTheControlsFollowTheirEdges)
{
    auto window = OpenedWindow();
    struct Row {
        int width, height;
        bool realResize; // false: a size the window's minimum never lets through
        // The expected sides follow max(300, min(width - 160, height - 80)). At 1000x600 the
        // height decides: min(840, 520) = 520. At 800x900 the width does: min(640, 820) = 640. At
        // 400x300 both give less than 300, so the lower limit of 300 applies.
        int side;
    };
    const Row rows[] = {
        {500, 500, true, 340},  {1000, 600, true, 520}, {800, 900, true, 640},
        {630, 530, true, 450},  {400, 300, false, 300},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.width << "x" << row.height);
        if (row.realResize) {
            // The menu bar takes its height from the window, so it is added to leave exactly
            // row.height for the content.
            window->resize(row.width, row.height + MenuBarHeight(*window));
            // The positions below are computed from the content size, so the test stops here if
            // the window did not reach it.
            ASSERT_EQ(Content(*window)->size(), QSize(row.width, row.height));
        } else {
            // The window would refuse this size, so the arranging step is called with the numbers
            // directly and the window itself keeps its size.
            window->ArrangeForContentSize(row.width, row.height);
        }
        // The top left corner stays at 20,20 for each size; only the side changes, and it is the
        // same in both directions.
        EXPECT_EQ(window->SudokuCanvas()->geometry(), QRect(20, 20, row.side, row.side));
        for (QWidget* control : {static_cast<QWidget*>(window->ShowCandidatesCheckbox()),
                                 static_cast<QWidget*>(window->HighlightErrorsCheckbox()),
                                 static_cast<QWidget*>(window->NewGameButton()),
                                 static_cast<QWidget*>(window->SolveButton()),
                                 static_cast<QWidget*>(window->ClearButton())})
            EXPECT_EQ(control->x(), row.width - 140) << control->objectName().toStdString();
        // Height changes do not move this control: 180 is also its position in the default layout.
        EXPECT_EQ(window->HighlightErrorsCheckbox()->y(), 180);
        // The label keeps 20 pixels free at the left and right and starts 40 above the bottom
        // edge. For 630x530 that gives y = 490 and width = 590, the figures of the default layout.
        EXPECT_EQ(window->StatusLabel()->geometry(), QRect(20, row.height - 40, row.width - 40, 20));
    }
}

TEST(Resizing, TheWindowNeverGetsSmallerThan500By500)
{
    auto window = OpenedWindow();
    // The request is for the whole window, menu bar included, and lies below the minimum in both
    // directions. The content stops at 500x500, where the width decides the board's side: 500 -
    // 160 = 340.
    window->resize(200, 200);
    EXPECT_EQ(Content(*window)->size(), QSize(500, 500));
    EXPECT_EQ(window->SudokuCanvas()->size(), QSize(340, 340));
}

TEST(MenuBar, EachWindowAccessorFindsTheEntryItIsNamedAfter)
{
    auto window = OpenedWindow();
    // Each accessor is paired with the object name its entry must carry, so two accessors that
    // returned each other's entries would both fail. An entry added to the menu needs a row here
    // to be covered.
    const std::pair<QAction* (winMain::*)() const, const char*> accessors[] = {
        {&winMain::HelpMenu, "HelpMenu"}, {&winMain::HelpLicenseAgreement, "HelpLicenseAgreement"},
        {&winMain::HelpAbout, "HelpAbout"}, {&winMain::OptionsMenu, "OptionsMenu"},
        {&winMain::OptionsPreferences, "OptionsPreferences"}, {&winMain::OptionsSeparator1, "OptionsSeparator1"},
        {&winMain::OptionsHighlightErrors, "OptionsHighlightErrors"},
        {&winMain::OptionsShowCandidates, "OptionsShowCandidates"}, {&winMain::GameMenu, "GameMenu"},
        {&winMain::GameRestart, "GameRestart"}, {&winMain::GameClear, "GameClear"},
        {&winMain::GameSeparator2, "GameSeparator2"}, {&winMain::GameCheckConsistency, "GameCheckConsistency"},
        {&winMain::GameSolve, "GameSolve"}, {&winMain::GameSeparator1, "GameSeparator1"},
        {&winMain::GameGenerate, "GameGenerate"}, {&winMain::EditMenu, "EditMenu"},
        {&winMain::EditSelectAll, "EditSelectAll"}, {&winMain::EditSeparator2, "EditSeparator2"},
        {&winMain::EditClear, "EditClear"}, {&winMain::EditPaste, "EditPaste"}, {&winMain::EditCopy, "EditCopy"},
        {&winMain::EditCut, "EditCut"}, {&winMain::EditSeparator1, "EditSeparator1"},
        {&winMain::EditUndo, "EditUndo"}, {&winMain::FileMenu, "FileMenu"}, {&winMain::FileQuit, "FileQuit"},
        {&winMain::FileSeparator3, "FileSeparator3"}, {&winMain::FileExportPDF, "FileExportPDF"},
        {&winMain::FilePrint, "FilePrint"}, {&winMain::FileSeparator2, "FileSeparator2"},
        {&winMain::FileSave, "FileSave"}, {&winMain::FileOpen, "FileOpen"},
        {&winMain::FileSeparator1, "FileSeparator1"}, {&winMain::FileNew, "FileNew"},
    };
    for (const auto& [accessor, name] : accessors) {
        QAction* entry = ((*window).*accessor)();
        // The next line dereferences the entry, so a null has to end the test here.
        ASSERT_NE(entry, nullptr) << name;
        EXPECT_EQ(entry->objectName(), name);
    }
}

// Runs the event loop until the window makes the application quit; the exit
// code, or -1 when it did not quit within a few seconds.
int ExitCodeAfter(const std::function<void()>& quit)
{
    // The timer is local, so it is destroyed on return and cannot end the event loop of a later
    // call.
    QTimer giveUp;
    giveUp.setSingleShot(true);
    QObject::connect(&giveUp, &QTimer::timeout, [] { QCoreApplication::exit(-1); });
    giveUp.start(5000);
    // The action is queued and runs once exec() has started the loop. Called directly before
    // exec(), its request to quit would be lost, because exit() has no effect while no loop is
    // running, and the call would end with -1 after five seconds.
    QTimer::singleShot(0, quit);
    return QCoreApplication::exec();
}

TEST(Quitting, FileExitAndTheCloseBoxBothEndTheRunWithExitCodeZero)
{
    {
        auto window = OpenedWindow();
        // trigger() activates the action as a click on the menu entry would, so the connection
        // behind the entry is tested as well.
        EXPECT_EQ(ExitCodeAfter([&] { window->FileQuit()->trigger(); }), 0);
    }
    {
        // Not the last-window rule: closing the main window quits by itself.
        QApplication::setQuitOnLastWindowClosed(false);
        auto window = OpenedWindow();
        EXPECT_EQ(ExitCodeAfter([&] { window->close(); }), 0);
        // The setting belongs to the application and would carry over into later tests. EXPECT_EQ
        // does not leave the function on failure, so this line is reached even when the exit code
        // is wrong.
        QApplication::setQuitOnLastWindowClosed(true);
    }
}
