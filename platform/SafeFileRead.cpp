#include "SafeFileRead.h"

#include <QFile>

#ifdef Q_OS_UNIX
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#else
#include <QFileInfo>
#endif

#ifdef Q_OS_UNIX

namespace {

class Descriptor {
public:
    explicit Descriptor(int fd) : mFd(fd) {}
    ~Descriptor()
    {
        if (mFd >= 0)
            ::close(mFd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return mFd; }

private:
    int mFd;
};

bool ReadAtMost(int fd, qint64 maxBytes, QByteArray& content)
{
    constexpr qint64 Chunk = 64 * 1024;
    while (content.size() < maxBytes) {
        const qsizetype had = content.size();
        const qint64 wanted = std::min(Chunk, maxBytes - had);
        content.resize(had + wanted);
        const ssize_t got = ::read(fd, content.data() + had, static_cast<size_t>(wanted));
        if (got < 0 && errno == EINTR) {
            content.resize(had);
            continue;
        }
        if (got < 0)
            return false;
        content.resize(had + got);
        if (got == 0)
            break;
    }
    return true;
}

} // namespace

bool ReadRegularFile(const QString& path, qint64 maxBytes, QByteArray& content)
{
    content.clear();
    if (path.isEmpty())
        return false;
    // Opening a named pipe for reading would wait for a writer, and the name
    // may be swapped for one after any check by name: so open first, without
    // blocking and without taking a terminal as the controlling one, and
    // then ask the handle what it is.
    const Descriptor fd(::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (fd.get() < 0)
        return false;
    struct stat status {};
    if (::fstat(fd.get(), &status) != 0 || !S_ISREG(status.st_mode))
        return false;
    // Regular files ignore the flag on Linux; cleared all the same, so that a
    // file system which honours it cannot make a read come back short.
    const int flags = ::fcntl(fd.get(), F_GETFL);
    if (flags < 0 || ::fcntl(fd.get(), F_SETFL, flags & ~O_NONBLOCK) != 0)
        return false;
    if (!ReadAtMost(fd.get(), maxBytes, content)) {
        content.clear();
        return false;
    }
    return true;
}

#else

// Without open flags to lean on, a check by name before opening is the best
// available.
bool ReadRegularFile(const QString& path, qint64 maxBytes, QByteArray& content)
{
    content.clear();
    if (!QFileInfo(path).isFile())
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    content = file.read(maxBytes);
    if (file.error() != QFileDevice::NoError) {
        content.clear();
        return false;
    }
    return true;
}

#endif
