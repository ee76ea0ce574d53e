#pragma once

#include <QMenuBar>

// Placeholder until the menu bar lands.
class MainMenuBar : public QMenuBar {
    Q_OBJECT
public:
    static MainMenuBar* Shared();
};
