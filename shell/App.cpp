#include "App.h"

#include "ExecutableName.h"
#include "MainMenuBar.h"

#include <QAction>
#include <QIcon>
#include <QTimer>

App::App(int& argc, char** argv) : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("Brenlow Sudoku"));
    setOrganizationName(LongVersion);
    setApplicationVersion(ShortVersion);
    QIcon icon;
    for (int size : {16, 32, 48, 256})
        icon.addFile(QStringLiteral(":/icons/brenlow-sudoku-%1.png").arg(size), QSize(size, size));
    setWindowIcon(icon);
    // Wayland desktops match the window to its installed desktop entry (and
    // so to its name and icon) by this id.
    setDesktopFileName(QStringLiteral(BRENLOW_APP_ID));
    mMenuBar = MainMenuBar::Shared();
    // The application's Opening event: raised once the event loop runs.
    QTimer::singleShot(0, this, &App::Event_Opening);
}

App* App::Instance() { return qobject_cast<App*>(QCoreApplication::instance()); }

QString App::ExecutableFile() const { return ExecutableDisplayName(); }

MainMenuBar* App::MenuBar() const
{
    // A window that took the bar may have been destroyed with it (tests make
    // several); the shared accessor then builds a fresh one.
    return mMenuBar ? mMenuBar.data() : MainMenuBar::Shared();
}

QAction* App::EditMenu() const
{
    return MenuBar()->findChild<QAction*>(QStringLiteral("EditMenu"));
}

void App::Event_Opening()
{
    if (QAction* edit = EditMenu())
        edit->setVisible(false);
}
