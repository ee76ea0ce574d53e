// File > Print and File > Export to PDF as the main window runs them: which
// dialogs come up, in what order, and what the status line says after.
#include "App.h"
#include "Dialogs.h"
#include "PrintOptionsDialog.h"
#include "PrintingTestSupport.h"
#include "winMain.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>

// GoogleTest finds this by argument-dependent lookup, so it stands outside the unnamed namespace,
// at global scope where QString lives. A failed comparison then prints quoted text.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace {

// Every dialog a command brings up, in order.
struct DialogLog {
    // The options driver and the fake dialogs append to the same list, so one comparison checks
    // both which dialogs came up and their order across the two.
    QStringList calls;
};

enum class Options { Confirm, ConfirmTicked, ConfirmUnticked, Cancel };

// Answers the print options dialog from inside its modal loop and notes what
// it was opened with.
class OptionsDialogDriver {
public:
    // Must be constructed before the command runs: the command blocks in the dialog's modal loop,
    // and a timer event delivered inside that loop is what presses the button.
    OptionsDialogDriver(DialogLog& log, Options answer) : mLog(log), mAnswer(answer)
    {
        // The lambda captures this, which is sound because the timer is a member: the connection
        // ends when the timer is destroyed with the driver.
        QObject::connect(&mTimer, &QTimer::timeout, [this] { Poll(); });
        mTimer.start(10);
    }

    QString shownTitle;
    bool shownTicked = false;

private:
    // Runs every 10 ms and does nothing until the active modal widget is the options dialog, so it
    // does not matter how long the dialog takes to open.
    void Poll()
    {
        auto* dialog = qobject_cast<PrintOptionsDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        // One driver answers one dialog. A second options dialog would find the timer stopped and
        // wait in its loop for good.
        mTimer.stop();
        // Title and tick are read before the answer changes the box, so they record the state the
        // dialog opened with.
        shownTitle = dialog->TitleField()->text();
        shownTicked = dialog->ShowCandidatesCheck()->isChecked();
        mLog.calls << QStringLiteral("options");
        if (mAnswer == Options::ConfirmTicked)
            dialog->ShowCandidatesCheck()->setChecked(true);
        if (mAnswer == Options::ConfirmUnticked)
            dialog->ShowCandidatesCheck()->setChecked(false);
        (mAnswer == Options::Cancel ? dialog->CancelButton() : dialog->OKButton())->click();
    }

    DialogLog& mLog;
    Options mAnswer;
    QTimer mTimer;
};

class FakeDialogs final : public Dialogs {
public:
    FakeDialogs(DialogLog& log) : mLog(log) {}

    bool printerAccepts = true;
    QString printTo;  // where an accepted printer writes its page
    QString saveTo;   // the save dialog's answer; empty = cancelled

    QString ChooseFileToOpen(const QString& mimeType) override
    {
        // Logged although no command here should ask for it: an unexpected open dialog then breaks
        // the comparison of calls.
        mLog.calls << QStringLiteral("open ") + mimeType;
        return QString();
    }
    QString ChooseFileToSave(const QString& mimeType, const QString& suggestedName) override
    {
        mLog.calls << QStringLiteral("save ") + mimeType + QLatin1Char(' ') + suggestedName;
        return saveTo;
    }
    bool ChoosePrinter(QPrinter& printer) override
    {
        // Logged before the refusal, so a cancelled printer dialog still counts as shown.
        mLog.calls << QStringLiteral("printer");
        if (!printerAccepts)
            return false;
        // Printing goes to a PDF file, so no real printer is needed, the page can be read back,
        // and a path in a missing folder stands for a print that fails.
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(printTo);
        return true;
    }

private:
    DialogLog& mLog;
};

// The "-" argument sends the extracted text to standard output. If the tool does not start, the
// result is empty and a check that expects text fails.
QString PdfText(const QString& path)
{
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
    pdftotext.waitForFinished(60000);
    return QString::fromUtf8(pdftotext.readAllStandardOutput());
}

// Must match the entry ChooseFileToSave builds, so comparing it checks the MIME type and the
// suggested file name too.
const QString kSave = QStringLiteral("save application/pdf Brenlow_Sudoku_Puzzle.pdf");
const QString kOutput = QStringLiteral("out.pdf");

struct CommandCase {
    const char* name;
    bool print; // else export
    bool hasGrid;
    Options options;
    bool printerAccepts;
    const char* target; // print output or save answer, inside the test folder; "" = cancelled
    // Compared whole and in order; an empty list means that no dialog may come up.
    QStringList calls;
    QString status; // empty: the line keeps what it showed
    bool fileWritten;
};

class PrintAndExportCommands : public ::testing::TestWithParam<CommandCase> {};

TEST_P(PrintAndExportCommands, ReportTheirOutcomeInTheStatusLine)
{
    const CommandCase& c = GetParam();
    QTemporaryDir dir;
    // Joining an empty name to the folder would still give a non-empty path, so a cancelled save
    // keeps an empty string instead.
    const QString target = *c.target ? dir.filePath(QString::fromLatin1(c.target)) : QString();
    DialogLog log;
    FakeDialogs dialogs(log);
    dialogs.printerAccepts = c.printerAccepts;
    (c.print ? dialogs.printTo : dialogs.saveTo) = target;
    ScopedDialogs scoped(dialogs);

    // A window that has not opened yet holds no grid.
    winMain window;
    if (c.hasGrid)
        window.show();
    // A marker set after the window is shown, so a command that leaves the status line alone can
    // be told from one that writes to it.
    window.StatusLabel()->setText(QStringLiteral("before"));
    OptionsDialogDriver driver(log, c.options);

    // True is expected for cancelled and failed commands as well; the outcome shows only in the
    // status line, the dialogs and the file.
    EXPECT_TRUE(c.print ? window._FilePrint_Action() : window._FileExportPDF_Action());

    EXPECT_EQ(log.calls, c.calls);
    EXPECT_EQ(window.StatusLabel()->text(), c.status.isEmpty() ? QStringLiteral("before") : c.status);
    EXPECT_EQ(!target.isEmpty() && QFile::exists(target), c.fileWritten);
    if (c.fileWritten) {
        EXPECT_TRUE(PdfText(target).contains(QStringLiteral("Brenlow Sudoku Puzzle")));
    }
}

const QStringList kOptionsOnly = {QStringLiteral("options")};
const QStringList kOptionsThenPrinter = {QStringLiteral("options"), QStringLiteral("printer")};
// Uses kSave, which has to be defined above it because these constants are initialised in order of
// definition.
const QStringList kOptionsThenSave = {QStringLiteral("options"), kSave};

// SaveDialogCancelled, for example, has an empty target: the log reads options, then save, no file
// appears, and the status is still "before".
INSTANTIATE_TEST_SUITE_P(
    Outcomes, PrintAndExportCommands,
    ::testing::Values(
        CommandCase{"PrintWithoutGrid", true, false, Options::Confirm, true, "out.pdf", {},
                    QStringLiteral("No puzzle to print"), false},
        CommandCase{"PrintOptionsCancelled", true, true, Options::Cancel, true, "out.pdf",
                    kOptionsOnly, QStringLiteral("Print cancelled"), false},
        CommandCase{"Printed", true, true, Options::Confirm, true, "out.pdf", kOptionsThenPrinter,
                    QStringLiteral("Puzzle printed successfully"), true},
        CommandCase{"PrinterDialogCancelled", true, true, Options::Confirm, false, "out.pdf",
                    kOptionsThenPrinter, QStringLiteral("Printing cancelled or failed"), false},
        CommandCase{"PrintingFailed", true, true, Options::Confirm, true, "missing/out.pdf",
                    kOptionsThenPrinter, QStringLiteral("Printing cancelled or failed"), false},
        CommandCase{"ExportWithoutGrid", false, false, Options::Confirm, true, "out.pdf", {},
                    QStringLiteral("No puzzle to export"), false},
        CommandCase{"ExportOptionsCancelled", false, true, Options::Cancel, true, "out.pdf",
                    kOptionsOnly, QStringLiteral("Export cancelled"), false},
        CommandCase{"SaveDialogCancelled", false, true, Options::Confirm, true, "", kOptionsThenSave,
                    QString(), false},
        CommandCase{"Exported", false, true, Options::Confirm, true, "out.pdf", kOptionsThenSave,
                    QStringLiteral("Puzzle exported to PDF successfully"), true},
        CommandCase{"ExportToAnUnwritablePlace", false, true, Options::Confirm, true,
                    "missing/out.pdf", kOptionsThenSave, QStringLiteral("Error exporting to PDF"),
                    false}),
    [](const auto& info) { return std::string(info.param.name); });

struct CandidatesCase {
    const char* name;
    bool boardShowsCandidates;
    Options options;
    bool onThePage;
};

class ExportedCandidates : public ::testing::TestWithParam<CandidatesCase> {};

// Each command starts from a new printer: the default title and the board's
// Show Candidates box, whatever an earlier dialog confirmed.
TEST_P(ExportedCandidates, FollowTheBoardUnlessTheUserChangesThem)
{
    const CandidatesCase& c = GetParam();
    // Both stored settings are made to differ from what the dialog should open with. With the
    // board's box ticked, PrintCandidates is false, so a command that started from the stored
    // value would show an unticked box.
    App::Instance()->PrintTitleText = QStringLiteral("Confirmed earlier");
    App::Instance()->PrintCandidates = !c.boardShowsCandidates;
    QTemporaryDir dir;
    DialogLog log;
    FakeDialogs dialogs(log);
    dialogs.saveTo = dir.filePath(kOutput);
    ScopedDialogs scoped(dialogs);
    winMain window;
    window.show();
    window.ShowCandidatesCheckbox()->setChecked(c.boardShowsCandidates);
    OptionsDialogDriver driver(log, c.options);

    window._FileExportPDF_Action();

    EXPECT_EQ(driver.shownTitle, QStringLiteral("Brenlow Sudoku Puzzle"));
    EXPECT_EQ(driver.shownTicked, c.boardShowsCandidates);
    // Stops here if the export failed, since a missing file has no text to judge.
    ASSERT_EQ(window.StatusLabel()->text(), QStringLiteral("Puzzle exported to PDF successfully"));
    // The legend stands in for the candidates, because the page carries it exactly when they are
    // printed.
    EXPECT_EQ(PdfText(dialogs.saveTo).contains(QStringLiteral("Small numbers show possible values")),
              c.onThePage);
}

// In BoxUntickedUserTicks the dialog opens unticked, shownTicked records false, the driver then
// ticks the box, and the legend must be on the page.
INSTANTIATE_TEST_SUITE_P(
    Choices, ExportedCandidates,
    ::testing::Values(CandidatesCase{"BoxTickedKept", true, Options::Confirm, true},
                      CandidatesCase{"BoxUntickedKept", false, Options::Confirm, false},
                      CandidatesCase{"BoxUntickedUserTicks", false, Options::ConfirmTicked, true},
                      CandidatesCase{"BoxTickedUserUnticks", true, Options::ConfirmUnticked, false}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
