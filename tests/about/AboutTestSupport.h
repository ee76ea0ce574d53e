#pragma once

#include "Browser.h"
#include "winAbout.h"
#include "winLicense.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFileInfo>
#include <QList>
#include <QUrl>
#include <QRect>
#include <QSize>
#include <QWidget>

#include <gtest/gtest.h>

#include <ostream>

// Readable failure messages for the Qt values the tests compare.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }
inline void PrintTo(const QSize& size, std::ostream* out) { *out << size.width() << "x" << size.height(); }
inline void PrintTo(const QRect& r, std::ostream* out)
{
    *out << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();
}

// Remembers the addresses the program asked the browser to open.
class RecordingBrowser final : public Browser {
public:
    void Open(const QUrl& address) override { opened.append(address); }
    QList<QUrl> opened;
};

// Every top-level window of class W, including hidden ones.
template <class W>
QList<W*> WindowsOf()
{
    QList<W*> windows;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* window = qobject_cast<W*>(widget))
            windows.append(window);
    return windows;
}

// Runs the deletions that closed windows have queued.
inline void FlushDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Starts each test with no about or licence window, as the program starts.
inline void RemoveAboutAndLicenseWindows()
{
    FlushDeletes();
    for (winAbout* window : WindowsOf<winAbout>())
        delete window;
    for (winLicense* window : WindowsOf<winLicense>())
        delete window;
}

// The test program's own file name. It has no extension, so the windows show
// it whole.
inline QString TestProgramName()
{
    return QFileInfo(QCoreApplication::applicationFilePath()).fileName();
}

// A window with a title bar but no close, minimise or maximise button.
inline void ExpectTitleBarWithoutButtons(const QWidget& window)
{
    const Qt::WindowFlags flags = window.windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::WindowTitleHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
}
