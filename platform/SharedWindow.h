#pragma once

#include <QApplication>
#include <QWidget>

// The live top-level window of class W, if any. A window that deletes itself
// on close and is no longer visible has been closed and is waiting to go, so
// it no longer counts; a window that is merely hidden still does.
template <class W>
W* FindSharedWindow()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* window = qobject_cast<W*>(widget);
        if (!window)
            continue;
        if (window->testAttribute(Qt::WA_DeleteOnClose) && !window->isVisible())
            continue;
        return window;
    }
    return nullptr;
}
