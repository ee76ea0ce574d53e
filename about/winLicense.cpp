#include "winLicense.h"

#include "SharedWindow.h"

// Placeholder until the licence window lands.
winLicense::winLicense() : QWidget(nullptr)
{
    setAttribute(Qt::WA_DeleteOnClose);
    show();
}

winLicense* winLicense::Shared()
{
    if (auto* window = FindSharedWindow<winLicense>())
        return window;
    return new winLicense();
}
