#pragma once

#include <QString>

// The program's name as the about and licence windows show it: the display
// name of the executable without a three-letter extension such as ".exe".
// A name without such an extension is shown whole; cutting four characters
// off it would cut real letters (on Linux "Brenlow Sudoku" has no ".exe").
QString ProgramName(const QString& executableDisplayName);

// The same for the running program's own executable.
QString ProgramName();
