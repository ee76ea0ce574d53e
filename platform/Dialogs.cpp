/*
 * Asks the user for files and printer settings through Qt's dialogs, with one table turning a MIME
 * type into both the name filters and the default suffix. Callers reach the dialogs through
 * Current(), which prefers the object a live ScopedDialogs has installed. The Qt dialogs run
 * modally, so a call returns only once the user has answered.
 */
#include "Dialogs.h"

#include <QFileDialog>
#include <QPrintDialog>
#include <QPrinter>

namespace {

// Fixed texts rather than the system's MIME database, whose names and
// patterns differ between systems (one reads "plain text document (*.txt
// *.asc *,v)").
struct FileType {
    const char* mimeType;
    const char* suffix;
    const char* filters; // separated by ";;"
};
const FileType kFileTypes[] = {
    {"text/plain", "txt", "Text files (*.txt);;All files (*)"},
    {"application/pdf", "pdf", "PDF files (*.pdf)"},
};
const char* const kAllFiles = "All files (*)";

// The match is exact and case-sensitive, so "text/plain; charset=utf-8" counts as unlisted and
// gives null.
const FileType* FileTypeOf(const QString& mimeType)
{
    for (const FileType& type : kFileTypes)
        if (mimeType == QLatin1String(type.mimeType))
            return &type;
    return nullptr;
}

class QtDialogs final : public Dialogs {
public:
    QString ChooseFileToOpen(const QString& mimeType) override
    {
        return QFileDialog::getOpenFileName(nullptr, QString(), QString(),
                                            NameFiltersFor(mimeType).join(QStringLiteral(";;")));
    }

    QString ChooseFileToSave(const QString& mimeType, const QString& suggestedName) override
    {
        // Built by hand because the static getSaveFileName() has no parameter for a default
        // suffix.
        QFileDialog dialog(nullptr);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setNameFilters(NameFiltersFor(mimeType));
        dialog.setDefaultSuffix(DefaultSuffixFor(mimeType));
        dialog.selectFile(suggestedName);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return QString();
        return dialog.selectedFiles().constFirst();
    }

    bool ChoosePrinter(QPrinter& printer) override
    {
        QPrintDialog dialog(&printer, nullptr);
        return dialog.exec() == QDialog::Accepted;
    }
};

Dialogs* gCurrent = nullptr;

} // namespace

QStringList Dialogs::NameFiltersFor(const QString& mimeType)
{
    const FileType* type = FileTypeOf(mimeType);
    // "text/plain" splits into two entries, which ChooseFileToOpen joins again with the same
    // separator.
    return QString::fromLatin1(type ? type->filters : kAllFiles).split(QStringLiteral(";;"));
}

QString Dialogs::DefaultSuffixFor(const QString& mimeType)
{
    const FileType* type = FileTypeOf(mimeType);
    return type ? QString::fromLatin1(type->suffix) : QString();
}

Dialogs& Dialogs::Current()
{
    static QtDialogs real;
    return gCurrent ? *gCurrent : real;
}

// Keeping the previous pointer lets scopes nest, provided they end in reverse order; dialogs must
// outlive the scope, as only its address is held.
ScopedDialogs::ScopedDialogs(Dialogs& dialogs) : mPrevious(gCurrent) { gCurrent = &dialogs; }
ScopedDialogs::~ScopedDialogs() { gCurrent = mPrevious; }
