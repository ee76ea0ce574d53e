/*
 * Puts together the plain text that winLicense loads into its text area when it opens. The wording
 * is fixed apart from the program name the caller passes in; the author, web domain and e-mail
 * come from Identity, so they match what the about window shows.
 */
#include "LicenseText.h"

#include "Identity.h"

#include <QStringList>

// The name goes in unchecked: an empty one leaves "Software Title: " with nothing behind it.
// winLicense passes ProgramName(), which has already dropped an extension such as ".exe".
QString LicenseAgreementText(const QString& programName)
{
    // The pictographs are written as escapes so the source stays plain ASCII;
    // each is followed by exactly one space.
    const QStringList lines{
        QStringLiteral(u"\U0001F4C4 Software License Agreement"),
        QString(),
        QStringLiteral("Software Title: ") + programName,
        QStringLiteral("Author: ") + Identity::AuthorName,
        QString(),
        QStringLiteral("The author grants you a free license to use this software on your own computers."),
        QString(),
        QStringLiteral(u"\U0001F4A1 Please read this agreement before you use the software."),
        QString(),
        QStringLiteral(u"\u2696\uFE0F Terms of Use"),
        QStringLiteral(" - You may use the software for personal and educational purposes."),
        QStringLiteral(" - You may share unchanged copies of the software free of charge."),
        QStringLiteral(" - You may not sell or rent the software without written permission."),
        QStringLiteral(" - You may not remove the author's name or this agreement."),
        QString(),
        QStringLiteral(u"\u26A0\uFE0F Disclaimer"),
        QStringLiteral("The software is provided \"as-is\", without warranty of any kind."),
        QString(),
        QStringLiteral(u"\U0001F4AC Contact"),
        QStringLiteral("For donations, commercial licensing, or inquiries, please visit:"),
        QStringLiteral(u"\U0001F310 ") + Identity::MakerDomain,
        QStringLiteral(u"\u2709\uFE0F ") + Identity::SupportEmail,
    };
    // The separator goes only between entries, so an empty QString becomes one blank line: "a",
    // "", "b" gives "a\n\nb".
    return lines.join(u'\n');
}
