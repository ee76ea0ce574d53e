#pragma once

#include <QWidget>

#include <cstdint>

class QLabel;
class QPushButton;

// The about window: program name, version, the author lines, a link to the
// maker's web page, a donation area and the licence button. One shared
// instance, made hidden on first use; OK hides it again.
class winAbout : public QWidget {
    Q_OBJECT
public:
    // The shared instance, made (hidden) when there is none.
    static winAbout* Shared();

    QLabel* lblProgramName() const;
    QLabel* lblVersionNumber() const;
    QLabel* lblCopywrite() const;
    QPushButton* Button1() const;
    QLabel* imgDonate() const;
    QPushButton* btnLicense() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    winAbout();

    void Layout();
    void CreateControls();
    void _CreateControls0();
    void Event_Opening();

    QLabel* lblLink() const;

    void Button1_Pressed();
    void btnLicense_Pressed();
    bool lblLink_MouseDown(std::int64_t x, std::int64_t y);
    bool imgDonate_MouseDown(std::int64_t x, std::int64_t y);
};
