#pragma once

#include <QWidget>

// The about window: one shared instance, made hidden on first use.
class winAbout : public QWidget {
    Q_OBJECT
public:
    // The shared instance, made (hidden) when there is none.
    static winAbout* Shared();

private:
    winAbout();
};
