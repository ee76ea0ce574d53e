#pragma once

#include <QString>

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
