#include "App.h"
#include "winMain.h"

namespace {

// Opens the main window as the application's default window. The window stays
// alive with the application; nothing here keeps a reference to it.
void _MakeDefaultView()
{
    winMain::Shared();
}

} // namespace

int main(int argc, char* argv[])
{
    // High-DPI scaling is always on in Qt 6, and the platform theme follows the
    // desktop's light or dark appearance, so neither needs switching on here.
    App app(argc, argv);
    _MakeDefaultView();
    return app.exec();
}
