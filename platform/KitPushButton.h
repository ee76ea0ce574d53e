#pragma once

#include <QAbstractButton>
#include <QColor>

// A custom-drawn push button: a rounded rectangle with a border and a centred
// caption, in colours of its own that stay the same in the light and the dark
// appearance. It never takes the keyboard focus and reports a press through
// QAbstractButton::pressed.
class KitPushButton : public QAbstractButton {
    Q_OBJECT

public:
    explicit KitPushButton(QWidget* parent = nullptr);

    QSize sizeHint() const override;

    static constexpr double CornerRadius = 8.0;
    static const QColor FaceColor;
    static const QColor PressedFaceColor;
    static const QColor DisabledFaceColor;
    static const QColor CaptionColor;
    static const QColor DisabledCaptionColor;
    static const QColor BorderColor;
    static const QColor DisabledBorderColor;

protected:
    void paintEvent(QPaintEvent* event) override;
};
