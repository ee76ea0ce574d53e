#pragma once

#include <QMainWindow>

// Placeholder until the main window lands.
class winMain : public QMainWindow {
    Q_OBJECT
public:
    static winMain* Shared();
};
