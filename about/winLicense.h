#pragma once

#include <QWidget>

// The licence agreement window: one shared instance while it is open; made
// visible at once.
class winLicense : public QWidget {
    Q_OBJECT
public:
    static winLicense* Shared();

private:
    winLicense();
};
