/*
 * Builds the shared menu bar and its five menus. Shared() creates the bar when there is none, and
 * the constructor then runs one builder for each menu. A builder adds the menu's entry to the bar
 * first and then appends items and separators in display order, finding the menu again by its
 * object name for each one. The same names serve outside callers: App::EditMenu looks up
 * "EditMenu" to hide it.
 */
#include "MainMenuBar.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QPointer>

MainMenuBar* MainMenuBar::Shared()
{
    // A QPointer turns null by itself when the bar is deleted, so the test below never sees a
    // dangling pointer.
    static QPointer<MainMenuBar> shared;
    if (!shared)
        shared = new MainMenuBar();
    return shared;
}

MainMenuBar::MainMenuBar()
{
    // The order of these calls is the order of the menus along the bar, because AddMenu appends.
    FileMenu();
    EditMenu();
    GameMenu();
    OptionsMenu();
    HelpMenu();
}

void MainMenuBar::FileMenu()
{
    // This has to come before the items: until the entry is on the bar, MenuNamed returns null for
    // its name and AddItem would call addAction through a null pointer.
    AddMenu(QStringLiteral("FileMenu"), QStringLiteral("&File"));
    const QString menu = QStringLiteral("FileMenu");
    AddItem(menu, QStringLiteral("FileNew"), QStringLiteral("&New Game"), QStringLiteral("Ctrl+N"));
    AddSeparator(menu, QStringLiteral("FileSeparator1"));
    AddItem(menu, QStringLiteral("FileOpen"), QStringLiteral("&Open Puzzle..."), QStringLiteral("Ctrl+O"));
    AddItem(menu, QStringLiteral("FileSave"), QStringLiteral("&Save Puzzle..."), QStringLiteral("Ctrl+S"));
    AddSeparator(menu, QStringLiteral("FileSeparator2"));
    AddItem(menu, QStringLiteral("FilePrint"), QStringLiteral("&Print..."), QStringLiteral("Ctrl+P"));
    AddItem(menu, QStringLiteral("FileExportPDF"), QStringLiteral("&Export to PDF..."), QStringLiteral("Ctrl+E"));
    AddSeparator(menu, QStringLiteral("FileSeparator3"));
    // The empty shortcut leaves the entry without a key, and the last argument gives it the quit
    // role.
    AddItem(menu, QStringLiteral("FileQuit"), QStringLiteral("E&xit"), QString(), true);
}

void MainMenuBar::EditMenu()
{
    // Built for completeness of the bar but never shown; none of its items
    // has a handler.
    AddMenu(QStringLiteral("EditMenu"), QStringLiteral("&Edit"), false);
    const QString menu = QStringLiteral("EditMenu");
    AddItem(menu, QStringLiteral("EditUndo"), QStringLiteral("&Undo"), QStringLiteral("Ctrl+Z"));
    AddSeparator(menu, QStringLiteral("EditSeparator1"));
    AddItem(menu, QStringLiteral("EditCut"), QStringLiteral("Cu&t"), QStringLiteral("Ctrl+X"));
    AddItem(menu, QStringLiteral("EditCopy"), QStringLiteral("&Copy"), QStringLiteral("Ctrl+C"));
    AddItem(menu, QStringLiteral("EditPaste"), QStringLiteral("&Paste"), QStringLiteral("Ctrl+V"));
    AddItem(menu, QStringLiteral("EditClear"), QStringLiteral("&Delete"));
    AddSeparator(menu, QStringLiteral("EditSeparator2"));
    AddItem(menu, QStringLiteral("EditSelectAll"), QStringLiteral("Select &All"), QStringLiteral("Ctrl+A"));
}

void MainMenuBar::GameMenu()
{
    AddMenu(QStringLiteral("GameMenu"), QStringLiteral("&Game"));
    const QString menu = QStringLiteral("GameMenu");
    AddItem(menu, QStringLiteral("GameGenerate"), QStringLiteral("&Generate New Puzzle"));
    AddSeparator(menu, QStringLiteral("GameSeparator1"));
    AddItem(menu, QStringLiteral("GameSolve"), QStringLiteral("&Solve Puzzle"));
    AddItem(menu, QStringLiteral("GameCheckConsistency"), QStringLiteral("&Check Consistency"));
    AddSeparator(menu, QStringLiteral("GameSeparator2"));
    AddItem(menu, QStringLiteral("GameClear"), QStringLiteral("C&lear All"));
    AddItem(menu, QStringLiteral("GameRestart"), QStringLiteral("&Restart Puzzle"));
}

void MainMenuBar::OptionsMenu()
{
    AddMenu(QStringLiteral("OptionsMenu"), QStringLiteral("&Options"));
    const QString menu = QStringLiteral("OptionsMenu");
    AddItem(menu, QStringLiteral("OptionsShowCandidates"), QStringLiteral("Show &Candidates"));
    AddItem(menu, QStringLiteral("OptionsHighlightErrors"), QStringLiteral("&Highlight Errors"));
    AddSeparator(menu, QStringLiteral("OptionsSeparator1"));
    AddItem(menu, QStringLiteral("OptionsPreferences"), QStringLiteral("&Preferences..."));
}

void MainMenuBar::HelpMenu()
{
    AddMenu(QStringLiteral("HelpMenu"), QStringLiteral("&Help"));
    const QString menu = QStringLiteral("HelpMenu");
    AddItem(menu, QStringLiteral("HelpAbout"), QStringLiteral("About"));
    AddItem(menu, QStringLiteral("HelpLicenseAgreement"), QStringLiteral("License Agreement"));
}

void MainMenuBar::AddMenu(const QString& name, const QString& caption, bool visible)
{
    // The bar is the parent, so the menu is deleted with it. The bar lists the menu's action, not
    // the QMenu, which is why name and visibility are set on the action.
    auto* menu = new QMenu(caption, this);
    QAction* entry = menu->menuAction();
    entry->setObjectName(name);
    entry->setVisible(visible);
    addAction(entry);
}

void MainMenuBar::AddItem(const QString& menuName, const QString& name, const QString& caption,
                          const QString& shortcut, bool quitItem)
{
    QMenu* menu = MenuNamed(menuName);
    // Adding an action to a menu does not pass ownership; the parent given here does.
    auto* item = new QAction(caption, menu);
    item->setObjectName(name);
    if (quitItem)
        item->setMenuRole(QAction::QuitRole);
    else
        item->setMenuRole(QAction::NoRole); // keep "About" and "Preferences..." where they are
    // An empty string makes an empty key sequence, which means no shortcut.
    item->setShortcut(QKeySequence(shortcut));
    menu->addAction(item);
}

void MainMenuBar::AddSeparator(const QString& menuName, const QString& name)
{
    QMenu* menu = MenuNamed(menuName);
    auto* separator = new QAction(menu);
    // A separator is named like an item, so it can be looked up too.
    separator->setObjectName(name);
    separator->setSeparator(true);
    menu->addAction(separator);
}

QMenu* MainMenuBar::MenuNamed(const QString& name) const
{
    // Searches only the bar's own entries. An item's name such as "FileNew" therefore gives null,
    // even though that action exists inside a menu.
    for (QAction* entry : actions())
        if (entry->objectName() == name)
            return entry->menu();
    return nullptr;
}
