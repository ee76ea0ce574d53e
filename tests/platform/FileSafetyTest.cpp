// Writing a file by atomic replacement and reading one back: only regular
// files are replaced or read, links are followed, and nothing else in the
// folder is disturbed.
#include "AtomicFile.h"
#include "FileNodes.h"
#include "SafeFileRead.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

using filenodes::Identity;
using filenodes::IdentityOf;
using filenodes::Kind;

namespace {

// The ASSERT macros leave only this helper, not the test that called it: a failed write marks the
// test as failed, but its remaining lines still run.
void WriteAll(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// A file that cannot be opened yields a marker text instead of empty bytes, so a missing file is
// not mistaken for an empty one and shows up by name in a failed comparison.
QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

QStringList Entries(const QTemporaryDir& dir)
{
    // System brings in pipes, sockets, device nodes and links whose target is missing, and Hidden
    // brings in dot files; without them a leftover could go unnoticed. Sorting by name lets two
    // listings be compared as plain lists.
    return QDir(dir.path()).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot,
                                      QDir::Name);
}

struct NodeCase {
    Kind kind;
    bool throughLink; // the caller names a symbolic link to the node
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// NodeCase; failures then name the case instead of dumping its bytes.
void PrintTo(const NodeCase& c, std::ostream* out)
{
    *out << filenodes::NameOf(c.kind) << (c.throughLink ? " through a link" : "");
}

class NotARegularFile : public ::testing::TestWithParam<NodeCase> {};

TEST_P(NotARegularFile, IsNeitherReplacedNorRead)
{
    const NodeCase& c = GetParam();
    QTemporaryDir dir;
    const QString node = dir.filePath(QStringLiteral("node"));
    // Only a device node may fail to be made, and that skips the case. For any other kind the
    // assertion fails first, so a broken setup cannot pass as a skip.
    if (!filenodes::Make(c.kind, node)) {
        ASSERT_EQ(c.kind, Kind::Device) << "only a device node may be beyond this user";
        GTEST_SKIP() << "making a device node is not permitted here";
    }
    const QString path = c.throughLink ? dir.filePath(QStringLiteral("link")) : node;
    if (c.throughLink) {
        // The target is relative, so it resolves against the folder holding the link, which is
        // where the node lies.
        ASSERT_TRUE(QFile::link(QStringLiteral("node"), path));
    }
    // Both snapshots are taken after the link is made and before the first call under test, so the
    // link counts as an expected entry and any later difference comes from the write or the read.
    const std::optional<Identity> before = IdentityOf(node);
    const QStringList entries = Entries(dir);

    EXPECT_FALSE(WriteFileAtomically(path, "534678912"));
    EXPECT_EQ(IdentityOf(node), before) << "the very node, of the same kind, is still there";
    EXPECT_EQ(Entries(dir), entries) << "no temporary file left behind";
    if (c.throughLink) {
        // Had the link itself been replaced by a regular file, symLinkTarget would be empty and
        // the comparison would fail.
        EXPECT_EQ(QFileInfo(path).symLinkTarget(), QFileInfo(node).absoluteFilePath());
    }

    // Starting from non-empty content shows that a refused read also clears the buffer, rather
    // than leaving the old bytes in it.
    QByteArray content = "stale";
    EXPECT_FALSE(ReadRegularFile(path, 1024, content)); // a pipe with no writer must not block
    EXPECT_TRUE(content.isEmpty());
    EXPECT_EQ(IdentityOf(node), before);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, NotARegularFile,
    ::testing::Values(NodeCase{Kind::Fifo, false}, NodeCase{Kind::Fifo, true}, NodeCase{Kind::Device, false},
                      NodeCase{Kind::Device, true}, NodeCase{Kind::Socket, false}, NodeCase{Kind::Socket, true},
                      NodeCase{Kind::Directory, false}, NodeCase{Kind::Directory, true}),
    [](const auto& info) {
        // The suffix keeps the two cases of a kind apart, since GoogleTest requires unique names
        // within a suite, made of letters, digits and underscores.
        return filenodes::NameOf(info.param.kind) + (info.param.throughLink ? "ThroughALink" : "");
    });

TEST(AtomicWrite, ReplacesRegularFilesAndFollowsLinksToTheirTargets)
{
    struct Row {
        const char* name;
        std::function<void(const QTemporaryDir&)> prepare;
        const char* written;      // the name the caller gives
        const char* holder;       // the name that should hold the content after
        QStringList linksAfter;   // still links afterwards
    };
    // The older content is longer than the nine digits written over it, so a write that failed to
    // drop the old tail would show in the comparison. In the chain, outer.txt leads to inner.txt
    // and that to sub/target.txt; following just one link would replace inner.txt, which
    // linksAfter catches.
    const std::vector<Row> rows = {
        {"a new name", [](const QTemporaryDir&) {}, "new.txt", "new.txt", {}},
        {"an existing file",
         [](const QTemporaryDir& d) { WriteAll(d.filePath("old.txt"), "an older, longer content"); }, "old.txt",
         "old.txt", {}},
        {"a link to a file",
         [](const QTemporaryDir& d) {
             WriteAll(d.filePath("target.txt"), "old");
             QFile::link("target.txt", d.filePath("link.txt"));
         },
         "link.txt", "target.txt", {"link.txt"}},
        {"a chain of links into a sub-folder",
         [](const QTemporaryDir& d) {
             QDir(d.path()).mkdir("sub");
             WriteAll(d.filePath("sub/target.txt"), "old");
             QFile::link("sub/target.txt", d.filePath("inner.txt"));
             QFile::link("inner.txt", d.filePath("outer.txt"));
         },
         "outer.txt", "sub/target.txt", {"outer.txt", "inner.txt"}},
        {"a link to a file not made yet",
         [](const QTemporaryDir& d) { QFile::link("later.txt", d.filePath("link.txt")); }, "link.txt", "later.txt",
         {"link.txt"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A fresh folder for each row, because rows reuse names such as link.txt and target.txt.
        QTemporaryDir dir;
        row.prepare(dir);

        EXPECT_TRUE(WriteFileAtomically(dir.filePath(row.written), "534678912"));

        EXPECT_EQ(ReadAll(dir.filePath(row.holder)), "534678912");
        const QFileInfo holder(dir.filePath(row.holder));
        // isFile looks through a link to its target, so isSymLink has to be asked as well to show
        // that the holder is itself the file.
        EXPECT_TRUE(holder.isFile() && !holder.isSymLink());
        for (const QString& link : row.linksAfter)
            EXPECT_TRUE(QFileInfo(dir.filePath(link)).isSymLink()) << link.toStdString();
    }
}

TEST(AtomicWrite, RefusesALinkThatLoops)
{
    QTemporaryDir dir;
    QFile::link(QStringLiteral("b"), dir.filePath(QStringLiteral("a")));
    QFile::link(QStringLiteral("a"), dir.filePath(QStringLiteral("b")));
    EXPECT_FALSE(WriteFileAtomically(dir.filePath(QStringLiteral("a")), "534678912"));
    // Also covers the setup, whose link calls go unchecked: both names must exist, and no
    // temporary file may have joined them.
    EXPECT_EQ(Entries(dir), (QStringList{"a", "b"}));
}

TEST(SafeRead, ReadsARegularFileUpToTheLimit)
{
    QTemporaryDir dir;
    const QByteArray big(200 * 1024, '7'); // more than one chunk of reading
    WriteAll(dir.filePath(QStringLiteral("big.txt")), big);
    WriteAll(dir.filePath(QStringLiteral("empty.txt")), QByteArray());
    QFile::link(QStringLiteral("big.txt"), dir.filePath(QStringLiteral("link.txt")));

    struct Row {
        const char* file;
        qint64 limit;
        bool read;
        QByteArray content;
    };
    // The limit cuts the content short and is no reason to refuse: 100 * 1024 + 1 gives the first
    // 102401 of the 204800 bytes and still returns true, and a limit of 0 succeeds with nothing
    // read. Only the missing file and the empty path return false.
    const std::vector<Row> rows = {
        {"big.txt", big.size() + 1, true, big},
        {"big.txt", big.size(), true, big},
        {"big.txt", 100 * 1024 + 1, true, big.left(100 * 1024 + 1)},
        {"big.txt", 0, true, QByteArray()},
        {"link.txt", 10, true, "7777777777"},
        {"empty.txt", 10, true, QByteArray()},
        {"missing.txt", 10, false, QByteArray()},
        {"", 10, false, QByteArray()},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.file) + " limit " + std::to_string(row.limit));
        QByteArray content = "stale";
        // An empty name is passed on as an empty path; dir.filePath would turn it into the
        // temporary folder itself and test a different refusal.
        const QString path = *row.file ? dir.filePath(QLatin1String(row.file)) : QString();
        EXPECT_EQ(ReadRegularFile(path, row.limit, content), row.read);
        EXPECT_EQ(content, row.content);
    }
}

} // namespace
