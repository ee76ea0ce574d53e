#pragma once

#include <QApplication>
#include <QFont>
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
