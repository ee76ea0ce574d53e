/*
 * Checks the licence window's look, text, resizing, focus rules and lifetime, then the spelling
 * highlighter on plain documents without a window. Unlike the about window, winLicense::Shared()
 * returns a window already on screen, and OK destroys it, so typed text lasts only until then. The
 * spelling tests read the underlines back from the text layout and are skipped where they need a
 * dictionary that is not installed.
 */
#include "AboutTestSupport.h"
#include "LicenseText.h"
#include "SpellCheckHighlighter.h"

#include <QPushButton>
#include <QPointer>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextLayout>

#include <gtest/gtest.h>

namespace {

class LicenseWindow : public ::testing::Test {
protected:
    // Needed because Shared() would hand a test the window, with any typed text or changed size,
    // that an earlier test had left.
    void SetUp() override { RemoveAboutAndLicenseWindows(); }
    void TearDown() override { RemoveAboutAndLicenseWindows(); }
};

TEST_F(LicenseWindow, IsMadeVisibleResizableWithNoTitleBarButtons)
{
    winLicense* window = winLicense::Shared();
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), "License Agreement");
    EXPECT_EQ(window->size(), QSize(600, 576));
    EXPECT_EQ(window->minimumSize(), QSize(64, 64));
    EXPECT_EQ(window->maximumSize(), QSize(32000, 32000));
    ExpectTitleBarWithoutButtons(*window);

    QTextEdit* text = window->txtLicense();
    EXPECT_EQ(text->geometry(), QRect(0, 0, 600, 537));
    // The text can be edited, which the tests that type into it depend on.
    EXPECT_FALSE(text->isReadOnly());
    EXPECT_EQ(text->font().family(), QApplication::font().family());
    EXPECT_EQ(text->font().pixelSize(), 14);
    EXPECT_FALSE(text->font().bold());
    EXPECT_EQ(text->palette().color(QPalette::Text), QColor(Qt::black));
    EXPECT_EQ(text->palette().color(QPalette::Base), QColor(Qt::white));
    EXPECT_EQ(text->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_NE(text->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(text->lineWrapMode(), QTextEdit::WidgetWidth);

    QPushButton* ok = window->btnOK();
    EXPECT_EQ(ok->geometry(), QRect(505, 543, 84, 24));
    EXPECT_EQ(ok->text(), "OK");
    EXPECT_EQ(ok->font().family(), "Consolas");
    EXPECT_EQ(ok->font().pixelSize(), 15);
    EXPECT_TRUE(ok->font().bold());
    // The face is drawn light green whatever the style or appearance.
    const QImage face = ok->grab().toImage();
    // The grabbed image is in device pixels, so the point (6, 4) is scaled: at a ratio of 2 the
    // pixel read is (12, 8).
    EXPECT_EQ(QColor(face.pixel(6 * face.devicePixelRatio(), 4 * face.devicePixelRatio())),
              QColor(128, 255, 128));
}

TEST_F(LicenseWindow, ShowsTheAgreementIn22LinesWithTheProgramName)
{
    const QString text = winLicense::Shared()->txtLicense()->toPlainText();
    // Line breaks stand between lines, so 22 lines have 21 of them and none follows the last line.
    EXPECT_EQ(text.count(u'\n'), 21);
    EXPECT_FALSE(text.contains(u'\r'));
    const QStringList lines = text.split(u'\n');
    // Stops here on a wrong count, since the checks below index up to the last line.
    ASSERT_EQ(lines.size(), 22);

    struct Line {
        int number;
        QString text;
    };
    const Line fixed[] = {
        {2, ""},
        {3, "Software Title: " + TestProgramName()},
        {4, "Author: Brenlow Software"},
        {5, ""},
        {7, ""},
        {9, ""},
        {10, QString::fromUtf16(u"\u2696\uFE0F Terms of Use")},
        {15, ""},
        {16, QString::fromUtf16(u"\u26A0\uFE0F Disclaimer")},
        {18, ""},
        {19, QString::fromUtf16(u"\U0001F4AC Contact")},
        {20, "For donations, commercial licensing, or inquiries, please visit:"},
        {21, QString::fromUtf16(u"\U0001F310 brenlow.example")},
        {22, QString::fromUtf16(u"\u2709\uFE0F support@brenlow.example")},
    };
    for (const Line& line : fixed)
        EXPECT_EQ(lines[line.number - 1], line.text) << "line " << line.number;

    // The lines written for this program keep the agreement's shape.
    EXPECT_TRUE(lines[0].startsWith(QString::fromUtf16(u"\U0001F4C4 ")));
    EXPECT_TRUE(lines[0].contains("Agreement"));
    EXPECT_GT(lines[5].size(), 0);
    EXPECT_TRUE(lines[7].startsWith(QString::fromUtf16(u"\U0001F4A1 ")));
    // The pictograph takes two UTF-16 units and the space one, so a size above 3 means that text
    // follows them.
    EXPECT_GT(lines[7].size(), 3);
    for (int number = 11; number <= 14; ++number) {
        EXPECT_TRUE(lines[number - 1].startsWith(" - ")) << "line " << number;
        // The prefix is three characters long, so an item with nothing after it fails.
        EXPECT_GT(lines[number - 1].size(), 3) << "line " << number;
    }
    EXPECT_TRUE(lines[16].contains("\"as-is\",")) << lines[16].toStdString();
}

TEST_F(LicenseWindow, KeepsTextAreaAndButtonAnchoredAsItIsResized)
{
    struct Case {
        QSize request;
        QSize size;
        QRect text;
        QRect button;
    };
    // The text area keeps the full width and ends 39 above the bottom; the button stays 95 from
    // the right and 33 from the bottom. At 800 by 700 that gives a height of 661 and a button at
    // (705, 667). A request of 10 by 10 is raised to the minimum of 64 by 64, where the button
    // starts at 64 - 95 = -31, partly outside the window.
    const Case cases[] = {
        {{800, 700}, {800, 700}, {0, 0, 800, 661}, {705, 667, 84, 24}},
        {{300, 200}, {300, 200}, {0, 0, 300, 161}, {205, 167, 84, 24}},
        {{10, 10}, {64, 64}, {0, 0, 64, 25}, {-31, 31, 84, 24}},
    };
    winLicense* window = winLicense::Shared();
    for (const Case& c : cases) {
        window->resize(c.request);
        EXPECT_EQ(window->size(), c.size);
        EXPECT_EQ(window->txtLicense()->geometry(), c.text);
        EXPECT_EQ(window->btnOK()->geometry(), c.button);
    }
}

// How many pixels of the text area show the active selection colour.
int SelectionPixels(QTextEdit* text)
{
    // Always the active group's colour, so a selection painted in an inactive colour is not
    // counted.
    const QColor selection = text->palette().color(QPalette::Active, QPalette::Highlight);
    // Grabs the viewport alone, which keeps the frame and scroll bars out of the count.
    const QImage image = text->viewport()->grab().toImage();
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += QColor(image.pixel(x, y)) == selection;
    // The count is in device pixels and varies with screen and font, so callers compare it only
    // with zero.
    return count;
}

TEST_F(LicenseWindow, ShowsTheSelectionOnlyWhileTheTextAreaHasTheFocus)
{
    winLicense* window = winLicense::Shared();
    window->activateWindow();
    // Focus takes effect only in the active window, so the focus checks below would fail without
    // this wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    QTextEdit* text = window->txtLicense();
    text->setFocus();
    text->selectAll();
    ASSERT_TRUE(text->hasFocus());
    EXPECT_GT(SelectionPixels(text), 0);

    window->btnOK()->setFocus();
    ASSERT_FALSE(text->hasFocus());
    // The selection itself must survive the loss of focus; only its painting goes.
    EXPECT_TRUE(text->textCursor().hasSelection());
    EXPECT_EQ(SelectionPixels(text), 0);
}

TEST_F(LicenseWindow, TabIsNoTextAndReachesNeitherControl)
{
    winLicense* window = winLicense::Shared();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    QTextEdit* text = window->txtLicense();
    const QString before = text->toPlainText();
    // The text area gets the focus by a click, as Tab is not meant to reach it.
    QTest::mouseClick(text->viewport(), Qt::LeftButton, {}, {20, 20});
    ASSERT_TRUE(text->hasFocus());
    QTest::keyClick(text, Qt::Key_Tab);
    EXPECT_EQ(text->toPlainText(), before);
    EXPECT_FALSE(window->btnOK()->hasFocus());

    // Second half: with the focus on the window itself, Tab must not enter either control.
    window->btnOK()->clearFocus();
    window->setFocus();
    QTest::keyClick(window, Qt::Key_Tab);
    EXPECT_FALSE(text->hasFocus());
    EXPECT_FALSE(window->btnOK()->hasFocus());
}

TEST_F(LicenseWindow, MenuAndAboutButtonShareOneWindowThatKeepsTypedText)
{
    winLicense* window = winLicense::Shared();
    QTest::keyClicks(window->txtLicense(), "typed here");
    const QString edited = window->txtLicense()->toPlainText();
    ASSERT_TRUE(edited.contains("typed here"));

    EXPECT_EQ(winLicense::Shared(), window);
    // The about window is created here but not shown; the click is sent straight to its button.
    QTest::mouseClick(winAbout::Shared()->btnLicense(), Qt::LeftButton);
    // Comparing whole lists checks both that there is one window and that it is the same one.
    EXPECT_EQ(WindowsOf<winLicense>(), QList<winLicense*>{window});
    EXPECT_EQ(window->txtLicense()->toPlainText(), edited);
}

TEST_F(LicenseWindow, OkDestroysItSoTheNextRequestShowsTheWholeTextAgain)
{
    // A QPointer turns null when its window is deleted, which is how the destruction is seen
    // below.
    QPointer<winLicense> first = winLicense::Shared();
    const QString original = first->txtLicense()->toPlainText();
    // Changes the text, so that a window carrying it over would fail the last comparison.
    QTest::keyClicks(first->txtLicense(), "typed here");

    QTest::mouseClick(first->btnOK(), Qt::LeftButton);
    EXPECT_FALSE(first->isVisible());
    // Asked for again before the closed window has gone, it is not reused.
    winLicense* second = winLicense::Shared();
    EXPECT_NE(second, first.data());
    FlushDeletes();
    EXPECT_TRUE(first.isNull());

    EXPECT_EQ(WindowsOf<winLicense>(), QList<winLicense*>{second});
    EXPECT_TRUE(second->isVisible());
    EXPECT_EQ(second->size(), QSize(600, 576));
    EXPECT_EQ(second->txtLicense()->toPlainText(), original);
}

// Where the highlighter put its squiggles: (position, length) of each
// underlined word in the document.
QList<QPair<int, int>> Underlined(const QTextDocument& document)
{
    QList<QPair<int, int>> ranges;
    // Highlighter formats live in each block's layout and count from the block's start, so the
    // block's position is added: a range at 2 in a block at 30 is reported as 32.
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (const QTextLayout::FormatRange& range : block.layout()->formats())
            if (range.format.underlineStyle() == QTextCharFormat::SpellCheckUnderline)
                ranges.append({block.position() + range.start, range.length});
    return ranges;
}

TEST(SpellChecking, UnderlinesOnlyMisspeltWords)
{
    QTextDocument document;
    SpellCheckHighlighter highlighter(&document);
    // Without a dictionary nothing is underlined, so the expected mistake could not appear.
    if (!highlighter.HasDictionary())
        GTEST_SKIP() << "no en_US dictionary installed";
    document.setPlainText("A sentense with one mistake, at brenlow.example and 2026.");
    // Makes the highlighter do its pass at once, without waiting for an event loop.
    highlighter.rehighlight();
    // "sentense" starts at position 2, after "A ", and has 8 letters. The web address and the year
    // must stay unmarked.
    EXPECT_EQ(Underlined(document), (QList<QPair<int, int>>{{2, 8}}));
    // Underlining must not alter the text itself.
    EXPECT_EQ(document.toPlainText(), "A sentense with one mistake, at brenlow.example and 2026.");
}

TEST(SpellChecking, FindsNoMistakeInTheAgreement)
{
    QTextDocument document(LicenseAgreementText("Brenlow Sudoku"));
    SpellCheckHighlighter highlighter(&document);
    // An empty result without a dictionary would prove nothing.
    if (!highlighter.HasDictionary())
        GTEST_SKIP() << "no en_US dictionary installed";
    highlighter.rehighlight();
    EXPECT_TRUE(Underlined(document).isEmpty());
}

TEST(SpellChecking, WithoutADictionaryTheTextIsLeftAlone)
{
    QTextDocument document;
    // A path with no dictionary behind it brings about this case even where en_US is installed.
    SpellCheckHighlighter highlighter(&document, "/nonexistent/xx_XX");
    EXPECT_FALSE(highlighter.HasDictionary());
    document.setPlainText("A sentense");
    highlighter.rehighlight();
    EXPECT_TRUE(Underlined(document).isEmpty());
}

} // namespace
