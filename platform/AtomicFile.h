#pragma once

#include <QByteArray>
#include <QString>

// Replaces the file at path with content, or leaves whatever was there as it
// was: false when the new file could not be written whole.
bool WriteFileAtomically(const QString& path, const QByteArray& content);
