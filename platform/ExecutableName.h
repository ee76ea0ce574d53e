#pragma once

#include <QString>

// The name of the program's own executable file as the user sees it.
QString ExecutableDisplayName();
