#pragma once

#include <QMenuBar>

class QAction;
class QMenu;

// The program's only menu bar: File, Edit (hidden), Game, Options and Help.
// Every entry is a QAction whose objectName is the entry's name (a menu is its
// QMenu's menuAction()), so handlers and lookups find entries by name.
class MainMenuBar : public QMenuBar {
    Q_OBJECT

public:
    // The one shared bar, built on first request. A window that took the bar
    // and was destroyed takes it along; the next request then builds anew.
    static MainMenuBar* Shared();

    void FileMenu();
    void EditMenu();
    void GameMenu();
    void OptionsMenu();
    void HelpMenu();

private:
    MainMenuBar();

    void AddMenu(const QString& name, const QString& caption, bool visible = true);
    void AddItem(const QString& menuName, const QString& name, const QString& caption,
                 const QString& shortcut = QString(), bool quitItem = false);
    void AddSeparator(const QString& menuName, const QString& name);
    QMenu* MenuNamed(const QString& name) const;
};
