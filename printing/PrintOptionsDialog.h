#pragma once

#include <QDialog>

class QCheckBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;

// Asks for the page title and whether candidates go on the page before every
// print and export. A confirmed choice goes to App's PrintTitleText and
// PrintCandidates; UserCancelled tells the caller which way it was closed.
class PrintOptionsDialog : public QDialog {
    Q_OBJECT

public:
    explicit PrintOptionsDialog(QWidget* parent = nullptr);

    // False only after OK; Cancel, Esc and the close box leave it true.
    bool UserCancelled = true;

    QLabel* TitleLabel() const;
    QLineEdit* TitleField() const;
    QCheckBox* ShowCandidatesCheck() const;
    QLabel* ExplanationLabel() const;
    QPushButton* OKButton() const;
    QPushButton* CancelButton() const;

    void OKButton_Pressed();
    void CancelButton_Pressed();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Layout();
    void CreateControls();
    void _CreateControls0();
};
