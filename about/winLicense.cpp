#include "winLicense.h"

#include "LayoutFont.h"
#include "LicenseText.h"
#include "ProgramName.h"
#include "SharedWindow.h"
#include "SpellCheckHighlighter.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <QTextEdit>

namespace {

// Distances the controls keep from the window's right and bottom edges.
constexpr int TextBottomMargin = 39;
constexpr int ButtonRightMargin = 11;
constexpr int ButtonBottomMargin = 9;
constexpr QSize ButtonSize(84, 24);

} // namespace

winLicense::winLicense() : QWidget(nullptr)
{
    setAttribute(Qt::WA_DeleteOnClose);
    Layout();
    CreateControls();
    Event_Opening();
    show();
}

winLicense* winLicense::Shared()
{
    if (auto* window = FindSharedWindow<winLicense>())
        return window;
    return new winLicense();
}

void winLicense::Layout()
{
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle(QStringLiteral("License Agreement"));
    setMinimumSize(64, 64);
    setMaximumSize(32000, 32000);
    resize(600, 576);
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void winLicense::CreateControls() { _CreateControls0(); }

void winLicense::_CreateControls0()
{
    auto* text = new QTextEdit(this);
    text->setObjectName(QStringLiteral("txtLicense"));
    QPalette palette = text->palette();
    for (auto group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::Text, Qt::black);
        palette.setColor(group, QPalette::Base, Qt::white);
    }
    // The selection does not show while the area lacks the focus.
    palette.setColor(QPalette::Inactive, QPalette::Highlight, Qt::white);
    palette.setColor(QPalette::Inactive, QPalette::HighlightedText, Qt::black);
    text->setPalette(palette);
    text->setGeometry(0, 0, 600, 537);
    text->setFont(LayoutFont(QString(), 14));
    text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    text->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    text->setLineWrapMode(QTextEdit::WidgetWidth);
    text->setReadOnly(false);
    text->setAcceptRichText(true);
    text->setTabChangesFocus(true);
    text->setFocusPolicy(Qt::ClickFocus);
    text->installEventFilter(this);
    new SpellCheckHighlighter(text->document());

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("btnOK"));
    // A bevel: a raised light-green face with a black caption that sinks
    // while pressed, the same in light and dark appearance.
    ok->setStyleSheet(QStringLiteral(
        "QPushButton { background-color: rgb(128, 255, 128); color: black;"
        " border: 2px outset rgb(96, 192, 96); }"
        "QPushButton:pressed { border-style: inset; }"));
    ok->setFont(LayoutFont(QStringLiteral("Consolas"), 15, true));
    ok->setFocusPolicy(Qt::ClickFocus);
    ok->setAutoDefault(false);
    ok->setGeometry(QRect(QPoint(505, 543), ButtonSize));
    connect(ok, &QPushButton::clicked, this, &winLicense::btnOK_Pressed);
}

void winLicense::Event_Opening()
{
    txtLicense()->setPlainText(LicenseAgreementText(ProgramName()));
}

QTextEdit* winLicense::txtLicense() const { return findChild<QTextEdit*>(QStringLiteral("txtLicense")); }
QPushButton* winLicense::btnOK() const { return findChild<QPushButton*>(QStringLiteral("btnOK")); }

void winLicense::btnOK_Pressed() { Shared()->close(); }

void winLicense::closeEvent(QCloseEvent* event)
{
    QWidget::closeEvent(event);
    if (event->isAccepted())
        MarkSharedWindowClosed(this);
}

bool winLicense::eventFilter(QObject* watched, QEvent* event)
{
    // With no Tab stop left to move to, Qt would hand the key back to the text
    // area, which would type it; the agreement takes no Tab.
    if (watched == txtLicense() && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Tab || key == Qt::Key_Backtab)
            return true;
    }
    return QWidget::eventFilter(watched, event);
}

void winLicense::resizeEvent(QResizeEvent*)
{
    // The text area follows all four edges; the button keeps to the
    // bottom-right corner.
    txtLicense()->setGeometry(0, 0, width(), height() - TextBottomMargin);
    btnOK()->move(width() - ButtonRightMargin - ButtonSize.width(),
                  height() - ButtonBottomMargin - ButtonSize.height());
}
