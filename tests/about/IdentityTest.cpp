/*
 * Checks what identifies the program: the name derived from its file name, the built-in icons, and
 * the Windows manifest read from the resources directory. The tests share no state.
 */
#include "AboutTestSupport.h"
#include "ProgramName.h"

#include <QFile>
#include <QImage>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

namespace {

TEST(ProgramName, DropsOnlyAThreeLetterExtension)
{
    struct Case {
        QString displayName;
        QString programName;
    };
    // An extension goes only when exactly three characters follow the dot and something precedes
    // it. In the last row four UTF-16 units follow the dot but only three characters, so it is cut
    // to "Game".
    const Case cases[] = {
        {"Brenlow Sudoku.exe", "Brenlow Sudoku"},
        {"Brenlow Sudoku", "Brenlow Sudoku"},
        {"abc", "abc"},
        {"", ""},
        {".exe", ".exe"},
        {"a.b", "a.b"},
        // Characters, not UTF-16 units: the pictograph is one character.
        {QString::fromUtf16(u"Game.x\U0001F4C4y"), "Game"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ProgramName(c.displayName), c.programName) << c.displayName.toStdString();
}

TEST(ProgramIcon, IsBuiltInAtEverySize)
{
    for (int size : {16, 32, 48, 256}) {
        const QImage icon(QStringLiteral(":/icons/brenlow-sudoku-%1.png").arg(size));
        // An image that fails to load has size 0x0, so this also catches a missing icon.
        EXPECT_EQ(icon.size(), QSize(size, size)) << size;
    }
    // App's constructor adds one file for each of the four sizes.
    EXPECT_EQ(QApplication::windowIcon().availableSizes().size(), 4);
}

TEST(WindowsManifest, IsWellFormedAndNamesTheProgram)
{
    QFile file(QStringLiteral(BRENLOW_RESOURCES_DIR "/brenlow-sudoku.manifest"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    QStringList identities;
    QString executionLevel;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QXmlStreamAttributes attributes = xml.attributes();
        if (xml.name() == u"assemblyIdentity")
            identities << QStringLiteral("%1 %2").arg(attributes.value("name"), attributes.value("version"));
        if (xml.name() == u"requestedExecutionLevel")
            executionLevel = QStringLiteral("%1 %2").arg(attributes.value("level"), attributes.value("uiAccess"));
    }
    // The loop also ends at a parse error, so only this check tells a complete document from a
    // broken one.
    ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_EQ(identities, QStringList({"Brenlow Sudoku.exe 2.0.0.0",
                                       "Microsoft.Windows.Common-Controls 6.0.0.0"}));
    EXPECT_EQ(executionLevel, "asInvoker false");
}

} // namespace
