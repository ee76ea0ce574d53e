#include "KitPushButton.h"

#include "LayoutFont.h"

#include <QPainter>
#include <QPainterPath>

const QColor KitPushButton::FaceColor{128, 255, 255};
const QColor KitPushButton::PressedFaceColor{128, 255, 255};
const QColor KitPushButton::DisabledFaceColor{176, 176, 176};
const QColor KitPushButton::CaptionColor{0, 0, 0};
const QColor KitPushButton::DisabledCaptionColor{224, 224, 224};
const QColor KitPushButton::BorderColor{0, 0, 255};
const QColor KitPushButton::DisabledBorderColor{0, 0, 0};

KitPushButton::KitPushButton(QWidget* parent) : QAbstractButton(parent)
{
    setFocusPolicy(Qt::NoFocus);
}

QSize KitPushButton::sizeHint() const
{
    const QFontMetrics metrics(font());
    return QSize(metrics.horizontalAdvance(text()) + 24, metrics.height() + 12);
}

void KitPushButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);

    const bool enabled = isEnabled();
    const QColor face = !enabled ? DisabledFaceColor : isDown() ? PressedFaceColor : FaceColor;
    const QColor border = enabled ? BorderColor : DisabledBorderColor;
    const QColor caption = enabled ? CaptionColor : DisabledCaptionColor;

    // A one-pixel border sits on the half-pixel so that it stays crisp.
    const QRectF shape = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath path;
    path.addRoundedRect(shape, CornerRadius, CornerRadius);
    painter.fillPath(path, face);
    painter.setPen(QPen(border, 1.0));
    painter.drawPath(path);

    // The button keeps its size: a caption wider than the face (the user
    // interface font of some desktops is broad) is drawn smaller to fit.
    painter.setPen(caption);
    painter.setFont(FontFittingWidth(font(), text(), width() - 8));
    painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, text());
}
