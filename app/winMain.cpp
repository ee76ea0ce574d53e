#include "winMain.h"

#include "SharedWindow.h"

winMain* winMain::Shared()
{
    if (auto* window = FindSharedWindow<winMain>())
        return window;
    auto* window = new winMain();
    window->show();
    return window;
}
