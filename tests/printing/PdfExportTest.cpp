// The exported PDF file: what libqpdf reads back from it, what pdftoppm
// draws from it, and what a failed export leaves behind.
#include "FileNodes.h"
#include "PrintingTestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <ostream>
#include <sys/resource.h>

namespace {

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteAll(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// Where the recording page puts the board for these options: the outer
// outline's rectangle.
QRect BoardOf(SudokuPrinter& printer, const SudokuGrid* grid)
{
    RecordingPage page(578, 758);
    SudokuPrinterPageProbe::DrawPage(printer, page, true, grid);
    for (const auto& r : page.rects)
        if (!r.filled)
            return r.rect.toRect();
    return QRect();
}

TEST(PdfExport, WritesOnePageOf578By758PointsWithFixedTitleAndAuthor)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("puzzle.pdf"));
    WriteAll(path, "an older file in the way");
    const auto grid = MakePuzzle();
    SudokuPrinter printer;
    // The typed title goes on the page, never into the document's title.
    printer.SetTitleText(QStringLiteral("Saturday Special"));

    ASSERT_TRUE(printer.ExportToPDF(grid.get(), path));

    const PdfFacts facts = ReadPdf(path);
    ASSERT_TRUE(facts.parsed);
    EXPECT_EQ(facts.pages, 1);
    EXPECT_DOUBLE_EQ(facts.mediaWidth, 578);
    EXPECT_DOUBLE_EQ(facts.mediaHeight, 758);
    EXPECT_EQ(facts.title, "Brenlow Sudoku Puzzle");
    EXPECT_EQ(facts.author, "Brenlow Software");
}

struct RenderCase {
    const char* name;
    bool candidates;
};

class PdfPage : public ::testing::TestWithParam<RenderCase> {};

TEST_P(PdfPage, ShowsTheBoardWhereTheLayoutPutsItAndCandidatesOnlyWhenAsked)
{
    const RenderCase& c = GetParam();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("puzzle.pdf"));
    const auto grid = MakePuzzle();
    SudokuPrinter printer;
    printer.SetPrintCandidates(c.candidates);
    ASSERT_TRUE(printer.ExportToPDF(grid.get(), path));

    const QImage image = RenderPdf(path);
    ASSERT_EQ(image.size(), QSize(578, 758)); // one pixel per point
    const QRect board = BoardOf(printer, grid.get());
    ASSERT_EQ(board.left(), 72);
    ASSERT_EQ(board.width(), 434);
    const int left = board.left(), top = board.top(), cell = 48;

    // The three-unit border on the left and the top, the box line pair after
    // three cells, and a grey thin line after one cell.
    for (int y : {top + 10, top + 200, top + 420}) {
        EXPECT_TRUE(IsInked(image.pixel(left + 1, y))) << y;
        EXPECT_TRUE(IsInked(image.pixel(left + 3 * cell, y)) && IsInked(image.pixel(left + 3 * cell + 1, y)))
            << y;
        EXPECT_LT(qGray(image.pixel(left + 3 * cell, y)), 80) << "box lines are black";
        const int thin = qGray(image.pixel(left + cell, y));
        EXPECT_GT(thin, 60) << "thin lines are grey, not black";
        EXPECT_LT(thin, 235) << "thin lines are drawn";
    }
    EXPECT_TRUE(IsInked(image.pixel(left + 200, top + 1)));

    // Inside of a cell, clear of its lines.
    auto inside = [&](int row, int column) {
        return QRect(left + column * cell + 4, top + row * cell + 4, cell - 8, cell - 8);
    };
    // The given 5 at row 0, column 0, in black; the entered 4 in blue.
    EXPECT_TRUE(AnyInk(image, inside(0, 0)));
    bool blue = false;
    const QRect entered = inside(kEnteredRow, kEnteredColumn);
    for (int y = entered.top(); y <= entered.bottom(); ++y)
        for (int x = entered.left(); x <= entered.right(); ++x) {
            const QRgb p = image.pixel(x, y);
            blue = blue || (qBlue(p) > 150 && qRed(p) < 80 && qGreen(p) < 80);
        }
    EXPECT_TRUE(blue) << "an entered digit is drawn in RGB(0, 0, 200)";

    // The empty cell at row 0, column 3 shows its candidates exactly when asked,
    // and the legend line above the board comes with them.
    EXPECT_EQ(AnyInk(image, inside(kEmptyRow, kEmptyColumn)), c.candidates);
    EXPECT_TRUE(AnyInk(image, QRect(72, 72, 434, 20))) << "the title";
    EXPECT_EQ(AnyInk(image, QRect(72, 72 + 42, 434, top - 72 - 42 - 1)), c.candidates) << "the legend";
}

INSTANTIATE_TEST_SUITE_P(Options, PdfPage,
                         ::testing::Values(RenderCase{"WithCandidates", true},
                                           RenderCase{"WithoutCandidates", false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct BadTarget {
    const char* name;
    QString (*path)(const QTemporaryDir& dir);
};

class UnwritableExport : public ::testing::TestWithParam<BadTarget> {};

TEST_P(UnwritableExport, FailsAndLeavesNoFileBehind)
{
    QTemporaryDir dir;
    WriteAll(dir.filePath(QStringLiteral("plain.txt")), "not a folder");
    QDir(dir.path()).mkdir(QStringLiteral("folder"));
    const QString path = GetParam().path(dir);
    const auto grid = MakePuzzle();
    SudokuPrinter printer;

    EXPECT_FALSE(printer.ExportToPDF(grid.get(), path));
    const QStringList left = QDir(dir.path()).entryList(QDir::Files | QDir::NoDotAndDotDot);
    EXPECT_EQ(left, QStringList{QStringLiteral("plain.txt")});
    EXPECT_EQ(ReadAll(dir.filePath(QStringLiteral("plain.txt"))), "not a folder");
}

INSTANTIATE_TEST_SUITE_P(
    Targets, UnwritableExport,
    ::testing::Values(
        BadTarget{"InAMissingFolder",
                  [](const QTemporaryDir& d) { return d.filePath(QStringLiteral("missing/p.pdf")); }},
        BadTarget{"UnderARegularFile",
                  [](const QTemporaryDir& d) { return d.filePath(QStringLiteral("plain.txt/p.pdf")); }},
        BadTarget{"OntoAFolder",
                  [](const QTemporaryDir& d) { return d.filePath(QStringLiteral("folder")); }},
        BadTarget{"NoPathAtAll", [](const QTemporaryDir&) { return QString(); }}),
    [](const auto& info) { return std::string(info.param.name); });

// A pipe, device or socket under the chosen name, or a link to one: the
// rename that puts a finished PDF in place would swap the node for a plain
// file, so the export fails and the node stays the very same node.
struct NodeTarget {
    filenodes::Kind kind;
    bool throughLink;
};

void PrintTo(const NodeTarget& t, std::ostream* out)
{
    *out << filenodes::NameOf(t.kind) << (t.throughLink ? " through a link" : "");
}

class ExportOnto : public ::testing::TestWithParam<NodeTarget> {};

TEST_P(ExportOnto, ANodeThatIsNoFileFailsAndStaysAsItWas)
{
    QTemporaryDir dir;
    const QString node = dir.filePath(QStringLiteral("node"));
    if (!filenodes::Make(GetParam().kind, node)) {
        ASSERT_EQ(GetParam().kind, filenodes::Kind::Device) << "only a device node may be beyond this user";
        GTEST_SKIP() << "making a device node is not permitted here";
    }
    QString path = node;
    if (GetParam().throughLink) {
        path = dir.filePath(QStringLiteral("puzzle.pdf"));
        ASSERT_TRUE(QFile::link(QStringLiteral("node"), path));
    }
    const auto before = filenodes::IdentityOf(node);
    const auto grid = MakePuzzle();
    SudokuPrinter printer;

    EXPECT_FALSE(printer.ExportToPDF(grid.get(), path));
    EXPECT_EQ(filenodes::IdentityOf(node), before);
    EXPECT_EQ(QFileInfo(path).isSymLink(), GetParam().throughLink);
    const QStringList expected = GetParam().throughLink ? QStringList{"node", "puzzle.pdf"} : QStringList{"node"};
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot),
              expected)
        << "no temporary file left behind";
}

INSTANTIATE_TEST_SUITE_P(
    Nodes, ExportOnto,
    ::testing::Values(NodeTarget{filenodes::Kind::Fifo, false}, NodeTarget{filenodes::Kind::Fifo, true},
                      NodeTarget{filenodes::Kind::Device, false}, NodeTarget{filenodes::Kind::Device, true},
                      NodeTarget{filenodes::Kind::Socket, false}),
    [](const auto& info) { return filenodes::NameOf(info.param.kind) + (info.param.throughLink ? "ThroughALink" : ""); });

TEST(PdfExport, ExportThroughALinkKeepsTheLinkAndReplacesItsTarget)
{
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("last-week.pdf"));
    const QString link = dir.filePath(QStringLiteral("puzzle.pdf"));
    WriteAll(target, "the puzzle exported last week");
    ASSERT_TRUE(QFile::link(QStringLiteral("last-week.pdf"), link));
    const auto grid = MakePuzzle();
    SudokuPrinter printer;

    ASSERT_TRUE(printer.ExportToPDF(grid.get(), link));
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_TRUE(ReadPdf(target).parsed);
}

TEST(PdfExport, AbsentGridWritesNothing)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("p.pdf"));
    SudokuPrinter printer;
    EXPECT_FALSE(printer.ExportToPDF(nullptr, path));
    EXPECT_FALSE(QFile::exists(path));
}

// A disk that fills up half-way: the write is cut short by a file-size
// limit (root ignores permissions, not this), in a child process so the
// limit dies with it.
TEST(PdfExportDeathTest, AWriteCutShortKeepsTheOldFileWhole)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("puzzle.pdf"));
    const QByteArray old = "the puzzle exported last week";
    WriteAll(path, old);
    const auto grid = MakePuzzle();
    auto onlyTheOldFile = [&] {
        return ReadAll(path) == old
               && QDir(dir.path()).entryList(QDir::Files | QDir::NoDotAndDotDot)
                      == QStringList{QStringLiteral("puzzle.pdf")};
    };

    // The child checks the outcome itself, so this holds whichever way the
    // death test starts it.
    auto exportUnderALimit = [&] {
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit;
        limit.rlim_cur = limit.rlim_max = 2048;
        setrlimit(RLIMIT_FSIZE, &limit);
        SudokuPrinter printer;
        const bool exported = printer.ExportToPDF(grid.get(), path);
        std::_Exit(exported ? 1 : onlyTheOldFile() ? 0 : 2);
    };
    EXPECT_EXIT(exportUnderALimit(), ::testing::ExitedWithCode(0), "");

    EXPECT_TRUE(onlyTheOldFile());
}

} // namespace
