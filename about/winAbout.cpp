/*
 * Builds and runs the about window at fixed pixel positions. The constructor sets up the window,
 * creates the controls with placeholder texts and then fills in the real name, version and author
 * lines. Controls are not kept in members: they are found again by object name, so filling them in
 * works only after they were created. Button clicks arrive through signals, while presses on the
 * link and the donation area come through the event filter and open a web address in the browser.
 */
#include "winAbout.h"

#include "App.h"
#include "Browser.h"
#include "Identity.h"
#include "LayoutFont.h"
#include "ProgramName.h"
#include "SharedWindow.h"
#include "winLicense.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionButton>

namespace {

// The empty family selects the platform's interface font; a size of 0 keeps its default size.
QFont SystemFont(int size, bool bold = false) { return LayoutFont(QString(), size, bold); }

void SetTextColour(QWidget* widget, const QColor& colour)
{
    // Works on a copy of the palette and sets it back, which gives the widget its own. Without a
    // colour group, setColor covers active, inactive and disabled alike, so the text keeps its
    // colour when the window loses the focus.
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    widget->setPalette(palette);
}

QLabel* MakeLabel(QWidget* window, const char* name, QRect geometry, const QFont& font,
                  const QColor& colour, const QString& text)
{
    // The window is the parent and deletes the label with itself. The object name is the key the
    // accessors search for, and plain text keeps a program name containing markup from being
    // rendered as such.
    auto* label = new QLabel(window);
    label->setObjectName(QLatin1StringView(name));
    SetTextColour(label, colour);
    label->setGeometry(geometry);
    label->setFont(font);
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    return label;
}

// The width a push button leaves its caption inside its frame.
qreal CaptionRoom(const QPushButton& button)
{
    QStyleOptionButton option;
    // initFrom takes over the button's current rectangle, so the result is only right once the
    // button has its final geometry.
    option.initFrom(&button);
    return button.style()->subElementRect(QStyle::SE_PushButtonContents, &option, &button).width();
}

QPushButton* MakeButton(QWidget* window, const char* name, QRect geometry, const QString& caption)
{
    auto* button = new QPushButton(caption, window);
    button->setObjectName(QLatin1StringView(name));
    button->setGeometry(geometry);
    // Has to follow setGeometry, because CaptionRoom measures the button at its present width.
    button->setFont(FontFittingWidth(SystemFont(12, true), caption, CaptionRoom(*button)));
    return button;
}

} // namespace

winAbout::winAbout() : QWidget(nullptr)
{
    // Event_Opening writes to labels it looks up by name, so it must run after CreateControls or
    // the lookups would return null.
    Layout();
    CreateControls();
    Event_Opening();
}

winAbout* winAbout::Shared()
{
    if (auto* window = FindSharedWindow<winAbout>())
        return window;
    // The new window has no parent and is not shown here; a caller that wants it on screen has to
    // show it.
    return new winAbout();
}

void winAbout::Layout()
{
    // The window keeps the platform's standard background: no colour of its own.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle(QStringLiteral("About"));
    // The size must be set before the move, since rect().center() depends on it. For 234 x 398
    // that is (116, 198), so a screen area centred on (959, 519) puts the window at (843, 321).
    setFixedSize(234, 398);
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void winAbout::CreateControls() { _CreateControls0(); }

void winAbout::_CreateControls0()
{
    MakeLabel(this, "lblProgramName", {10, 7, 212, 35}, SystemFont(20), Qt::black,
              QStringLiteral("Program Name"));
    MakeLabel(this, "lblVersionNumber", {10, 54, 212, 27}, SystemFont(16), Qt::black,
              QStringLiteral("Version Number"));
    QLabel* copywrite = MakeLabel(this, "lblCopywrite", {10, 93, 212, 59}, SystemFont(12), Qt::black,
                                  QStringLiteral("Copywrite Information\r\n"));
    // The author block may run onto further lines where a broad font needs
    // them; the other labels stay on one line.
    copywrite->setWordWrap(true);

    // Qt lets a window have one default button (the one Return presses);
    // that is OK. The licence button still answers Return while it has the
    // focus, as a default-role button does.
    QPushButton* ok = MakeButton(this, "Button1", {81, 356, 80, 22}, QStringLiteral("OK"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &winAbout::Button1_Pressed);

    QFont linkFont = SystemFont(0);
    linkFont.setUnderline(true);
    QLabel* link = MakeLabel(this, "lblLink", {20, 198, 200, 20}, linkFont, QColor(0, 0, 255),
                             Identity::MakerDomain);
    // A QLabel has no clicked signal, so its mouse presses are picked up in eventFilter.
    link->installEventFilter(this);

    auto* donate = new QLabel(this);
    donate->setObjectName(QStringLiteral("imgDonate"));
    donate->setGeometry(24, 239, 190, 105);
    donate->setFocusPolicy(Qt::TabFocus);
    donate->installEventFilter(this);

    QPushButton* license = MakeButton(this, "btnLicense", {52, 164, 130, 22},
                                      QStringLiteral("License Agreement"));
    // Outside a dialog autoDefault starts out false. Without this line Return on the focused
    // licence button would pass on to keyPressEvent, which clicks OK.
    license->setAutoDefault(true);
    connect(license, &QPushButton::clicked, this, &winAbout::btnLicense_Pressed);
}

void winAbout::Event_Opening()
{
    lblProgramName()->setText(ProgramName());
    lblVersionNumber()->setText(QStringLiteral("%1.%2.%3")
                                    .arg(App::MajorVersion)
                                    .arg(App::MinorVersion)
                                    .arg(App::BugVersion));
    lblCopywrite()->setText(QStringList{QStringLiteral("Written by: ") + Identity::AuthorName,
                                        QStringLiteral("Copywrite: ") + Identity::DateText,
                                        QStringLiteral("Copywrite by: ") + Identity::AuthorName}
                                .join(u'\n'));

    // A donation picture, should the area ever be given one, is stretched
    // to fill it exactly.
    QLabel* donate = imgDonate();
    const QPixmap picture = donate->pixmap();
    if (!picture.isNull()) {
        // A new pixmap has undefined content, hence the transparent fill before drawing. The
        // picture's proportions are not kept: 380 x 105 is squeezed to half its width to fit 190 x
        // 105. Painting ends before the label receives the result.
        QPixmap fitted(donate->width(), donate->height());
        fitted.fill(Qt::transparent);
        QPainter painter(&fitted);
        painter.drawPixmap(QRect(0, 0, fitted.width(), fitted.height()), picture, picture.rect());
        painter.end();
        donate->setPixmap(fitted);
    }
}

// These lookups match both type and object name. Renaming a control in _CreateControls0 without
// changing its string here makes the accessor return null.
QLabel* winAbout::lblProgramName() const { return findChild<QLabel*>(QStringLiteral("lblProgramName")); }
QLabel* winAbout::lblVersionNumber() const { return findChild<QLabel*>(QStringLiteral("lblVersionNumber")); }
QLabel* winAbout::lblCopywrite() const { return findChild<QLabel*>(QStringLiteral("lblCopywrite")); }
QPushButton* winAbout::Button1() const { return findChild<QPushButton*>(QStringLiteral("Button1")); }
QLabel* winAbout::lblLink() const { return findChild<QLabel*>(QStringLiteral("lblLink")); }
QLabel* winAbout::imgDonate() const { return findChild<QLabel*>(QStringLiteral("imgDonate")); }
QPushButton* winAbout::btnLicense() const { return findChild<QPushButton*>(QStringLiteral("btnLicense")); }

// Hides the window instead of destroying it, so its labels keep the texts set at construction.
void winAbout::Button1_Pressed() { Shared()->hide(); }

// A newly built licence window has already shown itself in its constructor; setVisible matters for
// one that exists but is hidden.
void winAbout::btnLicense_Pressed() { winLicense::Shared()->setVisible(true); }

bool winAbout::lblLink_MouseDown(std::int64_t, std::int64_t)
{
    Browser::Current().Open(QUrl(Identity::WebAddress));
    // False lets the press travel on to the label after the address has been opened; the position
    // plays no part.
    return false;
}

bool winAbout::imgDonate_MouseDown(std::int64_t, std::int64_t)
{
    Browser::Current().Open(QUrl(Identity::DonationAddress));
    return false;
}

bool winAbout::eventFilter(QObject* watched, QEvent* event)
{
    // The addresses open on the press itself, not on the release.
    if (event->type() == QEvent::MouseButtonPress) {
        const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
        // Any mouse button counts. The second press of a double click arrives as a different event
        // type, so it does not open the address again.
        if (watched == lblLink())
            return lblLink_MouseDown(at.x(), at.y());
        if (watched == imgDonate())
            return imgDonate_MouseDown(at.x(), at.y());
    }
    return QWidget::eventFilter(watched, event);
}

void winAbout::keyPressEvent(QKeyEvent* event)
{
    // Outside a dialog Qt gives the default button no Return key of its own.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Going through click() takes the same path as the mouse, ending in Button1_Pressed.
        // Key_Enter is the one on the keypad.
        Button1()->click();
        return;
    }
    QWidget::keyPressEvent(event);
}
