/*
 * Creates one menu bar on demand, and another once Qt has deleted it.
 */
#include "MainMenuBar.h"

#include <QPointer>

MainMenuBar* MainMenuBar::Shared()
{
    static QPointer<MainMenuBar> shared;
    if (!shared)
        shared = new MainMenuBar();
    return shared;
}
