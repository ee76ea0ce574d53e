// The print options dialog on its own, and as the printer runs it modally.
#include "App.h"
#include "PrintOptionsDialog.h"
#include "PrintingTestSupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QFont>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Dereferences the instance without a check, so an App must exist before a test body calls this.
App& TheApp() { return *App::Instance(); }

// Puts the print options where an earlier confirmed dialog left them.
void SetEarlierOptions(const QString& title, bool candidates)
{
    // Both fields belong to the one App that the tests share, so a value set here stays until
    // something else writes it. A test that depends on them sets both first.
    TheApp().PrintTitleText = title;
    TheApp().PrintCandidates = candidates;
}

TEST(PrintOptionsDialog, StartsCancelledHiddenAndEmptyWithAFixedSize)
{
    PrintOptionsDialog dialog;
    // True from the start, so a way of closing that confirms nothing can leave it as it is and
    // still count as cancelled.
    EXPECT_TRUE(dialog.UserCancelled);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_TRUE(dialog.TitleField()->text().isEmpty());
    EXPECT_FALSE(dialog.ShowCandidatesCheck()->isChecked());
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Print Options"));
    // Equal minimum and maximum sizes are what keep a Qt window from being resized.
    EXPECT_EQ(dialog.minimumSize(), QSize(450, 220));
    EXPECT_EQ(dialog.maximumSize(), QSize(450, 220));
    const Qt::WindowFlags flags = dialog.windowFlags();
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    // The mask joins both hints, so the check fails if either of them is set.
    EXPECT_FALSE(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(dialog.OKButton()->isDefault());
    EXPECT_EQ(dialog.ShowCandidatesCheck()->text(),
              QStringLiteral("Include candidate numbers (small numbers showing possible values)"));
    EXPECT_EQ(dialog.TitleLabel()->text(), QStringLiteral("Title:"));
    EXPECT_EQ(dialog.ExplanationLabel()->text(),
              QStringLiteral("Configure your print and export options. The title will appear at "
                             "the top of the printed puzzle. Candidate numbers show the possible "
                             "values for each empty cell."));
    // Background and text colour are checked as a pair: with just one of them fixed, a dark
    // desktop palette could make the text as dark or as light as its field.
    EXPECT_EQ(dialog.TitleField()->palette().color(QPalette::Base), QColor(Qt::white));
    EXPECT_EQ(dialog.TitleField()->palette().color(QPalette::Text), QColor(Qt::black));
}

// A fixed-size dialog keeps every word of its texts in view whatever the
// desktop's interface font: the check box caption on one line beside its
// box, the explanation within its three lines' height.
class DesktopFont : public ::testing::TestWithParam<int> {};

TEST_P(DesktopFont, LeavesNoTextCutOff)
{
    // The dialog has to be built while the test font is the application's font. The old font goes
    // back before the checks, so later tests start from the unchanged one.
    const QFont before = QApplication::font();
    QFont font = before;
    if (GetParam() > 0)
        font.setPixelSize(GetParam());
    QApplication::setFont(font);
    PrintOptionsDialog dialog;
    QApplication::setFont(before);

    const QCheckBox* check = dialog.ShowCandidatesCheck();
    const QStyle* style = check->style();
    // The caption gets what the style's box and gap leave of the widget: a check box 400 wide with
    // a box of 16 and a gap of 6 has room for 378.
    const int room = check->width() - style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, check)
                     - style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, check);
    EXPECT_LE(QFontMetricsF(check->font()).horizontalAdvance(check->text()), room);

    const QLabel* explanation = dialog.ExplanationLabel();
    // heightForWidth wraps the text at the label's actual width, so this compares the height the
    // text needs with the height the label has.
    EXPECT_LE(explanation->heightForWidth(explanation->width()), explanation->height());
    // Only what does not fit is made smaller; the other controls keep the
    // desktop's font.
    EXPECT_EQ(QFontInfo(dialog.TitleField()->font()).pixelSize(), QFontInfo(font).pixelSize());
    // QFontInfo gives the size in use, whereas QFont::pixelSize is -1 for a font set in points, as
    // the default font of the 0 case may be.
    EXPECT_EQ(QFontInfo(dialog.OKButton()->font()).pixelSize(), QFontInfo(font).pixelSize());
}

// 0 keeps the test platform's own default size.
INSTANTIATE_TEST_SUITE_P(Sizes, DesktopFont, ::testing::Values(0, 13, 15, 17));

// One way to end the dialog: what is typed and ticked first, the action that closes it, and what
// the dialog and App must hold afterwards. A row that expects the title "Earlier" expects that
// nothing was stored.
struct CloseCase {
    const char* name;
    QString typed;
    bool tick;
    std::function<void(PrintOptionsDialog&)> close;
    bool cancelled;
    QString storedTitle; // App's title afterwards
    bool storedCandidates;
};

class ClosingTheDialog : public ::testing::TestWithParam<CloseCase> {};

// Shows the dialog without a modal loop, fills it in with key and mouse events, runs the row's
// closing action and then compares App with the row.
TEST_P(ClosingTheDialog, HandsBackTheOptionsOnlyWhenConfirmed)
{
    const CloseCase& c = GetParam();
    // No row types "Earlier", so finding that title afterwards means the dialog left App's title
    // alone.
    SetEarlierOptions(QStringLiteral("Earlier"), false);
    PrintOptionsDialog dialog;
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    dialog.TitleField()->setFocus();
    QTest::keyClicks(dialog.TitleField(), c.typed);
    // Clicks 8 pixels in from the left edge at half height, near the box, rather than at the
    // widget's centre, which is where a click without a point goes.
    if (c.tick)
        QTest::mouseClick(dialog.ShowCandidatesCheck(), Qt::LeftButton, {},
                          QPoint(8, dialog.ShowCandidatesCheck()->height() / 2));
    // Proves that the click took effect. If the tick were lost, the cancelling rows would find
    // false in App even if the dialog had stored its options.
    ASSERT_EQ(dialog.ShowCandidatesCheck()->isChecked(), c.tick);

    c.close(dialog);

    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.UserCancelled, c.cancelled);
    EXPECT_EQ(TheApp().PrintTitleText, c.storedTitle);
    EXPECT_EQ(TheApp().PrintCandidates, c.storedCandidates);
}

// These helpers share the signature of CloseCase::close, so the table can name them directly.
// ClickOK and ClickCancel also serve the modal tests below.
void ClickOK(PrintOptionsDialog& d) { QTest::mouseClick(d.OKButton(), Qt::LeftButton); }
void ClickCancel(PrintOptionsDialog& d) { QTest::mouseClick(d.CancelButton(), Qt::LeftButton); }
// The key goes to the title field and not to a button, so the dialog itself has to turn it into a
// confirmation.
void PressReturn(PrintOptionsDialog& d) { QTest::keyClick(d.TitleField(), Qt::Key_Return); }
// The keypad's Enter has a key code of its own, apart from Return, and carries the keypad
// modifier.
void PressEnter(PrintOptionsDialog& d) { QTest::keyClick(d.TitleField(), Qt::Key_Enter, Qt::KeypadModifier); }
void PressEsc(PrintOptionsDialog& d) { QTest::keyClick(d.TitleField(), Qt::Key_Escape); }
void CloseBox(PrintOptionsDialog& d) { d.close(); }

// The cancelling rows type "Changed" and tick the box, so both options would differ from the
// earlier ones if the dialog wrote them.
INSTANTIATE_TEST_SUITE_P(
    Ways, ClosingTheDialog,
    ::testing::Values(
        // Trimmed at both ends; the spaces between the words stay.
        CloseCase{"OKTrimsTheTitle", QStringLiteral("  Weekend  Puzzle \t"), true, ClickOK, false,
                  QStringLiteral("Weekend  Puzzle"), true},
        CloseCase{"OKWithOnlySpacesStoresAnEmptyTitle", QStringLiteral("    "), false, ClickOK,
                  false, QString(), false},
        CloseCase{"ReturnConfirms", QStringLiteral("Plain"), true, PressReturn, false,
                  QStringLiteral("Plain"), true},
        CloseCase{"EnterConfirms", QStringLiteral("Keypad"), false, PressEnter, false,
                  QStringLiteral("Keypad"), false},
        CloseCase{"CancelKeepsTheEarlierOptions", QStringLiteral("Changed"), true, ClickCancel,
                  true, QStringLiteral("Earlier"), false},
        CloseCase{"EscKeepsTheEarlierOptions", QStringLiteral("Changed"), true, PressEsc, true,
                  QStringLiteral("Earlier"), false},
        CloseCase{"CloseBoxKeepsTheEarlierOptions", QStringLiteral("Changed"), true, CloseBox,
                  true, QStringLiteral("Earlier"), false}),
    [](const auto& info) { return std::string(info.param.name); });

// Starts in the title field and presses Tab four times. The last press has to lead back to the
// field, which closes the circle and leaves no place in it for a label.
TEST(PrintOptionsDialog, TabVisitsFieldCheckBoxOKAndCancelButNeverTheLabels)
{
    PrintOptionsDialog dialog;
    dialog.show();
    // Keyboard focus belongs to the active window, and focusWidget() may be null without one, so
    // activation is requested and waited for before the first key.
    QApplication::setActiveWindow(&dialog);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    dialog.TitleField()->setFocus();

    const QList<QWidget*> expected = {dialog.ShowCandidatesCheck(), dialog.OKButton(),
                                      dialog.CancelButton(), dialog.TitleField()};
    for (QWidget* next : expected) {
        // The key goes to whichever widget has the focus now, so after one wrong stop the later
        // comparisons are likely to fail as well.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), next) << next->objectName().toStdString();
    }
}

// ---- run by the printer ----

// Acts on the printer's dialog once it is up, from inside its modal loop.
void WhenTheDialogIsUp(std::function<void(PrintOptionsDialog&)> act)
{
    // Call this before the call that opens the dialog, since that one blocks until the dialog
    // closes. The timer is on the heap because it has to outlive this function.
    auto* timer = new QTimer;
    timer->setInterval(10);
    // The action is copied into the lambda because this function returns before the timer fires.
    // Locals that a caller's action captures by reference must live until the dialog has closed.
    QObject::connect(timer, &QTimer::timeout, [timer, act] {
        // The cast gives null while no modal widget is up or another kind of widget is, and the
        // timer then tries again 10 ms later.
        if (auto* dialog = qobject_cast<PrintOptionsDialog*>(QApplication::activeModalWidget())) {
            // Stopped before the action runs, so a nested event loop cannot start it a second
            // time. Deletion is deferred because the timer is still emitting its signal.
            timer->stop();
            timer->deleteLater();
            act(*dialog);
        }
    });
    timer->start();
}

TEST(PrinterOptions, TheDialogShowsThePrintersOwnChoicesAndCancelChangesNothing)
{
    // App's options differ from the printer's in both title and tick, so what the dialog shows
    // tells which of the two filled it.
    SetEarlierOptions(QStringLiteral("Confirmed last time"), true);
    SudokuPrinter printer;
    printer.SetTitleText(QStringLiteral("Brenlow Sudoku Puzzle"));
    printer.SetPrintCandidates(false);
    QString shownTitle;
    // Both start opposite to what is expected, so the checks fail if the action never ran.
    bool shownCheck = true, startedCancelled = false;
    WhenTheDialogIsUp([&](PrintOptionsDialog& d) {
        shownTitle = d.TitleField()->text();
        shownCheck = d.ShowCandidatesCheck()->isChecked();
        startedCancelled = d.UserCancelled;
        // Both options are changed before the cancel, so a change that still reached the printer
        // would show in its members.
        d.TitleField()->setText(QStringLiteral("Something else"));
        d.ShowCandidatesCheck()->setChecked(true);
        ClickCancel(d);
    });

    // Blocks in the modal loop until the action above clicks Cancel, so the captured values are
    // ready on the next line.
    EXPECT_FALSE(printer.ShowPrintOptionsDialog());

    EXPECT_EQ(shownTitle, QStringLiteral("Brenlow Sudoku Puzzle"));
    EXPECT_FALSE(shownCheck);
    EXPECT_TRUE(startedCancelled);
    EXPECT_EQ(printer.mTitleText, QStringLiteral("Brenlow Sudoku Puzzle"));
    EXPECT_FALSE(printer.mPrintCandidates);
    EXPECT_EQ(TheApp().PrintTitleText, QStringLiteral("Confirmed last time"));
}

// A title to enter and the title the page must carry for it: " Club Night " is trimmed to "Club
// Night", while an empty or all-space entry gives the default title.
struct ConfirmCase {
    const char* name;
    QString typed;
    bool tick;
    QString pageTitle;
};

class ConfirmedOptions : public ::testing::TestWithParam<ConfirmCase> {};

// Follows confirmed options all the way: from the dialog into the printer's members, and from
// there to the texts drawn on a recording page.
TEST_P(ConfirmedOptions, ReachThePrinterAndThePage)
{
    const ConfirmCase& c = GetParam();
    SudokuPrinter printer;
    WhenTheDialogIsUp([&](PrintOptionsDialog& d) {
        // setText puts the tab of the all-space row into the field as text, where a typed Tab key
        // would move the focus.
        d.TitleField()->setText(c.typed);
        d.ShowCandidatesCheck()->setChecked(c.tick);
        ClickOK(d);
    });

    ASSERT_TRUE(printer.ShowPrintOptionsDialog());
    EXPECT_EQ(printer.mTitleText, c.pageTitle);
    EXPECT_EQ(printer.mPrintCandidates, c.tick);

    const auto grid = MakePuzzle();
    RecordingPage page(578, 758);
    SudokuPrinterPageProbe::DrawPage(printer, page, true, grid.get());
    EXPECT_NE(page.FindText(c.pageTitle), nullptr);
    // Compares presence with the tick, so the legend must be there when candidates are on and
    // missing when they are off. FindText matches whole texts, not parts.
    EXPECT_EQ(page.FindText(QStringLiteral("Small numbers show possible values")) != nullptr, c.tick);
}

INSTANTIATE_TEST_SUITE_P(
    Titles, ConfirmedOptions,
    ::testing::Values(
        ConfirmCase{"TypedTitle", QStringLiteral(" Club Night "), true, QStringLiteral("Club Night")},
        ConfirmCase{"EmptyTitleGivesTheDefault", QString(), false,
                    QStringLiteral("Brenlow Sudoku Puzzle")},
        ConfirmCase{"AllSpaceTitleGivesTheDefault", QStringLiteral("  \t  "), true,
                    QStringLiteral("Brenlow Sudoku Puzzle")}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
