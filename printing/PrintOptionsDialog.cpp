#include "PrintOptionsDialog.h"

#include "App.h"
#include "LayoutFont.h"

#include <QCheckBox>
#include <QFont>
#include <QFontInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QStyle>

#include <limits>

namespace {

// One colour for the light and the dark appearance alike.
void SetColorInAllGroups(QWidget* widget, QPalette::ColorRole role, const QColor& color)
{
    QPalette palette = widget->palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setColor(group, role, color);
    widget->setPalette(palette);
}

// The room beside the check box's indicator that its caption can use.
qreal CaptionRoom(const QCheckBox& box)
{
    const QStyle* style = box.style();
    return box.width() - style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, &box)
           - style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, &box) - 2;
}

// The label keeps its fixed size, so a broad desktop font would push the end
// of a wrapped text out of sight; a smaller one keeps all of it in view.
void FitWrappedTextInHeight(QLabel& label)
{
    QFont font = label.font();
    if (font.pixelSize() <= 0)
        font.setPixelSize(QFontInfo(font).pixelSize());
    label.setFont(font);
    while (label.heightForWidth(label.width()) > label.height() && font.pixelSize() > 8) {
        font.setPixelSize(font.pixelSize() - 1);
        label.setFont(font);
    }
}

} // namespace

PrintOptionsDialog::PrintOptionsDialog(QWidget* parent) : QDialog(parent)
{
    Layout();
    CreateControls();
}

void PrintOptionsDialog::Layout()
{
    setWindowTitle(QStringLiteral("Print Options"));
    // A title bar with a close box only: no minimise, maximise or full screen.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint);
    setFixedSize(450, 220);
    setModal(true);
}

void PrintOptionsDialog::CreateControls() { _CreateControls0(); }

void PrintOptionsDialog::_CreateControls0()
{
    auto* titleLabel = new QLabel(QStringLiteral("Title:"), this);
    titleLabel->setObjectName(QStringLiteral("TitleLabel"));
    SetColorInAllGroups(titleLabel, QPalette::WindowText, Qt::black);
    titleLabel->setGeometry(20, 20, 60, 20);

    auto* titleField = new QLineEdit(this);
    titleField->setObjectName(QStringLiteral("TitleField"));
    SetColorInAllGroups(titleField, QPalette::Text, Qt::black);
    SetColorInAllGroups(titleField, QPalette::Base, Qt::white);
    titleField->setGeometry(90, 20, 340, 22);
    // QLineEdit's default limit is 32767 characters; the title has none.
    titleField->setMaxLength(std::numeric_limits<int>::max());

    auto* check = new QCheckBox(
        QStringLiteral("Include candidate numbers (small numbers showing possible values)"), this);
    check->setObjectName(QStringLiteral("ShowCandidatesCheck"));
    check->setGeometry(20, 60, 410, 20);
    // The desktop's own font, made smaller where the caption would not fit on
    // its one line beside the box.
    check->setFont(FontFittingWidth(LayoutFont(QString(), 0), check->text(), CaptionRoom(*check)));

    auto* explanation = new QLabel(
        QStringLiteral("Configure your print and export options. The title will appear at the top "
                       "of the printed puzzle. Candidate numbers show the possible values for each "
                       "empty cell."),
        this);
    explanation->setObjectName(QStringLiteral("ExplanationLabel"));
    SetColorInAllGroups(explanation, QPalette::WindowText, Qt::black);
    explanation->setWordWrap(true);
    explanation->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    explanation->setGeometry(20, 100, 410, 60);
    FitWrappedTextInHeight(*explanation);

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("OKButton"));
    ok->setGeometry(270, 180, 80, 20);
    ok->setDefault(true);

    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("CancelButton"));
    cancel->setGeometry(360, 180, 80, 20);
    cancel->setAutoDefault(false);

    titleLabel->setFocusPolicy(Qt::NoFocus);
    explanation->setFocusPolicy(Qt::NoFocus);
    setTabOrder(titleField, check);
    setTabOrder(check, ok);
    setTabOrder(ok, cancel);

    connect(ok, &QPushButton::clicked, this, &PrintOptionsDialog::OKButton_Pressed);
    connect(cancel, &QPushButton::clicked, this, &PrintOptionsDialog::CancelButton_Pressed);
}

QLabel* PrintOptionsDialog::TitleLabel() const
{
    return findChild<QLabel*>(QStringLiteral("TitleLabel"));
}
QLineEdit* PrintOptionsDialog::TitleField() const
{
    return findChild<QLineEdit*>(QStringLiteral("TitleField"));
}
QCheckBox* PrintOptionsDialog::ShowCandidatesCheck() const
{
    return findChild<QCheckBox*>(QStringLiteral("ShowCandidatesCheck"));
}
QLabel* PrintOptionsDialog::ExplanationLabel() const
{
    return findChild<QLabel*>(QStringLiteral("ExplanationLabel"));
}
QPushButton* PrintOptionsDialog::OKButton() const
{
    return findChild<QPushButton*>(QStringLiteral("OKButton"));
}
QPushButton* PrintOptionsDialog::CancelButton() const
{
    return findChild<QPushButton*>(QStringLiteral("CancelButton"));
}

void PrintOptionsDialog::OKButton_Pressed()
{
    App* app = App::Instance();
    app->PrintTitleText = TitleField()->text().trimmed();
    app->PrintCandidates = ShowCandidatesCheck()->isChecked();
    UserCancelled = false;
    accept();
}

void PrintOptionsDialog::CancelButton_Pressed()
{
    UserCancelled = true;
    reject();
}

void PrintOptionsDialog::keyPressEvent(QKeyEvent* event)
{
    // Esc presses Cancel rather than only rejecting, so both ways run the
    // same handler.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        CancelButton()->click();
        return;
    }
    QDialog::keyPressEvent(event);
}
