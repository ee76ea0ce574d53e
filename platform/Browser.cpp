/*
 * Sends addresses to the desktop's default browser through Qt, unless a live ScopedBrowser has
 * pointed gCurrent at another Browser, which its destructor undoes.
 */
#include "Browser.h"

#include <QDesktopServices>

namespace {

class DesktopBrowser final : public Browser {
public:
    void Open(const QUrl& address) override { QDesktopServices::openUrl(address); }
};

Browser* gCurrent = nullptr;

} // namespace

Browser& Browser::Current()
{
    static DesktopBrowser real;
    return gCurrent ? *gCurrent : real;
}

ScopedBrowser::ScopedBrowser(Browser& browser) : mPrevious(gCurrent) { gCurrent = &browser; }
ScopedBrowser::~ScopedBrowser() { gCurrent = mPrevious; }
