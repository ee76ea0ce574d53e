#include "AtomicFile.h"

#include <QFileInfo>
#include <QSaveFile>

namespace {

// As many links in a row as Linux follows before it gives up with ELOOP.
constexpr int MaxLinksFollowed = 40;

// The name the new content finally goes to: the end of any chain of symbolic
// links at path (it may not exist yet), or empty for a chain that loops.
QString FollowLinks(const QString& path)
{
    QString name = path;
    for (int links = 0; links <= MaxLinksFollowed; ++links) {
        const QFileInfo info(name);
        if (!info.isSymLink())
            return name;
        name = info.symLinkTarget();
        if (name.isEmpty())
            return QString();
    }
    return QString();
}

// The rename at the end replaces whatever the name holds by then, so a device
// or pipe there would be swapped for a plain file (and as root that could be
// one in /dev). Only a regular file or nothing at all may be replaced.
bool HoldsRegularFileOrNothing(const QString& name)
{
    const QFileInfo info(name); // a fresh look every time, nothing cached
    if (info.isSymLink())
        return false; // the link was followed a moment ago: something moved
    return !info.exists() || info.isFile();
}

} // namespace

bool WriteFileAtomically(const QString& path, const QByteArray& content)
{
    // Resolved once, so that the checks and the rename all look at one name.
    const QString target = FollowLinks(path);
    if (target.isEmpty() || !HoldsRegularFileOrNothing(target))
        return false;

    QSaveFile file(target);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // Qt 6.4's commit() can report success after a failed flush and put a
    // truncated file in place, so the byte count and the flush are checked
    // first.
    if (file.write(content) != content.size() || !file.flush()) {
        file.cancelWriting();
        return false;
    }
    // Writing takes a while on a slow disk; look again just before the
    // rename, so that only a swap in the last instant can slip through.
    if (!HoldsRegularFileOrNothing(target)) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}
