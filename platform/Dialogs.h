#pragma once

#include <QString>
#include <QStringList>

class QPrinter;

// The platform dialogs the program asks the user through: open and save file
// dialogs filtered by file type, and the printer dialog. Tests put their own
// answers in place with ScopedDialogs, so no real dialog ever opens there.
class Dialogs {
public:
    virtual ~Dialogs() = default;
    // The chosen file's path, or an empty string when the user cancelled.
    // mimeType is e.g. "text/plain" or "application/pdf".
    virtual QString ChooseFileToOpen(const QString& mimeType) = 0;
    virtual QString ChooseFileToSave(const QString& mimeType, const QString& suggestedName) = 0;
    // Shows the printer dialog, with no parent window, for printer; false when
    // the user cancelled.
    virtual bool ChoosePrinter(QPrinter& printer) = 0;

    // The file dialogs' filters for a file type, in the order shown: puzzles
    // ("text/plain") offer "Text files (*.txt)" then "All files (*)", the PDF
    // export "PDF files (*.pdf)"; any other type offers all files.
    static QStringList NameFiltersFor(const QString& mimeType);
    // The suffix a saved file gets when the name typed has none ("txt",
    // "pdf"; empty for other types).
    static QString DefaultSuffixFor(const QString& mimeType);

    static Dialogs& Current();
};

class ScopedDialogs {
public:
    explicit ScopedDialogs(Dialogs& dialogs);
    ~ScopedDialogs();
    ScopedDialogs(const ScopedDialogs&) = delete;
    ScopedDialogs& operator=(const ScopedDialogs&) = delete;

private:
    Dialogs* mPrevious;
};
