// Opening and saving puzzle files.
#include "AppTestSupport.h"
#include "FileNodes.h"
#include "PrintOptionsDialog.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio> // renameat2
#include <fcntl.h>
#include <functional>
#include <ostream>
#include <thread>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace apptest;

namespace {

// A failed assertion leaves only this function: the test is marked as failed, but the caller
// carries on. The file is flushed and closed when the QFile goes out of scope, so its content is
// complete on return.
void WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// The marker text keeps a file that can't be opened apart from an empty one, so a comparison with
// expected content fails visibly.
QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// Runs work in a child process and hands back everything it wrote to the
// given descriptor, and how the child ended (as waitpid tells it).
std::pair<QByteArray, int> OutputOfChild(const std::function<void(int out)>& work)
{
    int pipeEnds[2];
    // No child exists yet at this point, so -1 stands in for an exit status.
    if (pipe(pipeEnds) != 0)
        return {QByteArray("<no pipe>"), -1};
    // The child works on a copy of the whole process, windows included. What it does to them is
    // not seen in the parent, so results have to come back through the pipe; changes to files,
    // however, are real for both.
    const pid_t child = fork();
    if (child == 0) {
        close(pipeEnds[0]);
        work(pipeEnds[1]);
        // The child must end here, or it would return into the test and run the rest of it a
        // second time. Using _exit also skips exit handlers and the flushing of buffers copied
        // from the parent.
        _exit(0);
    }
    // The parent has to give up its own writing end. The read loop below ends only when no writer
    // is left, so with this end open it would wait forever, even after the child is gone.
    close(pipeEnds[1]);
    QByteArray output;
    char buffer[256];
    ssize_t got;
    // Everything is read before waiting for the child. The other way round, a child that fills the
    // pipe would block in its write while the parent blocks in waitpid.
    while ((got = read(pipeEnds[0], buffer, sizeof buffer)) > 0)
        output.append(buffer, got);
    close(pipeEnds[0]);
    int exitStatus = -1;
    waitpid(child, &exitStatus, 0);
    return {output, exitStatus};
}

// Runs a command in a child process (so that it may lower its own limits or
// rights) and hands back the status text it ended with.
QString StatusFromChild(winMain& window, const std::function<void()>& prepare, const std::function<void()>& command)
{
    // The limits are lowered first, then the command runs, and the status label's text is sent
    // back as UTF-8. The exit status is dropped: if prepare ends the child early, the result is an
    // empty text, which matches no expected status.
    return QString::fromUtf8(OutputOfChild([&](int out) {
        prepare();
        command();
        const QByteArray text = Status(window).toUtf8();
        [[maybe_unused]] const auto written = write(out, text.constData(), static_cast<size_t>(text.size()));
    }).first);
}

// Confirms the print options dialog with OK from inside its modal loop.
class ConfirmPrintOptions {
public:
    ConfirmPrintOptions()
    {
        // The cast yields null when there is no modal widget or when it is some other dialog, so
        // such ticks do nothing.
        QObject::connect(&mTimer, &QTimer::timeout, [] {
            if (auto* dialog = qobject_cast<PrintOptionsDialog*>(QApplication::activeModalWidget()))
                dialog->OKButton()->click();
        });
        // The timer repeats every 10 ms, so it doesn't matter when the dialog appears after this
        // object is made. It needs a running event loop, which the modal dialog provides.
        mTimer.start(10);
    }

private:
    // The timer stops when the object is destroyed, so dialogs are confirmed only during its
    // lifetime.
    QTimer mTimer;
};

} // namespace

TEST(PuzzleFiles, SavedPuzzleOpensAgainWithEveryDigitAGiven)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("puzzle.txt"));
    FakeDialogs dialogs;
    ScopedDialogs scoped(dialogs);
    // Saving and opening get the same path, so the file that is read back is the one just written.
    dialogs.saveAnswer = path;
    dialogs.openAnswer = path;

    auto window = WindowWith(Puzzle);
    QTest::mouseClick(window->SudokuCanvas(), Qt::LeftButton, Qt::NoModifier, QPoint(2 * 50 + 25, 25));
    QTest::keyClick(window->SudokuCanvas(), '4');
    const std::string played = GridText(*window);
    // Makes sure the typed 4 reached the board; otherwise the file would hold nothing but givens
    // and the check on them at the end would prove little.
    ASSERT_NE(played, Puzzle);

    window->FileSave()->trigger();
    EXPECT_EQ(Status(*window), "Puzzle saved to file");
    EXPECT_EQ(ReadFile(path), QByteArray::fromStdString(played)) << "81 ASCII digits, no line end, no byte-order mark";
    EXPECT_EQ(dialogs.calls, QStringList{"save text/plain puzzle.txt"});

    // A new puzzle replaces the board between saving and opening, so the saved digits can only
    // come back from the file.
    window->FileNew()->trigger();
    const int repaints = window->SudokuCanvas()->RepaintRequests();
    window->FileOpen()->trigger();
    EXPECT_EQ(Status(*window), "Puzzle loaded from file");
    EXPECT_EQ(GridText(*window), played);
    EXPECT_GT(window->SudokuCanvas()->RepaintRequests(), repaints);
    // The file holds digits only and can't tell entered ones from givens. The 4 typed at row 0,
    // column 2 therefore comes back as a given.
    for (int cell = 0; cell < 81; ++cell)
        EXPECT_EQ(window->Grid()->IsCellGiven(cell / 9, cell % 9), played[static_cast<std::size_t>(cell)] != '0');
    // This is still the cell clicked at the start: neither the new puzzle nor the loaded one moves
    // the selection.
    EXPECT_EQ(window->SelectedRow(), 0);
    EXPECT_EQ(window->SelectedCol(), 2);
}

TEST(PuzzleFiles, CancelledDialogsChangeNothing)
{
    FakeDialogs dialogs; // answers with no file
    ScopedDialogs scoped(dialogs);
    auto window = WindowWith(Puzzle);
    window->StatusLabel()->setText(QStringLiteral("before"));
    window->FileOpen()->trigger();
    window->FileSave()->trigger();
    EXPECT_EQ(Status(*window), "before");
    EXPECT_EQ(GridText(*window), Puzzle);
    // The extra parentheses keep the preprocessor from taking the comma inside the braces as one
    // between macro arguments.
    EXPECT_EQ(dialogs.calls, (QStringList{"open text/plain", "save text/plain puzzle.txt"}));
}

TEST(PuzzleFiles, OpenAnswersEveryKindOfFileWithAStatusAndRefusedFilesLeaveTheBoard)
{
    QTemporaryDir dir;
    const QByteArray digits = QByteArray::fromStdString(Solution);
    // Nine digits and a line feed per row make 90 bytes. The variant with CR LF is refused,
    // although a single CR LF after 81 digits is accepted.
    QByteArray nineLines;
    for (int row = 0; row < 9; ++row)
        nineLines += digits.mid(row * 9, 9) + "\n";
    QByteArray binary;
    for (int i = 0; i < 1024; ++i)
        binary += static_cast<char>(i % 256);
    // Byte 40 is the centre cell, since 40 / 9 = 4 and 40 % 9 = 4. The value 0xff can't occur in
    // valid UTF-8, and the row expects it to load as an empty cell, just as a dot does.
    QByteArray withBadByte = digits;
    withBadByte[40] = '\xff';

    struct Row {
        const char* name;
        std::function<QString()> make; // returns the path the dialog answers
        QString status;
        std::string gridAfter; // empty: the board as it was
    };
    // Returns a function that writes the file only when its row runs. Name and bytes are copied
    // into it, because the bytes are often a temporary that is gone by then; the directory is held
    // by reference and outlives the table.
    auto file = [&](const char* name, const QByteArray& bytes) {
        return [&dir, name, bytes] {
            const QString path = dir.filePath(QLatin1String(name));
            WriteFile(path, bytes);
            return path;
        };
    };
    std::string withEmptyCentre = Solution;
    withEmptyCentre[40] = '0';
    const std::vector<Row> rows = {
        {"81 digits", file("plain.txt", digits), "Puzzle loaded from file", Solution},
        {"81 digits and a line end", file("lf.txt", digits + "\n"), "Puzzle loaded from file", Solution},
        {"81 digits and CR LF", file("crlf-end.txt", digits + "\r\n"), "Puzzle loaded from file", Solution},
        {"nine lines", file("lines.txt", nineLines), "Puzzle loaded from file", Solution},
        {"nine CR LF lines", file("crlf.txt", QByteArray(nineLines).replace("\n", "\r\n")), "Invalid puzzle format", ""},
        {"dots for empty cells", file("dots.txt", QByteArray(digits).replace(40, 1, ".")), "Puzzle loaded from file", withEmptyCentre},
        {"80 digits", file("80.txt", digits.left(80)), "Invalid puzzle format", ""},
        {"82 digits", file("82.txt", digits + "1"), "Invalid puzzle format", ""},
        {"empty", file("empty.txt", QByteArray()), "Invalid puzzle format", ""},
        {"binary", file("binary.bin", binary), "Invalid puzzle format", ""},
        {"invalid UTF-8 in place of a digit", file("bad-utf8.txt", withBadByte), "Puzzle loaded from file", withEmptyCentre},
        {"invalid UTF-8 after the digits", file("bad-utf8-tail.txt", digits + "\xc3\x28\xff"), "Invalid puzzle format", ""},
        {"very large", file("large.txt", QByteArray(3 * 1024 * 1024, '1')), "Invalid puzzle format", ""},
        {"a directory", [&] { return dir.path(); }, "Error reading file", ""},
        {"a device that cannot be read", [] { return QStringLiteral("/proc/self/mem"); }, "Error reading file", ""},
        {"an endless device", [] { return QStringLiteral("/dev/zero"); }, "Error reading file", ""},
        {"a named pipe", [&] {
             const QString path = dir.filePath(QStringLiteral("pipe"));
             // Nobody writes to this pipe, so a plain blocking open for reading would wait
             // forever. The row expects a read error instead.
             mkfifo(QFile::encodeName(path).constData(), 0600);
             return path;
         }, "Error reading file", ""},
        {"a socket", [&] {
             const QString path = dir.filePath(QStringLiteral("socket"));
             filenodes::Make(filenodes::Kind::Socket, path);
             return path;
         }, "Error reading file", ""},
        {"vanished after the dialog", [&] { return dir.filePath(QStringLiteral("gone.txt")); }, "Error reading file", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        FakeDialogs dialogs;
        ScopedDialogs scoped(dialogs);
        dialogs.openAnswer = row.make();
        // The row's name picks this case. The file exists when the command starts and is removed
        // through the hook, so the path is chosen while valid and is gone when it is read.
        if (QString(row.name).startsWith("vanished")) {
            WriteFile(dialogs.openAnswer, digits);
            dialogs.beforeAnswer = [&] { QFile::remove(dialogs.openAnswer); };
        }
        auto window = WindowWith(Puzzle);
        const int repaints = window->SudokuCanvas()->RepaintRequests();

        window->FileOpen()->trigger();

        EXPECT_EQ(Status(*window), row.status);
        EXPECT_EQ(GridText(*window), row.gridAfter.empty() ? Puzzle : row.gridAfter);
        // A repaint is expected exactly where the row names a new board; a refused file must not
        // ask for one.
        EXPECT_EQ(window->SudokuCanvas()->RepaintRequests() > repaints, !row.gridAfter.empty());
    }
}

TEST(PuzzleFiles, AFileWithoutReadPermissionGivesAReadError)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("locked.txt"));
    WriteFile(path, QByteArray::fromStdString(Solution));
    QFile::setPermissions(path, QFileDevice::Permissions());
    FakeDialogs dialogs;
    ScopedDialogs scoped(dialogs);
    dialogs.openAnswer = path;
    auto window = WindowWith(Puzzle);

    // Root reads anything, so the command runs as an unprivileged user then.
    const QString status = StatusFromChild(
        *window,
        [] {
            // The group is changed first, because after giving up root through setuid the process
            // may no longer change it. This happens in the child alone, so the parent keeps its
            // rights. If either call fails, the child ends without a status and the comparison
            // below fails.
            if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
                _exit(1);
        },
        [&] { window->FileOpen()->trigger(); });
    EXPECT_EQ(status, "Error reading file");
}

TEST(PuzzleFiles, AFailedSaveReportsAnErrorAndLeavesTheOldFileAsItWas)
{
    QTemporaryDir dir;
    const QString existing = dir.filePath(QStringLiteral("existing.txt"));
    const QByteArray oldContent = "an older puzzle file that must survive a failed save\n";
    WriteFile(existing, oldContent);
    const QString plainFile = dir.filePath(QStringLiteral("plain-file"));
    WriteFile(plainFile, "x");

    FakeDialogs dialogs;
    ScopedDialogs scoped(dialogs);
    auto window = WindowWith(Puzzle);

    // Three targets that can't be written: one below a plain file where a directory would be
    // needed, one in a directory that doesn't exist, and one that is itself a directory.
    for (const QString& impossible : {plainFile + "/puzzle.txt", dir.filePath("missing/puzzle.txt"), dir.path()}) {
        SCOPED_TRACE(impossible.toStdString());
        dialogs.saveAnswer = impossible;
        window->FileSave()->trigger();
        EXPECT_EQ(Status(*window), "Error saving file");
    }

    // The disk fills up halfway through the write.
    dialogs.saveAnswer = existing;
    const QString status = StatusFromChild(
        *window,
        [] {
            // Going over the file size limit raises SIGXFSZ, which ends a process by default. With
            // the signal ignored the write fails with an error instead, and that is what the save
            // has to handle.
            signal(SIGXFSZ, SIG_IGN);
            // Ten bytes is less than the 81 digits of a puzzle, so the save can't complete. The
            // limit covers files and not pipes, so the longer status text still reaches the
            // parent.
            const rlimit limit{10, 10};
            setrlimit(RLIMIT_FSIZE, &limit);
        },
        [&] { window->FileSave()->trigger(); });
    EXPECT_EQ(status, "Error saving file");
    EXPECT_EQ(ReadFile(existing), oldContent);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), (QStringList{"existing.txt", "plain-file"}))
        << "no half-written file left behind";
}

TEST(PuzzleFiles, NothingIsOpenedOrSavedBeforeTheWindowHasAGrid)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("puzzle.txt"));
    WriteFile(path, QByteArray::fromStdString(Solution));
    FakeDialogs dialogs;
    ScopedDialogs scoped(dialogs);
    dialogs.openAnswer = path;
    dialogs.saveAnswer = dir.filePath(QStringLiteral("saved.txt"));
    // This window is made directly instead of through WindowWith, so it has no grid yet.
    winMain window;
    window.FileSave()->trigger();
    // The log is checked before Open is triggered, so it speaks for Save alone. Open is judged by
    // the unchanged status and the grid that is still null.
    EXPECT_EQ(dialogs.calls, QStringList{}) << "no save dialog without a grid";
    window.FileOpen()->trigger();
    EXPECT_EQ(Status(window), "Ready");
    EXPECT_EQ(window.Grid(), nullptr);
}

// Saving or exporting onto something that is not a regular file: the atomic
// rename would put a plain file in its place, so it must be refused whole.
class SaveAndExportOnto : public ::testing::TestWithParam<filenodes::Kind> {};

TEST_P(SaveAndExportOnto, ANodeThatIsNoFileReportsAnErrorAndLeavesTheNode)
{
    QTemporaryDir dir;
    const QString node = dir.filePath(QStringLiteral("node"));
    if (!filenodes::Make(GetParam(), node)) {
        // Device nodes usually need root to make, so only that kind may be skipped. Failing to
        // make one of the others is an error in the test's own set-up and must not pass as a skip.
        ASSERT_EQ(GetParam(), filenodes::Kind::Device) << "only a device node may be beyond this user";
        GTEST_SKIP() << "making a device node is not permitted here";
    }
    // The identity is taken before the first command and compared after each one, so a node that
    // was replaced under the same name is noticed.
    const auto before = filenodes::IdentityOf(node);
    FakeDialogs dialogs;
    ScopedDialogs scoped(dialogs);
    dialogs.saveAnswer = node;
    auto window = WindowWith(Puzzle);

    window->FileSave()->trigger();
    EXPECT_EQ(Status(*window), "Error saving file");
    EXPECT_EQ(filenodes::IdentityOf(node), before);

    // Export asks for print options before it gets to the file, and the trigger would not return
    // without an OK. This is made only now because Save has no such dialog.
    ConfirmPrintOptions confirm;
    window->FileExportPDF()->trigger();
    EXPECT_EQ(Status(*window), "Error exporting to PDF");
    EXPECT_EQ(filenodes::IdentityOf(node), before);

    // System is needed to list pipes, sockets and devices, and Hidden shows temporary files whose
    // names begin with a dot. Anything beyond the node itself makes the comparison fail.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{"node"})
        << "no temporary file left behind";
    EXPECT_EQ(GridText(*window), Puzzle);
}

INSTANTIATE_TEST_SUITE_P(Kinds, SaveAndExportOnto,
                         ::testing::Values(filenodes::Kind::Fifo, filenodes::Kind::Device,
                                           filenodes::Kind::Socket, filenodes::Kind::Directory),
                         [](const auto& info) { return filenodes::NameOf(info.param); });

// Another process swaps the puzzle file and a named pipe back and forth while
// the user opens it again and again. Open must always come back: with the
// file's puzzle, or with a read error when it met the pipe. The child process
// runs under an alarm, so an Open that hangs ends the child rather than the
// test run, and the outcomes written so far tell how far it got.
TEST(PuzzleFiles, OpenNeverHangsOnAPipeSwappedInForThePuzzleFile)
{
    constexpr int Opens = 2000;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("puzzle.txt"));
    const QString pipe = dir.filePath(QStringLiteral("pipe"));
    WriteFile(path, QByteArray::fromStdString(Solution));
    ASSERT_TRUE(filenodes::Make(filenodes::Kind::Fifo, pipe));
    FakeDialogs dialogs;
    ScopedDialogs scoped(dialogs);
    dialogs.openAnswer = path;
    auto window = WindowWith(Puzzle);

    const auto [outcomes, exitStatus] = OutputOfChild([&](int out) {
        // If an Open hangs, SIGALRM ends the child after 60 seconds. That closes its end of the
        // pipe, so the parent's read loop finishes and the test can report the failure.
        alarm(60);
        const QByteArray names[2] = {QFile::encodeName(path), QFile::encodeName(pipe)};
        std::atomic<bool> stop = false;
        std::atomic<long> swaps = 0;
        // The thread is started inside the child because fork carries over only the calling
        // thread. It also ends with the child when the alarm strikes.
        std::thread swapper([&] {
            // Exchanging the two names swaps them in one step, as fast as the
            // file system allows; without that, two renames through a spare name.
            const QByteArray spare = QFile::encodeName(dir.filePath(QStringLiteral("spare")));
            // This first call is both a probe and a real swap: success means the file system can
            // exchange names, and the loop then uses that way throughout.
            const bool exchange = renameat2(AT_FDCWD, names[1], AT_FDCWD, names[0], RENAME_EXCHANGE) == 0;
            while (!stop) {
                if (!exchange) {
                    // The puzzle's name is freed, the pipe takes it, and the old file gets the
                    // pipe's name. The next round moves them back the same way.
                    rename(names[0], spare);
                    rename(names[1], names[0]);
                    rename(spare, names[1]);
                } else {
                    renameat2(AT_FDCWD, names[1], AT_FDCWD, names[0], RENAME_EXCHANGE);
                }
                ++swaps;
            }
        });
        // Waits until the swapping is well under way; otherwise many of the opens could be over
        // before the thread has started.
        while (swaps < 10)
            std::this_thread::yield();
        for (int i = 0; i < Opens; ++i) {
            window->FileOpen()->trigger();
            const QString status = Status(*window);
            const char outcome = status == "Puzzle loaded from file" ? 'L' : status == "Error reading file" ? 'E' : '?';
            // One byte is written per Open as soon as it returns, so a later hang doesn't lose the
            // earlier outcomes and their number tells how many came back.
            [[maybe_unused]] const auto written = write(out, &outcome, 1);
        }
        stop = true;
        // The thread must be joined before its object is destroyed, since destroying a joinable
        // std::thread terminates the process. The flag set just before lets its loop end.
        swapper.join();
    });

    // A child killed by the alarm did not exit by itself, so WIFEXITED is false for it; a normal
    // run ends with status 0.
    EXPECT_TRUE(WIFEXITED(exitStatus) && WEXITSTATUS(exitStatus) == 0)
        << "an Open hung after " << outcomes.size() << " had come back";
    EXPECT_EQ(outcomes.size(), Opens);
    EXPECT_EQ(outcomes.count('?'), 0) << outcomes.toStdString();
    // Both outcomes must occur at least once. A run that met only the file or only errors would
    // not show that Open copes with the swap.
    EXPECT_GT(outcomes.count('E'), 0) << "the pipe was never met, so there was no race";
    EXPECT_GT(outcomes.count('L'), 0) << "the puzzle file was never met";
}
