#pragma once

#include <QApplication>
#include <QPointer>
#include <QString>

class MainMenuBar;
class QAction;

// The one application object: version data, the application-wide menu bar and
// the print options that the print options dialog hands to the printer.
class App : public QApplication {
    Q_OBJECT

public:
    App(int& argc, char** argv);

    // The running application object.
    static App* Instance();

    // Print options: written only by a confirmed print options dialog.
    QString PrintTitleText;
    bool PrintCandidates = false;

    // Version data.
    static constexpr int MajorVersion = 2;
    static constexpr int MinorVersion = 0;
    static constexpr int BugVersion = 0;
    static constexpr int NonReleaseVersion = 0;
    static constexpr int StageCode = 3; // final
    const QString LongVersion = QStringLiteral("Brenlow Software");
    const QString ShortVersion = QStringLiteral("2.0.0.0");
    const QString PackageInfo;

    // The display name of the program's own executable file.
    QString ExecutableFile() const;

    // The application-wide menu bar (the shared MainMenuBar).
    MainMenuBar* MenuBar() const;

    // The Edit menu's entry, looked up by name in the application's menu bar.
    QAction* EditMenu() const;

    // Runs once as the application opens: hides the Edit menu.
    void Event_Opening();

private:
    QPointer<MainMenuBar> mMenuBar;
};
