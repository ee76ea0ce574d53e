#pragma once

#include <QApplication>
#include <QFont>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QString>

// A font for a control placed at fixed pixel positions. The sizes of those
// layouts count in the same device-independent pixels as the positions (one
// font unit per pixel), so they are set as pixel sizes: as Qt points they
// would come out a third larger on a 96-dpi screen and overflow the fixed
// labels and buttons. An empty family is the platform's standard interface
// font ("System"); size 0 keeps that font's default size.
inline QFont LayoutFont(const QString& family, int size, bool bold = false)
{
    QFont font = QApplication::font();
    if (!family.isEmpty()) {
        font.setFamily(family);
        // A family that is not installed falls back to a fixed-pitch one.
        font.setStyleHint(QFont::Monospace);
    }
    if (size > 0)
        font.setPixelSize(size);
    font.setBold(bold);
    return font;
}

// font, made smaller where needed so that text fits in room pixels: controls
// keep their fixed sizes, and some desktops' interface fonts are much broader
// than others.
inline QFont FontFittingWidth(QFont font, const QString& text, qreal room)
{
    if (font.pixelSize() <= 0)
        font.setPixelSize(QFontInfo(font).pixelSize());
    while (QFontMetricsF(font).horizontalAdvance(text) > room && font.pixelSize() > 8)
        font.setPixelSize(font.pixelSize() - 1);
    return font;
}
