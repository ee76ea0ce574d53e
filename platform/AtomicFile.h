#pragma once

#include <QByteArray>
#include <QString>

// Replaces the file at path with content, or leaves whatever was there as it
// was: false when the new file could not be written whole. A symbolic link at
// path is followed, so the link stays and its target gets the new content.
// Only a regular file, or a name that holds nothing yet, is replaced: a
// directory, device, named pipe or socket makes it answer false untouched.
bool WriteFileAtomically(const QString& path, const QByteArray& content);
