/*
 * Reduces the running program's path to its last component, extension included.
 */
#include "ExecutableName.h"

#include <QCoreApplication>
#include <QFileInfo>

QString ExecutableDisplayName()
{
    return QFileInfo(QCoreApplication::applicationFilePath()).fileName();
}
