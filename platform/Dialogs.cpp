#include "Dialogs.h"

#include <QFileDialog>
#include <QMimeDatabase>
#include <QPrintDialog>
#include <QPrinter>

namespace {

QString NameFilterFor(const QString& mimeType)
{
    // "text/plain" shows as "Text files (*.txt)", then "All files (*)".
    QFileDialog probe;
    probe.setMimeTypeFilters({mimeType, QStringLiteral("application/octet-stream")});
    return probe.nameFilters().join(QStringLiteral(";;"));
}

QString SuffixFor(const QString& mimeType)
{
    return QMimeDatabase().mimeTypeForName(mimeType).preferredSuffix();
}

class QtDialogs final : public Dialogs {
public:
    QString ChooseFileToOpen(const QString& mimeType) override
    {
        return QFileDialog::getOpenFileName(nullptr, QString(), QString(), NameFilterFor(mimeType));
    }

    QString ChooseFileToSave(const QString& mimeType, const QString& suggestedName) override
    {
        QFileDialog dialog(nullptr);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setNameFilters(NameFilterFor(mimeType).split(QStringLiteral(";;")));
        dialog.setDefaultSuffix(SuffixFor(mimeType));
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

Dialogs& Dialogs::Current()
{
    static QtDialogs real;
    return gCurrent ? *gCurrent : real;
}

ScopedDialogs::ScopedDialogs(Dialogs& dialogs) : mPrevious(gCurrent) { gCurrent = &dialogs; }
ScopedDialogs::~ScopedDialogs() { gCurrent = mPrevious; }
