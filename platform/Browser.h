#pragma once

#include <QUrl>

// Opens web addresses in the user's default browser. Tests put a recorder in
// place with ScopedBrowser, so no browser ever starts there.
class Browser {
public:
    virtual ~Browser() = default;
    virtual void Open(const QUrl& address) = 0;

    static Browser& Current();
};

class ScopedBrowser {
public:
    explicit ScopedBrowser(Browser& browser);
    ~ScopedBrowser();
    ScopedBrowser(const ScopedBrowser&) = delete;
    ScopedBrowser& operator=(const ScopedBrowser&) = delete;

private:
    Browser* mPrevious;
};
