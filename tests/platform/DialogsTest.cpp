// The file dialogs' filters and default suffixes, without opening a dialog.
#include "Dialogs.h"

#include <gtest/gtest.h>

TEST(Dialogs, FiltersAndSuffixesAreTheProgramsOwnOnEverySystem)
{
    struct Row {
        const char* mimeType;
        QStringList filters;
        QString suffix;
    };
    const Row rows[] = {
        {"text/plain", {"Text files (*.txt)", "All files (*)"}, "txt"},
        {"application/pdf", {"PDF files (*.pdf)"}, "pdf"},
        // Not a type the program asks for: every file, no suffix.
        {"image/png", {"All files (*)"}, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.mimeType);
        EXPECT_EQ(Dialogs::NameFiltersFor(QString::fromLatin1(row.mimeType)), row.filters);
        EXPECT_EQ(Dialogs::DefaultSuffixFor(QString::fromLatin1(row.mimeType)), row.suffix);
    }
}
