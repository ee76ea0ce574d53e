#pragma once

#include <QByteArray>
#include <QString>

// Reads at most maxBytes from the start of the regular file at path into
// content. False when path names no readable regular file (a directory,
// device, named pipe or socket included) or a read fails; content is
// then left empty. Never waits for a writer, whatever the name is swapped for
// while it runs: the file is opened without blocking and checked through the
// open handle before a byte is read.
bool ReadRegularFile(const QString& path, qint64 maxBytes, QByteArray& content);
