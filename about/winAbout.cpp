#include "winAbout.h"

#include "SharedWindow.h"

// Placeholder until the about window lands.
winAbout::winAbout() : QWidget(nullptr) {}

winAbout* winAbout::Shared()
{
    if (auto* window = FindSharedWindow<winAbout>())
        return window;
    return new winAbout();
}
