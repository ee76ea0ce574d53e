#pragma once

#include <QWidget>

class QPushButton;
class QTextEdit;

// The licence agreement window: one shared instance while it is open; made
// visible at once. OK closes and destroys it, so the next request builds a
// fresh window with the whole text again.
class winLicense : public QWidget {
    Q_OBJECT
public:
    static winLicense* Shared();

    QTextEdit* txtLicense() const;
    QPushButton* btnOK() const;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    winLicense();

    void Layout();
    void CreateControls();
    void _CreateControls0();
    void Event_Opening();

    void btnOK_Pressed();
};
