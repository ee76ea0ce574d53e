/*
 * Checks the about window's fixed look, its hiding and reuse, its default button, and its ways to
 * the licence window and the browser. Each test gets the window from winAbout::Shared() and
 * reaches controls by accessor or object name. Since that window outlives a click on OK, the
 * fixture deletes it around each test so that no state carries over. Addresses go to a recording
 * browser, whose list the link test reads.
 */
#include "AboutTestSupport.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class AboutWindow : public ::testing::Test {
protected:
    void SetUp() override { RemoveAboutAndLicenseWindows(); }
    // Runs before the fixture's members are destroyed, so the windows go while the recording
    // browser still exists.
    void TearDown() override { RemoveAboutAndLicenseWindows(); }

    RecordingBrowser browser;
    // Has to stay below browser: members are built in declaration order and destroyed in reverse,
    // so the recorder is there before this is built from it and outlasts it.
    ScopedBrowser scopedBrowser{browser};
};

TEST_F(AboutWindow, IsMadeHiddenWithFixedSizeTitleAndNoTitleBarButtons)
{
    winAbout* window = winAbout::Shared();
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), "About");
    // Minimum and maximum both equal the size, which leaves the user no way to resize the window.
    EXPECT_EQ(window->size(), QSize(234, 398));
    EXPECT_EQ(window->minimumSize(), QSize(234, 398));
    EXPECT_EQ(window->maximumSize(), QSize(234, 398));
    // This hint switches off the default title bar set, so that the buttons can be left out.
    EXPECT_TRUE(window->windowFlags().testFlag(Qt::CustomizeWindowHint));
    ExpectTitleBarWithoutButtons(*window);
    EXPECT_FALSE(window->windowIcon().isNull());
}

TEST_F(AboutWindow, ControlsShowTheirTextsInTheirPlacesAndFonts)
{
    struct Case {
        const char* name;
        QRect geometry;
        QString text;
        // Exact for a label, but only an upper limit for a push button, whose caption may be made
        // smaller.
        int pixelSize; // 0: the platform's default size
        bool bold;
        bool underline;
        QColor colour; // invalid: the platform's
        bool wraps;    // a label whose long lines run onto the next
    };
    const QColor black(0, 0, 0);
    const Case cases[] = {
        {"lblProgramName", {10, 7, 212, 35}, TestProgramName(), 20, false, false, black, false},
        {"lblVersionNumber", {10, 54, 212, 27}, "2.0.0", 16, false, false, black, false},
        {"lblCopywrite", {10, 93, 212, 59},
         "Written by: Brenlow Software\nCopywrite: December 2026\nCopywrite by: Brenlow Software", 12,
         false, false, black, true},
        {"Button1", {81, 356, 80, 22}, "OK", 12, true, false, {}, false},
        {"lblLink", {20, 198, 200, 20}, "brenlow.example", 0, false, true, QColor(0, 0, 255), false},
        {"imgDonate", {24, 239, 190, 105}, "", 0, false, false, {}, false},
        {"btnLicense", {52, 164, 130, 22}, "License Agreement", 12, true, false, {}, false},
    };
    winAbout* window = winAbout::Shared();
    const QFont system = QApplication::font();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* control = window->findChild<QWidget*>(QString::fromLatin1(c.name));
        // Stops the test before a missing control is used; the trace names its row.
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->geometry(), c.geometry);
        if (auto* label = qobject_cast<QLabel*>(control)) {
            EXPECT_EQ(label->text(), c.text);
            EXPECT_EQ(label->wordWrap(), c.wraps);
        } else {
            EXPECT_EQ(qobject_cast<QPushButton*>(control)->text(), c.text);
        }
        EXPECT_EQ(control->font().family(), system.family());
        if (auto* button = qobject_cast<QPushButton*>(control)) {
            // A caption keeps its size where it fits inside the button's frame,
            // and is made just small enough to fit where it does not.
            QStyleOptionButton option;
            // Copies the button's rectangle and state, so the style works out the space inside the
            // frame for this very button.
            option.initFrom(button);
            const qreal room =
                button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button).width();
            // Measures the caption in the button's own face and weight at another size. It works
            // on a copy of the font, so the button stays as it is.
            const auto captionWidth = [&](int pixelSize) {
                QFont font = button->font();
                font.setPixelSize(pixelSize);
                return QFontMetricsF(font).horizontalAdvance(c.text);
            };
            const int size = button->font().pixelSize();
            EXPECT_LE(size, c.pixelSize);
            EXPECT_LE(captionWidth(size), room);
            // Below the limit, one pixel more must be too wide. With a limit of 12, a button at 10
            // passes only if its caption fits at 10 and not at 11; at 12 it only has to fit.
            if (size < c.pixelSize) {
                EXPECT_GT(captionWidth(size + 1), room);
            }
        } else if (c.pixelSize) {
            EXPECT_EQ(control->font().pixelSize(), c.pixelSize);
        } else {
            // Compared in points, because a font whose size was set in pixels reports -1 here and
            // so would fail.
            EXPECT_EQ(control->font().pointSizeF(), system.pointSizeF());
        }
        EXPECT_EQ(control->font().bold(), c.bold);
        EXPECT_EQ(control->font().underline(), c.underline);
        if (c.colour.isValid()) {
            EXPECT_EQ(control->palette().color(QPalette::WindowText), c.colour);
        }
    }
    // Controls are created in the order of the tab chain.
    QStringList order;
    // New children are appended to this list, so it shows creation order as long as none is raised
    // or lowered. Children that are not widgets are passed over.
    for (QObject* child : window->children())
        if (child->isWidgetType())
            order << child->objectName();
    EXPECT_EQ(order, QStringList({"lblProgramName", "lblVersionNumber", "lblCopywrite", "Button1",
                                  "lblLink", "imgDonate", "btnLicense"}));
    // Tab reaches the donation area, but a click on it does not take the focus.
    EXPECT_EQ(window->imgDonate()->focusPolicy(), Qt::TabFocus);
}

TEST_F(AboutWindow, IsOneWindowThatOkHidesAndAboutShowsAgainUnchanged)
{
    winAbout* window = winAbout::Shared();
    window->show();
    EXPECT_EQ(winAbout::Shared(), window);

    QTest::mouseClick(window->Button1(), Qt::LeftButton);
    EXPECT_FALSE(window->isVisible());

    winAbout* again = winAbout::Shared();
    again->show();
    EXPECT_EQ(again, window);
    // The count includes hidden windows, so a second one could not go unnoticed.
    EXPECT_EQ(WindowsOf<winAbout>().size(), 1);
    EXPECT_EQ(again->lblVersionNumber()->text(), "2.0.0");
    EXPECT_EQ(again->lblProgramName()->text(), TestProgramName());
}

TEST_F(AboutWindow, ReturnPressesOkAsTheDefaultButton)
{
    winAbout* window = winAbout::Shared();
    window->show();
    EXPECT_TRUE(window->Button1()->isDefault());
    // The key goes to the donation area and not to the button, so the window hides only if Return
    // finds its way to the default button.
    QTest::keyClick(window->imgDonate(), Qt::Key_Return);
    EXPECT_FALSE(window->isVisible());
}

TEST_F(AboutWindow, LicenseButtonShowsOneLicenseWindowAndOkLeavesItOpen)
{
    winAbout* window = winAbout::Shared();
    window->show();
    QTest::mouseClick(window->btnLicense(), Qt::LeftButton);
    // The second click must find the window that the first one opened.
    QTest::mouseClick(window->btnLicense(), Qt::LeftButton);
    ASSERT_EQ(WindowsOf<winLicense>().size(), 1);
    winLicense* license = WindowsOf<winLicense>().first();
    EXPECT_TRUE(license->isVisible());
    EXPECT_TRUE(window->isVisible());

    QTest::mouseClick(window->Button1(), Qt::LeftButton);
    // Runs any deletion the click on OK may have queued, so the licence window is seen to survive
    // it and not just to be waiting for it.
    FlushDeletes();
    EXPECT_EQ(WindowsOf<winLicense>(), QList<winLicense*>{license});
    EXPECT_TRUE(license->isVisible());
}

TEST_F(AboutWindow, PressesOnTheLinkAndTheDonationAreaOpenTheirAddresses)
{
    struct Case {
        const char* control;
        QPoint at;
        QString address;
    };
    // The donation area is 190 by 105, so its three points are the first pixel, the middle and the
    // last pixel: the whole area must respond.
    const Case cases[] = {
        {"lblLink", {5, 10}, "https://brenlow.example/"},
        {"imgDonate", {0, 0}, "https://brenlow.example/donate"},
        {"imgDonate", {95, 52}, "https://brenlow.example/donate"},
        {"imgDonate", {189, 104}, "https://brenlow.example/donate"},
    };
    winAbout* window = winAbout::Shared();
    window->show();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control);
        // Emptied for each row, so the list holds the result of this press alone.
        browser.opened.clear();
        auto* control = window->findChild<QWidget*>(QString::fromLatin1(c.control));
        ASSERT_NE(control, nullptr);
        // The press alone opens it; no release is needed.
        QTest::mousePress(control, Qt::LeftButton, {}, c.at);
        EXPECT_EQ(browser.opened, QList<QUrl>{QUrl(c.address)});
        QTest::mouseRelease(control, Qt::LeftButton, {}, c.at);
        // Still one address: the release must not open it a second time.
        EXPECT_EQ(browser.opened.size(), 1);
    }
    EXPECT_TRUE(window->isVisible());
}

} // namespace
