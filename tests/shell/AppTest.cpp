// The application object's identity towards the desktop, and its one menu
// bar: its menus and entries, found by name.
#include "App.h"
#include "MainMenuBar.h"

#include <QAction>
#include <QFileInfo>
#include <QKeySequence>
#include <QMenu>

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Reads the id the running application reports and looks for resource files of exactly that name,
// so renaming one without the other fails here.
TEST(Application, NamesTheDesktopEntryThatIsInstalledForIt)
{
    // The entry is installed under the id the application gives the desktop;
    // under another name the desktop would not find its name and icon.
    const QString id = QGuiApplication::desktopFileName();
    EXPECT_TRUE(id.startsWith(QStringLiteral("example.brenlow."))) << id.toStdString();
    // The folder macro has to expand to a string literal, since it is joined to "/" inside
    // QStringLiteral.
    EXPECT_TRUE(QFileInfo::exists(QStringLiteral(BRENLOW_RESOURCES_DIR "/") + id + QStringLiteral(".desktop.in")))
        << id.toStdString();
    EXPECT_TRUE(QFileInfo::exists(QStringLiteral(BRENLOW_RESOURCES_DIR "/") + id + QStringLiteral(".metainfo.xml")))
        << id.toStdString();
}

// Compares the whole bar with a table, by position as well as by name, so an added, missing or
// moved entry fails. A menu change has to be made in the table too.
TEST(MenuBar, IsOneSharedBarOfFourVisibleMenusAndAHiddenEditMenu)
{
    MainMenuBar* bar = App::Instance()->MenuBar();
    ASSERT_EQ(bar, MainMenuBar::Shared());
    // Run before the bar is read, so the table describes the menus as they stand after opening.
    App::Instance()->Event_Opening();

    struct Entry {
        const char* name;
        const char* caption; // nullptr for a separator
        // Empty for no shortcut but not null. The empty text makes an empty QKeySequence, which
        // equals that of an action without one.
        const char* shortcut;
    };
    struct Menu {
        const char* name;
        const char* caption;
        bool visible;
        std::vector<Entry> entries;
    };
    // The & in a caption marks the letter that picks it from the keyboard, as x in "E&xit", and is
    // part of the compared text.
    const std::vector<Menu> menus = {
        {"FileMenu", "&File", true,
         {{"FileNew", "&New Game", "Ctrl+N"}, {"FileSeparator1", nullptr, ""},
          {"FileOpen", "&Open Puzzle...", "Ctrl+O"}, {"FileSave", "&Save Puzzle...", "Ctrl+S"},
          {"FileSeparator2", nullptr, ""}, {"FilePrint", "&Print...", "Ctrl+P"},
          {"FileExportPDF", "&Export to PDF...", "Ctrl+E"}, {"FileSeparator3", nullptr, ""},
          {"FileQuit", "E&xit", ""}}},
        {"EditMenu", "&Edit", false,
         {{"EditUndo", "&Undo", "Ctrl+Z"}, {"EditSeparator1", nullptr, ""}, {"EditCut", "Cu&t", "Ctrl+X"},
          {"EditCopy", "&Copy", "Ctrl+C"}, {"EditPaste", "&Paste", "Ctrl+V"}, {"EditClear", "&Delete", ""},
          {"EditSeparator2", nullptr, ""}, {"EditSelectAll", "Select &All", "Ctrl+A"}}},
        {"GameMenu", "&Game", true,
         {{"GameGenerate", "&Generate New Puzzle", ""}, {"GameSeparator1", nullptr, ""},
          {"GameSolve", "&Solve Puzzle", ""}, {"GameCheckConsistency", "&Check Consistency", ""},
          {"GameSeparator2", nullptr, ""}, {"GameClear", "C&lear All", ""}, {"GameRestart", "&Restart Puzzle", ""}}},
        {"OptionsMenu", "&Options", true,
         {{"OptionsShowCandidates", "Show &Candidates", ""}, {"OptionsHighlightErrors", "&Highlight Errors", ""},
          {"OptionsSeparator1", nullptr, ""}, {"OptionsPreferences", "&Preferences...", ""}}},
        {"HelpMenu", "&Help", true,
         {{"HelpAbout", "About", ""}, {"HelpLicenseAgreement", "License Agreement", ""}}},
    };

    // Asserted and not just expected, because the loop uses the table's index on the bar's
    // actions. The entries of a menu get the same guard below.
    ASSERT_EQ(bar->actions().size(), static_cast<qsizetype>(menus.size()));
    for (std::size_t m = 0; m < menus.size(); ++m) {
        const Menu& menu = menus[m];
        SCOPED_TRACE(menu.name);
        // A menu's name, caption and visibility are read from the action that stands for it in the
        // bar.
        QAction* entry = bar->actions()[static_cast<qsizetype>(m)];
        EXPECT_EQ(entry->objectName(), menu.name);
        EXPECT_EQ(entry->text(), menu.caption);
        EXPECT_EQ(entry->isVisible(), menu.visible);
        EXPECT_EQ(bar->findChild<QAction*>(menu.name), entry) << "found by name, hidden or not";
        // The menu is dereferenced on the next line, so a null one has to end the test here.
        ASSERT_NE(entry->menu(), nullptr);
        const QList<QAction*> items = entry->menu()->actions();
        ASSERT_EQ(items.size(), static_cast<qsizetype>(menu.entries.size()));
        for (std::size_t i = 0; i < menu.entries.size(); ++i) {
            const Entry& expected = menu.entries[i];
            QAction* item = items[static_cast<qsizetype>(i)];
            SCOPED_TRACE(expected.name);
            EXPECT_EQ(item->objectName(), expected.name);
            EXPECT_EQ(item->isSeparator(), expected.caption == nullptr);
            // A separator has a null caption, which cannot be compared as text.
            if (expected.caption) {
                EXPECT_EQ(item->text(), expected.caption);
            }
            EXPECT_EQ(item->shortcut(), QKeySequence(QString::fromLatin1(expected.shortcut)));
            // Holds for the entries of the Edit menu as well: that menu is hidden through its own
            // action, not through its entries.
            EXPECT_TRUE(item->isVisible());
            // Comparing two truth values checks both directions: FileQuit must have the quit role
            // and no other entry may. On macOS, Qt moves the entry with that role into the
            // application menu.
            EXPECT_EQ(item->menuRole() == QAction::QuitRole, std::string(expected.name) == "FileQuit");
        }
    }
}
