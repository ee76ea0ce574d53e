#pragma once

#include "Dialogs.h"
#include "SudokuGrid.h"
#include "winMain.h"

#include <QImage>
#include <QLabel>
#include <QMenuBar>
#include <QStringList>

#include <functional>
#include <memory>
#include <string>

#include <ostream>

// Readable QStrings in test failures.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace apptest {

// A puzzle with a unique solution, and that solution.
inline const std::string Puzzle = "530070000600195000098000060800060003400803001700020006060000280000419005000080079";
inline const std::string Solution = "534678912672195348198342567859761423426853791713924856961537284287419635345286179";

// A main window as the user first sees it: opened, with a generated puzzle.
inline std::unique_ptr<winMain> OpenedWindow()
{
    auto window = std::make_unique<winMain>();
    window->show();
    return window;
}

// An opened window holding the given puzzle text instead of a generated one.
inline std::unique_ptr<winMain> WindowWith(const std::string& puzzle)
{
    auto window = OpenedWindow();
    window->Grid()->LoadFromString(puzzle);
    return window;
}

inline QString Status(const winMain& window) { return window.StatusLabel()->text(); }
inline std::string GridText(const winMain& window)
{
    return window.Grid() ? window.Grid()->SaveToString() : std::string();
}

// The pixels the canvas paints itself, over a magenta that no board uses, so
// that "nothing drawn" stays visible.
inline QImage RenderCanvas(const winMain& window)
{
    QWidget* canvas = window.SudokuCanvas();
    QImage image(canvas->size(), QImage::Format_ARGB32);
    image.fill(QColor(255, 0, 255));
    canvas->render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
    return image;
}

// Answers the file dialogs as a test tells it, and records how it was asked.
class FakeDialogs final : public Dialogs {
public:
    QString openAnswer;
    QString saveAnswer;
    std::function<void()> beforeAnswer; // runs as the dialog "closes"
    QStringList calls;

    QString ChooseFileToOpen(const QString& mimeType) override
    {
        calls << QStringLiteral("open ") + mimeType;
        if (beforeAnswer)
            beforeAnswer();
        return openAnswer;
    }
    QString ChooseFileToSave(const QString& mimeType, const QString& suggestedName) override
    {
        calls << QStringLiteral("save ") + mimeType + QLatin1Char(' ') + suggestedName;
        if (beforeAnswer)
            beforeAnswer();
        return saveAnswer;
    }
    bool ChoosePrinter(QPrinter&) override
    {
        calls << QStringLiteral("printer");
        return false;
    }
};

} // namespace apptest
