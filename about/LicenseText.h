#pragma once

#include <QString>

// The licence agreement shown in the licence window: 22 lines joined by "\n",
// with no line end after the last.
QString LicenseAgreementText(const QString& programName);
