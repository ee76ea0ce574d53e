#pragma once

#include <QApplication>
#include <QVariant>
#include <QWidget>

namespace shared_window_detail {
inline constexpr char ClosedMark[] = "brenlowSharedWindowClosed";
}

// Marks a window that has closed for good and is waiting to be deleted, so the
// lookup below no longer hands it out. (Qt clears WA_DeleteOnClose as the
// window closes, so a closed window would otherwise look merely hidden.)
inline void MarkSharedWindowClosed(QWidget* window)
{
    window->setProperty(shared_window_detail::ClosedMark, true);
}

// The live top-level window of class W, if any: a hidden window still counts,
// one marked closed does not.
template <class W>
W* FindSharedWindow()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* window = qobject_cast<W*>(widget);
        if (window && !window->property(shared_window_detail::ClosedMark).toBool())
            return window;
    }
    return nullptr;
}
