// Clicks and keys on the board, with every status text they give.
#include "AppTestSupport.h"
#include "KitPushButton.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>
#include <vector>

using namespace apptest;

namespace {

// Counts the key presses that the board left unhandled: those travel on to
// the canvas's parent.
class KeyPressesPassedOn : public QObject {
public:
    // Qt offers an ignored key event to the parent widget next, so a filter on the parent sees
    // just the keys that the canvas did not accept. QObject drops the filter by itself when this
    // object is destroyed.
    explicit KeyPressesPassedOn(QWidget* parent) { parent->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        // The comparison adds 1 or 0. Releases are not counted, so one Press call adds at most
        // one.
        count += event->type() == QEvent::KeyPress;
        // Returning false lets the event go on to the parent as usual, so counting does not alter
        // the key's path.
        return false;
    }
};

// Code and text are kept apart because the tests need pairs that do not match, such as Delete with
// no text or an unknown key that carries two digits.
struct Key {
    Qt::Key key;
    QString text; // what the platform gives as the key's text
};

const Key Digit4{Qt::Key_4, "4"};
const Key Digit5{Qt::Key_5, "5"};
const Key Zero{Qt::Key_0, "0"};
const Key Backspace{Qt::Key_Backspace, "\b"};
const Key Delete{Qt::Key_Delete, QString(QChar(127))};
// The same key code as Delete but with an empty text. Both must clear a cell, so clearing cannot
// depend on character 127 being there.
const Key DeleteWithoutText{Qt::Key_Delete, ""};
const Key Escape{Qt::Key_Escape, QString(QChar(27))};
const Key LetterA{Qt::Key_A, "a"};
const Key Enter{Qt::Key_Return, "\r"};
const Key LeftArrow{Qt::Key_Left, ""};
const Key Shift{Qt::Key_Shift, ""};
const Key Control{Qt::Key_Control, ""};
const Key TwoDigits{Qt::Key_unknown, "12"};
const Key Tab{Qt::Key_Tab, "\t"};

// A click anywhere, (0, 0) included (QTest reads a null point as the centre).
void ClickAt(QWidget* canvas, QPoint at)
{
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        // By the time of the release the button is already up, so the set of held buttons is empty
        // there, while the button that caused the event is still the left one.
        QMouseEvent event(type, at, canvas->mapToGlobal(at), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(canvas, &event);
    }
}

void Press(QWidget* canvas, const Key& key)
{
    // The key goes straight to the canvas, whether or not it has the focus, and the text is passed
    // in explicitly instead of being derived from the key code.
    QTest::sendKeyEvent(QTest::Press, canvas, key.key, key.text, Qt::NoModifier);
    QTest::sendKeyEvent(QTest::Release, canvas, key.key, key.text, Qt::NoModifier);
}

// Returns a copy with one cell replaced, so the shared puzzle constants stay as they are. Row and
// column count from 0: (0, 2) is index 2 and turns "530..." into "534...", and (8, 8) is index 80,
// the last character.
std::string With(std::string grid, int row, int col, char digit)
{
    grid.replace(static_cast<std::size_t>(row * 9 + col), 1, 1, digit);
    return grid;
}

// Holds only for a canvas of 450, where cells are 50 wide and the board starts at 0. The column
// gives x and the row gives y, so (0, 2) becomes the point (125, 25).
QPoint CellCentre(int row, int col) { return QPoint(col * 50 + 25, row * 50 + 25); }

} // namespace

TEST(BoardInput, KeysGiveTheirStatusTextsAndChangeOnlyWhatTheySay)
{
    // A full board whose only clash is two 3s in row 0; the last cell, (8, 8),
    // is left empty.
    const std::string clashing = With(With(Solution, 0, 0, '3'), 8, 8, '0');
    // The solution ends in 9, so typing 9 into (8, 8) completes the board without an error.
    const std::string nearlySolved = With(Solution, 8, 8, '0');
    // (0, 2) is empty in the puzzle and 4 is its answer.
    const std::string entered4 = With(Puzzle, 0, 2, '4');

    // One key press and its expected outcome. Selected rows and columns count from 0, while the
    // status texts count from 1, so cell (0, 2) is reported as 1,3.
    struct Row {
        const char* name;
        std::string grid;
        std::optional<QPoint> click;  // cell to select first
        std::vector<Key> before;       // keys pressed before the one under test
        Key key;
        QString status;
        bool handled;
        // Unchanged means compared with the grid just before the key under test. In "same digit
        // again" that grid already holds the 4 typed during the setup.
        std::string gridAfter;         // empty: unchanged
        int selectedRow, selectedCol;  // afterwards
    };
    // The rows also fix which check wins. A lone modifier changes nothing, even with no selection;
    // next comes the missing selection; then the given cell, which refuses every other key, so Esc
    // there keeps the selection. Only on an editable cell does the key itself decide. The number
    // in "Unhandled key" is the code of the text's first character, 97 for "a" and 0 for an empty
    // text.
    const std::vector<Row> rows = {
        {"no selection", Puzzle, {}, {}, Digit5, "No cell selected for KeyDown", false, "", -1, -1},
        {"given cell, digit", Puzzle, CellCentre(0, 0), {}, Digit5, "Cannot edit given numbers at 1,1", true, "", 0, 0},
        {"given cell, Esc", Puzzle, CellCentre(0, 0), {}, Escape, "Cannot edit given numbers at 1,1", true, "", 0, 0},
        {"given cell, Backspace", Puzzle, CellCentre(0, 1), {}, Backspace, "Cannot edit given numbers at 1,2", true, "", 0, 1},
        {"given cell, other key", Puzzle, CellCentre(0, 0), {}, LetterA, "Cannot edit given numbers at 1,1", true, "", 0, 0},
        {"clashing digit", Puzzle, CellCentre(0, 2), {}, Digit5, "INVALID: 5 conflicts in row/column/box at 1,3", true, "", 0, 2},
        {"valid digit", Puzzle, CellCentre(0, 2), {}, Digit4, "SUCCESS: Entered 4 at 1,3", true, entered4, 0, 2},
        {"same digit again", Puzzle, CellCentre(0, 2), {Digit4}, Digit4, "SUCCESS: Entered 4 at 1,3", true, "", 0, 2},
        {"several digits in one text", Puzzle, CellCentre(0, 2), {}, TwoDigits, "INVALID: 12 conflicts in row/column/box at 1,3", true, "", 0, 2},
        {"Backspace clears", Puzzle, CellCentre(0, 2), {Digit4}, Backspace, "Cleared cell 1,3", true, Puzzle, 0, 2},
        {"Delete clears", Puzzle, CellCentre(0, 2), {Digit4}, Delete, "Cleared cell 1,3", true, Puzzle, 0, 2},
        {"Delete without a text clears", Puzzle, CellCentre(0, 2), {Digit4}, DeleteWithoutText, "Cleared cell 1,3", true, Puzzle, 0, 2},
        {"0 clears", Puzzle, CellCentre(0, 2), {Digit4}, Zero, "Cleared cell 1,3", true, Puzzle, 0, 2},
        {"clearing an empty cell", Puzzle, CellCentre(0, 2), {}, Backspace, "Cleared cell 1,3", true, "", 0, 2},
        {"Esc deselects", Puzzle, CellCentre(0, 2), {}, Escape, "Cell deselected", true, "", -1, -1},
        {"a key after Esc", Puzzle, CellCentre(0, 2), {Escape}, Digit4, "No cell selected for KeyDown", false, "", -1, -1},
        {"a letter", Puzzle, CellCentre(0, 2), {}, LetterA, "Unhandled key: a (ASCII: 97)", false, "", 0, 2},
        {"Enter", Puzzle, CellCentre(0, 2), {}, Enter, "Unhandled key: \r (ASCII: 13)", false, "", 0, 2},
        {"an arrow types nothing", Puzzle, CellCentre(0, 2), {}, LeftArrow, "Unhandled key:  (ASCII: 0)", false, "", 0, 2},
        // A modifier alone (the start of every shortcut) is passed on unread.
        {"a modifier alone", Puzzle, CellCentre(0, 2), {}, Shift, "Selected cell: 1,3 - Canvas focused", false, "", 0, 2},
        {"a modifier alone on a given cell", Puzzle, CellCentre(0, 0), {}, Control, "Selected cell: 1,1 - Canvas focused", false, "", 0, 0},
        {"a modifier alone with no selection", Puzzle, {}, {}, Control, "New puzzle generated - Good luck!", false, "", -1, -1},
        {"last cell, solved", nearlySolved, CellCentre(8, 8), {}, {Qt::Key_9, "9"}, "Congratulations! Puzzle solved!", true, Solution, 8, 8},
        {"last cell, with a clash elsewhere", clashing, CellCentre(8, 8), {}, {Qt::Key_9, "9"}, "Puzzle complete but has errors", true, With(clashing, 8, 8, '9'), 8, 8},
    };

    // Each row gets its own window, so no selection, digit or status text carries over from the
    // row before.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto window = WindowWith(row.grid);
        QWidget* canvas = window->SudokuCanvas();
        if (row.click)
            QTest::mouseClick(canvas, Qt::LeftButton, Qt::NoModifier, *row.click);
        for (const Key& key : row.before)
            Press(canvas, key);
        // The grid and the repaint count are taken after the click and the preparing keys, so that
        // the checks below measure the effect of the last key alone.
        const std::string gridBefore = GridText(*window);
        const int repaintsBefore = window->SudokuCanvas()->RepaintRequests();
        // Installed only now, so that the preparing keys are not counted.
        KeyPressesPassedOn passedOn(canvas->parentWidget());

        Press(canvas, row.key);

        EXPECT_EQ(Status(*window), row.status);
        EXPECT_EQ(passedOn.count, row.handled ? 0 : 1) << "unhandled keys go on to the platform";
        const std::string& expectedGrid = row.gridAfter.empty() ? gridBefore : row.gridAfter;
        EXPECT_EQ(GridText(*window), expectedGrid);
        EXPECT_EQ(window->SelectedRow(), row.selectedRow);
        EXPECT_EQ(window->SelectedCol(), row.selectedCol);
        // The grid text alone would miss some redraws: entering the same 4 again or clearing an
        // empty cell leaves it equal, and Esc only removes the highlight. The board is still
        // expected to repaint in those cases.
        const bool changedOnScreen = GridText(*window) != gridBefore || row.status == "Cell deselected"
                                     || row.status.startsWith("Cleared") || row.status.startsWith("SUCCESS");
        // Comparing two booleans checks both directions: a refused or unhandled key must not ask
        // for a repaint either.
        EXPECT_EQ(window->SudokuCanvas()->RepaintRequests() > repaintsBefore, changedOnScreen);
    }
}

// A typed digit that counted as given would lock its cell, since given cells refuse every edit.
TEST(BoardInput, EnteredDigitsAreNotGivens)
{
    auto window = WindowWith(Puzzle);
    QTest::mouseClick(window->SudokuCanvas(), Qt::LeftButton, Qt::NoModifier, CellCentre(0, 2));
    Press(window->SudokuCanvas(), Digit4);
    EXPECT_FALSE(window->Grid()->IsCellGiven(0, 2));
}

TEST(BoardInput, TabNeverReachesTheBoard)
{
    auto window = WindowWith(Puzzle);
    QTest::mouseClick(window->SudokuCanvas(), Qt::LeftButton, Qt::NoModifier, CellCentre(0, 2));
    // The click's status text is the marker. A key that the handler reads, even a letter it has no
    // use for, would replace it.
    Press(window->SudokuCanvas(), Tab);
    EXPECT_EQ(Status(*window), "Selected cell: 1,3 - Canvas focused");
}

TEST(BoardInput, ClicksSelectTheCellUnderThemAndIgnoreTheFarEdgeLine)
{
    struct Row {
        int canvasSide;
        QPoint at;
        int row, col; // -1: the click changes nothing
    };
    // On the 450 canvas (125, 260) gives column 125 / 50 = 2 and row 260 / 50 = 5, and 450 is one
    // past the last cell. On the 340 canvas the board covers 3 to 335: (335 - 3) / 37 is still 8,
    // while 336 - 3 = 333 would be a tenth cell.
    const Row rows[] = {
        {450, {0, 0}, 0, 0},     {450, {449, 449}, 8, 8}, {450, {450, 10}, -1, -1}, {450, {10, 450}, -1, -1},
        {450, {125, 260}, 5, 2}, {450, {49, 50}, 1, 0},
        // 340: cells of 37, the board at offset 3 and 333 wide.
        {340, {2, 100}, -1, -1}, {340, {3, 3}, 0, 0},        {340, {335, 335}, 8, 8}, {340, {336, 336}, -1, -1},
        {340, {336, 100}, -1, -1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.canvasSide << " at " << row.at.x() << "," << row.at.y());
        auto window = WindowWith(Puzzle);
        // The canvas side follows from the content size, 160 less than its width and 200 less than
        // its height. The assertion below stops the test if that relation changes, as the points
        // would then mean other cells.
        window->ArrangeForContentSize(row.canvasSide + 160, row.canvasSide + 200);
        ASSERT_EQ(window->SudokuCanvas()->width(), row.canvasSide);
        const QString before = Status(*window);
        const int repaintsBefore = window->SudokuCanvas()->RepaintRequests();

        ClickAt(window->SudokuCanvas(), row.at);

        // The window is new and nothing was selected before, so a missed click must leave -1, the
        // old status text and the repaint count.
        if (row.row < 0) {
            EXPECT_EQ(window->SelectedRow(), -1);
            EXPECT_EQ(window->SelectedCol(), -1);
            EXPECT_EQ(Status(*window), before);
            EXPECT_EQ(window->SudokuCanvas()->RepaintRequests(), repaintsBefore);
        } else {
            EXPECT_EQ(window->SelectedRow(), row.row);
            EXPECT_EQ(window->SelectedCol(), row.col);
            EXPECT_EQ(Status(*window), QStringLiteral("Selected cell: %1,%2 - Canvas focused").arg(row.row + 1).arg(row.col + 1));
            EXPECT_GT(window->SudokuCanvas()->RepaintRequests(), repaintsBefore);
        }
    }
}

// Rounding the position to whole pixels would pick the wrong cell: x 49.6 would become 50 and fall
// in column 1, y 99.5 would become 100 and fall in row 2, and 449.7 would become 450 and miss the
// board.
TEST(BoardInput, AClickBetweenWholeUnitsBelongsToTheCellItFallsIn)
{
    struct Row {
        QPointF at;
        int row, col;
    };
    // Canvas 450: cells of 50, the board at offset 0.
    const Row rows[] = {{{49.6, 10.2}, 0, 0}, {{10.5, 99.5}, 1, 0}, {{449.7, 449.5}, 8, 8}};
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.at.x() << "," << row.at.y());
        auto window = WindowWith(Puzzle);
        // The events are built by hand because QTest::mouseClick takes whole-number points only.
        for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent event(type, row.at, window->SudokuCanvas()->mapToGlobal(row.at), Qt::LeftButton,
                              type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(window->SudokuCanvas(), &event);
        }
        EXPECT_EQ(window->SelectedRow(), row.row);
        EXPECT_EQ(window->SelectedCol(), row.col);
    }
}

TEST(BoardInput, AClickFocusesTheBoardAndKeepsTheSelectionUntilAnotherCellIsClicked)
{
    auto window = WindowWith(Puzzle);
    // A widget reports the focus only while its window is the active one, so the test waits for
    // activation before it looks at the focus.
    QApplication::setActiveWindow(window.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    window->SudokuCanvas()->clearFocus();
    // The board must start without the focus, or the check after the click would prove nothing.
    ASSERT_FALSE(window->SudokuCanvas()->hasFocus());
    // Cell (2, 3) is empty in the puzzle. On a given cell the letters below would get the "Cannot
    // edit" text instead.
    QTest::mouseClick(window->SudokuCanvas(), Qt::LeftButton, Qt::NoModifier, CellCentre(2, 3));
    EXPECT_TRUE(window->SudokuCanvas()->hasFocus());
    // Keys typed into the window now reach the board.
    QTest::keyClick(static_cast<QWidget*>(nullptr), Qt::Key_A); // to the focus widget
    EXPECT_EQ(Status(*window), "Unhandled key: a (ASCII: 97)");
    // Another window comes and goes; back in the main window the keys still
    // reach the board.
    {
        QWidget other;
        other.show();
        QApplication::setActiveWindow(&other);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
        EXPECT_FALSE(window->SudokuCanvas()->hasFocus());
    }
    QApplication::setActiveWindow(window.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    EXPECT_TRUE(window->SudokuCanvas()->hasFocus());
    // A different letter from the first one, so that the old status text cannot satisfy the check.
    QTest::keyClick(static_cast<QWidget*>(nullptr), Qt::Key_B);
    EXPECT_EQ(Status(*window), "Unhandled key: b (ASCII: 98)");
    // The point just past the last cell selects nothing, and the earlier selection must survive
    // it.
    QTest::mouseClick(window->SudokuCanvas(), Qt::LeftButton, Qt::NoModifier, QPoint(450, 450));
    EXPECT_EQ(window->SelectedRow(), 2);
    EXPECT_EQ(window->SelectedCol(), 3);
}

TEST(BoardInput, AClickOffTheBoardOrOnItsFarEdgeLineLeavesTheFocusAlone)
{
    auto window = WindowWith(Puzzle);
    // Cells of 37: the board lies at offset 3 and is 333 wide, so the canvas
    // has a margin beside it.
    window->ArrangeForContentSize(340 + 160, 340 + 200);
    QApplication::setActiveWindow(window.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    // The points lie in the left margin, in the margin below the board, whose last pixel is 335,
    // and on the far edge line itself.
    for (const QPoint at : {QPoint(1, 100), QPoint(100, 338), QPoint(336, 336)}) {
        SCOPED_TRACE(testing::Message() << at.x() << "," << at.y());
        window->SudokuCanvas()->clearFocus();
        QTest::mouseClick(window->SudokuCanvas(), Qt::LeftButton, Qt::NoModifier, at);
        EXPECT_FALSE(window->SudokuCanvas()->hasFocus());
    }
    // The first pixel of the board does take the focus, which shows that the clicks above failed
    // because of their position.
    QTest::mouseClick(window->SudokuCanvas(), Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
    EXPECT_TRUE(window->SudokuCanvas()->hasFocus());
}

TEST(BoardInput, AShortcutTypedOnTheBoardLeavesTheStatusToItsCommand)
{
    FakeDialogs dialogs; // every file dialog is cancelled
    ScopedDialogs scoped(dialogs);
    struct Row {
        std::optional<QPoint> click; // cell selected first
        Qt::Key key;
    };
    // An empty cell, a given cell and no selection; Open and Save, cancelled.
    const Row rows[] = {{CellCentre(0, 2), Qt::Key_S}, {CellCentre(0, 0), Qt::Key_S}, {{}, Qt::Key_O}};
    for (const Row& row : rows) {
        auto window = WindowWith(Puzzle);
        QApplication::setActiveWindow(window.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        if (row.click)
            QTest::mouseClick(window->SudokuCanvas(), Qt::LeftButton, Qt::NoModifier, *row.click);
        window->SudokuCanvas()->setFocus();
        const QString before = Status(*window);
        // One recorder serves every row, so old entries must go before the count of exactly one
        // can hold.
        dialogs.calls.clear();
        // QTest sends a press of Control itself ahead of the letter. The board must ignore that
        // press, or its own message would replace the status text.
        QTest::keyClick(window->SudokuCanvas(), row.key, Qt::ControlModifier);
        EXPECT_EQ(dialogs.calls.size(), 1) << "the shortcut chose its item";
        EXPECT_EQ(Status(*window), before);
    }
}

// A QLabel left to detect the format would render this text as bold, so the label has to be set to
// plain text. The reported 60 is the code of "<", the first character.
TEST(BoardInput, AKeyTextThatLooksLikeMarkupIsShownAsTyped)
{
    auto window = WindowWith(Puzzle);
    QTest::mouseClick(window->SudokuCanvas(), Qt::LeftButton, Qt::NoModifier, CellCentre(0, 2));
    Press(window->SudokuCanvas(), {Qt::Key_unknown, "<b>x</b>"});
    EXPECT_EQ(Status(*window), "Unhandled key: <b>x</b> (ASCII: 60)");
    EXPECT_EQ(window->StatusLabel()->textFormat(), Qt::PlainText);
}

TEST(BoardInput, AClickBeforeTheWindowHasAGridDoesNothing)
{
    // The window is never shown, and so has no grid yet.
    winMain window;
    QTest::mouseClick(window.SudokuCanvas(), Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    EXPECT_EQ(Status(window), "Ready");
    // The row reads 0 here, not the -1 of an opened window without a selection. The key below is
    // still told that no cell is selected, so the row number alone does not prove a selection.
    EXPECT_EQ(window.SelectedRow(), 0);
    Press(window.SudokuCanvas(), Digit5);
    EXPECT_EQ(Status(window), "No cell selected for KeyDown");
}

TEST(BoardInput, TheKeyboardIsOnTheBoardFromStartUpAndStaysThereAfterOptionsAndButtons)
{
    auto window = OpenedWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    BoardCanvas* canvas = window->SudokuCanvas();
    EXPECT_EQ(QApplication::focusWidget(), canvas);

    // A key before any click goes to the board, which has no cell selected
    // and leaves the key unhandled. The key is typed at whatever has the
    // focus, as a user's key is.
    KeyPressesPassedOn passedOn(window->centralWidget());
    QTest::keyClick(static_cast<QWidget*>(nullptr), Qt::Key_5, Qt::NoModifier);
    EXPECT_EQ(Status(*window), QStringLiteral("No cell selected for KeyDown"));
    EXPECT_EQ(passedOn.count, 1);

    // Options and buttons do not take the keyboard away.
    QTest::mouseClick(window->ShowCandidatesCheckbox(), Qt::LeftButton);
    QTest::mouseClick(window->NewGameButton(), Qt::LeftButton);
    // An assertion, because the next key goes to whichever widget has the focus and would test
    // something else if that were not the board.
    ASSERT_EQ(QApplication::focusWidget(), canvas);
    QTest::keyClick(static_cast<QWidget*>(nullptr), Qt::Key_7, Qt::NoModifier);
    EXPECT_EQ(Status(*window), QStringLiteral("No cell selected for KeyDown"));
    // The count runs on from before: one for the 5 and one for the 7.
    EXPECT_EQ(passedOn.count, 2);

    // Tab moves nothing onto or off the board and never reaches its handler.
    QTest::keyClick(static_cast<QWidget*>(nullptr), Qt::Key_Tab, Qt::NoModifier);
    // By default Qt uses Tab to move the focus to the next widget, so the board keeping it is
    // behaviour of this window.
    EXPECT_EQ(QApplication::focusWidget(), canvas);
    EXPECT_EQ(Status(*window), QStringLiteral("No cell selected for KeyDown"));
}
